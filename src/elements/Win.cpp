/*
 * Builds and wires the Qt control behind each windowed element. Init gets the control from the
 * kind's CreateControl, then InitBase applies the settings in a fixed numbered order. The
 * element's address is stored as a widget property, so FromWidget can map a widget back to its
 * element; the event hook uses this to offer key presses to the containing window first. Controls
 * with a nonzero Align are laid out by RealignChildren, which a per-parent hook reruns on every
 * resize of that parent.
 */
#include "elements/Win.h"

#include "platform/Colors.h"
#include "platform/Cursors.h"
#include "platform/Fonts.h"
#include "platform/QtText.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QObject>
#include <QVariant>
#include <QWheelEvent>

namespace elvix {

// Left, and any value outside the enum, map to AlignLeft.
Qt::Alignment ToQtAlignment(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::Right: return Qt::AlignRight;
    case TAlignment::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// right() and bottom() are inclusive in Qt, so the lines run through the corner pixels. The second
// pen draws over the first at the top-right and bottom-left corners.
void DrawBevelRing(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.setPen(bottomRight);
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

namespace {

// Names of the widget properties; AlignProperty holds the Align code that RealignChildren reads
// back.
const char* const ElementProperty = "elvixElement";
const char* const AlignProperty = "elvixAlign";

// Keeps the aligned children of one parent in place when it resizes.
class AlignHook : public QObject {
public:
    // Parented to the watched widget, so it is deleted with it. The object name lets InitBase find
    // an existing hook and keep to one per parent.
    explicit AlignHook(QWidget* parent) : QObject(parent) {
        setObjectName(QLatin1String(Name));
        parent->installEventFilter(this);
    }
    // Found by name: the class has no meta-object of its own to cast by.
    static constexpr const char* Name = "elvixAlignHook";
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) RealignChildren(static_cast<QWidget*>(watched));
        // Returns false so the resize still reaches the parent and its own handlers.
        return false;
    }
};

// Codes sent on OnMouseDown and OnMouseUp: 0 left, 1 right, 2 middle, 3 any other button.
int MouseButtonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 0;
    case Qt::RightButton: return 1;
    case Qt::MiddleButton: return 2;
    default: return 3;
    }
}

}  // namespace

namespace detail {

// Hooks the element's outputs onto its control's events, and hands keys to
// the containing window first when KeysToParent is on.
class WinEventHook : public QObject {
public:
    explicit WinEventHook(TELWin* owner) : owner_(owner) {}
    // Every case returns false except a key that the container swallows, so the control still
    // handles each event as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        TELWin& w = *owner_;
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (w.KeysToParent && w.control_ != nullptr) {
                // The element of the control's top-level window, found through its property; null
                // when that window is not an element.
                TELWin* container = TELWin::FromWidget(w.control_->window());
                // Skipped when the control is the window itself, so a form does not pass its own
                // keys to its ParentKey. A swallowed key fires none of this element's outputs.
                if (container != nullptr && container != &w && container->ParentKey(key->key())) return true;
            }
            // OnKeyDown gets the Qt key code. OnChar follows only when the press produced text, so
            // modifier and arrow keys send no character.
            FireInteger(w.OnKeyDown, key->key());
            const std::string text = platform::FromQString(key->text());
            if (!text.empty()) FireText(w.OnChar, text);
            return false;
        }
        case QEvent::KeyRelease: FireInteger(w.OnKeyUp, static_cast<QKeyEvent*>(event)->key()); return false;
        case QEvent::MouseButtonPress:
            FireInteger(w.OnMouseDown, MouseButtonCode(static_cast<QMouseEvent*>(event)->button()));
            return false;
        case QEvent::MouseButtonRelease:
            FireInteger(w.OnMouseUp, MouseButtonCode(static_cast<QMouseEvent*>(event)->button()));
            return false;
        // The vertical wheel delta, in eighths of a degree; a usual notch gives 120 or -120.
        case QEvent::Wheel: FireInteger(w.OnWheel, static_cast<QWheelEvent*>(event)->angleDelta().y()); return false;
        case QEvent::FocusIn: FireNull(w.OnFocus); return false;
        case QEvent::FocusOut: FireNull(w.OnBlur); return false;
        case QEvent::Resize: FireNull(w.OnSize); return false;
        default: return false;
        }
    }

private:
    TELWin* owner_;
};

}  // namespace detail

// Takes the parent's colour when the parent's InitBase stored one; otherwise Color keeps its
// default.
TELWin::TELWin(QWidget* parent) : parent_(parent) {
    if (parent != nullptr) {
        const QVariant c = parent->property(ColorProperty);
        if (c.isValid()) Color = c.toUInt();
    }
}

TELWin::~TELWin() {
    // A control destroyed with its window has cleared the guarded pointer.
    if (!control_.isNull()) {
        control_->removeEventFilter(hook_.get());
        delete control_.data();
    }
}

TELWin* TELWin::FromWidget(const QWidget* widget) {
    if (widget == nullptr) return nullptr;
    const QVariant v = widget->property(ElementProperty);
    // The address is kept as an integer; a widget never passed to SetControl has no such property
    // and gives null.
    return v.isValid() ? reinterpret_cast<TELWin*>(v.value<quintptr>()) : nullptr;
}

