// The toolkit's modal message box behind ShowMessageBox.
#include "platform/Application.h"
#include "platform/QtText.h"
#include "values/MessageBox.h"

#include <QMessageBox>

namespace elvix::platform {

namespace {

// The low four bits of type pick the button set. Any set not listed, MB_OK among them, gives a
// single Ok button.
QMessageBox::StandardButtons Buttons(std::uint32_t type) {
    switch (type & 0x0F) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_ABORTRETRYIGNORE: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MB_YESNOCANCEL: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    case MB_RETRYCANCEL: return QMessageBox::Retry | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

// Bits 4 to 7 of type pick the icon. A value not listed shows no icon.
QMessageBox::Icon Icon(std::uint32_t type) {
    switch (type & 0xF0) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Maps the pressed standard button to the dialog result code. Any unknown value counts as
// IDCANCEL.
int Code(int button) {
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

int ShowQtMessageBox(const std::string& text, const std::string& caption, std::uint32_t type, bool ownedByMainWindow) {
    QWidget* owner = nullptr;
    // The main window becomes the box's parent only when ownedByMainWindow is set and an
    // application object exists. Otherwise the box has no parent.
    if (ownedByMainWindow && TApplication::Instance() != nullptr) owner = TApplication::Instance()->MainWindow();
    QMessageBox box(Icon(type), ToQString(caption), ToQString(text), Buttons(type), owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    const int pressed = box.exec();
    // Escape or the close button: the answer a box of that set gives for it.
    if (pressed == QMessageBox::NoButton || pressed == 0) {
        // For example, a Yes/No box closed with Escape answers IDNO, an Abort/Retry/Ignore box
        // answers IDABORT and an Ok box answers IDOK. Every other set answers IDCANCEL.
        const auto set = type & 0x0F;
        if (set == MB_YESNO) return IDNO;
        if (set == MB_ABORTRETRYIGNORE) return IDABORT;
        if (set == MB_OK) return IDOK;
        return IDCANCEL;
    }
    return Code(pressed);
}

}  // namespace

// Registers the toolkit box with SetMessageBoxFunction. A new box is built for each call and
// destroyed when ShowQtMessageBox returns.
void InstallMessageBox() { SetMessageBoxFunction(&ShowQtMessageBox); }

}  // namespace elvix::platform
