// The wall between the program and the window toolkit: windows and
// controls by kind, a painter for the kinds the program draws itself, and
// events as calls into the element that owns the window. A backend
// (platform/qt on Linux, platform/win32 on Windows) implements it; nothing
// outside a backend sees a toolkit type.
#pragma once

#include "values/Share.h"

#include <memory>
#include <string>
#include <vector>

namespace elvix::platform {

struct TRect {
    int left = 0, top = 0, width = 0, height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool Contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
    bool operator==(const TRect&) const = default;
};

struct TSize {
    int width = 0, height = 0;
    bool operator==(const TSize&) const = default;
};

// The kinds of window the program makes. Drawn kinds are painted by their
// element through TPainter; the others are the desktop's own controls.
enum class TKind {
    Form,         // a top-level window with an optional menu slot and a client area
    Label,        // static text, word-wrapped, left and top aligned
    Edit,         // one-line edit box for a number: the "," key types "."
    Combo,        // drop-down list
    Button,       // push button
    DrawnButton,  // a button the element paints (pressed, hot and focus states)
    Memo,         // multi-line read-only text that wraps its lines
    Drawn,        // an area the element paints (group box frame, panel, menu bar)
};

// Keys a drawn window that takes the keyboard is given: the arrows, Enter,
// Escape, and the menu key (F10, or Alt pressed and released alone) that
// moves the keyboard to a form's menu bar and back.
enum class TKey { Left, Right, Up, Down, Enter, Escape, Menu };

// Alignment of text in a painter's rectangle.
enum TTextFlags : unsigned {
    AlignLeft = 0x1,
    AlignHCenter = 0x4,
    AlignTop = 0x20,
    AlignVCenter = 0x80,
    AlignCenter = AlignHCenter | AlignVCenter,
    WordWrap = 0x1000,
};

class TPainter {
public:
    virtual ~TPainter() = default;
    virtual void FillRect(const TRect& r, TColor color) = 0;
    // A one-pixel line between two points, both included.
    virtual void Line(int x1, int y1, int x2, int y2, TColor color) = 0;
    virtual void SetFont(const TFontRec& font) = 0;
    virtual void Text(const TRect& r, unsigned flags, const std::string& cp1251, TColor color) = 0;
    virtual TSize TextSize(const std::string& cp1251) = 0;
    // The focus rectangle of the desktop.
    virtual void FocusRect(const TRect& r) = 0;

