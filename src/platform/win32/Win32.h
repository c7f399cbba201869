// The native Windows backend's internals: windows as Win32 controls and
// GDI, shared by its units.
#pragma once

#include "platform/Window.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace elvix::platform::win32 {

// CP1251 text and the UTF-16 text of the Windows API.
std::wstring Wide(const std::string& cp1251);
std::string Narrow(const std::wstring& text);

// A colour value as a COLORREF: system colours from GetSysColor.
COLORREF ToColorRef(TColor color);
// A font for a font record at a resolution, made once and kept.
HFONT FontFor(const TFontRec& font, int dpi);
// The resolution of the primary screen, for what belongs to no window.
int Dpi();
// The resolution a window is drawn at: its top-level window's, which
// follows the monitor it stands on (the program is aware of each
// monitor's resolution). The layout is in pixels at 96 dpi; Scale and
// Unscale convert to and from the window's pixels.
int DpiOf(HWND hwnd);
int Scale(HWND hwnd, int logical);
int Unscale(HWND hwnd, int physical);
// Sets the resolution of a top-level window (on a move to another
// monitor) and lays its windows out again at it: places, sizes and fonts.
void RescaleWindows(HWND topLevel, int dpi);
// Drops what is known of a destroyed top-level window's resolution.
void ForgetDpi(HWND topLevel);

class Win32Window : public TWindow {
public:
    Win32Window(TKind kind, HWND hwnd, TWindowEvents* owner);
    ~Win32Window() override;

    TKind Kind() const override { return kind_; }
    void SetName(const std::string& name) override { name_ = name; }
    void SetGeometry(const TRect& r) override;
    TRect Geometry() const override;
    void SetFont(const TFontRec& font) override;
    void SetColors(TColor background, TColor text) override;
    void SetEdge(int style) override;
    void SetCursor(int number) override { cursor_ = number; }
    void SetToolTip(const std::string& cp1251) override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    void Raise() override;
    void SetFocus() override;
    bool HasFocus() const override;
    void Repaint() override;
    void SetText(const std::string& cp1251) override;
    std::string Text() const override;
    int Caret() const override;
    void SetCaret(int position) override;
    void ReplaceSelection(const std::string& cp1251) override;
    void SetReadOnly(bool on) override;
    void ShowNote(const std::string& cp1251) override;
    void SetTabStop(bool on) override;
    void SetAccessibleName(const std::string& cp1251) override { accessibleName = Wide(cp1251); }
    void SetAccessibleItems(const std::vector<std::string>& cp1251) override {
        accessibleItems.clear();
        for (const std::string& item : cp1251) accessibleItems.push_back(Wide(item));
    }
    // Takes the note away, if one shows.
    void HideNote();
    // The note shown now (CP1251), empty when none; for tests.
    const std::string& note() const { return note_; }
    TSize WrappedTextSize() const override;
    void SetItems(const std::vector<std::string>& items) override;
    int Selected() const override;
    void SetSelected(int index) override;
    void SetVerticalScrollBar(bool on) override;
    void SetFillsParent(bool on) override { fills_ = on; }
    // Places and fonts again at the window's resolution, after it changed.
    void Rescale();

    HWND hwnd() const { return hwnd_; }
    const std::string& name() const { return name_; }
    TWindowEvents* events() const { return owner_; }
    HBRUSH Brush();
    // Drops the brush made from the colours as they were.
    void ForgetBrush();
    COLORREF TextColorRef() const;
    COLORREF BackgroundColorRef() const;
    TColor background() const { return background_; }
    int cursor() const { return cursor_; }
    bool fills() const { return fills_; }
    // What a screen reader calls it, and a menu bar's items.
    std::wstring accessibleName;
    std::vector<std::wstring> accessibleItems;
    // The context menu's items after the standard ones, in their order.
    struct TContextItem {
        std::wstring caption;
        std::string name;  // for tests
        std::function<void()> action;
    };
    std::vector<TContextItem> contextItems;

    // Its window is gone: the handle is no longer this object's.
    void Forget();

