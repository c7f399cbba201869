// Prints the widgets the program makes, by kind, as the arguments of
// bench/barewindow ("windows=3 QLabel=26 …"): counted in the running
// program (the main window and the help windows it owns), not in the parts
// that standard widgets make for themselves. With --describe FILE it also
// writes each widget's window, kind, place, font and text to FILE, for
// barewindow --like.
#include "app/MainWindow.h"
#include "platform/Application.h"
#include "platform/qt/QtWindow.h"

#include "WidgetKinds.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

#include <cstring>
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
    if (argc == 3 && std::strcmp(argv[1], "--describe") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
        QTextStream out(&file);
        for (const bench::WidgetRecord& r : kinds.records) out << bench::ToLine(r) << '\n';
    }
    elvix::platform::TApplication::Instance()->DestroyWindows();
    schema.reset();
    elvix::ResetDispatchState();
    return 0;
}
