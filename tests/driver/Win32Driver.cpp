// The test driver over the native Windows backend, in the test's own
// process: messages to the controls as the desktop sends them for the mouse
// and the keyboard.
#include "driver/Driver.h"
#include "platform/Application.h"
#include "platform/win32/Win32.h"
#include "values/Cp1251.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <set>
#include <vector>
#include <initializer_list>
#include <iterator>

namespace elvix::test {

namespace {

// Drives the application's controls by their names, sending mouse and edit messages straight to
// each control. Keys are posted instead and then flushed through Process, so they pass through the
// same loop and shortcut handling the program uses; a name that cannot be found fails the test but
// still returns a null handle.
class Win32Driver : public TDriver {
public:
    void Click(const std::string& name) override {
        HWND w = Find(name);
        RECT r;
        GetClientRect(w, &r);
        // The centre of the client area, with x in the low word and y in the high word: a 100 x 20
        // client area is clicked at (50, 10).
        const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
        SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(w, WM_LBUTTONUP, 0, at);
        // Runs whatever the click posted before the test reads anything back.
        Process();
    }
    void Type(const std::string& name, const std::string& utf8) override {
        HWND w = Find(name);
        SetFocus(w);
        // Selecting everything first makes the typed characters replace the box's text instead of
        // adding to it.
        SendMessageW(w, EM_SETSEL, 0, -1);
        for (wchar_t c : WideFromUtf8(utf8)) SendMessageW(w, WM_CHAR, c, 1);
        Process();
    }
    void Paste(const std::string& name, const std::string& utf8, bool whole = true) override {
        HWND w = Find(name);
        const std::wstring text = WideFromUtf8(utf8);
        // Opened with no owner window; if opening fails the clipboard keeps what it had, and
        // Ctrl+V pastes that.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            // Room for the terminator: "530" takes 4 wide characters, 8 bytes. After
            // SetClipboardData the system owns the block, so it is not freed here.
            HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
            auto* copy = static_cast<wchar_t*>(GlobalLock(data));
            std::copy(text.begin(), text.end(), copy);
            copy[text.size()] = L'\0';
            GlobalUnlock(data);
            SetClipboardData(CF_UNICODETEXT, data);
            CloseClipboard();
        }
        // Read before SetFocus, so whatever focusing does to the selection, the whole=false path
        // restores the range the test set with Select.
        DWORD start = 0, end = 0;
        SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        SetFocus(w);
        if (whole) SendMessageW(w, EM_SETSEL, 0, -1);
        else SendMessageW(w, EM_SETSEL, start, end);
        // PressKey processes the queue itself, so the pasted text is in the box when this returns.
        PressKey(w, 'V', {VK_CONTROL});
    }
    std::string Note(const std::string& name) override {
        platform::win32::Win32Window* w = platform::win32::FindNamed(name);
        // An unknown name gives an empty note without failing the test, unlike the Find-based
        // methods.
        return w != nullptr ? Utf8FromCp1251(w->note()) : std::string();
    }
    std::string Text(const std::string& name) override {
        HWND w = Find(name);
        const int n = GetWindowTextLengthW(w);
        // One more character for the terminator GetWindowTextW writes, dropped again by the
        // resize: a text of 3 characters uses a buffer of 4.
        std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
        GetWindowTextW(w, text.data(), n + 1);
        text.resize(static_cast<std::size_t>(n));
        return Utf8FromWide(text);
    }
    void PickWithKeyboard(const std::string& name, int index) override {
        HWND w = Find(name);
        SetFocus(w);
        // Sends index + 1 Down presses, so index 1 means two presses.
        for (int i = 0; i <= index; ++i) SendMessageW(w, WM_KEYDOWN, VK_DOWN, 0);
        Process();
    }
    void Process() override {
        MSG msg;
        // The queue is drained three times over, so messages that handling posts late still get
        // handled; anything posted after the third round waits for the next call.
        for (int round = 0; round < 3; ++round)
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // A message the shortcut handler takes is neither translated nor dispatched.
                if (platform::win32::KeyboardShortcut(msg)) continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
    }
    // Keys go through the message loop as the keyboard's would, with the
    // modifiers held in the thread's key state.
    void CopyShortcut() override {
        HWND top = platform::win32::HwndOf(platform::TApplication::Instance()->MainWindow());
        // The focused control if it lies inside the main window, otherwise the main window itself,
        // so the shortcut still reaches the main window when the focus is in another form or
        // nowhere.
        HWND at = GetFocus() != nullptr && IsChild(top, GetFocus()) ? GetFocus() : top;
        PressKey(at, 'C', {VK_CONTROL, VK_SHIFT});
    }
    void SaveShortcut() override {
        HWND top = platform::win32::HwndOf(platform::TApplication::Instance()->MainWindow());
        HWND at = GetFocus() != nullptr && IsChild(top, GetFocus()) ? GetFocus() : top;
        PressKey(at, 'S', {VK_CONTROL});
    }
    // The menu itself is modal (TrackPopupMenu); the item's action is what
    // choosing it runs.
    void ContextItem(const std::string& box, const std::string& item) override {
        auto* w = platform::win32::Win32Window::From(Find(box));
        if (w == nullptr) return;
        // Every entry with that name runs, so duplicates run once each, and a name with no entry
        // does nothing.
        for (const auto& entry : w->contextItems)
            if (entry.name == item) entry.action();
    }
    std::string Clipboard() override {
        std::string out;
        if (!OpenClipboard(nullptr)) return out;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            // CF_UNICODETEXT is zero-terminated, so the locked pointer is read as a C string.
            out = Utf8FromWide(static_cast<const wchar_t*>(GlobalLock(data)));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return out;
    }

