#include "platform/Application.h"

#include "platform/QtText.h"
#include "values/Desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QUrl>
#include <QCoreApplication>
#include <QList>

#include <memory>

namespace elvix::platform {

namespace {

TApplication* instance = nullptr;

// The toolkit's own texts (the edit boxes' context menu, the standard
// buttons of its dialogs) in Russian, as the rest of the program: from the
// toolkit's translations, or from a "translations" folder beside the
// program where it is installed with its own copy.
void LoadToolkitTranslations() {
    auto translator = std::make_unique<QTranslator>();
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    for (const QString& folder : folders) {
        if (translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            // The application object owns it from here on.
            translator->setParent(QCoreApplication::instance());
            QCoreApplication::installTranslator(translator.release());
            return;
        }
    }
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
    if (QApplication::instance() == nullptr) owned_ = std::make_unique<QApplication>(argc, argv);
    LoadToolkitTranslations();
    // The loop ends when the main window closes, not when the last visible
    // window goes (a help window may still be about).
    QApplication::setQuitOnLastWindowClosed(false);
    instance = this;
}

TApplication::~TApplication() {
    DestroyWindows();
    if (instance == this) instance = nullptr;
}

TApplication* TApplication::Instance() { return instance; }

void TApplication::SetMainWindow(QWidget* window) {
    if (mainWindow_.isNull()) mainWindow_ = window;
}

void TApplication::SetTaskbarEntry(const QString& caption, const QIcon& icon) {
    caption_ = caption;
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

int TApplication::Run() { return QApplication::exec(); }

void TApplication::EndLoop() { QCoreApplication::quit(); }

void TApplication::DestroyWindows() {
    // Owned windows go with their owner, so take guarded pointers first.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) windows.append(w);
    for (const QPointer<QWidget>& w : windows)
        if (!w.isNull() && w->parentWidget() == nullptr) delete w.data();
}

void InstallDesktopOpen() {
    SetOpenFunction([](const std::string& target) {
        // Hands the request to the desktop and returns; the result is not
        // checked.
        QDesktopServices::openUrl(QUrl::fromUserInput(ToQString(target)));
    });
}

}  // namespace elvix::platform
