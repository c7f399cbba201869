// The native Windows backend's text: the program's CP1251 and the UTF-16 of
// the Windows API, and UTF-8 for text from outside the program.
#include "platform/win32/Win32.h"

namespace elvix::platform::win32 {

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

}  // namespace elvix::platform::win32
