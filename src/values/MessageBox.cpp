/*
 * Sends each message box to the installed function, kept in a function-local static, and writes it
 * to standard error when none is installed.
 */
#include "values/MessageBox.h"

#include "values/Cp1251.h"

#include <cstdio>
#include <utility>

namespace elvix {

namespace {

TMessageBoxFunction& Current() {
    static TMessageBoxFunction fn;
    return fn;
}

}  // namespace

void ShowMessageBox(const std::string& text, const std::string& caption, bool ownedByMainWindow) {
    if (Current()) {
        Current()(text, caption, ownedByMainWindow);
        return;
    }
    // The fallback converts both strings from CP1251 to UTF-8 and prints "[caption] text",
    // ignoring ownedByMainWindow.
    std::fprintf(stderr, "[%s] %s\n", Utf8FromCp1251(caption).c_str(), Utf8FromCp1251(text).c_str());
}

TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction fn) { return std::exchange(Current(), std::move(fn)); }

}  // namespace elvix
