// The application object and the desktop's services, toolkit-neutral. The
// backend in use implements them.
#pragma once

#include "platform/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace elvix::platform {

// One per program. It owns the toolkit and the message loop, and knows the
// main window, which owns the message boxes and whose caption and icon name
// the program on the desktop.
class TApplication {
public:
    // Starts the toolkit unless it runs already (a test binary starts its
    // own first).
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    static TApplication* Instance() { return instance_; }

    // The first form becomes the main form.
    void SetMainWindow(TForm* form) {
        if (mainWindow_ == nullptr) mainWindow_ = form;
    }
    TForm* MainWindow() const { return mainWindow_; }

    // The desktop's window list names the program by the main window's
    // caption (CP1251) and icon.
    void SetTaskbarEntry(const std::string& caption, const std::string& iconResource);
    std::string TaskbarCaption() const { return caption_; }

    void SetVisible(bool visible) { visible_ = visible; }
    bool Visible() const { return visible_; }

    // Runs the message loop until EndLoop; returns its exit code.
    int Run();
    void EndLoop();
    // Destroys every window and control that is left. Elements notice and
    // do not destroy them again.
    void DestroyWindows();

private:
    static inline TApplication* instance_ = nullptr;
    struct TToolkit;
    std::unique_ptr<TToolkit> toolkit_;
    TForm* mainWindow_ = nullptr;
    std::string caption_;
    bool visible_ = false;
};

// Where the program was started from a console, its standard output and
// error go there (a window program on Windows has none of its own).
void UseParentConsole();

// Installs the toolkit's modal message box behind ShowMessageBox.
void InstallMessageBox();
// Installs the desktop's open request behind OpenWithDesktop.
void InstallDesktopOpen();
// Installs the desktop's save dialog behind AskWhereToSave: a document in
// RTF, owned by the main window.
void InstallSaveDialog();
// The user's documents folder (UTF-8), where a save dialog starts.
std::string DocumentsFolder();

// Puts CP1251 text on the clipboard, as Unicode.
void SetClipboardText(const std::string& cp1251);
// The decimal mark of the desktop's number format ("," or ".").
char DesktopDecimalMark();
// Ctrl+KEY (a capital letter), with Shift where `shift`, anywhere in
// `form` runs `action`: Ctrl+Shift+C copies the calculation, Ctrl+S saves
// it.
void AddShortcut(TForm* form, char key, bool shift, std::function<void()> action);
// The edit box's context menu gets, after its standard items and a
// separator, the items added here in their order (CP1251 caption, a name
// for tests), each running its `action`.
void AddContextMenuItem(TWindow* edit, const std::string& caption, const std::string& name,
                        std::function<void()> action);

// The text resource of that name, as CP1251 up to its first NUL byte;
// empty when missing.
std::string LoadText(const std::string& name);

}  // namespace elvix::platform
