/*
 * Builds the Qt widget for each kind of backend window and wraps it in a QtWindow that forwards
 * the TWindow calls to it. MakeWindow picks the parent (a form's client area in place of the
 * form), MakeWidget creates the control, and QtWindow tags the widget with its own address in a
 * dynamic property so FromWidget can map back. Controls report to their TWindowEvents owner:
 * clicks, text changes and pastes at once, combo selections through the event queue, while drawn
 * controls hand painting, mouse and keys to it. Helper classes add fill-the-parent layout,
 * deferred memo layout and accessibility for drawn menu bars.
 */
#include "platform/qt/QtWindow.h"

#include "platform/qt/Colors.h"
#include "platform/qt/Cursors.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtForm.h"
#include "platform/qt/QtPainter.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QToolTip>
#include <QVariant>

#include <optional>
#include <vector>

namespace elvix::platform::qt {

namespace {

// Holds the owning QtWindow's address as an integer: set by its constructor, cleared by its
// destructor, read by FromWidget.
const char* const WindowProperty = "elvixWindow";
// Marks a child that FillHook keeps sized to its parent's contents rectangle.
const char* const FillProperty = "elvixFillsParent";

bool IsArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Enter or Return with no modifier but the keypad one, so Ctrl+Enter or Shift+Enter go to the
// normal handling.
bool IsEnterKey(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The keys a drawn window is given.
std::optional<TKey> KeyOf(int key) {
    // Any other key gives nullopt, and DrawnControl hands such keys to QWidget's own handler.
    switch (key) {
    case Qt::Key_Left: return TKey::Left;
    case Qt::Key_Right: return TKey::Right;
    case Qt::Key_Up: return TKey::Up;
    case Qt::Key_Down: return TKey::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return TKey::Enter;
    case Qt::Key_Escape: return TKey::Escape;
    default: return std::nullopt;
    }
}

// Keeps the filling children of one parent in place when it resizes.
class FillHook : public QObject {
public:
    // Parented to the widget it watches, so it is deleted with it; SetFillsParent makes at most
    // one per parent by looking it up by Name.
    explicit FillHook(QWidget* parent) : QObject(parent) {
        setObjectName(QLatin1String(Name));
        parent->installEventFilter(this);
    }
    // Found by name: the class has no meta-object of its own to cast by.
    static constexpr const char* Name = "elvixFillHook";
    // Children that are hidden, are windows of their own or lack the property are left alone; each
    // filling child gets the whole contents rectangle, so two filling children would overlap.
    static void Refill(QWidget* parent) {
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w != nullptr && !w->isWindow() && !w->isHidden() && w->property(FillProperty).toBool())
                w->setGeometry(parent->contentsRect());
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Refills on the parent's resize and on its show; returning false lets the parent handle
        // the event as usual.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) Refill(static_cast<QWidget*>(watched));
        return false;
    }
};

// Text of the note ShowNote put up; empty while none is shown. NoteOf reads it.
const char* const NoteProperty = "elvixNote";

// The number box: the decimal key of a Russian keyboard types ","; the box
// takes it as the point, as a key of its own so that its undo keeps it.
// Every way text is pasted in (the paste keys, the context menu, the middle
// button, a drop from elsewhere) hands the text to the owner first. A note
// shown at the box goes at the next key or when the box loses the focus.
class EditControl : public QLineEdit {
public:
    EditControl(TWindowEvents* owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}
    // The owner sees the text first; only when Pasting returns false is it inserted at the caret,
    // replacing any selection.
    void Paste(const QString& text) {
        if (!owner_->Pasting(text.toStdString())) insert(text);
    }
    void HideNote() {
        // Returns early when no note is set, so a tool tip that is not this box's note is not
        // hidden at every key.
        if (property(NoteProperty).toString().isEmpty()) return;
        setProperty(NoteProperty, QString());
        QToolTip::hideText();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        HideNote();
        // Enter presses the form's default button, as in a dialog.
        if (IsEnterKey(e)) {
            // The default button is found through a property of the top-level window; if it is
            // unset or not a button, Enter goes on to the line edit's own handling.
            if (auto* button =
                    qobject_cast<QAbstractButton*>(window()->property(DefaultButtonProperty).value<QObject*>())) {
                button->click();
                e->accept();
                return;
            }
        }
        // A read-only box swallows the paste keys without pasting.
        if (e->matches(QKeySequence::Paste)) {
            if (!isReadOnly()) Paste(QApplication::clipboard()->text(QClipboard::Clipboard));
            e->accept();
            return;
        }
        // The comma is replayed as a period key with the same modifiers, repeat flag and count, so
        // the line edit records a typed "."; e takes the replayed event's accepted state.
        if (e->text() == QLatin1String(",")) {
            QKeyEvent point(e->type(), Qt::Key_Period, e->modifiers(), QStringLiteral("."), e->isAutoRepeat(),
                            static_cast<quint16>(e->count()));
            QLineEdit::keyPressEvent(&point);
            e->setAccepted(point.isAccepted());
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        HideNote();
        QLineEdit::focusOutEvent(e);
        // A box the keyboard left shows the start of its figure, not the
        // end that selecting it all scrolled to (but for its own menu).
        if (e->reason() != Qt::PopupFocusReason) setCursorPosition(0);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        // The standard menu with its paste rerouted (see StandardMenu); WA_DeleteOnClose frees it
        // once it closes, and popup returns at once instead of running a loop of its own.
        QMenu* menu = StandardMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The middle button pastes the X selection.
        if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
            if (!isReadOnly()) Paste(QApplication::clipboard()->text(QClipboard::Selection));
            e->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(e);
    }
    void dropEvent(QDropEvent* e) override {
        // A drop from elsewhere is a paste; text moved inside the box is
        // checked as any change.
        if (e->source() != this && e->mimeData()->hasText() && !isReadOnly()) {
            Paste(e->mimeData()->text());
            e->acceptProposedAction();
            return;
        }
        QLineEdit::dropEvent(e);
    }

private:
    // Not owned; it must outlive the control, since every paste is put to it.
    TWindowEvents* owner_;
};

// A read-only multi-line text. A text given while it is hidden is laid out
// when it is first shown: the help windows start hidden, and laying out
// their long texts cost the program's start about 4 % of its instructions.
class MemoControl : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // isVisible is false while any ancestor is hidden, so text set before the window first shows
    // is only stored; a later set while visible drops the stored text.
    void SetLines(const QString& lines) {
        if (isVisible()) {
            pending_.reset();
            setPlainText(lines);
        } else {
            pending_ = lines;
        }
    }
    // Returns the stored text while it is pending, so Text() sees what was last set even before
    // layout.
    QString Lines() const { return pending_ ? *pending_ : toPlainText(); }

protected:
    void showEvent(QShowEvent* e) override {
        // Lays out the stored text before the base show handling, so the first paint already has
        // it.
        if (pending_) {
            setPlainText(*pending_);
            pending_.reset();
        }
        QPlainTextEdit::showEvent(e);
    }

private:
    // Text waiting for the first show; empty once laid out.
    std::optional<QString> pending_;
};

// A push button on which the arrow keys do nothing: only Tab and Shift+Tab
// move the focus in this program.
// Enter on it presses it, as Space does.
class ButtonControl : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (IsArrowKey(e->key())) e->ignore();
        else if (IsEnterKey(e)) click();
        else QPushButton::keyPressEvent(e);
    }
};

