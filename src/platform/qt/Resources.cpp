/*
 * Looks up resources compiled into the program under the ":/resources/" prefix: an icon by trying
 * a few file extensions in turn, a text by reading its whole file.
 */
#include "platform/qt/Resources.h"

#include "platform/qt/QtText.h"

#include <QFile>

namespace elvix::platform {

QIcon LoadIcon(const std::string& name) {
    if (name.empty()) return QIcon();
    // The first existing file wins, so a name with both a PNG and an ICO file yields the PNG; an
    // empty name returns a null icon before any lookup.
    for (const char* ext : {".png", ".ico", ".svg"}) {
        const QString path = QStringLiteral(":/resources/") + ToQString(name) + QLatin1String(ext);
        if (QFile::exists(path)) return QIcon(path);
    }
    return QIcon();
}

std::string LoadText(const std::string& name) {
    QFile file(QStringLiteral(":/resources/") + ToQString(name));
    if (name.empty() || !file.open(QIODevice::ReadOnly)) return std::string();
    const QByteArray data = file.readAll();
    // The text ends at the first NUL byte, or at the end of the data when it has none.
    const auto end = data.indexOf('\0');
    return std::string(data.constData(), static_cast<std::size_t>(end < 0 ? data.size() : end));
}

}  // namespace elvix::platform
