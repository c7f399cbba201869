// Mouse pointers chosen by number.
#pragma once

#include <QCursor>

namespace elvix::platform {

constexpr int crDefault = 0;
constexpr int crText = 19;
constexpr int crHand = 45;

// 19 a text pointer, 45 a pointing hand; 0 and every other number the
// default arrow.
Qt::CursorShape CursorShape(int number);

}  // namespace elvix::platform
