#include "platform/Application.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindow.h"
#include "platform/qt/Resources.h"
#include "values/Desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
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

struct TApplication::TToolkit {
    std::unique_ptr<QApplication> owned;
};

namespace {

// The toolkit's own texts (message boxes, context menus, tooltips) in the
// face the window is measured with, not in whatever the desktop's default
// turns out to be: with only the package's dependencies installed, that
// was a monospace face.
void UseTheProgramsFace() {
    const QString face = ResolveFace(ToQString(FormFont().FaceName));
    for (const char* kind : {static_cast<const char*>(nullptr), "QMenu", "QMenuBar", "QTipLabel", "QMessageBox",
                             "QLabel", "QPushButton", "QLineEdit", "QComboBox", "QAbstractItemView"}) {
        QFont font = QApplication::font(kind);
        font.setFamily(face);
        QApplication::setFont(font, kind);
    }
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : toolkit_(std::make_unique<TToolkit>()) {
    if (QApplication::instance() == nullptr) toolkit_->owned = std::make_unique<QApplication>(argc, argv);
    LoadToolkitTranslations();
    UseTheProgramsFace();
    // The loop ends when the main window closes, not when the last visible
    // window goes (a help window may still be about).
    QApplication::setQuitOnLastWindowClosed(false);
    instance_ = this;
}

TApplication::~TApplication() {
    DestroyWindows();
    if (instance_ == this) instance_ = nullptr;
}

void TApplication::SetTaskbarEntry(const std::string& caption, const std::string& iconResource) {
    caption_ = caption;
    const QIcon icon = LoadIcon(iconResource);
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
    mainWindow_ = nullptr;
}

void UseParentConsole() {}

void SetClipboardText(const std::string& cp1251) { QApplication::clipboard()->setText(ToQString(cp1251)); }

char DesktopDecimalMark() { return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.'; }

void AddCopyShortcut(TForm* form, std::function<void()> action) {
    QWidget* window = qt::Widget(form);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}

void AddContextMenuItem(TWindow* edit, const std::string& caption, const std::string& name,
                        std::function<void()> action) {
    auto* box = qobject_cast<QLineEdit*>(qt::Widget(edit));
    if (box == nullptr) return;
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(box, &QWidget::customContextMenuRequested, box,
                     [box, text = ToQString(caption), name = QString::fromStdString(name), action](const QPoint& at) {
                         QMenu* menu = qt::StandardMenu(box);
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->addSeparator();
                         QAction* item = menu->addAction(text);
                         item->setObjectName(name);
                         QObject::connect(item, &QAction::triggered, box, action);
                         menu->popup(box->mapToGlobal(at));
                     });
}

void InstallDesktopOpen() {
    SetOpenFunction([](const std::string& target) {
        // Hands the request to the desktop and returns; the result is not
        // checked.
        QDesktopServices::openUrl(QUrl::fromUserInput(ToQString(target)));
    });
}

}  // namespace elvix::platform
