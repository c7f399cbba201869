// Program entry.
#include "app/MainForm_1934E84.h"
#include "platform/Application.h"
#include "values/Cp1251.h"
#include "values/MessageBox.h"

#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    using namespace elvix;
    // Only the first parameter counts, and only exactly "/ie". It is read
    // before the toolkit takes its own options out of the list.
    const bool info = argc > 1 && std::strcmp(argv[1], "/ie") == 0;

    platform::TApplication app(argc, argv);
    platform::InstallMessageBox();
    platform::InstallDesktopOpen();
    if (info) {
        ShowMessageBox(Cp("Сделано в Elvix."), "Elvix Info", MB_OK, false);
        return 0;
    }

    auto schema = std::make_unique<TClassMainForm_1934E84>();
    schema->MainForm->StartProgram();
    app.Run();
    // Windows and controls first, then the elements in reverse order.
    app.DestroyWindows();
    schema.reset();
    return 0;
}
