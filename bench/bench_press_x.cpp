// A real press of «Выполнить расчет» under X (run by bench/press_x.sh on
// Xvfb with a window manager): the mouse button pressed and released
// through the X server (XTest), the events delivered to the program, the
// formula run, the repaint of what changed, and a round trip to the server
// after the program's own drawing requests. Once with the same figures
// every press (the result boxes stay as they are) and once with new ones
// every press (the yield and the material coefficient alternate, which
// changes all five results, so the five boxes are repainted; checked before
// the loop); beside them a bare push
// button pressed the same way, the toolkit's own floor.
#include "NewFigures.h"
#include "app/MainWindow.h"
#include "platform/Application.h"
#include "platform/qt/QtWindow.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace {

// Presses `button` through the server until the benchmark ends; `between`
// runs untimed before each press.
template <class Between>
void PressLoop(benchmark::State& state, QAbstractButton* button, Between between) {
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    Display* qtDisplay = qApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    Display* input = XOpenDisplay(nullptr);
    const QPoint at = button->mapToGlobal(button->rect().center());
    XTestFakeMotionEvent(input, -1, at.x(), at.y(), CurrentTime);
    XSync(input, False);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        between();
        QApplication::processEvents();
        XSync(qtDisplay, False);
        state.ResumeTiming();
        const int before = clicks;
        XTestFakeButtonEvent(input, 1, True, CurrentTime);
        XTestFakeButtonEvent(input, 1, False, CurrentTime);
        XFlush(input);
        while (clicks == before) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();  // the repaint that follows
        XSync(qtDisplay, False);        // the server has drawn it
    }
    XCloseDisplay(input);
}

void WaitExposed(QWidget* window) {
    while (window->windowHandle() == nullptr || !window->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Press(benchmark::State& state, bool newFigures) {
    elvix::ResetDispatchState();
    auto schema = std::make_unique<elvix::TClassMainForm_1934E84>();
    schema->MainForm->StartProgram();
    QWidget* window = elvix::platform::qt::Widget(schema->MainForm->Window());
    WaitExposed(window);
    auto* button = window->findChild<QAbstractButton*>(QStringLiteral("CalcButton"));
    bench::NewFigures figures(window);
    if (newFigures && !figures.ChangeAllFive([&] { schema->CalcButton->Click(); }))
        state.SkipWithError("a result box that the new figures do not change");
    PressLoop(state, button, [&] {
        if (newFigures) figures.Change();
    });
    const bool computed = !window->findChild<QLineEdit*>(QStringLiteral("BoxThickness"))->text().isEmpty();
    if (!computed) state.SkipWithError("no result shown");
    window->close();
    elvix::platform::TApplication::Instance()->DestroyWindows();
    schema.reset();
    elvix::ResetDispatchState();
}
void BM_RealPress_SameFigures(benchmark::State& state) { Press(state, false); }
BENCHMARK(BM_RealPress_SameFigures)->Unit(benchmark::kMicrosecond);
void BM_RealPress_NewFigures(benchmark::State& state) { Press(state, true); }
BENCHMARK(BM_RealPress_NewFigures)->Unit(benchmark::kMicrosecond);

// The floor: a bare window with one push button of the same size, pressed
// the same way, whose click does nothing.
void BM_RealPress_BareButton(benchmark::State& state) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare press"));
    window.setFixedSize(400, 784);
    auto* button = new QPushButton(QStringLiteral("Выполнить расчет"), &window);
    button->setGeometry(10, 495, 145, 25);
    window.show();
    WaitExposed(&window);
    PressLoop(state, button, [] {});
}
BENCHMARK(BM_RealPress_BareButton)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    elvix::platform::TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
