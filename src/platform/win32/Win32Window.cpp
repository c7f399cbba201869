// The native Windows backend's windows: the window object over a control
// or a window of the backend's own class, and that class's procedure
// (painting, the controls' colours and notifications, the pointer).
#include "platform/win32/Win32.h"
#include "platform/win32/Win32Painter.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <map>
#include <vector>

namespace elvix::platform::win32 {

namespace {

// Each handle stores a pointer to its Win32Window under this property; From reads it back and
// Forget removes it.
const wchar_t* const PropertyName = L"elvixWindow";
// Posted rather than handled at once, so SelectionChanged runs only after the combo box's
// WM_COMMAND notification has returned and the message loop reaches it.
constexpr UINT SelectionMessage = WM_APP + 1;  // a combo box's posted selection

// Only these kinds enter TabStops, the list that MoveFocus walks.
bool TakesFocus(TKind kind) {
    return kind == TKind::Edit || kind == TKind::Combo || kind == TKind::Button || kind == TKind::DrawnButton ||
           kind == TKind::Memo;
}

}  // namespace

// Kept in creation order, which MoveFocus uses as the tab order; SetTabStop moves an entry to the
// end.
std::vector<Win32Window*>& TabStops() {
    static std::vector<Win32Window*> stops;
    return stops;
}

// Holds every live object for FindNamed; the destructor takes each one out.
std::vector<Win32Window*>& AllWindows() {
    static std::vector<Win32Window*> windows;
    return windows;
}

// A null handle skips the property, so From cannot find this object, but it still joins both
// lists.
Win32Window::Win32Window(TKind kind, HWND hwnd, TWindowEvents* owner) : kind_(kind), hwnd_(hwnd), owner_(owner) {
    if (hwnd_ != nullptr) SetPropW(hwnd_, PropertyName, this);
    if (TakesFocus(kind)) TabStops().push_back(this);
    AllWindows().push_back(this);
}

// Called from WM_NCDESTROY once the system has destroyed the window. Clearing hwnd_ keeps the
// destructor from destroying it a second time. The object stays in both lists until it is deleted.
void Win32Window::Forget() {
    if (hwnd_ != nullptr) RemovePropW(hwnd_, PropertyName);
    hwnd_ = nullptr;
}

// Leaving the lists first keeps MoveFocus and FindNamed from reaching a dying object. The property
// goes before DestroyWindow, so during destruction the procedure's From finds nothing and does not
// call Forget on this object.
Win32Window::~Win32Window() {
    auto& stops = TabStops();
    stops.erase(std::remove(stops.begin(), stops.end(), this), stops.end());
    auto& all = AllWindows();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (hwnd_ != nullptr) {
        RemovePropW(hwnd_, PropertyName);
        DestroyWindow(hwnd_);
    }
    if (brush_ != nullptr) DeleteObject(brush_);
}

// A linear search that returns the first match in creation order, or null when no window has the
// name.
Win32Window* FindNamed(const std::string& name) {
    for (Win32Window* w : AllWindows())
        if (w->name() == name) return w;
    return nullptr;
}

// Null for a handle that has no property: a window never wrapped by this class, or one whose
// wrapper has already run Forget.
Win32Window* Win32Window::From(HWND hwnd) {
    return hwnd != nullptr ? static_cast<Win32Window*>(GetPropW(hwnd, PropertyName)) : nullptr;
}

// placed_ keeps the layout-unit rectangle so that Rescale can place the window again at a new
// resolution.
void Win32Window::SetGeometry(const TRect& r) {
    placed_ = r;
    const auto scale = [this](int v) { return Scale(hwnd_, v); };
    int height = scale(r.height);
    // A drop-down list's window includes its open list: eight items.
    if (kind_ == TKind::Combo) {
        comboHeight_ = r.height;
        SendMessageW(hwnd_, CB_SETMINVISIBLE, 8, 0);
        // At 96 dpi a placed height of 24 gives 24 + 8*16 + 2 = 154 pixels of window, enough room
        // for the open list.
        height = scale(r.height) + 8 * scale(16) + 2;
    }
    SetWindowPos(hwnd_, nullptr, scale(r.left), scale(r.top), scale(r.width), height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (kind_ == TKind::Combo) {
        // Index -1 addresses the selection field rather than the items; at 96 dpi a height of 24
        // sets it to 18.
        SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), scale(r.height) - 6);
    }
}

