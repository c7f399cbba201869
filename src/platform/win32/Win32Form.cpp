// The native Windows backend's forms: a top-level window with a menu slot
// above a client area.
#include "platform/win32/Win32.h"

#include <cwchar>
#include <algorithm>
#include <array>
#include <vector>

namespace elvix::platform::win32 {

namespace {

class Win32Form;

Win32Form* FormOf(HWND hwnd) { return static_cast<Win32Form*>(GetPropW(hwnd, L"elvixForm")); }

// Every form alive, for FindNamedHwnd.
std::vector<Win32Form*>& Forms() {
    static std::vector<Win32Form*> forms;
    return forms;
}

class Win32Form : public TForm {
public:
    Win32Form(TForm* owner, TWindowEvents* events) : events_(events) {
        HWND ownerHwnd = owner != nullptr ? static_cast<Win32Form*>(owner)->hwnd_ : nullptr;
        hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT, FormClass(), L"",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                ownerHwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
        SetPropW(hwnd_, L"elvixForm", this);
        HWND client = CreateWindowExW(WS_EX_CONTROLPARENT, ContainerClass(), L"",
                                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, hwnd_,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
        client_ = std::make_unique<Win32Window>(TKind::Drawn, client, nullptr);
        Forms().push_back(this);
    }
    ~Win32Form() override {
        // The window's messages reach this object no more: its parts go
        // first, then the window.
        Forms().erase(std::remove(Forms().begin(), Forms().end(), this), Forms().end());
        if (IsWindow(hwnd_)) RemovePropW(hwnd_, L"elvixForm");
        client_.reset();
        if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
        ForgetDpi(hwnd_);
        for (HICON icon : icons_)
            if (icon != nullptr) DestroyIcon(icon);
    }

    void SetName(const std::string& name) override { name_ = name; }
    const std::string& name() const { return name_; }
    void SetGeometry(const TRect& r) override {
        SetWindowPos(hwnd_, nullptr, Scale(r.left), Scale(r.top), Scale(r.width), Scale(r.height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    TRect Geometry() const override {
        RECT r;
        GetWindowRect(hwnd_, &r);
        return {Unscale(r.left), Unscale(r.top), Unscale(r.right - r.left), Unscale(r.bottom - r.top)};
    }
    void SetFont(const TFontRec& font) override { client_->SetFont(font); }
    void SetColors(TColor background, TColor text) override { client_->SetColors(background, text); }
    void SetCursor(int) override {}
    void SetToolTip(const std::string&) override {}
    void SetVisible(bool visible) override {
        if (visible) Show();
        else Hide();
    }
    bool IsVisible() const override { return IsWindowVisible(hwnd_) != FALSE; }
    void Raise() override {}
    void SetFocus() override { ::SetFocus(hwnd_); }
    bool HasFocus() const override { return GetFocus() == hwnd_; }
    void Repaint() override { InvalidateRect(hwnd_, nullptr, TRUE); }
    void SetText(const std::string& cp1251) override { SetWindowTextW(hwnd_, Wide(cp1251).c_str()); }
    std::string Text() const override {
        wchar_t text[512] = {};
        GetWindowTextW(hwnd_, text, 512);
        return Narrow(text);
    }

    TWindow* Client() override { return client_.get(); }
    void SetMenuBar(TWindow* bar, int height) override {
        menu_ = static_cast<Win32Window*>(bar)->hwnd();
        menuHeight_ = height;
        SetParent(menu_, hwnd_);
        ShowWindow(menu_, SW_SHOWNA);
        Layout();
    }
    void SetDefaultButton(TWindow* button) override {
        default_ = HwndOf(button);
        // A push button shows that it is the default one.
        if (auto* w = Win32Window::From(default_); w != nullptr && w->Kind() == TKind::Button)
            SendMessageW(default_, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    void EnterMenuBar() override {
        if (menu_ == nullptr) return;
        HWND focus = GetFocus();
        if (focus != nullptr && focus != menu_ && IsChild(hwnd_, focus)) menuReturn_ = focus;
        ::SetFocus(menu_);
    }
    void LeaveMenuBar() override {
        if (menuReturn_ != nullptr && IsWindow(menuReturn_)) ::SetFocus(menuReturn_);
        menuReturn_ = nullptr;
    }
    HWND menuBar() const { return menu_; }
    HWND defaultButton() const { return default_; }
    void SetIcon(const std::string& resourceName) override {
        icon_ = Wide(resourceName);
        LoadIcons();
    }
    // The icons in the sizes of the window's monitor: the title bar's small
    // one and the task switcher's big one.
    void LoadIcons() {
        if (icon_.empty()) return;
        const int dpi = DpiOf(hwnd_);
        const auto load = [&](int size) {
            HICON icon = static_cast<HICON>(
                LoadImageW(GetModuleHandleW(nullptr), icon_.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
            // A missing icon falls back to the program's.
            if (icon == nullptr)
                icon = static_cast<HICON>(
                    LoadImageW(GetModuleHandleW(nullptr), L"ICON0", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
            return icon;
        };
        HICON big = load(MetricForDpi(SM_CXICON, dpi)), small = load(MetricForDpi(SM_CXSMICON, dpi));
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
        for (HICON old : icons_)
            if (old != nullptr) DestroyIcon(old);
        icons_ = {big, small};
    }
    void SetWantedGeometry(const TRect& outer, bool fixed) override {
        wanted_ = outer;
        LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
        if (fixed) style &= ~static_cast<LONG_PTR>(WS_THICKFRAME | WS_MAXIMIZEBOX);
        else style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
        SetWindowLongPtrW(hwnd_, GWL_STYLE, style);
        SetWindowPos(hwnd_, nullptr, Scale(outer.left), Scale(outer.top), Scale(outer.width), Scale(outer.height),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        Layout();
    }
    // A window that fits where it was asked to stand stays as it is;
    // otherwise it moves in, and one taller than the area takes the area's
    // height and scrolls its client area, widened by the scroll bar so that
    // nothing needs a horizontal one.
    // The size is the one the form asked for, not the window's present
    // one: the system may already have shrunk a window taller than the
    // screen, and the client area must still hold the whole layout.
    void FitInto(const TRect& available) override {
        const TRect now = Geometry();
        int width = wanted_.width > 0 ? wanted_.width : now.width;
        int height = wanted_.height > 0 ? wanted_.height : now.height;
        LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_VSCROLL);
        natural_ = 0;
        if (height > available.height) {
            // The client area's full height: the asked-for outer height
            // less the frame and the menu bar.
            RECT outer, client;
            GetWindowRect(hwnd_, &outer);
            GetClientRect(hwnd_, &client);
            const int frame = (outer.bottom - outer.top) - client.bottom;
            natural_ = Scale(height) - frame - (menu_ != nullptr ? Scale(menuHeight_) : 0);
            height = available.height;
            width += Unscale(MetricForDpi(SM_CXVSCROLL, DpiOf(hwnd_)));
            style |= WS_VSCROLL;
        }
        SetWindowLongPtrW(hwnd_, GWL_STYLE, style);
        const int x = std::max(available.left, std::min(now.left, available.Right() - width));
        const int y = std::max(available.top, std::min(now.top, available.Bottom() - height));
        SetWindowPos(hwnd_, nullptr, Scale(x), Scale(y), Scale(width), Scale(height),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        Layout();
    }
    // Scrolls the client area by `delta` pixels (positive: down).
    void ScrollBy(int delta) {
        if (natural_ == 0) return;
        scroll_ += delta;
        Layout();
    }
    void ScrollTo(int position) {
        if (natural_ == 0) return;
        scroll_ = position;
        Layout();
    }
    void Show() override {
        HWND active = GetActiveWindow();
        if (active != hwnd_) remembered_ = active;
        const bool first = !shown_;
        shown_ = true;
        ShowWindow(hwnd_, SW_SHOW);
        SetForegroundWindow(hwnd_);
        if (first) {
            // The work area of the monitor the window is on.
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            RECT work;
            if (GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) work = monitor.rcWork;
            else SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            FitInto({Unscale(work.left), Unscale(work.top), Unscale(work.right - work.left),
                     Unscale(work.bottom - work.top)});
        }
    }
    void Hide() override {
        ShowWindow(hwnd_, SW_HIDE);
        if (remembered_ != nullptr && IsWindow(remembered_)) SetActiveWindow(remembered_);
        remembered_ = nullptr;
    }

    // The window moved to a monitor of another resolution: what it holds is
    // laid out again at that resolution, and it takes the place Windows
    // suggests, which keeps its client area in proportion.
    void DpiChanged(int dpi, const RECT& suggested) {
        const int old = DpiOf(hwnd_);
        if (dpi == old) return;
        natural_ = MulDiv(natural_, dpi, old);
        scroll_ = MulDiv(scroll_, dpi, old);
        RescaleWindows(hwnd_, dpi);
        LoadIcons();
        SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        Layout();
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    HWND hwnd() const { return hwnd_; }
    TWindowEvents* events() const { return events_; }
    void Layout() {
        if (client_ == nullptr) return;
        RECT r;
        GetClientRect(hwnd_, &r);
        const int menu = menu_ != nullptr ? Scale(menuHeight_) : 0;
        if (menu_ != nullptr) SetWindowPos(menu_, nullptr, 0, 0, r.right, menu, SWP_NOZORDER | SWP_NOACTIVATE);
        const int visible = r.bottom - menu;
        if (natural_ == 0) {
            SetWindowPos(client_->hwnd(), nullptr, 0, menu, r.right, visible, SWP_NOZORDER | SWP_NOACTIVATE);
            return;
        }
        // A client area taller than the window: it keeps its height and
        // moves under the menu bar as the scroll bar says.
        scroll_ = std::max(0, std::min(scroll_, natural_ - visible));
        SCROLLINFO info{sizeof(SCROLLINFO),
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        natural_ - 1,
                        static_cast<UINT>(std::max(visible, 0)),
                        scroll_,
                        0};
        SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
        SetWindowPos(client_->hwnd(), nullptr, 0, menu - scroll_, r.right, natural_, SWP_NOZORDER | SWP_NOACTIVATE);
        if (menu_ != nullptr) SetWindowPos(menu_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    void EnsureVisible(HWND control) {
        if (natural_ == 0 || client_ == nullptr) return;
        RECT c;
        GetWindowRect(control, &c);
        MapWindowPoints(nullptr, client_->hwnd(), reinterpret_cast<POINT*>(&c), 2);
        RECT r;
        GetClientRect(hwnd_, &r);
        const int visible = r.bottom - (menu_ != nullptr ? Scale(menuHeight_) : 0);
        // A little room around it, for the caption beside it that may reach
        // further.
        const int margin = Scale(8);
        if (c.top < scroll_) scroll_ = c.top - margin;
        else if (c.bottom > scroll_ + visible) scroll_ = c.bottom + margin - visible;
        else return;
        Layout();
    }

private:
    int Scale(int logical) const { return win32::Scale(hwnd_, logical); }
    int Unscale(int physical) const { return win32::Unscale(hwnd_, physical); }

    HWND hwnd_ = nullptr;
    TWindowEvents* events_;
    std::unique_ptr<Win32Window> client_;
    HWND menu_ = nullptr;
    int menuHeight_ = 0;
    HWND default_ = nullptr;     // the button Enter presses in an edit box
    HWND menuReturn_ = nullptr;  // the control the keyboard goes back to from the menu bar
    HWND remembered_ = nullptr;
    std::string name_;
    bool shown_ = false;
    int natural_ = 0;  // the scrolling client area's height; 0: no scrolling
    int scroll_ = 0;
    TRect wanted_;                  // the outer place and size the form asked for (layout pixels)
    std::wstring icon_;             // the icon's resource name
    std::array<HICON, 2> icons_{};  // big and small, loaded for the monitor
};

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32Form* form = FormOf(hwnd);
    switch (message) {
    case WM_SIZE:
        if (form != nullptr) form->Layout();
        return 0;
    case WM_VSCROLL:
        if (form != nullptr) {
            switch (LOWORD(wParam)) {
            case SB_LINEUP: form->ScrollBy(-Scale(hwnd, 20)); break;
            case SB_LINEDOWN: form->ScrollBy(Scale(hwnd, 20)); break;
            case SB_PAGEUP: form->ScrollBy(-Scale(hwnd, 200)); break;
            case SB_PAGEDOWN: form->ScrollBy(Scale(hwnd, 200)); break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: form->ScrollTo(HIWORD(wParam)); break;
            default: break;
            }
        }
        return 0;
    case WM_MOUSEWHEEL:
        if (form != nullptr) form->ScrollBy(-GET_WHEEL_DELTA_WPARAM(wParam) * Scale(hwnd, 20) / WHEEL_DELTA);
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
        // A new scheme (high contrast, say): new brushes, painted again.
        RefreshSystemColors();
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        break;
    case WM_DPICHANGED:
        if (form != nullptr) form->DpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        // The element decides: the main form ends the program, another is
        // hidden and kept.
        if (form != nullptr && form->events() != nullptr) form->events()->CloseRequested();
        return 0;
    case WM_ACTIVATE:
        // The focus comes back to where it was when the window is activated
        // (after another program, a message box, a help window), and the
        // default procedure must not take it for the frame afterwards.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(hwnd, focus)) SetPropW(hwnd, L"elvixFocus", focus);
            return 0;
        } else {
            HWND last = static_cast<HWND>(GetPropW(hwnd, L"elvixFocus"));
            if (last != nullptr && IsWindow(last) && IsChild(hwnd, last) && IsWindowVisible(last)) {
                SetFocus(last);
                return 0;
            }
        }
        break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

const wchar_t* FormClass() {
    static const wchar_t* const name =
        RegisterWindowClass(L"ElvixForm", &FormProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                            LoadIconW(GetModuleHandleW(nullptr), L"ICON0"));
    return name;
}

HWND FindNamedHwnd(const std::string& name) {
    for (Win32Form* f : Forms())
        if (f->name() == name) return f->hwnd();
    Win32Window* w = FindNamed(name);
    return w != nullptr ? w->hwnd() : nullptr;
}

HWND MenuBarOf(HWND topLevel) {
    Win32Form* form = FormOf(topLevel);
    return form != nullptr ? form->menuBar() : nullptr;
}

HWND DefaultButtonOf(HWND topLevel) {
    Win32Form* form = FormOf(topLevel);
    return form != nullptr ? form->defaultButton() : nullptr;
}

void ScrollIntoView(HWND control) {
    if (Win32Form* form = FormOf(GetAncestor(control, GA_ROOT))) form->EnsureVisible(control);
}

HWND HwndOf(TWindow* window) {
    if (auto* w = dynamic_cast<Win32Window*>(window)) return w->hwnd();
    if (auto* f = dynamic_cast<Win32Form*>(window)) return f->hwnd();
    return nullptr;
}

bool IsFormWindow(HWND hwnd) {
    wchar_t name[16] = {};
    return GetClassNameW(hwnd, name, 16) > 0 && std::wcscmp(name, L"ElvixForm") == 0;
}

}  // namespace elvix::platform::win32

namespace elvix::platform {

std::unique_ptr<TForm> MakeForm(TForm* owner, TWindowEvents* events) {
    return std::make_unique<win32::Win32Form>(owner, events);
}

}  // namespace elvix::platform
