// The native Windows backend's keyboard: the keys the message loop takes
// before the windows get them (Tab, Enter, Escape, the menu key, the copy
// shortcut) and the loop itself.
#include "platform/win32/Win32.h"

#include <algorithm>
#include <map>
#include <vector>

namespace elvix::platform::win32 {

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
    if (control) {
        if (auto* action = ShortcutAction(root, msg.wParam, shift); action != nullptr && *action) {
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

namespace {

// A form's shortcuts by window and key (the key's code, 0x100 added for
// Shift).
std::map<std::pair<HWND, WPARAM>, std::function<void()>>& Shortcuts() {
    static std::map<std::pair<HWND, WPARAM>, std::function<void()>> actions;
    return actions;
}

}  // namespace

std::function<void()>* ShortcutAction(HWND topLevel, WPARAM key, bool shift) {
    auto found = Shortcuts().find({topLevel, key | (shift ? 0x100 : 0)});
    return found != Shortcuts().end() ? &found->second : nullptr;
}

void SetShortcutAction(HWND topLevel, char key, bool shift, std::function<void()> action) {
    Shortcuts()[{topLevel, static_cast<WPARAM>(key) | (shift ? 0x100 : 0)}] = std::move(action);
}

void ForgetShortcuts() { Shortcuts().clear(); }

}  // namespace elvix::platform::win32