// Runs after a resolution change. The font is rebuilt for the new dpi and the geometry is scaled
// again from the stored layout units. A window never given a font or a place keeps what it has.
void Win32Window::Rescale() {
    if (hasFont_) SetFont(font_);
    if (placed_) SetGeometry(TRect{*placed_});
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// GetWindowRect gives screen coordinates. Only a child window is converted to its parent's client
// area, so a top-level window reports screen coordinates.
TRect Win32Window::Geometry() const {
    RECT r;
    GetWindowRect(hwnd_, &r);
    POINT p{r.left, r.top};
    HWND parent = GetParent(hwnd_);
    if (parent != nullptr && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD) != 0) ScreenToClient(parent, &p);
    // A drop-down list's height is its closed field's.
    const int height = kind_ == TKind::Combo ? Scale(hwnd_, comboHeight_) : r.bottom - r.top;
    return {Unscale(hwnd_, p.x), Unscale(hwnd_, p.y), Unscale(hwnd_, r.right - r.left), Unscale(hwnd_, height)};
}

// The font is remembered for Rescale and WrappedTextSize; TRUE makes the control redraw with it.
void Win32Window::SetFont(const TFontRec& font) {
    font_ = font;
    hasFont_ = true;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(font, DpiOf(hwnd_))), TRUE);
}

