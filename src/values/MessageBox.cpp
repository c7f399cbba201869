#include "values/MessageBox.h"

#include "values/Cp1251.h"

#include <cstdio>
#include <utility>

namespace elvix {

namespace {

int FirstButton(std::uint32_t type) {
    switch (type & 0x0F) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}

TMessageBoxFunction& Current() {
    static TMessageBoxFunction fn;
    return fn;
}

}  // namespace

int ShowMessageBox(const std::string& text, const std::string& caption, std::uint32_t type, bool ownedByMainWindow) {
    if (Current()) return Current()(text, caption, type, ownedByMainWindow);
    std::fprintf(stderr, "[%s] %s\n", Utf8FromCp1251(caption).c_str(), Utf8FromCp1251(text).c_str());
    return FirstButton(type);
}

TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction fn) { return std::exchange(Current(), std::move(fn)); }

}  // namespace elvix
