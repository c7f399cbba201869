// The native Windows backend's windows: the desktop's own controls where
// Windows has them (STATIC, EDIT, COMBOBOX, BUTTON), an owner-drawn button
// and windows of its own class that the elements paint through GDI.
#include "platform/win32/Win32.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <map>
#include <vector>

namespace elvix::platform::win32 {

namespace {

const wchar_t* const PropertyName = L"elvixWindow";
constexpr UINT SelectionMessage = WM_APP + 1;  // a combo box's posted selection

// The focusable controls in creation order: Tab and Shift+Tab follow it.
std::vector<Win32Window*>& TabStops() {
    static std::vector<Win32Window*> stops;
    return stops;
}

// Every window of this backend, for FindNamed.
std::vector<Win32Window*>& AllWindows() {
    static std::vector<Win32Window*> windows;
    return windows;
}

bool TakesFocus(TKind kind) {
    return kind == TKind::Edit || kind == TKind::Combo || kind == TKind::Button || kind == TKind::DrawnButton ||
           kind == TKind::Memo;
}

// GDI drawing in the layout's units, scaled to the window's resolution.
class GdiPainter : public TPainter {
public:
    GdiPainter(HDC dc, HFONT font, int dpi) : dc_(dc), dpi_(dpi) {
        old_ = SelectObject(dc_, font);
        SetBkMode(dc_, TRANSPARENT);
    }
    ~GdiPainter() override { SelectObject(dc_, old_); }

    void FillRect(const TRect& r, TColor color) override {
        RECT rc = ToRect(r);
        HBRUSH brush = CreateSolidBrush(ToColorRef(color));
        ::FillRect(dc_, &rc, brush);
        DeleteObject(brush);
    }
    void Line(int x1, int y1, int x2, int y2, TColor color) override {
        // A line of one logical pixel: a filled rectangle covers both ends
        // at any scale.
        const int left = std::min(x1, x2), right = std::max(x1, x2);
        const int top = std::min(y1, y2), bottom = std::max(y1, y2);
        FillRect({left, top, right - left + 1, bottom - top + 1}, color);
    }
    void SetFont(const TFontRec& font) override { SelectObject(dc_, FontFor(font, dpi_)); }
    void Text(const TRect& r, unsigned flags, const std::string& cp1251, TColor color) override {
        RECT rc = ToRect(r);
        UINT f = DT_NOPREFIX;
        f |= (flags & AlignHCenter) != 0 ? DT_CENTER : DT_LEFT;
        if ((flags & WordWrap) != 0) {
            f |= DT_WORDBREAK;
        } else {
            f |= DT_SINGLELINE | DT_END_ELLIPSIS;
            f |= (flags & AlignVCenter) != 0 ? DT_VCENTER : DT_TOP;
        }
        SetTextColor(dc_, ToColorRef(color));
        const std::wstring text = Wide(cp1251);
        DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &rc, f);
    }
    TSize TextSize(const std::string& cp1251) override {
        const std::wstring text = Wide(cp1251);
        SIZE size{};
        GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        return {MulDiv(size.cx, 96, dpi_), MulDiv(metrics.tmHeight, 96, dpi_)};
    }
    void FocusRect(const TRect& r) override {
        RECT rc = ToRect(r);
        DrawFocusRect(dc_, &rc);
    }

private:
    RECT ToRect(const TRect& r) const {
        return RECT{MulDiv(r.left, dpi_, 96), MulDiv(r.top, dpi_, 96), MulDiv(r.left + r.width, dpi_, 96),
                    MulDiv(r.top + r.height, dpi_, 96)};
    }
    HDC dc_;
    int dpi_;
    HGDIOBJ old_;
};

// The EDIT control of a number box: "," typed is ".", and the context menu
// gets the program's item after the standard ones.
WNDPROC editProc = nullptr;
// The owner-drawn button, for its hot state.
WNDPROC buttonProc = nullptr;

void ShowEditMenu(HWND edit, Win32Window* w, LPARAM at) {
    HMENU menu = CreatePopupMenu();
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool selected = start != end;
    const bool readOnly = (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0;
    const UINT canUndo = SendMessageW(edit, EM_CANUNDO, 0, 0) != 0 && !readOnly ? 0 : MF_GRAYED;
    AppendMenuW(menu, MF_STRING | canUndo, WM_UNDO, L"&Отменить");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | (selected && !readOnly ? 0 : MF_GRAYED), WM_CUT, L"Вы&резать");
    AppendMenuW(menu, MF_STRING | (selected ? 0 : MF_GRAYED), WM_COPY, L"&Копировать");
    AppendMenuW(menu, MF_STRING | (readOnly ? MF_GRAYED : 0), WM_PASTE, L"&Вставить");
    AppendMenuW(menu, MF_STRING | (selected && !readOnly ? 0 : MF_GRAYED), WM_CLEAR, L"&Удалить");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, EM_SETSEL, L"Выделить &все");
    constexpr UINT Ours = WM_APP + 2;
    if (w->contextAction) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, Ours, w->contextCaption.c_str());
    }
    POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (p.x == -1 && p.y == -1) {  // from the keyboard: at the box
        RECT r;
        GetWindowRect(edit, &r);
        p = {r.left, r.bottom};
    }
    SetFocus(edit);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, p.x, p.y, 0, edit, nullptr));
    DestroyMenu(menu);
    if (chosen == Ours) w->contextAction();
    else if (chosen == EM_SETSEL) SendMessageW(edit, EM_SETSEL, 0, -1);
    else if (chosen != 0) SendMessageW(edit, chosen, 0, 0);
}