void TELWin::SetControl(QWidget* control) {
    // Marks the control with this element's address, which FromWidget reads back.
    control_ = control;
    if (control != nullptr)
        control->setProperty(ElementProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

void TELWin::Init() {
    // A kind may have set the control already through SetControl; then only the settings are
    // applied.
    if (control_.isNull()) SetControl(CreateControl(parent_));
    InitBase();
}

// Both the Window and Button roles get the colour, so plain and button-like widgets show it. A
// transparent element does not fill its background.
void TELWin::ApplyColor() {
    QWidget* c = control_;
    QPalette p = c->palette();
    const QColor color = platform::ToQColor(Color);
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    c->setPalette(p);
    c->setAutoFillBackground(!Transparent);
}

// Sets all three text roles, covering plain text, button text and editable text.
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
    // Only QFrame-based controls take an edge; for other controls EdgeStyle has no effect.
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
    // A zero Width or Height keeps the size the control chose for itself.
    c->resize(Width != 0 ? Width : c->width(), Height != 0 ? Height : c->height());
    // 3. edge
    if (EdgeStyle == 0 || EdgeStyle == 1) ApplyEdge(EdgeStyle);
    // 4. transparency, enabled, pointer
    if (Transparent) c->setAttribute(Qt::WA_NoSystemBackground);
    c->setEnabled(Enabled);
    if (Cursor != 0) c->setCursor(platform::CursorShape(Cursor));
    // 5. flat look
    if (Flat) ApplyFlat();
    // 6. font
    if (ParentFont) {
        // With ParentFont no text colour is applied, so the control keeps the text colours already
        // in its palette.
        if (parent_ != nullptr) c->setFont(parent_->font());
    } else {
        c->setFont(platform::ToQFont(TextFont));
        ApplyTextColor();
    }
    // 7. tab position
    if (TabOrder < 0) {
        // A negative TabOrder takes the control out of focus altogether, both for Tab and for
        // clicks.
        c->setFocusPolicy(Qt::NoFocus);
    } else if (TabOrder > 0 && parent_ != nullptr) {
        // Place it at that position among the window's tab stops.
        QWidget* window = parent_->window();
        QList<QWidget*> chain;
        // Collects the window's other tab stops in their present order by walking the focus chain
        // once round.
        for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
            if (w != c && (w->focusPolicy() & Qt::TabFocus) != 0) chain.append(w);
        // Example: TabOrder 3 with five stops gives at 2, so the control goes after chain[1] and
        // before chain[2], making it the third stop. TabOrder 1 puts it first; any TabOrder past
        // the end puts it last.
        const auto at = std::min<qsizetype>(TabOrder - 1, chain.size());
        if (at > 0) QWidget::setTabOrder(chain[at - 1], c);
        if (at < chain.size()) QWidget::setTabOrder(c, chain[at]);
    }
    // 8. tooltip
    if (!Hint.empty()) c->setToolTip(platform::ToQString(Hint));
    // 9. event outputs
    hook_ = std::make_unique<detail::WinEventHook>(this);
    // The hook keeps a pointer to this element, and the destructor removes it from the control
    // before deleting the control.
    c->installEventFilter(hook_.get());
    if (MouseCapture) c->setAttribute(Qt::WA_MouseNoMask);
    // 10. alignment
    if (Align != 0 && parent_ != nullptr) {
        c->setProperty(AlignProperty, static_cast<int>(Align));
        // Looked up by object name among the direct children only, so each parent gets a single
        // AlignHook.
        if (parent_->findChild<QObject*>(QLatin1String(AlignHook::Name), Qt::FindDirectChildrenOnly) == nullptr)
            new AlignHook(parent_);
        // Laid out at once, so the new control takes its place without waiting for a resize.
        RealignChildren(parent_);
    }
    // 11. on top of its siblings, hidden; 12. visible as set
    c->raise();
    c->hide();
    c->setVisible(Visible);
}

// Each aligned child takes a strip from rest, the remaining rectangle, in the order of
// parent->children(). Hidden children and top-level windows are skipped and take no space.
void RealignChildren(QWidget* parent) {
    QRect rest = parent->contentsRect();
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w == nullptr || w->isWindow() || w->isHidden()) continue;
        const int align = w->property(AlignProperty).toInt();
        switch (align) {
        case 1:
            // Left: the full remaining height at the child's own width; rest then starts just
            // right of it.
            w->setGeometry(rest.left(), rest.top(), w->width(), rest.height());
            rest.setLeft(rest.left() + w->width());
            break;
        case 2:
            w->setGeometry(rest.left(), rest.top(), rest.width(), w->height());
            rest.setTop(rest.top() + w->height());
            break;
        case 3:
            // right() is inclusive, so right() + 1 - width puts the child's last column on the
            // edge. Example: rest 0..99 and width 20 give x 80, and rest then ends at 79.
            w->setGeometry(rest.right() + 1 - w->width(), rest.top(), w->width(), rest.height());
            rest.setRight(rest.right() - w->width());
            break;
        case 4:
            w->setGeometry(rest.left(), rest.bottom() + 1 - w->height(), rest.width(), w->height());
            rest.setBottom(rest.bottom() - w->height());
            break;
        // Client takes the whole rectangle left over by the children placed before it.
        case 5: w->setGeometry(rest); break;
        // Align 0, or any code above 5, leaves the child where it is.
        default: break;
        }
    }
}

}  // namespace elvix
