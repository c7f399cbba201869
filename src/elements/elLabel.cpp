/*
 * Builds the label's plain-text, word-wrapped control and keeps its caption, size and hover looks
 * in step with the element's settings. LabelControl reads the owner's hover settings at each enter
 * and leave, so changes to them act on the next hover. Init must create the control before
 * SetCaption can reach it.
 */
#include "elements/elLabel.h"

#include "platform/Colors.h"
#include "platform/Cursors.h"
#include "platform/QtText.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

namespace elvix {

namespace {

// The label's control, with the hover effects and the click.
class LabelControl : public QLabel {
public:
    LabelControl(TELLabel* owner, QWidget* parent) : QLabel(parent), owner_(owner) {}

protected:
    // Each effect applies only when set: HoverColor 0 and HoverCursor below 0 leave the colour and
    // pointer unchanged.
    void enterEvent(QEnterEvent* e) override {
        QLabel::enterEvent(e);
        if (owner_->HoverColor != 0) SetTextColor(platform::ToQColor(owner_->HoverColor));
        if (owner_->HoverCursor >= 0) setCursor(platform::CursorShape(owner_->HoverCursor));
        if (owner_->HoverUnderline) {
            QFont f = font();
            f.setUnderline(true);
            setFont(f);
        }
    }
    void leaveEvent(QEvent* e) override {
        QLabel::leaveEvent(e);
        // The colour and underline go back to TextFont's, so a font underlined by its style stays
        // underlined after the mouse leaves.
        if (owner_->HoverColor != 0) SetTextColor(platform::ToQColor(owner_->TextFont.TextColor));
        if (owner_->HoverCursor >= 0) unsetCursor();
        if (owner_->HoverUnderline) {
            QFont f = font();
            f.setUnderline((owner_->TextFont.StyleBits & fsUnderline) != 0);
            setFont(f);
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        // Click fires only for a left release inside the label; pressing and dragging off before
        // release fires nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) FireNull(owner_->OnClick);
    }

private:
    // The label draws its text in the palette's WindowText role, so only that role is changed.
    void SetTextColor(const QColor& c) {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, c);
        setPalette(p);
    }
    TELLabel* owner_;
};

}  // namespace

QWidget* TELLabel::CreateControl(QWidget* parent) {
    auto* label = new LabelControl(this, parent);
    // Plain text keeps markup-like characters shown literally; AlignTop keeps wrapped text
    // starting at the top.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(ToQtAlignment(Alignment) | Qt::AlignTop);
    label->setContentsMargins(0, 0, 0, 0);
    label->setMargin(0);
    label->setIndent(0);
    return label;
}

void TELLabel::Init() {
    TELWin::Init();
    SetCaption(Caption);
}

void TELLabel::SetCaption(const std::string& caption) {
    // The caption is stored even without a control, so Init can apply it once the control exists.
    Caption = caption;
    auto* label = static_cast<QLabel*>(Control());
    if (label == nullptr) return;
    const QString text = platform::ToQString(caption);
    label->setText(text);
    // Measured as one line with tabs expanded, plus one pixel each way; this happens only when
    // AutoSize is set and Align is 0.
    if (AutoSize && Align == 0) {
        const QFontMetrics metrics(label->font());
        const QSize size = metrics.size(Qt::TextSingleLine | Qt::TextExpandTabs, text);
        label->resize(size.width() + 1, size.height() + 1);
    }
}

}  // namespace elvix
