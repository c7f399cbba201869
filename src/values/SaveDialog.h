// The one way the program asks where to save a file: the desktop's own save
// dialog. The core only declares it; the windowed layer installs the real
// dialog, and tests a stand-in, so that nothing waits on a dialog.
#pragma once

#include <functional>
#include <string>

namespace elvix {

// `suggested`: the file the dialog proposes, a full path. Returns the path
// the user confirmed (the dialog has asked before replacing a file), or ""
// when the user cancelled. Paths are UTF-8: they are the system's, not the
// program's text.
using TSaveDialogFunction = std::function<std::string(const std::string& suggested)>;

std::string AskWhereToSave(const std::string& suggested);

// Installs the function behind AskWhereToSave and returns the previous
// one. Without one installed, nothing is saved ("" is returned).
TSaveDialogFunction SetSaveDialogFunction(TSaveDialogFunction fn);

}  // namespace elvix