// The clipboard's text, UTF-8; empty when it holds none.
std::string ClipboardText(HWND owner) {
    std::string text;
    if (!OpenClipboardFor(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = Utf8(wide);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32Window* w = Win32Window::From(hwnd);
    const bool edit = w != nullptr && w->Kind() == TKind::Edit;
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT named = AccessibleObject(w, wParam, lParam)) return named;
        break;
    case WM_SETFOCUS:
        // A control that takes the focus, however, is scrolled into view.
        ScrollIntoView(hwnd);
        break;
    case WM_KEYDOWN:
        if (edit) w->HideNote();
        break;
    case WM_KILLFOCUS:
        if (edit) {
            w->HideNote();
            // A box the keyboard left shows the start of its figure, not
            // the end that selecting it all scrolled to.
            const LRESULT result = CallWindowProcW(editProc, hwnd, message, wParam, lParam);
            SendMessageW(hwnd, EM_SETSEL, 0, 0);
            SendMessageW(hwnd, EM_SCROLLCARET, 0, 0);
            return result;
        }
        break;
    case WM_CHAR:
        if (edit) w->HideNote();
        if (edit && wParam == L',') return CallWindowProcW(editProc, hwnd, message, L'.', lParam);
        break;
    case WM_PASTE:
        // Ctrl+V, Shift+Insert and the menu's item all paste through here:
        // the owner takes the text first.
        if (edit && w->events() != nullptr) {
            if ((GetWindowLongW(hwnd, GWL_STYLE) & ES_READONLY) != 0) return 0;
            if (w->events()->Pasting(ClipboardText(hwnd))) return 0;
        }
        break;
    case WM_CONTEXTMENU:
        if (w != nullptr) {
            ShowEditMenu(hwnd, w, lParam);
            return 0;
        }
        break;
    default: break;
    }
    return CallWindowProcW(editProc, hwnd, message, wParam, lParam);
}

// The balloon that shows a note at an edit box: one for the program, moved
// to the box and shown there until the next key.
HWND NoteBalloon() {
    static HWND balloon = nullptr;
    if (balloon != nullptr && IsWindow(balloon)) return balloon;
    ToolTip();  // the common controls, initialised once
    balloon = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_BALLOON | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.uId = 1;
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(balloon, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(balloon, TTM_SETMAXTIPWIDTH, 0, 400);
    return balloon;
}

// The COMBOBOX of a drop-down list, for its name to screen readers.
WNDPROC comboProc = nullptr;

LRESULT CALLBACK ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32Window* w = Win32Window::From(hwnd);
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT named = AccessibleObject(w, wParam, lParam)) return named;
        break;
    case WM_CTLCOLORLISTBOX:
        // The dropped-down list asks its combo box for colours: the box's
        // own, as the closed field shows them.
        if (w != nullptr) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, w->TextColorRef());
            SetBkColor(dc, w->BackgroundColorRef());
            return reinterpret_cast<LRESULT>(w->Brush());
        }
        break;
    default: break;
    }
    return CallWindowProcW(comboProc, hwnd, message, wParam, lParam);
}

