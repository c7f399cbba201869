// The test driver over the Qt backend: widgets found by object name, real
// events through QTest.
#include "driver/Driver.h"
#include "platform/Application.h"
#include "platform/qt/QtWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractScrollArea>
#include <QWheelEvent>
#include <QApplication>
#include <QMenu>
#include <QClipboard>
#include <QImage>
#include <QPalette>
#include <QSet>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace elvix::test {

namespace {

// Looks every control up again by object name at each call, under the application's main window,
// and keeps no widget pointers between calls.
class QtDriver : public TDriver {
public:
    void Click(const std::string& name) override { QTest::mouseClick(Find(name), Qt::LeftButton); }
    void Type(const std::string& name, const std::string& utf8) override {
        QWidget* w = Find(name);
        w->setFocus();
        // Only a line edit gets its text selected first, so typed text replaces what was there.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
        // QTest spells out ASCII keys only; other characters come as the
        // text of a key with no key code, as an input method sends them.
        for (const QChar c : QString::fromStdString(utf8)) {
            // A QString is iterated in UTF-16 units, so a character beyond the basic plane is sent
            // as two events, one per unit.
            if (c.unicode() < 0x80) {
                QTest::keyClick(w, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    void Paste(const std::string& name, const std::string& utf8, bool whole = true) override {
        QWidget* w = Find(name);
        QApplication::clipboard()->setText(QString::fromStdString(utf8));
        auto* edit = qobject_cast<QLineEdit*>(w);
        // Selection start and caret are taken before the focus moves, then put back after it.
        // Example: with 2..5 selected and the caret at 5, setSelection(2, 3) restores it. Without
        // a selection the caret is restored.
        const int start = edit != nullptr ? edit->selectionStart() : -1;
        const int caret = edit != nullptr ? edit->cursorPosition() : 0;
        w->setFocus();
        if (edit != nullptr && whole) edit->selectAll();
        else if (edit != nullptr && start >= 0) edit->setSelection(start, caret - start);
        else if (edit != nullptr) edit->setCursorPosition(caret);
        // The widget pastes from the clipboard set above in answer to the Ctrl+V key event.
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }
    std::string Note(const std::string& name) override { return platform::qt::NoteOf(Find(name)).toStdString(); }
    std::string Text(const std::string& name) override {
        QWidget* w = Find(name);
        // Tried in this order; a widget of none of these kinds, such as a form, answers with its
        // window title.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText().toStdString();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText().toStdString();
        return w->windowTitle().toStdString();
    }
    void PickWithKeyboard(const std::string& name, int index) override {
        QWidget* w = Find(name);
        w->setFocus();
        // index + 1 presses from no selection: index 0 needs one Down.
        for (int i = 0; i <= index; ++i) QTest::keyClick(w, Qt::Key_Down);
    }
    void Process() override { QApplication::processEvents(); }
    void CopyShortcut() override {
        // Sent to a control of the main window, so the key reaches the window's shortcut.
        QTest::keyClick(Find("BoxPressure"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // A shortcut of the window works while the window is the active one
    // (a context menu was, for a moment).
    void SaveShortcut() override {
        QApplication::setActiveWindow(Find("BoxPressure")->window());
        QTest::keyClick(Find("BoxPressure"), Qt::Key_S, Qt::ControlModifier);
    }
    void ContextItem(const std::string& box, const std::string& item) override {
        QWidget* w = Find(box);
        // Emits the context-menu signal directly instead of a right click. The item is then looked
        // up by object name in the active popup. Nothing happens when no popup is open or no item
        // has that name.
        emit w->customContextMenuRequested(QPoint(5, 5));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        QAction* action = menu->findChild<QAction*>(QString::fromStdString(item));
        // The menu is closed before the action runs, so the action works with the popup gone.
        menu->close();
        if (action != nullptr) action->trigger();
    }
    std::string Clipboard() override { return QApplication::clipboard()->text().toStdString(); }
    void Focus(const std::string& name) override {
        QWidget* w = Find(name);
        // setFocus gives keyboard focus only within the active window, so the window is activated
        // first.
        QApplication::setActiveWindow(w->window());
        w->setFocus();
    }
    void Tab(bool back) override {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier.
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    void Key(const std::string& key) override {
        QWidget* w = QApplication::focusWidget();
        // Falls back to the active window when no widget has focus; ASSERT_NE ends the call on
        // failure.
        if (w == nullptr) w = QApplication::activeWindow();
        ASSERT_NE(w, nullptr);
        if (key == "Alt") {
            // Alt alone is pressed with AltModifier and released with none, as a real keyboard
            // reports it.
            QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(w, Qt::Key_Alt, Qt::NoModifier);
        } else {
            const std::pair<const char*, Qt::Key> keys[] = {{"Enter", Qt::Key_Return}, {"Escape", Qt::Key_Escape},
                                                            {"F10", Qt::Key_F10},      {"Left", Qt::Key_Left},
                                                            {"Right", Qt::Key_Right},  {"Down", Qt::Key_Down}};
            // A key name not in the table and not "Ctrl+C" sends nothing.
            for (const auto& [name, code] : keys)
                if (key == name) QTest::keyClick(w, code);
            if (key == "Ctrl+C") QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
        }
        // Lets posted events run, so their results show before the test reads them.
        Process();
    }
    void ClickAt(const std::string& name, int x, int y) override {
        QTest::mouseClick(Find(name), Qt::LeftButton, {}, QPoint(x, y));
    }
    bool Shown(const std::string& name) override { return Find(name)->isVisible(); }
    void Close(const std::string& name) override {
        Find(name)->close();
        Process();
    }
    std::string Owner(const std::string& name) override {
        // A form's owner is its parent widget's object name; a widget with no parent gives an
        // empty string.
        QWidget* parent = Find(name)->parentWidget();
        return parent != nullptr ? parent->objectName().toStdString() : std::string();
    }
    std::array<int, 4> Rect(const std::string& name) override {
        const QRect r = Find(name)->geometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    std::array<int, 2> ClientSize(const std::string& form) override {
        const QSize size = Find(form)->size();
        return {size.width(), size.height()};
    }
    void Resize(const std::string& form, int width, int height) override {
        Find(form)->resize(width, height);
        Process();
    }
    void ActivateElsewhere() override {
        QWidget* main = platform::qt::Widget(platform::TApplication::Instance()->MainWindow());
        {
            // A temporary top-level window takes the activation and is destroyed at the end of
            // this block. The main window, fetched beforehand, is then activated again.
            QWidget other;
            other.show();
            QApplication::setActiveWindow(&other);
            Process();
        }
        QApplication::setActiveWindow(main);
        Process();
    }
    void SetHighContrast(bool on) override {
        // Captured once per process, on the first call, and every later call with on = false
        // restores it.
        static const QPalette original = QApplication::palette();
        if (!on) {
            QApplication::setPalette(original);
            Process();
            return;
        }
        QPalette p = original;
        // Backgrounds go black and texts white; the highlight gets black text.
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
            p.setColor(role, Qt::black);
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(role, Qt::white);
        p.setColor(QPalette::Highlight, QColor(0, 255, 255));
        p.setColor(QPalette::HighlightedText, Qt::black);
        QApplication::setPalette(p);
        Process();
    }
    void SaveImage(const std::string& name, const std::string& file) override {
        Find(name)->grab().save(QString::fromStdString(file + ".png"));
    }
    int ColorCount(const std::string& name) override {
        // Counts distinct pixel values of the grabbed image, alpha included.
        const QImage image = Find(name)->grab().toImage();
        QSet<QRgb> colors;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colors.insert(image.pixel(x, y));
        return static_cast<int>(colors.size());
    }
    int FirstShownCharacter(const std::string& name) override {
        auto* edit = qobject_cast<QLineEdit*>(Find(name));
        // The character under a point 4 pixels from the left edge, at half the height; -1 for a
        // control that is not a line edit.
        return edit != nullptr ? edit->cursorPositionAt(QPoint(4, edit->height() / 2)) : -1;
    }
    bool ShownWhole(const std::string& name) override {
        QWidget* w = Find(name);
        // The visible region's bounding rectangle equals the widget's own rectangle only when no
        // part is clipped by a parent or scrolled out.
        return w->isVisible() && w->visibleRegion().boundingRect() == w->rect();
    }
    void Wheel(const std::string& form, int notches) override {
        // The form must hold a scroll area named "clientScroll"; the events go to its viewport.
        auto* scroll = Find(form)->findChild<QAbstractScrollArea*>(QStringLiteral("clientScroll"));
        ASSERT_NE(scroll, nullptr);
        QWidget* viewport = scroll->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        for (int i = 0; i < std::abs(notches); ++i) {
            // One event of 120 per notch; in Qt a negative y angle delta scrolls down. Example:
            // notches = -2 sends two events of +120.
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        Process();
    }
    void Select(const std::string& name, int start, int end) override {
        if (auto* edit = qobject_cast<QLineEdit*>(Find(name))) {
            // QLineEdit takes a start and a length, not an end.
            edit->setSelection(start, end - start);
            return;
        }
        QPlainTextEdit* memo = Memo(name);
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(start);
        // The anchor stays at start and the cursor moves to end, leaving start..end selected.
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
    }
    std::array<int, 2> Selection(const std::string& name) override {
        if (auto* edit = qobject_cast<QLineEdit*>(Find(name))) {
            // Without a selection both ends are the caret.
            if (!edit->hasSelectedText()) return {edit->cursorPosition(), edit->cursorPosition()};
            const int start = edit->selectionStart();
            // The end is start plus the selected text's length in UTF-16 units.
            return {start, start + static_cast<int>(edit->selectedText().size())};
        }
        const QTextCursor cursor = Memo(name)->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    void ScrollTo(const std::string& name, int line) override { Memo(name)->verticalScrollBar()->setValue(line); }
    int FirstLine(const std::string& name) override { return Memo(name)->verticalScrollBar()->value(); }
    std::string AccessibleName(const std::string& name) override {
        // Without an accessibility interface the name is empty.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Find(name));
        return a != nullptr ? a->text(QAccessible::Name).toStdString() : std::string();
    }
    std::vector<std::string> AccessibleItems(const std::string& name) override {
        std::vector<std::string> items;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Find(name));
        // A child without an interface is skipped.
        for (int i = 0; a != nullptr && i < a->childCount(); ++i)
            if (QAccessibleInterface* item = a->child(i)) items.push_back(item->text(QAccessible::Name).toStdString());
        return items;
    }
    std::string Focused() override {
        QWidget* w = QApplication::focusWidget();
        return w != nullptr ? w->objectName().toStdString() : "<none>";
    }

private:
    QPlainTextEdit* Memo(const std::string& name) {
        auto* memo = qobject_cast<QPlainTextEdit*>(Find(name));
        // The failure is recorded with the control's name.
        EXPECT_NE(memo, nullptr) << name << " is no multi-line box";
        return memo;
    }
    QWidget* Find(const std::string& name) {
        QWidget* window = platform::qt::Widget(platform::TApplication::Instance()->MainWindow());
        const QString wanted = QString::fromStdString(name);
        // The main window matches by its own name; otherwise findChild searches all its
        // descendants. A missing main window gives nullptr.
        QWidget* w = window == nullptr                ? nullptr
                     : window->objectName() == wanted ? window
                                                      : window->findChild<QWidget*>(wanted);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

}  // namespace

// This build's driver is the Qt one.
std::unique_ptr<TDriver> MakeDriver() { return std::make_unique<QtDriver>(); }

}  // namespace elvix::test
