/*
 * Looks up an icon among the program's compiled-in resources by its name.
 */
#include "platform/Resources.h"

#include "platform/QtText.h"

#include <QFile>

namespace elvix::platform {

QIcon LoadIcon(const std::string& name) {
    if (name.empty()) return QIcon();
    // The first extension that exists wins: with both name.png and name.ico present, the .png is
    // loaded.
    for (const char* ext : {".png", ".ico", ".svg"}) {
        const QString path = QStringLiteral(":/resources/") + ToQString(name) + QLatin1String(ext);
        if (QFile::exists(path)) return QIcon(path);
    }
    return QIcon();
}

}  // namespace elvix::platform
