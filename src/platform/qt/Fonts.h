// TFontRec as a Qt font.
#pragma once

#include "values/Share.h"

#include <QFont>
#include <QString>

namespace elvix::platform {

// The screen's vertical resolution, read once and kept.
int ScreenDpi();

// The face to use for a face name: the face itself when installed, else an
// installed face with the same role.
QString ResolveFace(const QString& face);

// Face, style bits and the character height -(points * dpi + 36) / 72 as a
// pixel size. The colour is not part of a QFont; see ToQColor.
QFont ToQFont(const TFontRec& font);

}  // namespace elvix::platform
