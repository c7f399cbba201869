// The application object: one per program. It owns the toolkit's
// application and the message loop, and knows the main window, which owns
// the message boxes and whose caption and icon name the program on the
// desktop.
#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QApplication;

namespace elvix::platform {

class TApplication {
public:
    // Makes the toolkit's application unless one exists already (a test
    // binary makes its own first).
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    static TApplication* Instance();

    // The first form becomes the main form.
    void SetMainWindow(QWidget* window);
    QWidget* MainWindow() const { return mainWindow_; }

    // The desktop's window list names the program by the main window's
    // caption and icon.
    void SetTaskbarEntry(const QString& caption, const QIcon& icon);
    QString TaskbarCaption() const { return caption_; }

    void SetVisible(bool visible) { visible_ = visible; }
    bool Visible() const { return visible_; }

    // Runs the message loop until EndLoop; returns its exit code.
    int Run();
    void EndLoop();

    // Destroys every window and control that is left. Elements notice
    // through their guarded pointers and do not destroy them again.
    void DestroyWindows();

private:
    std::unique_ptr<QApplication> owned_;
    QPointer<QWidget> mainWindow_;
    QString caption_;
    bool visible_ = false;
};

// Installs the toolkit's modal message box behind ShowMessageBox.
void InstallMessageBox();

// Installs the desktop's open request (the toolkit's desktop services)
// behind OpenWithDesktop.
void InstallDesktopOpen();

}  // namespace elvix::platform