// A button its owner paints.
class DrawnButtonControl : public QAbstractButton {
public:
    DrawnButtonControl(TWindowEvents* owner, QWidget* parent) : QAbstractButton(parent), owner_(owner) {
        // WA_Hover makes Qt send HoverEnter and HoverLeave, which event() turns into repaints so
        // the hot state follows the mouse.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Painted in the widget's current font; hot is reported only while the button is enabled.
        QtPainter painter(p, font());
        TButtonState state;
        state.pressed = isDown();
        state.hot = underMouse() && isEnabled();
        state.focused = hasFocus();
        owner_->Paint(painter, state);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (IsArrowKey(e->key())) e->ignore();
        else if (IsEnterKey(e)) click();
        else QAbstractButton::keyPressEvent(e);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
        return QAbstractButton::event(e);
    }

private:
    TWindowEvents* owner_;
};

// An area its owner paints and follows the mouse over.
class DrawnControl : public QWidget {
public:
    DrawnControl(TWindowEvents* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        // Mouse tracking sends moves with no button held, so the owner can follow hovering;
        // WA_OpaquePaintEvent tells Qt the owner paints every pixel, so nothing is erased first.
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // The items of a drawn menu bar, as screen readers find them.
    QStringList items;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QtPainter painter(p, font());
        // A default TButtonState: this area has no pressed, hot or focused look of its own.
        owner_->Paint(painter, TButtonState{});
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        update();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        owner_->MouseMove(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void leaveEvent(QEvent*) override { owner_->MouseLeave(); }
    void keyPressEvent(QKeyEvent* e) override {
        const std::optional<TKey> key = KeyOf(e->key());
        // Only keys KeyOf knows go to the owner, and only its true answer accepts them.
        if (key && owner_->KeyPressed(*key)) e->accept();
        else QWidget::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        owner_->FocusLost();
        QWidget::focusOutEvent(e);
    }

public:
    // Lets SendKey feed a key from outside as if it were pressed.
    bool Key(TKey key) { return owner_->KeyPressed(key); }
    void mousePressEvent(QMouseEvent* e) override {
        // Only the left button reaches the owner, at widget coordinates rounded to whole pixels.
        if (e->button() == Qt::LeftButton) owner_->MousePress(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            owner_->MouseRelease(e->position().toPoint().x(), e->position().toPoint().y());
    }

private:
    TWindowEvents* owner_;
};

// A drawn menu bar to screen readers: a menu bar whose children are its
// items, by name.
class MenuItemAccessible : public QAccessibleInterface {
public:
    // One item of a drawn bar, known by index; the bar is held by QPointer, so once it is
    // destroyed the interface reports itself invalid and returns empty text and rectangle.
    MenuItemAccessible(DrawnControl* bar, int index) : bar_(bar), index_(index) {}
    bool isValid() const override { return !bar_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_.isNull() ? nullptr : bar_->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The bar's own interface, which DrawnAccessible makes a MenuBarAccessible.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        // An index past the current items gives empty text, since the list can shrink after the
        // interface was registered.
        return t == QAccessible::Name && !bar_.isNull() && index_ < bar_->items.size() ? bar_->items[index_]
                                                                                       : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return bar_.isNull() ? QRect() : QRect(bar_->mapToGlobal(QPoint(0, 0)), bar_->size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<DrawnControl> bar_;
    int index_;
};

class MenuBarAccessible : public QAccessibleWidget {
public:
    explicit MenuBarAccessible(DrawnControl* bar) : QAccessibleWidget(bar, QAccessible::MenuBar), bar_(bar) {}
    int childCount() const override { return static_cast<int>(bar_->items.size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Ids are made on demand per index and kept; the vector grows to the current item count,
        // with 0 meaning not registered yet.
        if (children_.size() < static_cast<std::size_t>(childCount())) children_.resize(bar_->items.size(), 0);
        auto& id = children_[static_cast<std::size_t>(index)];
        // Qt's accessibility cache owns a registered interface; keeping its id makes later calls
        // return the same interface.
        if (id == 0) id = QAccessible::registerAccessibleInterface(new MenuItemAccessible(bar_, index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Only items already handed out by child() can be found; any other gives -1.
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (children_[i] != 0 && QAccessible::accessibleInterface(children_[i]) == child)
                return static_cast<int>(i);
        return -1;
    }
    QString text(QAccessible::Text t) const override {
        // The bar's name is its items joined by commas: items "File" and "Edit" read as "File,
        // Edit".
        return t == QAccessible::Name ? bar_->items.join(QStringLiteral(", ")) : QAccessibleWidget::text(t);
    }

private:
    DrawnControl* bar_;
    mutable std::vector<QAccessible::Id> children_;
};

// Installed as a QAccessible factory; it answers only for drawn controls given items and returns
// nullptr for all else, so Qt's other factories decide.
QAccessibleInterface* DrawnAccessible(const QString&, QObject* object) {
    auto* bar = dynamic_cast<DrawnControl*>(object);
    return bar != nullptr && !bar->items.isEmpty() ? new MenuBarAccessible(bar) : nullptr;
}

// Styles that open a combo box as a menu show every item; this one asks
// for the scrolling list, which keeps to the visible-item limit.
class ListPopupStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* PopupStyle() {
    // One style object shared by every combo box, made on first use; the QPointer makes a new one
    // if it was deleted.
    static QPointer<ListPopupStyle> style;
    if (style.isNull()) {
        style = new ListPopupStyle;
        style->setParent(qApp);  // lives as long as the application
    }
    return style;
}

// The combo box's user selections reach the owner through the message
// queue, after the list has closed; selections by the program reach nobody.
class ComboControl : public QComboBox {
public:
    ComboControl(TWindowEvents* owner, QWidget* parent) : QComboBox(parent) {
        setStyle(PopupStyle());
        // The open list shows at most eight items and scrolls beyond.
        setMaxVisibleItems(8);
        setInsertPolicy(QComboBox::NoInsert);
        // Fires for user and program changes alike; quiet drops the program's.
        QObject::connect(this, &QComboBox::currentIndexChanged, this, [this, owner](int) {
            if (quiet) return;
            QPointer<QComboBox> guard(this);
            // The guard drops the queued call if the box is deleted before the queue reaches it.
            QMetaObject::invokeMethod(
                this,
                [owner, guard] {
                    if (!guard.isNull()) owner->SelectionChanged();
                },
                Qt::QueuedConnection);
        });
    }
    // True while SetItems or SetSelected change the box.
    bool quiet = false;
};

// A null parent gives a top-level widget; TKind::Form gets nullptr here.
QWidget* MakeWidget(TKind kind, QWidget* parent, TWindowEvents* owner) {
    switch (kind) {
    case TKind::Label: {
        auto* label = new QLabel(parent);
        // Plain text, so label text is never read as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setContentsMargins(0, 0, 0, 0);
        // Margins and indent all zero, so the text starts at the label's edge, as WrappedTextSize
        // measures it.
        label->setMargin(0);
        label->setIndent(0);
        return label;
    }
    case TKind::Edit: {
        auto* edit = new EditControl(owner, parent);
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        edit->setTextMargins(0, 0, 0, 0);
        // textChanged fires for typed text and for SetText alike, so both reach the owner.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [owner] { owner->TextChanged(); });
        return edit;
    }
    case TKind::Combo: return new ComboControl(owner, parent);
    case TKind::Button: {
        auto* button = new ButtonControl(parent);
        // With autoDefault off a focused button does not become the default; Enter is handled by
        // ButtonControl and EditControl instead.
        button->setAutoDefault(false);
        // The button as context drops the connection when it is deleted.
        QObject::connect(button, &QPushButton::clicked, button, [owner] { owner->Clicked(); });
        return button;
    }
    case TKind::DrawnButton: {
        auto* button = new DrawnButtonControl(owner, parent);
        QObject::connect(button, &QAbstractButton::clicked, button, [owner] { owner->Clicked(); });
        return button;
    }
    case TKind::Memo: {
        auto* memo = new MemoControl(parent);
        memo->setReadOnly(true);
        // Read-only text can still be selected and copied.
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Both bars start off; SetVerticalScrollBar can turn the vertical one on.
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        return memo;
    }
    case TKind::Drawn: return new DrawnControl(owner, parent);
    case TKind::Form: break;
    }
    return nullptr;
}

}  // namespace

QtWindow::QtWindow(TKind kind, QWidget* widget, TWindowEvents* owner) : kind_(kind), widget_(widget), owner_(owner) {
    // A null widget is held with no property set.
    if (widget != nullptr) widget->setProperty(WindowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

QtWindow::~QtWindow() {
    // widget_ is a QPointer, so a widget Qt already deleted with its parent is not deleted again;
    // the property is cleared first, so FromWidget finds no address during deletion.
    if (!widget_.isNull()) {
        widget_->setProperty(WindowProperty, QVariant());
        delete widget_.data();
    }
}

void QtWindow::SetName(const std::string& name) { widget_->setObjectName(QString::fromStdString(name)); }

void QtWindow::SetGeometry(const TRect& r) {
    widget_->move(r.left, r.top);
    widget_->resize(r.width, r.height);
}

TRect QtWindow::Geometry() const {
    const QRect g = widget_->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

void QtWindow::SetFont(const TFontRec& font) { widget_->setFont(ToQFont(font)); }

// Sets the stored colours again so HighContrast is checked anew; a window never coloured is only
// repainted.
void QtWindow::ReapplyColors() {
    if (colored_ && !widget_.isNull()) SetColors(background_, text_);
    if (!widget_.isNull()) widget_->update();
}

void QtWindow::SetColors(TColor background, TColor text) {
    // The colours asked for are stored before the high-contrast swap, so ReapplyColors can bring
    // them back when the scheme changes.
    colored_ = true;
    background_ = background;
    text_ = text;
    // In a high-contrast scheme a caption takes the scheme's colours, as
    // the parts the program draws do; the number boxes keep theirs.
    if (kind_ == TKind::Label && HighContrast()) {
        background = clBtnFace;
        text = clBtnText;
    }
    QWidget* c = widget_;
    QPalette p = c->palette();
    const QColor back = ToQColor(background);
    // Each kind colours the palette role it paints with: edits and memos fill with Base; drawn
    // areas keep Window but no auto fill, so the owner's painting is the background; the rest fill
    // Window and Button.
    switch (kind_) {
    case TKind::Edit: p.setColor(QPalette::Base, back); break;
    case TKind::Memo:
        p.setColor(QPalette::Base, back);
        // The selection stays visible when the memo loses the focus.
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
        break;
    case TKind::DrawnButton:
        // It paints its whole face itself.
        c->setAutoFillBackground(false);
        break;
    case TKind::Drawn:
        p.setColor(QPalette::Window, back);
        c->setAutoFillBackground(false);
        break;
    default:
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::Button, back);
        if (kind_ == TKind::Combo) p.setColor(QPalette::Base, back);
        c->setAutoFillBackground(true);
        break;
    }
    // The text colour goes to all three text roles, whichever one a kind draws with.
    const QColor fore = ToQColor(text);
    p.setColor(QPalette::WindowText, fore);
    p.setColor(QPalette::ButtonText, fore);
    p.setColor(QPalette::Text, fore);
    c->setPalette(p);
}

void QtWindow::SetEdge(int style) {
    // Only QFrame-based widgets, such as the label and the memo, take an edge; 0 gives a sunken
    // panel, 1 a plain box, other values leave the frame as it was.
    auto* frame = qobject_cast<QFrame*>(widget_.data());
    if (frame == nullptr) return;
    if (style == 0) frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else if (style == 1) frame->setFrameStyle(QFrame::Box | QFrame::Plain);
}

void QtWindow::SetCursor(int number) { widget_->setCursor(CursorShape(number)); }

void QtWindow::SetToolTip(const std::string& cp1251) { widget_->setToolTip(ToQString(cp1251)); }

void QtWindow::SetVisible(bool visible) { widget_->setVisible(visible); }

bool QtWindow::IsVisible() const { return widget_->isVisible(); }

void QtWindow::Raise() { widget_->raise(); }

void QtWindow::SetFocus() { widget_->setFocus(); }

bool QtWindow::HasFocus() const { return widget_->hasFocus(); }

void QtWindow::Repaint() { widget_->update(); }

void QtWindow::SetText(const std::string& cp1251) {
    const QString text = ToQString(cp1251);
    // The widget's class picks where the text goes; forms and other unmatched widgets get it as
    // their window title.
    if (auto* edit = qobject_cast<QLineEdit*>(widget_.data())) edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget_.data())) label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget_.data())) button->setText(text);
    else if (auto* memo = dynamic_cast<MemoControl*>(widget_.data())) {
        // CR LF line breaks become the editor's line breaks.
        QString lines = text;
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Through SetLines, so a hidden memo stores it until shown.
        memo->SetLines(lines);
    } else widget_->setWindowTitle(text);
}

std::string QtWindow::Text() const {
    // Reads back in SetText's order, adding the combo box's current item; a pending memo text
    // comes back as stored.
    if (auto* edit = qobject_cast<QLineEdit*>(widget_.data())) return FromQString(edit->text());
    if (auto* label = qobject_cast<QLabel*>(widget_.data())) return FromQString(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget_.data())) return FromQString(button->text());
    if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) return FromQString(combo->currentText());
    if (auto* memo = dynamic_cast<MemoControl*>(widget_.data())) return FromQString(memo->Lines());
    return FromQString(widget_->windowTitle());
}

int QtWindow::Caret() const {
    auto* edit = qobject_cast<QLineEdit*>(widget_.data());
    // The caret position in characters; 0 for anything but a line edit.
    return edit != nullptr ? edit->cursorPosition() : 0;
}

void QtWindow::SetCaret(int position) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget_.data())) edit->setCursorPosition(position);
}

