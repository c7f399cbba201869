// Mouse pointers chosen by number.
#pragma once

#include "values/Share.h"

#include <QCursor>

namespace elvix::platform {

// crText a text pointer, crHand a pointing hand; crDefault and every other
// number the default arrow.
Qt::CursorShape CursorShape(int number);

}  // namespace elvix::platform
