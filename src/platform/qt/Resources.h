// Resources compiled into the program, looked up by their resource names.
#pragma once

#include "platform/Application.h"

#include <QIcon>

#include <string>

namespace elvix::platform {

// The icon resource of that name; a null icon when the program has none.
QIcon LoadIcon(const std::string& name);

}  // namespace elvix::platform
