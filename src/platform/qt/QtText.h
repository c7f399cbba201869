// CP1251 text to and from Qt strings, at the widget boundary only.
#pragma once

#include <QString>

#include <string>

namespace elvix::platform {

QString ToQString(const std::string& cp1251);
// Characters that CP1251 lacks become "?".
std::string FromQString(const QString& text);

}  // namespace elvix::platform