    // One ring of a bevel on the edge of `r`: the left and top edges in one
    // colour, the right and bottom edges in another.
    void BevelRing(const TRect& r, TColor topLeft, TColor bottomRight) {
        Line(r.left, r.top, r.Right() - 1, r.top, topLeft);
        Line(r.left, r.top, r.left, r.Bottom() - 1, topLeft);
        Line(r.Right() - 1, r.top, r.Right() - 1, r.Bottom() - 1, bottomRight);
        Line(r.left, r.Bottom() - 1, r.Right() - 1, r.Bottom() - 1, bottomRight);
    }
};

// The state a drawn button is painted in.
struct TButtonState {
    bool pressed = false, hot = false, focused = false;
};

// What happens to a window, as calls into its owner. Each default does
// nothing.
class TWindowEvents {
public:
    virtual ~TWindowEvents() = default;
    virtual void Clicked() {}
    // The text of an edit box changed, by the user or by the program.
    virtual void TextChanged() {}
    // The user pastes text into an edit box (the paste key, the context
    // menu's item, the middle button, a drop): the text as UTF-8, as the
    // clipboard holds it. True when the owner took the paste; false lets the
    // box insert the text itself.
    virtual bool Pasting(const std::string& utf8) {
        (void)utf8;
        return false;
    }
    // The user picked another item of a drop-down list; posted, so it
    // arrives after the list has closed.
    virtual void SelectionChanged() {}
    virtual void Paint(TPainter& painter, const TButtonState& state) {
        (void)painter;
        (void)state;
    }
    virtual void MouseMove(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void MouseLeave() {}
    virtual void MousePress(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void MouseRelease(int x, int y) {
        (void)x;
        (void)y;
    }
    // A form's close button or the desktop asked the form to close; true
    // when the window may go.
    virtual bool CloseRequested() { return true; }
    // A key for a drawn window that has the keyboard focus, or the menu key
    // for a form's menu bar; true when the owner took it.
    virtual bool KeyPressed(TKey key) {
        (void)key;
        return false;
    }
    // A drawn window lost the keyboard focus.
    virtual void FocusLost() {}
};

class TWindow {
public:
    virtual ~TWindow() = default;

    virtual TKind Kind() const = 0;
    // The name tests and the desktop's accessibility tools find it by.
    virtual void SetName(const std::string& name) = 0;

    virtual void SetGeometry(const TRect& r) = 0;
    virtual TRect Geometry() const = 0;
    virtual void SetFont(const TFontRec& font) = 0;
    virtual void SetColors(TColor background, TColor text) = 0;
    // 0: a sunken edge, 1: a plain one-pixel border.
    virtual void SetEdge(int style) = 0;
    virtual void SetCursor(int number) = 0;
    virtual void SetToolTip(const std::string& cp1251) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // Puts the window above its siblings.
    virtual void Raise() = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;
    // Paints a drawn kind again.
    virtual void Repaint() = 0;

    // Text of a label, edit box, button, memo, or a form's title; the
    // caption a drawn kind paints is its element's.
    virtual void SetText(const std::string& cp1251) = 0;
    virtual std::string Text() const = 0;
    // The caret of an edit box.
    virtual int Caret() const = 0;
    virtual void SetCaret(int position) = 0;
    // Puts text in place of an edit box's selection (at the caret when
    // none), as typing would, so that the box's own undo takes it back.
    virtual void ReplaceSelection(const std::string& cp1251) = 0;
    // An edit box whose text the user can select and copy, not change.
    virtual void SetReadOnly(bool on) = 0;
    // A short note at an edit box (a balloon on Windows, a tooltip on
    // Linux), gone at the next key or when the box loses the focus.
    virtual void ShowNote(const std::string& cp1251) = 0;
    // Whether Tab and Shift+Tab stop at the control (they do by default).
    virtual void SetTabStop(bool on) = 0;
    // What a screen reader calls the control (CP1251): a field's caption,
    // a drawn button's text. A drawn menu bar gives its items, which a
    // reader then finds as the bar's menu items.
    virtual void SetAccessibleName(const std::string& cp1251) = 0;
    virtual void SetAccessibleItems(const std::vector<std::string>& cp1251) = 0;
    // The size a label's text takes, wrapped at its width.
    virtual TSize WrappedTextSize() const = 0;

    // The items of a drop-down list and the selected one (-1: none);
    // SetSelected tells nobody.
    virtual void SetItems(const std::vector<std::string>& items) = 0;
    virtual int Selected() const = 0;
    virtual void SetSelected(int index) = 0;

    // A memo's vertical scroll bar, always shown or never.
    virtual void SetVerticalScrollBar(bool on) = 0;

    // Children of this window that fill its client area follow its size.
    virtual void SetFillsParent(bool on) = 0;

    // The colour controls made in this window take by default.
    TColor childColor = clBtnFace;
};

// Forms.
class TForm : public TWindow {
public:
    TKind Kind() const override { return TKind::Form; }
    // What a form is not: an edit box, a list or a memo, nor a control that
    // fills its parent.
    void SetEdge(int) override {}
    int Caret() const override { return 0; }
    void SetCaret(int) override {}
    void ReplaceSelection(const std::string&) override {}
    void SetReadOnly(bool) override {}
    void ShowNote(const std::string&) override {}
    void SetTabStop(bool) override {}
    void SetAccessibleName(const std::string&) override {}
    void SetAccessibleItems(const std::vector<std::string>&) override {}
    TSize WrappedTextSize() const override { return {}; }
    void SetItems(const std::vector<std::string>&) override {}
    int Selected() const override { return -1; }
    void SetSelected(int) override {}
    void SetVerticalScrollBar(bool) override {}
    void SetFillsParent(bool) override {}

    // The window controls are placed in (below any menu bar).
    virtual TWindow* Client() = 0;
    // Puts a drawn window above the client area as the menu bar, with its
    // height.
    virtual void SetMenuBar(TWindow* bar, int height) = 0;
    virtual void SetIcon(const std::string& resourceName) = 0;
    // The button Enter presses in the form's edit boxes.
    virtual void SetDefaultButton(TWindow* button) = 0;
    // The keyboard goes to the menu bar (the control that had the focus is
    // kept) and comes back to that control.
    virtual void EnterMenuBar() = 0;
    virtual void LeaveMenuBar() = 0;
    // The outer rectangle the form asks for, frame included, on the screen;
    // `fixed`: the user cannot resize it.
    virtual void SetWantedGeometry(const TRect& outer, bool fixed) = 0;
    // Keeps the window inside an area of the screen (frames included):
    // moved in, and, when taller, as tall as the area with a scrolling
    // client. The backend does it with the screen's work area once the
    // desktop has framed the window on its first showing.
    virtual void FitInto(const TRect& available) = 0;
    // Shows it and makes it the active window, or hides it and gives the
    // activation back to the window that had it.
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// Makes a window of a kind in `parent` (a form's client area, a drawn
// window, or none for a top-level form); `owner` receives its events.
std::unique_ptr<TWindow> MakeWindow(TKind kind, TWindow* parent, TWindowEvents* owner);
// Makes a form; an `owner` form keeps it above itself, and it goes with it.
std::unique_ptr<TForm> MakeForm(TForm* owner, TWindowEvents* events);

// Measures a single line of text in a font.
TSize MeasureText(const TFontRec& font, const std::string& cp1251);

// A system colour (or an RGB value) as its current RGB value 0x00BBGGRR.
TColor ToRGB(TColor color);
// The desktop's light and dark edge colours of three-dimensional frames.
TColor LightEdgeColor();
TColor DarkEdgeColor();
// Whether the desktop shows a high-contrast scheme: then the parts the
// program draws itself take the system's colours, as the desktop's own
// controls do.
bool HighContrast();
// Whether a scheme with these face and text colours (RGB) is a high-contrast
// one: a pure black or white face, and text far from it.
inline bool IsHighContrastScheme(TColor face, TColor text) {
    auto luma = [](TColor c) {
        return static_cast<int>((299 * (c & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * ((c >> 16) & 0xFF)) / 1000);
    };
    face &= 0xFFFFFF;
    const int apart = luma(face) - luma(text);
    return (face == 0 || face == 0xFFFFFF) && (apart >= 160 || apart <= -160);
}

}  // namespace elvix::platform