    // The window behind a window handle of this backend, if any.
    static Win32Window* From(HWND hwnd);

private:
    TKind kind_;
    HWND hwnd_;
    TWindowEvents* owner_;
    std::string name_;
    TColor background_ = clBtnFace, text_ = 0;
    HBRUSH brush_ = nullptr;
    TFontRec font_;
    bool hasFont_ = false;
    std::optional<TRect> placed_;  // the layout's place, for Rescale
    int cursor_ = 0;
    bool fills_ = false;
    int comboHeight_ = 0;
    std::string note_;
    bool SchemeColored() const;
};

// The backend's own bookkeeping, shared by its units: the focusable
// controls in creation order (Tab and Shift+Tab follow it), every window
// of the backend, and which drawn buttons the pointer is over.
std::vector<Win32Window*>& TabStops();
std::vector<Win32Window*>& AllWindows();
std::map<HWND, bool>& HotButtons();

// Makes the desktop's control (or the backend's own window) for a kind,
// subclassed for what the program adds to it.
HWND MakeControl(TKind kind, HWND parent);
// The balloon that shows a note at an edit box, one for the program.
HWND NoteBalloon();
// The pointer for the forms' cursor numbers.
HCURSOR CursorFor(int number);

// The window of this backend that was given `name` (SetName), if any; for
// the tests' driver. FindNamedHwnd finds forms too.
Win32Window* FindNamed(const std::string& name);
HWND FindNamedHwnd(const std::string& name);
// The window handle of a window or form of this backend.
HWND HwndOf(TWindow* window);

// The window class of the backend's own windows (forms' parts, drawn
// areas): painting, the controls' colours and notifications, the pointer.
LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Registers a window class of this program once; returns its name.
const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC proc, HBRUSH background, HICON icon);
const wchar_t* ContainerClass();
const wchar_t* FormClass();

// A system metric (a scroll bar's width, an icon's size) on a monitor of
// `dpi`; one value for all monitors before Windows 10.
int MetricForDpi(int index, int dpi);

// Opens the clipboard for `owner` (the program's main window), trying
// again for a short while when another program holds it; false when it
// stays held.
bool OpenClipboardFor(HWND owner);

// The tooltip control of the program, made on first use.
HWND ToolTip();

// Tab and Shift+Tab from `from`: the next (previous) visible, enabled
// control of the same top-level window in creation order; false when the
// window has none.
bool MoveFocus(HWND from, bool back);

// Scrolls the client area of the control's form so that the control shows.
void ScrollIntoView(HWND control);

// The system's colours changed (a high-contrast scheme, a theme): every
// window takes its colours and brushes anew and is painted again.
void RefreshSystemColors();

// The answer to WM_GETOBJECT for a window with a name or items of its own;
// 0 where the system's standard object is the answer.
LRESULT AccessibleObject(Win32Window* window, WPARAM wParam, LPARAM lParam);

// A top-level window's menu bar and default button, if it has them.
HWND MenuBarOf(HWND topLevel);
HWND DefaultButtonOf(HWND topLevel);

// What the message loop does with a key before the window gets it: Tab
// and Shift+Tab move the focus, a form's Ctrl shortcuts (Ctrl+Shift+C
// copies the calculation, Ctrl+S saves it), Enter
// presses the focused button or, in an edit box, the form's default one,
// F10 and Alt alone give the menu bar the keyboard, Escape closes a window
// owned by another; true when the key was taken.
bool KeyboardShortcut(const MSG& msg);
// The thread's message loop with those keys.
int RunLoop();

// A form's shortcuts: Ctrl+KEY (a capital letter), with Shift where
// `shift`, for a top-level window; nullptr when it has none.
std::function<void()>* ShortcutAction(HWND topLevel, WPARAM key, bool shift);
void SetShortcutAction(HWND topLevel, char key, bool shift, std::function<void()> action);
// Whether a window is one of the program's forms (its class is the forms').
bool IsFormWindow(HWND hwnd);
// Drops every form's shortcuts (their windows are gone).
void ForgetShortcuts();

}  // namespace elvix::platform::win32
