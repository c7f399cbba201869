#include "platform/Application.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindow.h"
#include "platform/qt/Resources.h"
#include "values/Desktop.h"
#include "values/SaveDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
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

#include <map>
#include <memory>
#include <vector>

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

void AddShortcut(TForm* form, char key, bool shift, std::function<void()> action) {
    QWidget* window = qt::Widget(form);
    const QKeyCombination keys(Qt::ControlModifier | (shift ? Qt::ShiftModifier : Qt::NoModifier),
                               static_cast<Qt::Key>(Qt::Key_A + (key - 'A')));
    auto* shortcut = new QShortcut(QKeySequence(keys), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}

namespace {

// The items a box's context menu has after its standard ones.
struct TContextItem {
    QString caption, name;
    std::function<void()> action;
};
std::map<QLineEdit*, std::vector<TContextItem>>& ContextItems() {
    static std::map<QLineEdit*, std::vector<TContextItem>> items;
    return items;
}

}  // namespace

void AddContextMenuItem(TWindow* edit, const std::string& caption, const std::string& name,
                        std::function<void()> action) {
    auto* box = qobject_cast<QLineEdit*>(qt::Widget(edit));
    if (box == nullptr) return;
    std::vector<TContextItem>& items = ContextItems()[box];
    items.push_back({ToQString(caption), QString::fromStdString(name), std::move(action)});
    if (items.size() > 1) return;  // the menu is made once, with every item
    QObject::connect(box, &QObject::destroyed, [box] { ContextItems().erase(box); });
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(box, &QWidget::customContextMenuRequested, box, [box](const QPoint& at) {
        QMenu* menu = qt::StandardMenu(box);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        for (const TContextItem& item : ContextItems()[box]) {
            QAction* entry = menu->addAction(item.caption);
            entry->setObjectName(item.name);
            QObject::connect(entry, &QAction::triggered, box, item.action);
        }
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

void InstallSaveDialog() {
    SetSaveDialogFunction([](const std::string& suggested) {
        TForm* main = TApplication::Instance() != nullptr ? TApplication::Instance()->MainWindow() : nullptr;
        const QString chosen = QFileDialog::getSaveFileName(
            main != nullptr ? qt::Widget(main) : nullptr, QString::fromUtf8("Сохранить расчет"),
            QString::fromStdString(suggested), QString::fromUtf8("Документ RTF (*.rtf)"));
        return chosen.toStdString();
    });
}

std::string DocumentsFolder() {
    // A desktop without a documents folder yet: the home folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return folder.toStdString();
}

}  // namespace elvix::platform
