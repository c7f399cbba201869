// The one way the program shows a modal message box. The core only
// declares it; the windowed layer installs the real box, and tests install
// a recorder so that nothing waits on a dialog.
#pragma once

#include <functional>
#include <string>

namespace elvix {

// Every box of this program is an information box with one OK button and
// no icon; it returns when the user has dismissed it, whichever way.
// Text and caption are CP1251. `ownedByMainWindow` is false only for boxes
// shown before any window exists.
using TMessageBoxFunction =
    std::function<void(const std::string& text, const std::string& caption, bool ownedByMainWindow)>;

void ShowMessageBox(const std::string& text, const std::string& caption, bool ownedByMainWindow = true);

// Installs the function behind ShowMessageBox and returns the previous one.
// Without one installed, the box is written to standard error.
TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction fn);

}  // namespace elvix