    void Focus(const std::string& name) override { SetFocus(Find(name)); }
    void Tab(bool back) override {
        if (back) PressKey(GetFocus(), VK_TAB, {VK_SHIFT});
        else PressKey(GetFocus(), VK_TAB, {});
    }
    void Key(const std::string& key) override {
        // With no focused window the keys go to the active window.
        HWND to = GetFocus() != nullptr ? GetFocus() : GetActiveWindow();
        if (key == "Alt" || key == "F10") {
            // The system keys: WM_SYSKEYDOWN and WM_SYSKEYUP.
            const WPARAM code = key == "Alt" ? VK_MENU : VK_F10;
            BYTE state[256];
            GetKeyboardState(state);
            BYTE pressed[256];
            std::copy(std::begin(state), std::end(state), std::begin(pressed));
            // Only Alt needs its own bit down in the key state; F10 is sent with the state as it
            // was.
            if (key == "Alt") pressed[VK_MENU] = 0x80;
            SetKeyboardState(pressed);
            // 0x20000001 is a repeat count of 1 with the context bit set, as the system sends for
            // a key pressed with Alt down; F10 sends only the repeat count.
            PostMessageW(to, WM_SYSKEYDOWN, code, key == "Alt" ? 0x20000001 : 1);
            // Restored before Process runs, so the handlers see the key state as it was, unlike
            // PressKey, which restores it only after processing.
            SetKeyboardState(state);
            // 0xC0000001 is a repeat count of 1 with the previous-state and transition bits set,
            // as for a key being released.
            PostMessageW(to, WM_SYSKEYUP, code, 0xC0000001);
            Process();
            return;
        }
        const std::pair<const char*, WPARAM> keys[] = {
            {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Down", VK_DOWN}};
        // A name in neither this table nor "Ctrl+C" sends nothing.
        for (const auto& [name, code] : keys)
            if (key == name) PressKey(to, code, {});
        if (key == "Ctrl+C") PressKey(to, 'C', {VK_CONTROL});
    }
    void ClickAt(const std::string& name, int x, int y) override {
        HWND w = Find(name);
        // Client coordinates, taken as given with no scaling.
        const LPARAM at = MAKELPARAM(x, y);
        SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(w, WM_LBUTTONUP, 0, at);
        Process();
    }
    bool Shown(const std::string& name) override { return IsWindowVisible(Find(name)) != FALSE; }
    void Close(const std::string& name) override {
        SendMessageW(Find(name), WM_CLOSE, 0, 0);
        Process();
    }
    std::string Owner(const std::string& name) override {
        HWND owner = GetWindow(Find(name), GW_OWNER);
        if (owner == nullptr) return {};
        // Only these three forms are recognised: an owner that is none of them gives "?", and no
        // owner at all gives an empty string.
        for (const char* candidate : {"MainForm", "AboutForm", "LicenceForm"})
            if (platform::win32::FindNamedHwnd(candidate) == owner) return candidate;
        return "?";
    }
    std::array<int, 4> Rect(const std::string& name) override {
        platform::win32::Win32Window* w = platform::win32::FindNamed(name);
        // An unknown name gives four zeros.
        if (w == nullptr) return {};
        const platform::TRect r = w->Geometry();
        return {r.left, r.top, r.width, r.height};
    }
    std::array<int, 2> ClientSize(const std::string& form) override {
        HWND w = Find(form);
        RECT r;
        GetClientRect(w, &r);
        // The device client size passed through Unscale, while Resize passes its sizes through
        // Scale before setting them.
        return {platform::win32::Unscale(w, r.right), platform::win32::Unscale(w, r.bottom)};
    }
    void Resize(const std::string& form, int width, int height) override {
        HWND w = Find(form);
        RECT outer, client;
        GetWindowRect(w, &outer);
        GetClientRect(w, &client);
        // The frame keeps its size; the client area takes the new one.
        const int frameX = (outer.right - outer.left) - client.right;
        const int frameY = (outer.bottom - outer.top) - client.bottom;
        SetWindowPos(w, nullptr, 0, 0, platform::win32::Scale(w, width) + frameX,
                     platform::win32::Scale(w, height) + frameY, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Process();
    }
    void ActivateElsewhere() override {
        HWND main = platform::win32::HwndOf(platform::TApplication::Instance()->MainWindow());
        // A throwaway popup takes the activation from the main window; once it is destroyed, the
        // activation is handed back.
        HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        SetActiveWindow(other);
        Process();
        DestroyWindow(other);
        SetActiveWindow(main);
        Process();
    }
    void SetHighContrast(bool on) override {
        static const int elements[] = {COLOR_BTNFACE,   COLOR_BTNTEXT,       COLOR_WINDOW, COLOR_WINDOWTEXT,
                                       COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_MENU,   COLOR_MENUTEXT};
        // Static, so the colours from before the first call are kept across calls and never
        // overwritten; switching off always restores those, not the colours of any later call.
        static COLORREF original[std::size(elements)];
        static bool saved = false;
        if (!saved) {
            for (std::size_t i = 0; i < std::size(elements); ++i) original[i] = GetSysColor(elements[i]);
            saved = true;
        }
        // In the same order as elements.
        const COLORREF contrast[] = {RGB(0, 0, 0),     RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255),
                                     RGB(0, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0), RGB(255, 255, 255)};
        // SetSysColors changes the colours for the whole desktop, not only this process.
        SetSysColors(static_cast<int>(std::size(elements)), elements, on ? contrast : original);
        Process();
        // Painted with the new colours before anything is read back.
        UpdateWindow(platform::win32::HwndOf(platform::TApplication::Instance()->MainWindow()));
        Process();
    }
    // The end-to-end run under Wine takes the Windows window's pictures
    // (a screen read back here misses what Wine has not yet put on it).
    void SaveImage(const std::string&, const std::string&) override {}
    // Asked as a screen reader asks: the window's object through
    // WM_GETOBJECT, by the system's own helper.
    std::string AccessibleName(const std::string& name) override {
        IAccessible* a = Accessible(name);
        if (a == nullptr) return {};
        const std::string text = NameOf(a, CHILDID_SELF);
        // Balances the reference AccessibleObjectFromWindow returned.
        a->Release();
        return text;
    }
    std::vector<std::string> AccessibleItems(const std::string& name) override {
        std::vector<std::string> items;
        IAccessible* a = Accessible(name);
        if (a == nullptr) return items;
        LONG count = 0;
        if (SUCCEEDED(a->get_accChildCount(&count)))
            for (LONG i = 1; i <= count; ++i) items.push_back(NameOf(a, i));
        a->Release();
        return items;
    }
    int ColorCount(const std::string& name) override {
        RECT r;
        const std::vector<std::uint32_t> pixels = Capture(Find(name), r);
        std::set<std::uint32_t> colors;
        // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is masked off and cannot
        // count as a different colour.
        for (const std::uint32_t p : pixels) colors.insert(p & 0xFFFFFF);
        return static_cast<int>(colors.size());
    }
    // What a control shows on the screen, top row first.
    std::vector<std::uint32_t> Capture(HWND w, RECT& r) {
        // Paints the control and its children now, so the copy reads what has just been drawn.
        RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        GetClientRect(w, &r);
        HDC screen = GetDC(w);
        HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = r.right;
        // A negative height makes the bitmap top-down, so row 0 is the top row.
        info.bmiHeader.biHeight = -r.bottom;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
        const auto* first = static_cast<const std::uint32_t*>(bits);
        // At 32 bits per pixel rows have no padding, so there are exactly width times height
        // pixels.
        std::vector<std::uint32_t> pixels(first, first + static_cast<std::size_t>(r.right) * r.bottom);
        // The bitmap is deselected before it is deleted, and the DCs are freed in the reverse
        // order of their creation.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(w, screen);
        return pixels;
    }
    int FirstShownCharacter(const std::string& name) override {
        HWND w = Find(name);
        RECT r;
        GetClientRect(w, &r);
        // Asks for the character 3 pixels in from the left edge, halfway down; the low word of the
        // reply is the character index, so 0 means the text starts at its first character.
        const LRESULT at = SendMessageW(w, EM_CHARFROMPOS, 0, MAKELPARAM(3, r.bottom / 2));
        return static_cast<int>(LOWORD(at));
    }
    bool ShownWhole(const std::string& name) override {
        HWND w = Find(name);
        if (!IsWindowVisible(w)) return false;
        // The part of each ancestor's client area the control lies in, up
        // to the form: nothing of it may be cut off.
        RECT shown;
        GetWindowRect(w, &shown);
        // The control's full screen rectangle, kept for comparison while shown shrinks at each
        // ancestor.
        const RECT whole = shown;
        for (HWND a = GetParent(w); a != nullptr; a = GetParent(a)) {
            RECT client;
            GetClientRect(a, &client);
            // A RECT is two POINTs, so both corners are mapped to screen coordinates.
            MapWindowPoints(a, nullptr, reinterpret_cast<POINT*>(&client), 2);
            IntersectRect(&shown, &shown, &client);
            // Stops after the first ancestor that is not a child window, once its client area has
            // been applied.
            if ((GetWindowLongW(a, GWL_STYLE) & WS_CHILD) == 0) break;
        }
        // The menu bar lies over the top of the form's client area.
        HWND top = GetAncestor(w, GA_ROOT);
        if (HWND menu = platform::win32::FindNamedHwnd("MainMenu");
            menu != nullptr && GetAncestor(menu, GA_ROOT) == top) {
            RECT bar;
            GetWindowRect(menu, &bar);
            if (shown.top < bar.bottom) shown.top = bar.bottom;
        }
        // True only if no ancestor and no menu bar took anything off the rectangle.
        return EqualRect(&shown, &whole) != FALSE;
    }
    void Wheel(const std::string& form, int notches) override {
        HWND w = Find(form);
        RECT r;
        GetWindowRect(w, &r);
        // WM_MOUSEWHEEL takes screen coordinates, hence the window rectangle rather than the
        // client area.
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        for (int i = 0; i < std::abs(notches); ++i)
            SendMessageW(w, WM_MOUSEWHEEL, MAKEWPARAM(0, notches > 0 ? -WHEEL_DELTA : WHEEL_DELTA), at);
        Process();
    }
    void Select(const std::string& name, int start, int end) override {
        // Equal start and end leave a caret with nothing selected.
        SendMessageW(Find(name), EM_SETSEL, static_cast<WPARAM>(start), end);
    }
    std::array<int, 2> Selection(const std::string& name) override {
        DWORD start = 0, end = 0;
        SendMessageW(Find(name), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    void ScrollTo(const std::string& name, int line) override {
        SendMessageW(Find(name), EM_LINESCROLL, 0, line - FirstLine(name));
    }
    int FirstLine(const std::string& name) override {
        return static_cast<int>(SendMessageW(Find(name), EM_GETFIRSTVISIBLELINE, 0, 0));
    }
    std::string Focused() override {
        HWND focus = GetFocus();
        for (HWND w = focus; w != nullptr; w = GetParent(w))
            if (auto* window = platform::win32::Win32Window::From(w); window != nullptr && !window->name().empty())
                return window->name();
        return "<none>";
    }

private:
    void PressKey(HWND to, WPARAM key, std::initializer_list<int> held) {
        BYTE state[256];
        GetKeyboardState(state);
        BYTE pressed[256];
        std::copy(std::begin(state), std::end(state), std::begin(pressed));
        // 0x80, the high bit, marks a key as down in the thread's key state.
        for (int k : held) pressed[k] = 0x80;
        SetKeyboardState(pressed);
        PostMessageW(to, WM_KEYDOWN, key, 1);
        // 0xC0000001: repeat count 1, previous-state and transition bits set, as for a release.
        PostMessageW(to, WM_KEYUP, key, 0xC0000001);
        Process();
        // Restored only after the messages have been handled, so the handlers see the modifiers
        // held.
        SetKeyboardState(state);
    }
    IAccessible* Accessible(const std::string& name) {
        // Static, so COM is set up once on the first call and its result is not checked.
        static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        (void)com;
        IAccessible* a = nullptr;
        const HRESULT hr = AccessibleObjectFromWindow(Find(name), static_cast<DWORD>(OBJID_CLIENT),
                                                      __uuidof(IAccessible), reinterpret_cast<void**>(&a));
        // A failure is recorded without stopping the test, and the null result makes the callers
        // return empty.
        EXPECT_EQ(hr, S_OK) << name;
        return SUCCEEDED(hr) ? a : nullptr;
    }
    static std::string NameOf(IAccessible* a, LONG child) {
        VARIANT id;
        VariantInit(&id);
        id.vt = VT_I4;
        id.lVal = child;
        BSTR text = nullptr;
        std::string out;
        // Only S_OK with a string gives a name; any other outcome leaves the result empty.
        if (a->get_accName(id, &text) == S_OK && text != nullptr)
            out = Utf8FromWide(std::wstring(text, SysStringLen(text)));
        SysFreeString(text);
        return out;
    }
    HWND Find(const std::string& name) {
        HWND w = platform::win32::FindNamedHwnd(name);
        // A missing name fails the test but still returns the null handle, so the caller's
        // messages then go to a null window.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

}  // namespace

// Every test in a binary built with this file drives the Win32 backend through this object.
std::unique_ptr<TDriver> MakeDriver() { return std::make_unique<Win32Driver>(); }

}  // namespace elvix::test
