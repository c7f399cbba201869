// The toolkit's modal message box behind ShowMessageBox.
#include "platform/Application.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindow.h"
#include "values/MessageBox.h"

#include <QMessageBox>

namespace elvix::platform {

namespace {

// Shows a modal box with no icon and a single OK button; exec blocks until the user closes it.
void ShowQtMessageBox(const std::string& text, const std::string& caption, bool ownedByMainWindow) {
    QWidget* owner = nullptr;
    // The main window owns the box only when asked and an application object exists; otherwise it
    // has no parent.
    if (ownedByMainWindow && TApplication::Instance() != nullptr)
        owner = qt::Widget(TApplication::Instance()->MainWindow());
    QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text), QMessageBox::Ok, owner);
    // A fixed object name by which the box can be found among the widgets.
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

}  // namespace

// Registers this box as the function that ShowMessageBox calls.
void InstallMessageBox() { SetMessageBoxFunction(&ShowQtMessageBox); }

}  // namespace elvix::platform
