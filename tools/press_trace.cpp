// Prints what one press of «Выполнить расчет» does: every fire and read of
// a link, in order, indented by depth, with the fields as the program
// starts. The main window is built on the toolkit but never shown.
//
//   press-trace            the trace of the first press
#include "app/MainWindow.h"
#include "elements/ProcessState.h"
#include "platform/Application.h"
#include "values/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    using namespace elvix;
#if !defined(_WIN32)
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
    platform::TApplication app(argc, argv);
    ResetProcessState();
    auto schema = std::make_unique<TClassMainForm_1934E84>();
    schema->MainForm->StartProgram();
    StartTrace([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    schema->CalcButton->Click();
    StopTrace();
    app.DestroyWindows();
    schema.reset();
    return 0;
}
