#include "platform/qt/Fonts.h"

#include "platform/qt/QtText.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QSet>
#include <QStringList>

#include <cstdlib>

namespace elvix::platform {

namespace {

// Whether a face is installed, from one list of the installed families
// read once: asking the database family by family builds that list anew
// for every question, which made up a third of the program's start.
bool Installed(const QString& face) {
    static const QSet<QString> installed = [] {
        QSet<QString> names;
        for (const QString& family : QFontDatabase::families()) names.insert(family.toLower());
        return names;
    }();
    return installed.contains(face.toLower());
}

// The faces to ask for, in order of preference. The window's layout is
// measured with Liberation Sans (the package depends on it), so the sans
// faces ask for it first, before the old bitmap face the forms name; a
// Palatino-like serif stands for Palatino Linotype.
QStringList Candidates(const QString& face) {
    const QString f = face.toLower();
    if (f.contains(QLatin1String("palatino")) || f.contains(QLatin1String("book antiqua")))
        return {face,
                QStringLiteral("P052"),
                QStringLiteral("TeX Gyre Pagella"),
                QStringLiteral("URW Palladio L"),
                QStringLiteral("Liberation Serif"),
                QStringLiteral("DejaVu Serif")};
    return {QStringLiteral("Liberation Sans"), face, QStringLiteral("DejaVu Sans"), QStringLiteral("Arimo"),
            QStringLiteral("Noto Sans")};
}

}  // namespace

int ScreenDpi() {
    static const int dpi = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int value = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
        return value > 0 ? value : 96;
    }();
    return dpi;
}

QString ResolveFace(const QString& face) {
    static QHash<QString, QString> cache;
    const auto found = cache.constFind(face);
    if (found != cache.constEnd()) return *found;
    QString chosen = face;
    for (const QString& candidate : Candidates(face)) {
        if (Installed(candidate)) {
            chosen = candidate;
            break;
        }
    }
    cache.insert(face, chosen);
    return chosen;
}

QFont ToQFont(const TFontRec& font) {
    QFont f(ResolveFace(ToQString(font.FaceName)));
    const int height = FontPixelHeight(font.PointSize, ScreenDpi());
    f.setPixelSize(std::abs(height) > 0 ? std::abs(height) : 1);
    f.setBold((font.StyleBits & fsBold) != 0);
    f.setItalic((font.StyleBits & fsItalic) != 0);
    f.setUnderline((font.StyleBits & fsUnderline) != 0);
    f.setStrikeOut((font.StyleBits & fsStrikeOut) != 0);
    return f;
}

}  // namespace elvix::platform
