// The desktop's "open" request, the one way the program hands something to
// another application. The core only declares it; the windowed layer
// installs the real request and tests a recorder.
#pragma once

#include <functional>
#include <string>

namespace elvix {

using TOpenFunction = std::function<void(const std::string& target)>;

// Asks the desktop to open `target` (CP1251) with its default application;
// returns at once and reports nothing.
void OpenWithDesktop(const std::string& target);

// Installs the function behind OpenWithDesktop; returns the previous one.
TOpenFunction SetOpenFunction(TOpenFunction fn);

}  // namespace elvix
