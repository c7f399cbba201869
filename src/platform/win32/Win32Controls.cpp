// The native Windows backend's control factory: the desktop's own controls
// (STATIC, EDIT, COMBOBOX, BUTTON) and the backend's own windows, made and
// subclassed for what the program adds to them (the comma key, the paste,
// the context menu, the hot state of a drawn button, names for screen
// readers, forgetting a window that is gone).
#include "platform/win32/Win32.h"
#include "values/Cp1251.h"

#include <commctrl.h>
#include <windowsx.h>

#include <map>

namespace elvix::platform::win32 {

namespace {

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
    if (!w->contextItems.empty()) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t k = 0; k < w->contextItems.size(); ++k)
        AppendMenuW(menu, MF_STRING, Ours + k, w->contextItems[k].caption.c_str());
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
    if (chosen >= Ours && chosen < Ours + w->contextItems.size()) w->contextItems[chosen - Ours].action();
    else if (chosen == EM_SETSEL) SendMessageW(edit, EM_SETSEL, 0, -1);
    else if (chosen != 0) SendMessageW(edit, chosen, 0, 0);
}

// The clipboard's text, UTF-8; empty when it holds none.
std::string ClipboardText(HWND owner) {
    std::string text;
    if (!OpenClipboardFor(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = Utf8FromWide(wide);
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
}  // namespace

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

namespace {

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

}  // namespace

std::map<HWND, bool>& HotButtons() {
    static std::map<HWND, bool> hot;
    return hot;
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

}  // namespace elvix::platform::win32

namespace elvix::platform {

std::unique_ptr<TWindow> MakeWindow(TKind kind, TWindow* parent, TWindowEvents* owner) {
    if (auto* form = dynamic_cast<TForm*>(parent)) parent = form->Client();
    auto* p = dynamic_cast<win32::Win32Window*>(parent);
    HWND hwnd = win32::MakeControl(kind, p != nullptr ? p->hwnd() : nullptr);
    return std::make_unique<win32::Win32Window>(kind, hwnd, owner);
}

}  // namespace elvix::platform
