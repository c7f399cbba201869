/*
 * Paints the panel itself: an optional sunken frame, an outer bevel, a flat border, an inner
 * bevel, the face fill and a one-line caption. Each ring shrinks the working rectangle by one
 * pixel per side, so the fill and caption sit inside everything drawn before. Bevel shades come
 * from MixColors on the face colour. A left click released inside fires OnClick.
 */
#include "elements/elPanel.h"

#include "platform/Colors.h"
#include "platform/QtText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace elvix {

// Masking after the shift keeps each channel at most 0x7F, so sums never carry across channels:
// 0xFFFFFF and 0x808080 give 0x7F7F7F + 0x404040 = 0xBFBFBF.
TColor MixColors(TColor a, TColor b) { return ((a >> 1) & 0x7F7F7Fu) + ((b >> 1) & 0x7F7F7Fu); }

namespace {

class PanelControl : public QWidget {
public:
    PanelControl(TELPanel* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const TELPanel& o = *owner_;
        QPainter p(this);
        QRect r = rect();
        if (o.BorderStyle == 1) {
            // A window border with a sunken client edge.
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.rect = r;
            frame.lineWidth = 2;
            frame.state |= QStyle::State_Sunken;
            style()->drawPrimitive(QStyle::PE_Frame, &frame, &p, this);
            // The frame takes two pixels per side; the rings start inside it.
            r.adjust(2, 2, -2, -2);
        }
        // ToRGB resolves the colour first, so MixColors works on a plain RGB value.
        const TColor face = platform::ToRGB(o.Color);
        const QColor faceColor = platform::ToQColor(face);
        // One ring, then the rectangle shrinks by a pixel on every side.
        auto ring = [&](const QColor& first, const QColor& second) {
            // Once the rectangle is empty, further rings draw nothing and stop shrinking it.
            if (r.width() <= 0 || r.height() <= 0) return;
            DrawBevelRing(p, r, first, second);
            r.adjust(1, 1, -1, -1);
        };
        auto bevel = [&](TBevel kind) {
            if (kind == TBevel::None) return;
            // A face of 0xC0C0C0 gives light 0xDFDFDF and dark 0x606060.
            const QColor light = platform::ToQColor(MixColors(0xFFFFFF, face));
            const QColor dark = platform::ToQColor(MixColors(0x000000, face));
            for (int i = 0; i < o.BevelWidth; ++i) {
                // Raised puts the light shade first and Lowered the dark one, for each of
                // BevelWidth rings.
                if (kind == TBevel::Raised) ring(light, dark);
                else ring(dark, light);
            }
        };
        bevel(o.OuterBevel);
        // Example: BevelWidth 1 with both bevels set and BorderWidth 3 insets the fill by 5 pixels
        // per side.
        for (int i = 0; i < o.BorderWidth; ++i) ring(faceColor, faceColor);
        bevel(o.InnerBevel);
        if (!o.Transparent && r.width() > 0 && r.height() > 0) p.fillRect(r, faceColor);
        if (!o.Caption.empty()) {
            p.setPen(platform::ToQColor(o.TextFont.TextColor));
            p.setFont(font());
            p.drawText(r, ToQtAlignment(o.Alignment) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs,
                       platform::ToQString(o.Caption));
        }
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // The rings depend on the size, so the whole panel is repainted.
        update();
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::EnabledChange) update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QWidget::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) FireNull(owner_->OnClick);
    }

private:
    TELPanel* owner_;
};

}  // namespace

QWidget* TELPanel::CreateControl(QWidget* parent) { return new PanelControl(this, parent); }

// The base colouring is not applied: paintEvent draws everything, and Transparent leaves the face
// unfilled.
void TELPanel::ApplyColor() {
    // The panel paints its whole area itself.
    Control()->setAutoFillBackground(false);
}

}  // namespace elvix
