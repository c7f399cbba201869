// The test driver over the native Windows backend, in the test's own
// process: messages to the controls as the desktop sends them for the mouse
// and the keyboard.
#include "driver/Driver.h"
#include "platform/Application.h"
#include "platform/win32/Win32.h"

#include <gtest/gtest.h>

namespace elvix::test {

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring Wide(const std::string& utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

class Win32Driver : public TDriver {
public:
    void Click(const std::string& name) override {
        HWND w = Find(name);
        RECT r;
        GetClientRect(w, &r);
        const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
        SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(w, WM_LBUTTONUP, 0, at);
        Process();
    }
    void Type(const std::string& name, const std::string& utf8) override {
        HWND w = Find(name);
        SetFocus(w);
        SendMessageW(w, EM_SETSEL, 0, -1);
        for (wchar_t c : Wide(utf8)) SendMessageW(w, WM_CHAR, c, 1);
        Process();
    }
    std::string Text(const std::string& name) override {
        HWND w = Find(name);
        const int n = GetWindowTextLengthW(w);
        std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
        GetWindowTextW(w, text.data(), n + 1);
        text.resize(static_cast<std::size_t>(n));
        return Utf8(text);
    }
    void PickWithKeyboard(const std::string& name, int index) override {
        HWND w = Find(name);
        SetFocus(w);
        for (int i = 0; i <= index; ++i) SendMessageW(w, WM_KEYDOWN, VK_DOWN, 0);
        Process();
    }
    void Process() override {
        MSG msg;
        for (int round = 0; round < 3; ++round)
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
    }
    void CopyShortcut() override {
        HWND top = platform::win32::HwndOf(platform::TApplication::Instance()->MainWindow());
        auto* action = platform::win32::CopyAction(top);
        ASSERT_TRUE(action != nullptr && *action);
        (*action)();
    }
    std::string Clipboard() override {
        std::string out;
        if (!OpenClipboard(nullptr)) return out;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            out = Utf8(static_cast<const wchar_t*>(GlobalLock(data)));
            GlobalUnlock(data);
        }
        CloseClipboard();
        std::string lf;
        for (char c : out)
            if (c != '\r') lf += c;
        return lf;
    }

    void Focus(const std::string& name) override { SetFocus(Find(name)); }
    void Tab(bool back) override {
        platform::win32::MoveFocus(GetFocus(), back);
        Process();
    }
    void ClickAt(const std::string& name, int x, int y) override {
        HWND w = Find(name);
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
        for (const char* candidate : {"MainForm", "AboutForm", "LicenceForm"})
            if (platform::win32::FindNamedHwnd(candidate) == owner) return candidate;
        return "?";
    }
    std::array<int, 4> Rect(const std::string& name) override {
        platform::win32::Win32Window* w = platform::win32::FindNamed(name);
        if (w == nullptr) return {};
        const platform::TRect r = w->Geometry();
        return {r.left, r.top, r.width, r.height};
    }
    std::string Focused() override {
        HWND focus = GetFocus();
        for (HWND w = focus; w != nullptr; w = GetParent(w))
            if (auto* window = platform::win32::Win32Window::From(w); window != nullptr && !window->name().empty())
                return window->name();
        return "<none>";
    }

private:
    HWND Find(const std::string& name) {
        HWND w = platform::win32::FindNamedHwnd(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

}  // namespace

std::unique_ptr<TDriver> MakeDriver() { return std::make_unique<Win32Driver>(); }

}  // namespace elvix::test
