// 32-bit colour values (0x00BBGGRR, or 0xFF000000 + a system colour number)
// as Qt colours.
#pragma once

#include "values/Share.h"

#include <QColor>

namespace elvix::platform {

// A system colour is looked up in the application's palette each time, so
// it follows the desktop's theme.
QColor ToQColor(TColor color);

// A system colour as its current RGB value (0x00BBGGRR); an RGB value as it is.
TColor ToRGB(TColor color);

}  // namespace elvix::platform
