// Prints the widgets the program makes, by kind, as the arguments of
// bench/barewindow ("windows=3 QLabel=26 …"): counted in the running
// program (the main window and the help windows it owns), not in the parts
// that standard widgets make for themselves.
#include "app/MainWindow.h"
#include "platform/Application.h"
#include "platform/qt/QtWindow.h"

#include "WidgetKinds.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    elvix::platform::TApplication app(argc, argv);
    elvix::ResetDispatchState();
    auto schema = std::make_unique<elvix::TClassMainForm_1934E84>();
    schema->MainForm->StartProgram();
    QApplication::processEvents();
    bench::WidgetKinds kinds;
    kinds.Count(elvix::platform::qt::Widget(schema->MainForm->Window()));
    kinds.Print();
    elvix::platform::TApplication::Instance()->DestroyWindows();
    schema.reset();
    elvix::ResetDispatchState();
    return 0;
}