// The old brush is dropped; Brush makes a new one in the new colour on the next erase or colour
// message.
void Win32Window::SetColors(TColor background, TColor text) {
    background_ = background;
    text_ = text;
    if (brush_ != nullptr) DeleteObject(brush_);
    brush_ = nullptr;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// Does what SetColors does to the brush, without asking for a repaint.
void Win32Window::ForgetBrush() {
    if (brush_ != nullptr) DeleteObject(brush_);
    brush_ = nullptr;
}

// In a high-contrast scheme a caption and a form's client area take the
// scheme's colours, as the parts the program draws do; the number boxes
// keep theirs.
bool Win32Window::SchemeColored() const {
    return (kind_ == TKind::Label || (kind_ == TKind::Drawn && owner_ == nullptr)) && HighContrast();
}

COLORREF Win32Window::TextColorRef() const { return ToColorRef(SchemeColored() ? clBtnText : text_); }

COLORREF Win32Window::BackgroundColorRef() const { return ToColorRef(SchemeColored() ? clBtnFace : background_); }

// Created on first use and owned by this object; it is deleted in the destructor, SetColors and
// ForgetBrush. The system uses it after a WM_CTLCOLOR reply, so it must stay alive while the
// control shows it.
HBRUSH Win32Window::Brush() {
    if (brush_ == nullptr) brush_ = CreateSolidBrush(BackgroundColorRef());
    return brush_;
}

// Style 0 gives the sunken client edge, and any other value a one-pixel flat border.
// SWP_FRAMECHANGED makes the system recompute the frame; without it the new edge is not drawn.
void Win32Window::SetEdge(int style) {
    LONG_PTR ex = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
    LONG_PTR st = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    if (style == 0) {
        ex |= WS_EX_CLIENTEDGE;
        st &= ~static_cast<LONG_PTR>(WS_BORDER);
    } else {
        ex &= ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE);
        st |= WS_BORDER;
    }
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, ex);
    SetWindowLongPtrW(hwnd_, GWL_STYLE, st);
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void Win32Window::SetToolTip(const std::string& cp1251) {
    static std::vector<std::wstring> texts;  // the tooltip keeps pointers to them
    texts.push_back(Wide(cp1251));
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tool is keyed by the control's handle on its parent. TTF_SUBCLASS lets the tooltip watch
    // the control's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(hwnd_);
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    tool.lpszText = texts.back().data();
    SendMessageW(ToolTip(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// SW_SHOWNA shows the window without activating it, so focus stays where it was.
void Win32Window::SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }

bool Win32Window::IsVisible() const { return IsWindowVisible(hwnd_) != FALSE; }

// Moves the window to the top among its siblings without moving, sizing or activating it.
void Win32Window::Raise() { SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

void Win32Window::SetFocus() { ::SetFocus(hwnd_); }

bool Win32Window::HasFocus() const { return GetFocus() == hwnd_; }

// FALSE skips erasing the background, so the next paint draws over the old contents.
void Win32Window::Repaint() { InvalidateRect(hwnd_, nullptr, FALSE); }

void Win32Window::SetText(const std::string& cp1251) { SetWindowTextW(hwnd_, Wide(cp1251).c_str()); }

std::string Win32Window::Text() const {
    const int n = GetWindowTextLengthW(hwnd_);
    // One extra character for the terminating null that GetWindowTextW writes; the resize drops it
    // again. Narrow then turns characters that CP1251 lacks into "?".
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    GetWindowTextW(hwnd_, text.data(), n + 1);
    text.resize(static_cast<std::size_t>(n));
    return Narrow(text);
}

int Win32Window::Caret() const {
    DWORD start = 0, end = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Returns the end of the selection, which is the caret position when nothing is selected.
    return static_cast<int>(end);
}

// An empty selection at the position puts the caret there.
void Win32Window::SetCaret(int position) { SendMessageW(hwnd_, EM_SETSEL, position, position); }

void Win32Window::ReplaceSelection(const std::string& cp1251) {
    // TRUE lets the user undo the replacement.
    SendMessageW(hwnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(cp1251).c_str()));
}

void Win32Window::SetTabStop(bool on) {
    auto& stops = TabStops();
    // The entry is removed first, so the list never holds it twice. Turning the stop on again
    // re-adds it at the end of the tab order. Kinds that cannot take focus never get WS_TABSTOP.
    stops.erase(std::remove(stops.begin(), stops.end(), this), stops.end());
    LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_TABSTOP);
    if (on && TakesFocus(kind_)) {
        stops.push_back(this);
        style |= WS_TABSTOP;
    }
    SetWindowLongPtrW(hwnd_, GWL_STYLE, style);
}

void Win32Window::SetReadOnly(bool on) { SendMessageW(hwnd_, EM_SETREADONLY, on ? TRUE : FALSE, 0); }

void Win32Window::ShowNote(const std::string& cp1251) {
    // note_ records that a note is shown, so HideNote knows there is a balloon to close.
    note_ = cp1251;
    HWND balloon = NoteBalloon();
    static std::wstring text;  // the balloon keeps a pointer to it
    text = Wide(cp1251);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // Tool id 1 and the static text are shared by every window, so only one note shows at a time.
    tool.uId = 1;
    tool.lpszText = text.data();
    SendMessageW(balloon, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    RECT r;
    GetWindowRect(hwnd_, &r);
    // The balloon points at the middle of the control's bottom edge, in screen coordinates.
    SendMessageW(balloon, TTM_TRACKPOSITION, 0, MAKELPARAM(r.left + (r.right - r.left) / 2, r.bottom));
    SendMessageW(balloon, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void Win32Window::HideNote() {
    // Returns at once when no note is recorded.
    if (note_.empty()) return;
    note_.clear();
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uId = 1;
    SendMessageW(NoteBalloon(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

// Measures the text wrapped at the window's current width. DT_CALCRECT only computes the rectangle
// and draws nothing. The font comes from font_, the one given to SetFont.
TSize Win32Window::WrappedTextSize() const {
    const std::wstring text = Wide(Text());
    RECT r{0, 0, Scale(hwnd_, Geometry().width), 0};
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, FontFor(font_, DpiOf(hwnd_)));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    return {Unscale(hwnd_, r.right - r.left), Unscale(hwnd_, r.bottom - r.top)};
}

void Win32Window::SetItems(const std::vector<std::string>& items) {
    SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items)
        SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
    // After a refill no item is selected: index -1.
    SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

// Returns -1 (CB_ERR) when no item is selected.
int Win32Window::Selected() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }

void Win32Window::SetSelected(int index) { SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

void Win32Window::SetVerticalScrollBar(bool on) {
    LONG_PTR st = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    st = on ? (st | WS_VSCROLL) : (st & ~static_cast<LONG_PTR>(WS_VSCROLL));
    SetWindowLongPtrW(hwnd_, GWL_STYLE, st);
    // As in SetEdge, the frame must be recomputed for the scroll bar to appear or go.
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

// Serves windows of the container class. It also serves the controls inside them, because controls
// send their colour, command and draw-item messages to their parent.
LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32Window* self = Win32Window::From(hwnd);
    switch (message) {
    case WM_GETOBJECT:
        // A nonzero accessible object is returned at once; otherwise the default procedure
        // answers.
        if (const LRESULT named = AccessibleObject(self, wParam, lParam)) return named;
        break;
    case WM_ERASEBKGND: {
        if (self == nullptr) break;
        RECT r;
        GetClientRect(hwnd, &r);
        // Returning 1 tells the system the background has been erased.
        FillRect(reinterpret_cast<HDC>(wParam), &r, self->Brush());
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // Only a Drawn window with events is painted. BeginPaint and EndPaint still validate every
        // other window, so WM_PAINT does not repeat.
        if (self != nullptr && self->Kind() == TKind::Drawn && self->events() != nullptr) {
            GdiPainter painter(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), DpiOf(hwnd));
            self->events()->Paint(painter, TButtonState{});
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    // The class keeps its own font in a property, because the default procedure stores none;
    // WM_GETFONT reads it back for the painter.
    case WM_SETFONT: SetPropW(hwnd, L"elvixFont", reinterpret_cast<HANDLE>(wParam)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(GetPropW(hwnd, L"elvixFont"));
    case WM_SIZE:
        // Children that fill this window follow its size.
        for (HWND child = GetWindow(hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            Win32Window* w = Win32Window::From(child);
            if (w != nullptr && w->fills())
                SetWindowPos(child, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    // lParam is the control. The returned brush paints its background; a control without a wrapper
    // falls through to the default colours.
    case WM_CTLCOLORLISTBOX: {
        Win32Window* w = Win32Window::From(reinterpret_cast<HWND>(lParam));
        if (w == nullptr) break;
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, w->TextColorRef());
        SetBkColor(dc, w->BackgroundColorRef());
        return reinterpret_cast<LRESULT>(w->Brush());
    }
    case WM_COMMAND: {
        Win32Window* w = Win32Window::From(reinterpret_cast<HWND>(lParam));
        if (w == nullptr || w->events() == nullptr) break;
        const WORD code = HIWORD(wParam);
        if ((w->Kind() == TKind::Button || w->Kind() == TKind::DrawnButton) && code == BN_CLICKED)
            w->events()->Clicked();
        else if (w->Kind() == TKind::Edit && code == EN_CHANGE) w->events()->TextChanged();
        else if (w->Kind() == TKind::Combo && code == CBN_SELCHANGE) PostMessageW(hwnd, SelectionMessage, 0, lParam);
        else if (w->Kind() == TKind::Combo && code == CBN_SETFOCUS) ScrollIntoView(w->hwnd());
        // Notifications not listed above are still consumed here with 0.
        return 0;
    }
    case SelectionMessage: {
        HWND combo = reinterpret_cast<HWND>(lParam);
        // The combo may have been destroyed between posting and arrival; IsWindow catches that,
        // and From returns null once Forget has run.
        Win32Window* w = IsWindow(combo) ? Win32Window::From(combo) : nullptr;
        if (w != nullptr && w->events() != nullptr) w->events()->SelectionChanged();
        return 0;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        Win32Window* w = Win32Window::From(item->hwndItem);
        if (w == nullptr || w->events() == nullptr) break;
        TButtonState state;
        state.pressed = (item->itemState & ODS_SELECTED) != 0;
        state.focused = (item->itemState & ODS_FOCUS) != 0;
        // operator[] adds a false entry for a button the map has not seen.
        state.hot = HotButtons()[item->hwndItem];
        GdiPainter painter(item->hDC, reinterpret_cast<HFONT>(SendMessageW(item->hwndItem, WM_GETFONT, 0, 0)),
                           DpiOf(item->hwndItem));
        w->events()->Paint(painter, state);
        return TRUE;
    }
    case WM_SETCURSOR: {
        Win32Window* w = Win32Window::From(reinterpret_cast<HWND>(wParam));
        // wParam is the window under the pointer. Only its client area gets the element's cursor;
        // borders keep the system's own.
        if (w != nullptr && LOWORD(lParam) == HTCLIENT) {
            SetCursor(CursorFor(w->cursor()));
            return TRUE;
        }
        break;
    }
    case WM_MOUSEMOVE:
        if (self != nullptr && self->events() != nullptr) {
            // Asked for on every move, so a WM_MOUSELEAVE arrives when the pointer leaves. The
            // signed GET_X_LPARAM keeps negative coordinates that occur while the mouse is
            // captured.
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&track);
            self->events()->MouseMove(Unscale(hwnd, GET_X_LPARAM(lParam)), Unscale(hwnd, GET_Y_LPARAM(lParam)));
        }
        return 0;
    case WM_MOUSELEAVE:
        if (self != nullptr && self->events() != nullptr) self->events()->MouseLeave();
        return 0;
    case WM_KEYDOWN:
        if (self != nullptr && self->events() != nullptr) {
            std::optional<TKey> key;
            switch (wParam) {
            case VK_LEFT: key = TKey::Left; break;
            case VK_RIGHT: key = TKey::Right; break;
            case VK_UP: key = TKey::Up; break;
            case VK_DOWN: key = TKey::Down; break;
            case VK_RETURN: key = TKey::Enter; break;
            case VK_ESCAPE: key = TKey::Escape; break;
            default: break;
            }
            // A key outside this list, or one the handler does not take, goes on to the default
            // procedure.
            if (key && self->events()->KeyPressed(*key)) return 0;
        }
        break;
    case WM_KILLFOCUS:
        if (self != nullptr && self->events() != nullptr) self->events()->FocusLost();
        break;
    case WM_LBUTTONDOWN:
        if (self != nullptr && self->events() != nullptr) {
            // Capture sends the moves and the release here even when the pointer leaves the
            // window.
            SetCapture(hwnd);
            self->events()->MousePress(Unscale(hwnd, GET_X_LPARAM(lParam)), Unscale(hwnd, GET_Y_LPARAM(lParam)));
        }
        return 0;
    case WM_LBUTTONUP:
        if (self != nullptr && self->events() != nullptr) {
            // The property marks this release as the window's own, so the WM_CAPTURECHANGED that
            // ReleaseCapture sends is not taken for a lost press.
            SetPropW(hwnd, L"elvixReleasing", reinterpret_cast<HANDLE>(1));
            ReleaseCapture();
            RemovePropW(hwnd, L"elvixReleasing");
            self->events()->MouseRelease(Unscale(hwnd, GET_X_LPARAM(lParam)), Unscale(hwnd, GET_Y_LPARAM(lParam)));
        }
        return 0;
    case WM_CAPTURECHANGED:
        // The press was taken away (a message box, Alt+Tab, another window
        // took the mouse): it ends where it presses nothing.
        if (self != nullptr && self->events() != nullptr && GetPropW(hwnd, L"elvixReleasing") == nullptr &&
            reinterpret_cast<HWND>(lParam) != hwnd)
            self->events()->MouseRelease(-1, -1);
        return 0;
    case WM_NCDESTROY:
        if (self != nullptr) self->Forget();
        break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Returns the name whatever RegisterClassExW reports, so a caller can pass it straight to window
// creation.
const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC proc, HBRUSH background, HICON icon) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
    return name;
}

const wchar_t* ContainerClass() {
    // The static initialiser registers the class once, on first use.
    static const wchar_t* const name = RegisterWindowClass(L"ElvixContainer", &ContainerProc, nullptr, nullptr);
    return name;
}

bool OpenClipboardFor(HWND owner) {
    // Clipboard viewers and managers open it briefly after every change.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

HWND ToolTip() {
    // Created once, on first call. The common controls are initialised first, because the tooltip
    // class comes from that library.
    static HWND tip = [] {
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&init);
        return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }();
    return tip;
}

}  // namespace elvix::platform::win32
