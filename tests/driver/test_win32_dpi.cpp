// The native window on a monitor of another resolution: Windows tells the
// window (WM_DPICHANGED) and the window lays itself out again, places,
// sizes and fonts, in proportion; back on the first monitor it is as it was.
#include "driver/Behaviour.h"
#include "platform/win32/Win32.h"
#include "values/Share.h"

#include <vector>

namespace elvix {
namespace {

// A control's place and size in its parent, in the window's own pixels.
std::array<int, 4> PhysicalRect(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    POINT p{r.left, r.top};
    ScreenToClient(GetParent(control), &p);
    return {p.x, p.y, r.right - r.left, r.bottom - r.top};
}

// What Windows sends on a move to a monitor of `dpi`: the new resolution
// and a suggested outer rectangle in proportion.
void MoveToMonitorOf(HWND form, int dpi) {
    RECT r;
    GetWindowRect(form, &r);
    const int old = platform::win32::DpiOf(form);
    RECT suggested{r.left, r.top, r.left + MulDiv(r.right - r.left, dpi, old),
                   r.top + MulDiv(r.bottom - r.top, dpi, old)};
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

int FontHeight(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

TEST_F(Behaviour, AnotherMonitorsResolutionScalesTheWindowAndBack) {
    const char* const names[] = {"InputBox", "CalcButton", "BoxPressure", "BoxThickness", "SiteButton"};
    HWND form = platform::win32::FindNamedHwnd("MainForm");
    ASSERT_NE(form, nullptr);
    const int start = platform::win32::DpiOf(form);
    std::vector<std::array<int, 4>> physical, logical;
    for (const char* name : names) {
        physical.push_back(PhysicalRect(platform::win32::FindNamedHwnd(name)));
        logical.push_back(driver->Rect(name));
    }
    const int pointSize = FormFont().PointSize;  // the fields' font
    ASSERT_EQ(FontHeight(platform::win32::FindNamedHwnd("BoxPressure")), FontPixelHeight(pointSize, start));

    const int wider = start * 3 / 2;
    MoveToMonitorOf(form, wider);
    driver->Process();
    EXPECT_EQ(platform::win32::DpiOf(form), wider);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        const auto now = PhysicalRect(platform::win32::FindNamedHwnd(names[i]));
        for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(now[k], MulDiv(logical[i][k], wider, 96)) << k;
        EXPECT_EQ(driver->Rect(names[i]), logical[i]);
    }
    EXPECT_EQ(FontHeight(platform::win32::FindNamedHwnd("BoxPressure")), FontPixelHeight(pointSize, wider));
    // The whole client area still shows: the window grew with it.
    RECT client;
    GetClientRect(form, &client);
    const auto button = PhysicalRect(platform::win32::FindNamedHwnd("SiteButton"));
    EXPECT_GE(client.right, button[0] + button[2]);
    // It still computes.
    driver->Type("BoxPressure", "0,6");
    Press();
    test::Inputs in;
    in.p = 0.6;
    ExpectResults(in);

    MoveToMonitorOf(form, start);
    driver->Process();
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(PhysicalRect(platform::win32::FindNamedHwnd(names[i])), physical[i]);
    }
    EXPECT_EQ(FontHeight(platform::win32::FindNamedHwnd("BoxPressure")), FontPixelHeight(pointSize, start));
}

}  // namespace
}  // namespace elvix
