#include "elements/windowed/elBitBtn.h"

#include "platform/Colors.h"
#include "platform/QtText.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace elvix {

namespace {

class BitBtnControl : public QAbstractButton {
public:
    BitBtnControl(TELBitBtn* owner, QWidget* parent) : QAbstractButton(parent), owner_(owner) {
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TELBitBtn& o = *owner_;
        QPainter p(this);
        const QRect r = rect();
        const bool pressed = isDown();
        const bool hot = underMouse() && isEnabled();
        // Flat: its colour, with a sunken edge while pressed, a raised one
        // under the mouse and a thin frame at rest.
        p.fillRect(r, platform::ToQColor(o.Color));
        const QColor light = palette().color(QPalette::Light);
        const QColor shadow = palette().color(QPalette::Dark);
        if (pressed) {
            DrawBevelRing(p, r, shadow, light);
        } else if (hot) {
            DrawBevelRing(p, r, light, shadow);
        } else {
            p.setPen(platform::ToQColor(TELBitBtn::FrameColor));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        const int shift = pressed ? 1 : 0;
        const QString caption = platform::ToQString(o.Caption);
        if (caption.isEmpty()) return;
        const int textLeft = 3;
        const QRect box(textLeft + shift, shift, r.width() - 3 - textLeft, r.height());
        const int flags = Qt::AlignCenter | Qt::TextSingleLine;
        p.setFont(font());
        p.setPen(platform::ToQColor(o.TextFont.TextColor));
        p.drawText(box, flags, caption);
        if (hasFocus()) {
            // The keyboard focus: a dotted rectangle inside the edge.
            QPen dots(platform::ToQColor(o.TextFont.TextColor), 1, Qt::DotLine);
            p.setPen(dots);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(2, 2, -3, -3));
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (IsArrowKey(e->key())) e->ignore();
        else QAbstractButton::keyPressEvent(e);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
        return QAbstractButton::event(e);
    }

private:
    TELBitBtn* owner_;
};

}  // namespace

QWidget* TELBitBtn::CreateControl(QWidget* parent) {
    auto* button = new BitBtnControl(this, parent);
    QObject::connect(button, &QAbstractButton::clicked, button, [this] { Click(); });
    return button;
}

void TELBitBtn::ApplyColor() {
    // The button paints its whole face itself.
    Control()->setAutoFillBackground(false);
}

void TELBitBtn::Click() { FireCopy(OnClick, ClickData); }

}  // namespace elvix
