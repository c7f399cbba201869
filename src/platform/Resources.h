// Resources compiled into the program, looked up by their resource names.
#pragma once

#include <QIcon>

#include <string>

namespace elvix::platform {

// The icon resource of that name; a null icon when the program has none.
QIcon LoadIcon(const std::string& name);

// A text resource, as CP1251 up to its first NUL byte; empty when missing.
std::string LoadText(const std::string& name);

}  // namespace elvix::platform
