#include "elements/windowed/elGroupBox.h"

#include "platform/Colors.h"
#include "platform/QtText.h"

#include <QGroupBox>
#include <QPainter>

namespace elvix {

namespace {

// A group box drawn as a desktop draws one: the whole box in its own
// colour, an etched frame whose top line runs through the middle of the
// caption, and the caption interrupting that line near its left end. (The
// toolkit's style would put the caption above the frame and tint the inside,
// so that white labels in a white box sat on visible patches.)
class GroupBoxControl : public QGroupBox {
public:
    GroupBoxControl(TELGroupBox* owner, QWidget* parent) : QGroupBox(parent), owner_(owner) {}

    static constexpr int CaptionLeft = 8;  // where the caption's gap begins
    static constexpr int CaptionGap = 2;   // blank pixels either side of it

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), platform::ToQColor(owner_->Color));
        const QFontMetrics metrics(font());
        const int line = metrics.height() / 2;
        const QRect frame = rect().adjusted(0, line, -1, -1);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(frame.adjusted(1, 1, 0, 0));
        const QString caption = title();
        if (caption.isEmpty()) return;
        const int width = metrics.horizontalAdvance(caption);
        const QRect gap(CaptionLeft, 0, width + 2 * CaptionGap, metrics.height());
        p.fillRect(gap, platform::ToQColor(owner_->Color));
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(gap, Qt::AlignCenter | Qt::TextSingleLine, caption);
    }

private:
    TELGroupBox* owner_;
};

}  // namespace

TELGroupBox::TELGroupBox(QWidget* parent) : TELWin(parent) {
    box_ = new GroupBoxControl(this, parent);
    SetControl(box_);
}

QWidget* TELGroupBox::CreateControl(QWidget*) { return box_; }

void TELGroupBox::Init() {
    static_cast<QGroupBox*>(box_)->setTitle(platform::ToQString(Caption));
    TELWin::Init();
}

void TELGroupBox::ApplyColor() {
    TELWin::ApplyColor();
    // Controls made in the box take its colour as their default.
    box_->setProperty(ColorProperty, static_cast<uint>(Color));
}

}  // namespace elvix