std::map<HWND, bool>& HotButtons() {
    static std::map<HWND, bool> hot;
    return hot;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT named = AccessibleObject(Win32Window::From(hwnd), wParam, lParam)) return named;
        break;
    case WM_SETFOCUS: ScrollIntoView(hwnd); break;
    case WM_MOUSEMOVE:
        if (!HotButtons()[hwnd]) {
            HotButtons()[hwnd] = true;
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&track);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        break;
    case WM_MOUSELEAVE:
        HotButtons()[hwnd] = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        break;
    case WM_KEYDOWN:
        // Only Tab and Shift+Tab move the focus in this program.
        if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN) return 0;
        break;
    case WM_NCDESTROY: HotButtons().erase(hwnd); break;
    default: break;
    }
    return CallWindowProcW(buttonProc, hwnd, message, wParam, lParam);
}

// Every control: when its window goes (with its parent, say), the object
// forgets the handle, which Windows may give to another window next.
LRESULT CALLBACK ForgetOnDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    if (message == WM_NCDESTROY) {
        if (Win32Window* w = Win32Window::From(hwnd)) w->Forget();
        RemoveWindowSubclass(hwnd, &ForgetOnDestroy, id);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

HWND MakeControl(TKind kind, HWND parent) {
    const DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND hwnd = nullptr;
    switch (kind) {
    case TKind::Label:
        // SS_NOTIFY: a caption takes the mouse, so that its tooltip shows.
        hwnd = CreateWindowExW(0, L"STATIC", L"", child | SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0, 0, 0, 0, parent,
                               nullptr, instance, nullptr);
        break;
    case TKind::Edit:
        hwnd = CreateWindowExW(0, L"EDIT", L"", child | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, 0, 0, 0, 0, parent,
                               nullptr, instance, nullptr);
        break;
    case TKind::Combo:
        hwnd = CreateWindowExW(0, L"COMBOBOX", L"", child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0, 0, 0,
                               parent, nullptr, instance, nullptr);
        break;
    case TKind::Button:
        hwnd = CreateWindowExW(0, L"BUTTON", L"", child | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, parent, nullptr,
                               instance, nullptr);
        break;
    case TKind::DrawnButton:
        hwnd = CreateWindowExW(0, L"BUTTON", L"", child | WS_TABSTOP | BS_OWNERDRAW, 0, 0, 0, 0, parent, nullptr,
                               instance, nullptr);
        break;
    case TKind::Memo:
        hwnd = CreateWindowExW(0, L"EDIT", L"",
                               child | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_NOHIDESEL, 0, 0, 0,
                               0, parent, nullptr, instance, nullptr);
        break;
    case TKind::Drawn:
        hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, ContainerClass(), L"", child | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                               nullptr, instance, nullptr);
        break;
    case TKind::Form: break;
    }
    if (hwnd == nullptr) return nullptr;
    SetWindowSubclass(hwnd, &ForgetOnDestroy, 1, 0);
    if (kind == TKind::Edit || kind == TKind::Memo) {
        WNDPROC old =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
        if (editProc == nullptr) editProc = old;
    }
    if (kind == TKind::Combo) {
        WNDPROC old =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboProc)));
        if (comboProc == nullptr) comboProc = old;
    }
    if (kind == TKind::DrawnButton || kind == TKind::Button) {
        WNDPROC old =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ButtonProc)));
        if (buttonProc == nullptr) buttonProc = old;
    }
    return hwnd;
}

HCURSOR CursorFor(int number) {
    switch (number) {
    case crText: return LoadCursorW(nullptr, IDC_IBEAM);
    case crHand: return LoadCursorW(nullptr, IDC_HAND);
    default: return LoadCursorW(nullptr, IDC_ARROW);
    }
}

}  // namespace

