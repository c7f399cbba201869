/*
 * Converts between CP1251 bytes and QString one character at a time, through the Cp1251 helpers.
 */
#include "platform/qt/QtText.h"

#include <QList>

#include "values/Cp1251.h"

namespace elvix::platform {

QString ToQString(const std::string& cp1251) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1251.size()));
    for (char ch : cp1251) out.append(QChar(static_cast<char16_t>(UnicodeFromCp1251(static_cast<unsigned char>(ch)))));
    return out;
}

std::string FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // Going through UCS-4 makes a surrogate pair one code point, so it yields one output byte.
    const auto codes = text.toUcs4();
    for (const uint c : codes) out.push_back(static_cast<char>(Cp1251FromUnicode(c)));
    return out;
}

}  // namespace elvix::platform