void QtWindow::ReplaceSelection(const std::string& cp1251) {
    // Inserts at the caret, replacing the selection, without the owner's Pasting check;
    // textChanged still reaches the owner.
    if (auto* edit = qobject_cast<QLineEdit*>(widget_.data())) edit->insert(ToQString(cp1251));
}

void QtWindow::SetReadOnly(bool on) {
    auto* edit = qobject_cast<QLineEdit*>(widget_.data());
    if (edit == nullptr) return;
    // The text stays selectable, so the pointer stays the one set for it.
    const QCursor pointer = edit->cursor();
    edit->setReadOnly(on);
    edit->setCursor(pointer);
}

void QtWindow::ShowNote(const std::string& cp1251) {
    QWidget* w = widget_;
    const QString text = ToQString(cp1251);
    w->setProperty(NoteProperty, text);
    // The note is a tool tip at the box's bottom-left corner, kept in NoteProperty so the box's
    // next key or focus loss hides it.
    QToolTip::showText(w->mapToGlobal(QPoint(0, w->height())), text, w);
}

TSize QtWindow::WrappedTextSize() const {
    auto* label = qobject_cast<QLabel*>(widget_.data());
    if (label == nullptr) return {};
    // Measured against the label's current width; 10000 only bounds the height, so the height is
    // what the wrapped text needs.
    const QRect r =
        label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
    return {r.width(), r.height()};
}