std::wstring Wide(const std::string& cp1251) {
    if (cp1251.empty()) return {};
    const int n = MultiByteToWideChar(1251, 0, cp1251.data(), static_cast<int>(cp1251.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(1251, 0, cp1251.data(), static_cast<int>(cp1251.size()), out.data(), n);
    return out;
}

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return {};
    // No best fit: a character CP1251 lacks becomes "?", never a look-alike
    // («１２» is not «12»), so that what was typed is refused, not changed.
    const DWORD flags = WC_NO_BEST_FIT_CHARS;
    const int n =
        WideCharToMultiByte(1251, flags, text.data(), static_cast<int>(text.size()), nullptr, 0, "?", nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(1251, flags, text.data(), static_cast<int>(text.size()), out.data(), n, "?", nullptr);
    return out;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

COLORREF ToColorRef(TColor color) {
    if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

int Dpi() {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return dpi;
}

namespace {

// The resolution of each top-level window that has one of its own.
std::map<HWND, int>& RootDpi() {
    static std::map<HWND, int> dpi;
    return dpi;
}

// The monitor's resolution as Windows 10 and later tell it for a window;
// older systems have one resolution for all, the screen's.
int QueryDpi(HWND root) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto query = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const int dpi = query != nullptr && root != nullptr ? static_cast<int>(query(root)) : 0;
    return dpi > 0 ? dpi : Dpi();
}

}  // namespace

int DpiOf(HWND hwnd) {
    HWND root = hwnd != nullptr ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    if (root == nullptr) return Dpi();
    auto& known = RootDpi();
    const auto found = known.find(root);
    if (found != known.end()) return found->second;
    return known[root] = QueryDpi(root);
}

int MetricForDpi(int index, int dpi) {
    using MetricFn = int(WINAPI*)(int, UINT);
    static const auto query = reinterpret_cast<MetricFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    if (query != nullptr) return query(index, static_cast<UINT>(dpi));
    return MulDiv(GetSystemMetrics(index), dpi, Dpi());
}

int Scale(HWND hwnd, int logical) { return MulDiv(logical, DpiOf(hwnd), 96); }
int Unscale(HWND hwnd, int physical) { return MulDiv(physical, 96, DpiOf(hwnd)); }

void RescaleWindows(HWND topLevel, int dpi) {
    RootDpi()[topLevel] = dpi;
    for (Win32Window* w : AllWindows())
        if (GetAncestor(w->hwnd(), GA_ROOT) == topLevel) w->Rescale();
}

void ForgetDpi(HWND topLevel) { RootDpi().erase(topLevel); }

HFONT FontFor(const TFontRec& font, int dpi) {
    static std::map<std::string, HFONT> fonts;
    const std::string key = font.FaceName + '/' + std::to_string(font.PointSize) + '/' +
                            std::to_string(font.StyleBits) + '/' + std::to_string(font.CharSet) + '/' +
                            std::to_string(dpi);
    const auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    // The forms' face is a bitmap font of a few fixed sizes, Cyrillic only
    // on a Russian system: its TrueType edition, on every Windows since
    // 2000, draws the same design at any resolution and in any language.
    const std::wstring face = font.FaceName == FormFace ? L"Microsoft Sans Serif" : Wide(font.FaceName);
    // Cyrillic text needs the Cyrillic character set whatever the form
    // names (the forms' 1 is "the default").
    HFONT made =
        CreateFontW(FontPixelHeight(font.PointSize, dpi), 0, 0, 0, (font.StyleBits & fsBold) != 0 ? FW_BOLD : FW_NORMAL,
                    (font.StyleBits & fsItalic) != 0, (font.StyleBits & fsUnderline) != 0,
                    (font.StyleBits & fsStrikeOut) != 0, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str());
    fonts[key] = made;
    return made;
}

Win32Window::Win32Window(TKind kind, HWND hwnd, TWindowEvents* owner) : kind_(kind), hwnd_(hwnd), owner_(owner) {
    if (hwnd_ != nullptr) SetPropW(hwnd_, PropertyName, this);
    if (TakesFocus(kind)) TabStops().push_back(this);
    AllWindows().push_back(this);
}

void Win32Window::Forget() {
    if (hwnd_ != nullptr) RemovePropW(hwnd_, PropertyName);
    hwnd_ = nullptr;
}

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

Win32Window* FindNamed(const std::string& name) {
    for (Win32Window* w : AllWindows())
        if (w->name() == name) return w;
    return nullptr;
}

Win32Window* Win32Window::From(HWND hwnd) {
    return hwnd != nullptr ? static_cast<Win32Window*>(GetPropW(hwnd, PropertyName)) : nullptr;
}

void Win32Window::SetGeometry(const TRect& r) {
    placed_ = r;
    const auto scale = [this](int v) { return Scale(hwnd_, v); };
    int height = scale(r.height);
    // A drop-down list's window includes its open list: eight items.
    if (kind_ == TKind::Combo) {
        comboHeight_ = r.height;
        SendMessageW(hwnd_, CB_SETMINVISIBLE, 8, 0);
        height = scale(r.height) + 8 * scale(16) + 2;
    }
    SetWindowPos(hwnd_, nullptr, scale(r.left), scale(r.top), scale(r.width), height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (kind_ == TKind::Combo) {
        SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), scale(r.height) - 6);
    }
}

void Win32Window::Rescale() {
    if (hasFont_) SetFont(font_);
    if (placed_) SetGeometry(TRect{*placed_});
    InvalidateRect(hwnd_, nullptr, TRUE);
}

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

void Win32Window::SetFont(const TFontRec& font) {
    font_ = font;
    hasFont_ = true;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(font, DpiOf(hwnd_))), TRUE);
}

