#include "elements/windowed/elPanel.h"

#include "platform/Colors.h"

#include <QPainter>

namespace elvix {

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
        const TColor face = platform::ToRGB(o.Color);
        const QColor faceColor = platform::ToQColor(face);
        // One ring, then the rectangle shrinks by a pixel on every side.
        auto ring = [&](const QColor& first, const QColor& second) {
            if (r.width() <= 0 || r.height() <= 0) return;
            DrawBevelRing(p, r, first, second);
            r.adjust(1, 1, -1, -1);
        };
        for (int i = 0; i < o.BorderWidth; ++i) ring(faceColor, faceColor);
        // The raised bevel: light above and left, dark below and right.
        ring(platform::ToQColor(MixColors(0xFFFFFF, face)), platform::ToQColor(MixColors(0x000000, face)));
        if (r.width() > 0 && r.height() > 0) p.fillRect(r, faceColor);
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        update();
    }

private:
    TELPanel* owner_;
};

}  // namespace

QWidget* TELPanel::CreateControl(QWidget* parent) { return new PanelControl(this, parent); }

void TELPanel::ApplyColor() {
    // The panel paints its whole area itself.
    Control()->setAutoFillBackground(false);
}

}  // namespace elvix
