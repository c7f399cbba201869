// What only the native window has to get right: the system's own parts
// (the dropped-down list, the mouse capture, window handles) behave as the
// program means them.
#include "driver/Behaviour.h"
#include "platform/win32/Win32.h"

#include <map>
#include <string>

namespace elvix {
namespace {

using platform::win32::FindNamedHwnd;

// The colour most of the window's client area shows.
COLORREF MainColor(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    HDC dc = GetDC(window);
    std::map<COLORREF, int> seen;
    for (int y = 0; y < r.bottom; y += 2)
        for (int x = 0; x < r.right; x += 2) ++seen[GetPixel(dc, x, y)];
    ReleaseDC(window, dc);
    COLORREF main = CLR_INVALID;
    int most = 0;
    for (const auto& [color, count] : seen)
        if (count > most) most = count, main = color;
    return main;
}

// The grade list, dropped down, has the colour of its closed field.
TEST_F(Behaviour, TheDroppedDownListHasTheFieldsColour) {
    HWND combo = FindNamedHwnd("GradeSelector");
    ASSERT_NE(combo, nullptr);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    SetFocus(combo);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    UpdateWindow(info.hwndList);
    driver->Process();
    const COLORREF field = platform::win32::Win32Window::From(combo)->BackgroundColorRef();
    EXPECT_EQ(MainColor(info.hwndList), field);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    driver->Process();
}

// A press on a menu item that something else takes the mouse from (a
// message box, the task switcher) opens nothing when the button comes up.
TEST_F(Behaviour, APressTheMouseWasTakenFromOpensNothing) {
    HWND bar = FindNamedHwnd("MainMenu");
    ASSERT_NE(bar, nullptr);
    const LPARAM at = MAKELPARAM(platform::win32::Scale(bar, 20), platform::win32::Scale(bar, 5));
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SetCapture(FindNamedHwnd("CalcButton"));
    ReleaseCapture();
    SendMessageW(bar, WM_LBUTTONUP, 0, at);
    driver->Process();
    EXPECT_FALSE(driver->Shown("AboutForm"));
    // A whole click still opens it.
    driver->ClickAt("MainMenu", 20, 5);
    EXPECT_TRUE(driver->Shown("AboutForm"));
}

// A control whose window went with its parent forgets the handle, so that
// its end destroys no other window that has the same handle by then.
TEST_F(Behaviour, AControlForgetsAWindowThatIsGone) {
    HWND box = FindNamedHwnd("BoxPressure");
    platform::win32::Win32Window* w = platform::win32::Win32Window::From(box);
    ASSERT_NE(w, nullptr);
    DestroyWindow(box);
    EXPECT_EQ(w->hwnd(), nullptr);
    EXPECT_EQ(platform::win32::Win32Window::From(box), nullptr);
}

// DestroyWindows destroys every window of the program that is left (the
// main window, a help window it opened), and the elements then destroy
// nothing again.
TEST_F(Behaviour, DestroyWindowsLeavesNoWindowOfTheProgram) {
    driver->ClickAt("MainMenu", 20, 5);
    ASSERT_TRUE(driver->Shown("AboutForm"));
    auto ours = [] {
        int count = 0;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hwnd, LPARAM n) {
                if (platform::win32::IsFormWindow(hwnd)) ++*reinterpret_cast<int*>(n);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        return count;
    };
    EXPECT_GE(ours(), 2);
    platform::TApplication::Instance()->DestroyWindows();
    EXPECT_EQ(ours(), 0);
    schema.reset();  // the elements find their windows gone
}

// The fields' text is drawn in a scalable face that has Cyrillic, at
// every resolution: never the old bitmap face, which has neither.
TEST_F(Behaviour, TheFieldsFaceIsScalableWithCyrillic) {
    for (const char* name : {"BoxPressure", "GradeSelector", "CalcButton"}) {
        SCOPED_TRACE(name);
        HWND control = FindNamedHwnd(name);
        HDC dc = GetDC(control);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        SelectObject(dc, old);
        ReleaseDC(control, dc);
        EXPECT_NE((metrics.tmPitchAndFamily & TMPF_TRUETYPE), 0) << "a bitmap face";
        EXPECT_EQ(metrics.tmCharSet, RUSSIAN_CHARSET);
        EXPECT_NE(std::wstring(face), L"MS Sans Serif");
    }
}

}  // namespace
}  // namespace elvix