void Win32Window::SetColors(TColor background, TColor text) {
    background_ = background;
    text_ = text;
    if (brush_ != nullptr) DeleteObject(brush_);
    brush_ = nullptr;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Window::ForgetBrush() {
    if (brush_ != nullptr) DeleteObject(brush_);
    brush_ = nullptr;
}

void RefreshSystemColors() {
    for (Win32Window* w : AllWindows()) {
        w->ForgetBrush();
        // The desktop's own controls keep colours of their own too.
        SendMessageW(w->hwnd(), WM_SYSCOLORCHANGE, 0, 0);
    }
    for (Win32Window* w : AllWindows())
        if ((GetWindowLongW(w->hwnd(), GWL_STYLE) & WS_CHILD) != 0)
            RedrawWindow(w->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// In a high-contrast scheme a caption and a form's client area take the
// scheme's colours, as the parts the program draws do; the number boxes
// keep theirs.
bool Win32Window::SchemeColored() const {
    return (kind_ == TKind::Label || (kind_ == TKind::Drawn && owner_ == nullptr)) && HighContrast();
}

COLORREF Win32Window::TextColorRef() const { return ToColorRef(SchemeColored() ? clBtnText : text_); }

COLORREF Win32Window::BackgroundColorRef() const { return ToColorRef(SchemeColored() ? clBtnFace : background_); }

HBRUSH Win32Window::Brush() {
    if (brush_ == nullptr) brush_ = CreateSolidBrush(BackgroundColorRef());
    return brush_;
}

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
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(hwnd_);
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    tool.lpszText = texts.back().data();
    SendMessageW(ToolTip(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32Window::SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }

bool Win32Window::IsVisible() const { return IsWindowVisible(hwnd_) != FALSE; }

void Win32Window::Raise() { SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

void Win32Window::SetFocus() { ::SetFocus(hwnd_); }

bool Win32Window::HasFocus() const { return GetFocus() == hwnd_; }

void Win32Window::Repaint() { InvalidateRect(hwnd_, nullptr, FALSE); }

void Win32Window::SetText(const std::string& cp1251) { SetWindowTextW(hwnd_, Wide(cp1251).c_str()); }

std::string Win32Window::Text() const {
    const int n = GetWindowTextLengthW(hwnd_);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    GetWindowTextW(hwnd_, text.data(), n + 1);
    text.resize(static_cast<std::size_t>(n));
    return Narrow(text);
}

int Win32Window::Caret() const {
    DWORD start = 0, end = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end);
}

void Win32Window::SetCaret(int position) { SendMessageW(hwnd_, EM_SETSEL, position, position); }

void Win32Window::ReplaceSelection(const std::string& cp1251) {
    SendMessageW(hwnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(cp1251).c_str()));
}

void Win32Window::SetTabStop(bool on) {
    auto& stops = TabStops();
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
    note_ = cp1251;
    HWND balloon = NoteBalloon();
    static std::wstring text;  // the balloon keeps a pointer to it
    text = Wide(cp1251);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uId = 1;
    tool.lpszText = text.data();
    SendMessageW(balloon, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    RECT r;
    GetWindowRect(hwnd_, &r);
    SendMessageW(balloon, TTM_TRACKPOSITION, 0, MAKELPARAM(r.left + (r.right - r.left) / 2, r.bottom));
    SendMessageW(balloon, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void Win32Window::HideNote() {
    if (note_.empty()) return;
    note_.clear();
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uId = 1;
    SendMessageW(NoteBalloon(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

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
    SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

int Win32Window::Selected() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }

void Win32Window::SetSelected(int index) { SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

void Win32Window::SetVerticalScrollBar(bool on) {
    LONG_PTR st = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    st = on ? (st | WS_VSCROLL) : (st & ~static_cast<LONG_PTR>(WS_VSCROLL));
    SetWindowLongPtrW(hwnd_, GWL_STYLE, st);
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32Window* self = Win32Window::From(hwnd);
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT named = AccessibleObject(self, wParam, lParam)) return named;
        break;
    case WM_ERASEBKGND: {
        if (self == nullptr) break;
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, self->Brush());
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (self != nullptr && self->Kind() == TKind::Drawn && self->events() != nullptr) {
            GdiPainter painter(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), DpiOf(hwnd));
            self->events()->Paint(painter, TButtonState{});
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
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
        return 0;
    }
    case SelectionMessage: {
        HWND combo = reinterpret_cast<HWND>(lParam);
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
        state.hot = HotButtons()[item->hwndItem];
        GdiPainter painter(item->hDC, reinterpret_cast<HFONT>(SendMessageW(item->hwndItem, WM_GETFONT, 0, 0)),
                           DpiOf(item->hwndItem));
        w->events()->Paint(painter, state);
        return TRUE;
    }
    case WM_SETCURSOR: {
        Win32Window* w = Win32Window::From(reinterpret_cast<HWND>(wParam));
        if (w != nullptr && LOWORD(lParam) == HTCLIENT) {
            SetCursor(CursorFor(w->cursor()));
            return TRUE;
        }
        break;
    }
    case WM_MOUSEMOVE:
        if (self != nullptr && self->events() != nullptr) {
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
            if (key && self->events()->KeyPressed(*key)) return 0;
        }
        break;
    case WM_KILLFOCUS:
        if (self != nullptr && self->events() != nullptr) self->events()->FocusLost();
        break;
    case WM_LBUTTONDOWN:
        if (self != nullptr && self->events() != nullptr) {
            SetCapture(hwnd);
            self->events()->MousePress(Unscale(hwnd, GET_X_LPARAM(lParam)), Unscale(hwnd, GET_Y_LPARAM(lParam)));
        }
        return 0;
    case WM_LBUTTONUP:
        if (self != nullptr && self->events() != nullptr) {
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
    static HWND tip = [] {
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&init);
        return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }();
    return tip;
}

// Tab and Shift+Tab: the next (previous) visible, enabled control of the
// same top-level window in creation order, wrapping round at the ends.
bool MoveFocus(HWND from, bool back) {
    HWND top = GetAncestor(from, GA_ROOT);
    std::vector<Win32Window*> candidates;
    for (Win32Window* w : TabStops())
        if (GetAncestor(w->hwnd(), GA_ROOT) == top && IsWindowVisible(w->hwnd()) && IsWindowEnabled(w->hwnd()))
            candidates.push_back(w);
    if (candidates.empty()) return false;
    HWND focus = GetFocus();
    // The focus may be inside a control (a combo box's own edit).
    auto at = std::find_if(candidates.begin(), candidates.end(),
                           [focus](Win32Window* w) { return w->hwnd() == focus || IsChild(w->hwnd(), focus); });
    std::size_t index = 0;
    if (at == candidates.end()) {
        // From no control, Tab goes to the first edit box (the first field
        // to type in) and Shift+Tab to the last control.
        index = back ? candidates.size() - 1 : 0;
        if (!back) {
            const auto edit = std::find_if(candidates.begin(), candidates.end(),
                                           [](Win32Window* c) { return c->Kind() == TKind::Edit; });
            if (edit != candidates.end()) index = static_cast<std::size_t>(edit - candidates.begin());
        }
    } else {
        const std::size_t now = static_cast<std::size_t>(at - candidates.begin());
        index = back ? (now + candidates.size() - 1) % candidates.size() : (now + 1) % candidates.size();
    }
    HWND next = candidates[index]->hwnd();
    ::SetFocus(next);
    ScrollIntoView(next);
    if (candidates[index]->Kind() == TKind::Edit) SendMessageW(next, EM_SETSEL, 0, -1);
    return true;
}

namespace {

// The menu key for the menu bar of the window that holds `hwnd`.
bool MenuKey(HWND hwnd) {
    Win32Window* bar = Win32Window::From(MenuBarOf(GetAncestor(hwnd, GA_ROOT)));
    return bar != nullptr && bar->events() != nullptr && bar->events()->KeyPressed(TKey::Menu);
}

}  // namespace

bool KeyboardShortcut(const MSG& msg) {
    // Alt pressed and released with no other key between is the menu key,
    // as is F10; the system's own menu never sees them.
    static bool altAlone = false;
    if (msg.message == WM_SYSKEYDOWN) {
        const bool repeat = (msg.lParam & (1L << 30)) != 0;
        if (msg.wParam != VK_MENU || !repeat) altAlone = msg.wParam == VK_MENU;
        return msg.wParam == VK_F10 && MenuKey(msg.hwnd);
    }
    if (msg.message == WM_SYSKEYUP) {
        const bool alone = msg.wParam == VK_MENU && altAlone;
        altAlone = false;
        return alone && MenuKey(msg.hwnd);
    }
    if (msg.message != WM_KEYDOWN) return false;
    altAlone = false;
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0, shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (msg.wParam == VK_TAB && !control) return MoveFocus(msg.hwnd, shift);
    Win32Window* w = Win32Window::From(msg.hwnd);
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    if (msg.wParam == VK_RETURN && !control && !shift && w != nullptr) {
        if (w->Kind() == TKind::Button || w->Kind() == TKind::DrawnButton) {
            SendMessageW(msg.hwnd, BM_CLICK, 0, 0);
            return true;
        }
        if (HWND button = DefaultButtonOf(root); w->Kind() == TKind::Edit && button != nullptr) {
            SendMessageW(button, BM_CLICK, 0, 0);
            return true;
        }
    }
    if (msg.wParam == VK_ESCAPE && !control && !shift && GetWindow(root, GW_OWNER) != nullptr &&
        MenuBarOf(root) == nullptr) {
        SendMessageW(root, WM_CLOSE, 0, 0);
        return true;
    }
    if (msg.wParam == 'C' && control && shift) {
        if (auto* action = CopyAction(GetAncestor(msg.hwnd, GA_ROOT)); action != nullptr && *action) {
            (*action)();
            return true;
        }
    }
    return false;
}

int RunLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (KeyboardShortcut(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

std::map<HWND, std::function<void()>>& CopyActions() {
    static std::map<HWND, std::function<void()>> actions;
    return actions;
}

std::function<void()>* CopyAction(HWND topLevel) {
    auto found = CopyActions().find(topLevel);
    return found != CopyActions().end() ? &found->second : nullptr;
}

void SetCopyAction(HWND topLevel, std::function<void()> action) { CopyActions()[topLevel] = std::move(action); }

}  // namespace elvix::platform::win32

namespace elvix::platform {

std::unique_ptr<TWindow> MakeWindow(TKind kind, TWindow* parent, TWindowEvents* owner) {
    if (auto* form = dynamic_cast<TForm*>(parent)) parent = form->Client();
    auto* p = dynamic_cast<win32::Win32Window*>(parent);
    HWND hwnd = win32::MakeControl(kind, p != nullptr ? p->hwnd() : nullptr);
    return std::make_unique<win32::Win32Window>(kind, hwnd, owner);
}

TSize MeasureText(const TFontRec& font, const std::string& cp1251) {
    const std::wstring text = win32::Wide(cp1251);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, win32::FontFor(font, win32::Dpi()));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {MulDiv(size.cx, 96, win32::Dpi()), MulDiv(metrics.tmHeight, 96, win32::Dpi())};
}

TColor ToRGB(TColor color) { return win32::ToColorRef(color); }
bool HighContrast() {
    HIGHCONTRASTW scheme{sizeof(HIGHCONTRASTW), 0, nullptr};
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof scheme, &scheme, 0) &&
        (scheme.dwFlags & HCF_HIGHCONTRASTON) != 0)
        return true;
    return IsHighContrastScheme(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT));
}

TColor LightEdgeColor() { return GetSysColor(COLOR_3DHIGHLIGHT); }
TColor DarkEdgeColor() { return GetSysColor(COLOR_3DSHADOW); }

}  // namespace elvix::platform
