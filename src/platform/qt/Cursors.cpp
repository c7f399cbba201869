/*
 * Maps the program's mouse pointer numbers to Qt cursor shapes, only two of them explicitly.
 */
#include "platform/qt/Cursors.h"

namespace elvix::platform {

Qt::CursorShape CursorShape(int number) {
    switch (number) {
    case crText: return Qt::IBeamCursor;
    case crHand: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}

}  // namespace elvix::platform
