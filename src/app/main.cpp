// Program entry.
#include "version/Version.h"
#include "app/MainWindow.h"
#include "batch/Io.h"
#include "batch/Messages.h"
#include "platform/Application.h"
#include "values/Cp1251.h"
#include "values/MessageBox.h"
#include "values/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace {

// In the user's language, from the same catalogue as the command-line
// tools' messages.
std::string Help() {
    using elvix::batch::Tr;
    return elvix::batch::Fmt(Tr("usage: pipestrength [/ie | --version | --help]\n"
                                "%1 (СНиП 2.04.12-86).\n"
                                "The strength calculation of steel gas pipelines after SNiP 2.04.12-86:\n"
                                "type the inputs in the window and press «Выполнить расчет».\n"
                                "  /ie         show the maker's box and end\n"
                                "  --version   print the version and end\n"
                                "  --help      print this help and end\n"
                                "For tables of inputs see pipestrength-batch(1).\n"),
                             {elvix::WindowTitle});
}

// Whether a window can be shown at all: a display to draw on, or a platform
// the environment names. Checked before the toolkit starts, which would
// otherwise abort with a message about reinstalling.
bool HasDisplay(int argc, char** argv) {
#if defined(_WIN32) || defined(__APPLE__)
    (void)argc, (void)argv;
    return true;
#else
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0) return true;
    return false;
#endif
}

// The program's end on a fault that is no calculation's: what it was on
// standard error, and exit code 70 (an internal error).
[[noreturn]] void EndOnFault() {
    std::string what = "unknown";
    try {
        if (std::exception_ptr current = std::current_exception()) std::rethrow_exception(current);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    elvix::batch::PrintText(stderr, "pipestrength: внутренняя ошибка программы / internal error: " + what + "\n");
    std::_Exit(70);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace elvix;
    // Only the first parameter counts, and only exactly "/ie". It is read
    // before the toolkit takes its own options out of the list.
    const bool info = argc > 1 && std::strcmp(argv[1], "/ie") == 0;
    if (argc > 1 && !info) platform::UseParentConsole();
    if (argc > 1 && !info) batch::InitMessages(argv[0]);
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        batch::PrintText(stdout, std::string("pipestrength ") + ProjectVersion + "\n");
        return 0;
    }
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        batch::PrintText(stdout, Help());
        return 0;
    }
    batch::MarkRunning();
    // A fault that no part of the program can answer (a wiring fault,
    // memory running out) ends it with a message, never silently.
    std::set_terminate(EndOnFault);
    if (!HasDisplay(argc, argv)) {
        std::fputs(
            "pipestrength: нет графического дисплея, запустите программу на рабочем столе / "
            "no graphical display (DISPLAY or WAYLAND_DISPLAY is not set): run the program on a desktop\n",
            stderr);
        return 1;
    }

    platform::TApplication app(argc, argv);
    platform::InstallMessageBox();
    platform::InstallDesktopOpen();
    platform::InstallSaveDialog();
    if (info) {
        ShowMessageBox(Cp("Сделано в Elvix."), "Elvix Info", false);
        return 0;
    }

    // PIPESTRENGTH_TRACE=1: every fire and read of a link goes to standard
    // error as it happens, so a developer sees what a press does.
    if (const char* trace = std::getenv("PIPESTRENGTH_TRACE"); trace != nullptr && *trace != '\0') {
        platform::UseParentConsole();
        StartTrace([](const std::string& line) { batch::PrintText(stderr, line + "\n"); });
    }
    auto schema = std::make_unique<TClassMainForm_1934E84>();
    schema->MainForm->StartProgram();
    try {
        app.Run();
    } catch (...) {
        EndOnFault();
    }
    // Windows and controls first, then the elements in reverse order.
    app.DestroyWindows();
    schema.reset();
    return 0;
}
