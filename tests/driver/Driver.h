// One small test driver over both window backends, so that the same
// behaviour tests run against the Qt window on Linux and the native window
// on Windows (under Wine): find a control by its name, click it, type into
// it, paste into it, read its text and note, pick a list item with the
// keyboard, let posted events arrive, use the copy shortcut, read the
// clipboard.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace elvix::test {

class TDriver {
public:
    virtual ~TDriver() = default;
    // A click of the left button in the middle of the control.
    virtual void Click(const std::string& name) = 0;
    // Focuses the edit box, selects its text and types `utf8` key by key.
    virtual void Type(const std::string& name, const std::string& utf8) = 0;
    // Puts `utf8` on the clipboard, focuses the edit box, selects its text
    // (unless not `whole`: then the paste goes where the selection is) and
    // pastes with Ctrl+V.
    virtual void Paste(const std::string& name, const std::string& utf8, bool whole = true) = 0;
    // The note an edit box shows (UTF-8), empty when none.
    virtual std::string Note(const std::string& name) = 0;
    // The control's text, UTF-8.
    virtual std::string Text(const std::string& name) = 0;
    // Focuses the drop-down list and steps down to item `index` (0-based)
    // with the arrow key, from no selection.
    virtual void PickWithKeyboard(const std::string& name, int index) = 0;
    // Runs the events that are waiting (posted selections, repaints).
    virtual void Process() = 0;
    // What Ctrl+Shift+C in the main window does.
    virtual void CopyShortcut() = 0;
    // What Ctrl+S in the main window does.
    virtual void SaveShortcut() = 0;
    // Chooses the item of that name that the box's context menu has after
    // its standard ones.
    virtual void ContextItem(const std::string& box, const std::string& item) = 0;
    // The clipboard's text, UTF-8, with its line ends as they are.
    virtual std::string Clipboard() = 0;
    // The keyboard focus: put on a control, moved as Tab (Shift+Tab with
    // `back`) moves it, and the name of the control that has it.
    virtual void Focus(const std::string& name) = 0;
    virtual void Tab(bool back) = 0;
    // A key pressed and released where the keyboard focus is, as the
    // keyboard sends it: "Enter", "Escape", "F10", "Alt" (alone), "Left",
    // "Right", "Down", "Ctrl+C".
    virtual void Key(const std::string& key) = 0;
    virtual std::string Focused() = 0;
    // The control's place and size in its parent, in the layout's pixels
    // (left, top, width, height).
    virtual std::array<int, 4> Rect(const std::string& name) = 0;
    // A click of the left button at (x, y) in the control.
    virtual void ClickAt(const std::string& name, int x, int y) = 0;
    // Whether the window or control is shown, and the name of the window
    // that owns a form (empty: none).
    virtual bool Shown(const std::string& name) = 0;
    virtual std::string Owner(const std::string& name) = 0;
    // The form's close button.
    virtual void Close(const std::string& name) = 0;
    // A form's client area in the layout's pixels: its size, and a new
    // size as the user gives it by dragging the frame.
    virtual std::array<int, 2> ClientSize(const std::string& form) = 0;
    virtual void Resize(const std::string& form, int width, int height) = 0;
    // Another window of the desktop takes the activation and goes, as when
    // the user turns to another program and back.
    virtual void ActivateElsewhere() = 0;
    // The desktop's colour scheme: a high-contrast one (white text on
    // black), or back to the one the test began with.
    virtual void SetHighContrast(bool on) = 0;
    // Saves what the window shows as a PNG beside the test binary, for a
    // person to look at (on Linux; the Windows window's pictures come from
    // the end-to-end run under Wine).
    virtual void SaveImage(const std::string& name, const std::string& file) = 0;
    // How many colours the control shows on the screen.
    virtual int ColorCount(const std::string& name) = 0;
    // The index of the first character an edit box shows at its left edge.
    virtual int FirstShownCharacter(const std::string& name) = 0;
    // Whether the control shows whole in its form (not scrolled out of the
    // form's client area, nor cut by its edge).
    virtual bool ShownWhole(const std::string& name) = 0;
    // Turns the mouse wheel over the form's client area by `notches`
    // (positive: down, towards the end).
    virtual void Wheel(const std::string& form, int notches) = 0;
    // An edit box or a multi-line box: the selection (start, end) in
    // characters; a multi-line box: the first line it shows.
    virtual void Select(const std::string& name, int start, int end) = 0;
    virtual std::array<int, 2> Selection(const std::string& name) = 0;
    virtual void ScrollTo(const std::string& name, int line) = 0;
    virtual int FirstLine(const std::string& name) = 0;
    // What a screen reader is told through the desktop's accessibility
    // interface: the control's name, and the names of the items it holds
    // as children of its own (a drawn menu bar's items), UTF-8.
    virtual std::string AccessibleName(const std::string& name) = 0;
    virtual std::vector<std::string> AccessibleItems(const std::string& name) = 0;
};

// The driver of the backend this test binary is built with.
std::unique_ptr<TDriver> MakeDriver();

}  // namespace elvix::test
