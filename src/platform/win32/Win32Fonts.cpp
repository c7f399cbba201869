// The native Windows backend's fonts and resolutions: the resolution each
// window is drawn at, the scaling of the layout's pixels, the system's
// metrics per monitor, the fonts, and the measuring of text.
#include "platform/win32/Win32.h"

#include <map>
#include <string>

namespace elvix::platform::win32 {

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

}  // namespace elvix::platform::win32

namespace elvix::platform {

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

}  // namespace elvix::platform
