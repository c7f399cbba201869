// The native Windows backend's colours: the program's colour values as the
// system's, the system's high-contrast scheme, and what changes when the
// scheme does.
#include "platform/win32/Win32.h"

namespace elvix::platform::win32 {

COLORREF ToColorRef(TColor color) {
    if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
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

}  // namespace elvix::platform::win32

namespace elvix::platform {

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
