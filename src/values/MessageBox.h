// The one way the program shows a modal message box. The core only
// declares it; the windowed layer installs the real box, and tests install
// a recorder so that nothing waits on a dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace elvix {

// Button sets (low bits of the type) and icons, as the message box takes them.
enum : std::uint32_t {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_ABORTRETRYIGNORE = 0x02,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_RETRYCANCEL = 0x05,
    MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONASTERISK = 0x40,
};

// The button pressed.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Text and caption are CP1251. `ownedByMainWindow` is false only for boxes
// shown before any window exists.
using TMessageBoxFunction =
    std::function<int(const std::string& text, const std::string& caption, std::uint32_t type, bool ownedByMainWindow)>;

int ShowMessageBox(const std::string& text, const std::string& caption, std::uint32_t type,
                   bool ownedByMainWindow = true);

// Installs the function behind ShowMessageBox and returns the previous one.
// Without one installed, the box is written to standard error and answered
// with the first button of its set.
TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction fn);

}  // namespace elvix
