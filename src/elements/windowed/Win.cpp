#include "elements/windowed/Win.h"

#include "platform/Colors.h"
#include "platform/Cursors.h"
#include "platform/Fonts.h"
#include "platform/QtText.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QObject>
#include <QVariant>

namespace elvix {

void DrawBevelRing(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.setPen(bottomRight);
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

namespace {

const char* const ElementProperty = "elvixElement";
const char* const FillProperty = "elvixFillsClient";

// Keeps the filling children of one parent in place when it resizes.
class AlignHook : public QObject {
public:
    explicit AlignHook(QWidget* parent) : QObject(parent) {
        setObjectName(QLatin1String(Name));
        parent->installEventFilter(this);
    }
    // Found by name: the class has no meta-object of its own to cast by.
    static constexpr const char* Name = "elvixAlignHook";
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) RealignChildren(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

TELWin::TELWin(QWidget* parent) : parent_(parent) {
    if (parent != nullptr) {
        const QVariant c = parent->property(ColorProperty);
        if (c.isValid()) Color = c.toUInt();
    }
}

TELWin::~TELWin() {
    // A control destroyed with its window has cleared the guarded pointer.
    if (!control_.isNull()) {
        delete control_.data();
    }
}

TELWin* TELWin::FromWidget(const QWidget* widget) {
    if (widget == nullptr) return nullptr;
    const QVariant v = widget->property(ElementProperty);
    return v.isValid() ? reinterpret_cast<TELWin*>(v.value<quintptr>()) : nullptr;
}

void TELWin::SetControl(QWidget* control) {
    control_ = control;
    if (control != nullptr)
        control->setProperty(ElementProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

void TELWin::Init() {
    if (control_.isNull()) SetControl(CreateControl(parent_));
    InitBase();
}

void TELWin::ApplyColor() {
    QWidget* c = control_;
    QPalette p = c->palette();
    const QColor color = platform::ToQColor(Color);
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    c->setPalette(p);
    c->setAutoFillBackground(true);
}

void TELWin::ApplyTextColor() {
    QWidget* c = control_;
    QPalette p = c->palette();
    const QColor color = platform::ToQColor(TextFont.TextColor);
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    c->setPalette(p);
}

void TELWin::ApplyEdge(std::uint8_t style) {
    auto* frame = qobject_cast<QFrame*>(control_.data());
    if (frame == nullptr) return;
    if (style == 0) frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else if (style == 1) frame->setFrameStyle(QFrame::Box | QFrame::Plain);
}

void TELWin::InitBase() {
    QWidget* c = control_;
    if (c == nullptr) return;
    // 2. colour, position, size
    c->setProperty(ColorProperty, static_cast<uint>(Color));
    ApplyColor();
    c->move(Left, Top);
    c->resize(Width != 0 ? Width : c->width(), Height != 0 ? Height : c->height());
    // 3. edge
    if (EdgeStyle == 0 || EdgeStyle == 1) ApplyEdge(EdgeStyle);
    // 4. pointer
    if (Cursor != 0) c->setCursor(platform::CursorShape(Cursor));
    // 5. font (the focus order is the creation order: nothing reorders it)
    c->setFont(platform::ToQFont(TextFont));
    ApplyTextColor();
    // 6. tooltip
    if (!Hint.empty()) c->setToolTip(platform::ToQString(Hint));
    // 7. filling the client area
    if (FillsClient && parent_ != nullptr) {
        c->setProperty(FillProperty, true);
        if (parent_->findChild<QObject*>(QLatin1String(AlignHook::Name), Qt::FindDirectChildrenOnly) == nullptr)
            new AlignHook(parent_);
        RealignChildren(parent_);
    }
    // 8. on top of its siblings, hidden; 9. visible as set
    c->raise();
    c->hide();
    c->setVisible(Visible);
}

void RealignChildren(QWidget* parent) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w != nullptr && !w->isWindow() && !w->isHidden() && w->property(FillProperty).toBool())
            w->setGeometry(parent->contentsRect());
    }
}

}  // namespace elvix