void QtWindow::SetItems(const std::vector<std::string>& items) {
    auto* combo = static_cast<ComboControl*>(qobject_cast<QComboBox*>(widget_.data()));
    if (combo == nullptr) return;
    // quiet keeps clear, addItems and the reset to -1 from the owner; afterwards Text() gives an
    // empty string until an item is picked.
    combo->quiet = true;
    combo->clear();
    QStringList list;
    for (const std::string& item : items) list.append(ToQString(item));
    combo->addItems(list);
    combo->setCurrentIndex(-1);  // no item selected
    combo->quiet = false;
}

int QtWindow::Selected() const {
    auto* combo = qobject_cast<QComboBox*>(widget_.data());
    // -1 when nothing is selected or the window is not a combo box.
    return combo != nullptr ? combo->currentIndex() : -1;
}

void QtWindow::SetSelected(int index) {
    auto* combo = static_cast<ComboControl*>(qobject_cast<QComboBox*>(widget_.data()));
    if (combo == nullptr) return;
    // A selection set by the program never reaches the owner.
    combo->quiet = true;
    combo->setCurrentIndex(index);
    combo->quiet = false;
}

void QtWindow::SetVerticalScrollBar(bool on) {
    // The vertical bar is either always on or always off.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget_.data()))
        memo->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void QtWindow::SetFillsParent(bool on) {
    // Set either way, so turning it off stops later refills; the hook is made once per parent, and
    // the child is placed at once, not at the next resize.
    widget_->setProperty(FillProperty, on);
    QWidget* parent = widget_->parentWidget();
    if (!on || parent == nullptr) return;
    if (parent->findChild<QObject*>(QLatin1String(FillHook::Name), Qt::FindDirectChildrenOnly) == nullptr)
        new FillHook(parent);
    FillHook::Refill(parent);
}

// StrongFocus takes the focus by Tab and by click; NoFocus by neither.
void QtWindow::SetTabStop(bool on) { widget_->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }

void QtWindow::SetAccessibleName(const std::string& cp1251) { widget_->setAccessibleName(ToQString(cp1251)); }

void QtWindow::SetAccessibleItems(const std::vector<std::string>& cp1251) {
    auto* drawn = dynamic_cast<DrawnControl*>(widget_.data());
    if (drawn == nullptr) return;
    // The factory is installed once, on the first call for a drawn control; an empty list makes
    // DrawnAccessible leave the control to the default interface.
    static const bool installed = [] {
        QAccessible::installFactory(&DrawnAccessible);
        return true;
    }();
    (void)installed;
    drawn->items.clear();
    for (const std::string& item : cp1251) drawn->items.append(ToQString(item));
}

bool SendKey(QWidget* drawn, TKey key) {
    auto* control = dynamic_cast<DrawnControl*>(drawn);
    // False when the widget is not a drawn control or its owner did not take the key.
    return control != nullptr && control->Key(key);
}

// Empty when edit is null or shows no note.
QString NoteOf(const QWidget* edit) { return edit != nullptr ? edit->property(NoteProperty).toString() : QString(); }

void PasteInto(QWidget* edit, const QString& text) {
    // Goes through the owner like a typed paste; widgets other than number boxes ignore the call.
    if (auto* box = dynamic_cast<EditControl*>(edit)) box->Paste(text);
}

QMenu* StandardMenu(QLineEdit* box) {
    QMenu* menu = box->createStandardContextMenu();
    // The menu's paste is the box's own paste, through the owner. The item
    // is told by the paste key written after its text ("…\tCtrl+V"); it
    // gets a name for the tests.
    const QString pasteKey =
        QLatin1Char('\t') + QKeySequence::keyBindings(QKeySequence::Paste).value(0).toString(QKeySequence::NativeText);
    // Only number boxes are rewired; other boxes keep Qt's standard menu.
    if (auto* edit = dynamic_cast<EditControl*>(box))
        for (QAction* action : menu->actions())
            if (action->text().endsWith(pasteKey)) {
                action->setObjectName(QStringLiteral("edit-paste"));
                // Every connection of the action's triggered signal is cut, so Qt's own paste no
                // longer runs beside the owner's.
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                QObject::connect(action, &QAction::triggered, edit,
                                 [edit] { edit->Paste(QApplication::clipboard()->text(QClipboard::Clipboard)); });
            }
    return menu;
}

QWidget* Widget(const TWindow* window) {
    // Forms keep their QWidget on the QtForm, which is no QtWindow, so both types are tried;
    // anything else gives nullptr.
    if (const auto* w = dynamic_cast<const QtWindow*>(window)) return w->widget();
    if (const auto* f = dynamic_cast<const QtForm*>(window)) return f->widget();
    return nullptr;
}

TWindow* FromWidget(const QWidget* widget) {
    if (widget == nullptr) return nullptr;
    const QVariant v = widget->property(WindowProperty);
    // Reads back the address a QtWindow stored; a widget not made through QtWindow, or one whose
    // QtWindow is gone, gives nullptr.
    return v.isValid() ? reinterpret_cast<TWindow*>(v.value<quintptr>()) : nullptr;
}

}  // namespace elvix::platform::qt

namespace elvix::platform {

std::unique_ptr<TWindow> MakeWindow(TKind kind, TWindow* parent, TWindowEvents* owner) {
    // Children of a form go into its client area, not its top-level widget.
    if (auto* form = dynamic_cast<TForm*>(parent)) parent = form->Client();
    QWidget* parentWidget = qt::Widget(parent);
    return std::make_unique<qt::QtWindow>(kind, qt::MakeWidget(kind, parentWidget, owner), owner);
}

TSize MeasureText(const TFontRec& font, const std::string& cp1251) {
    // Measured as one line with tabs expanded, so a newline counts as no line break.
    const QSize size = QFontMetrics(ToQFont(font)).size(Qt::TextSingleLine | Qt::TextExpandTabs, ToQString(cp1251));
    return {size.width(), size.height()};
}

}  // namespace elvix::platform
