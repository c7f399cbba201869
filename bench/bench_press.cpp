// One press of "Выполнить расчет" in-process, on the offscreen platform:
// the formula run reading the twelve fields, the named values and the five
// result boxes refreshed; a press with new figures (the yield and the
// material coefficient alternate, which changes all five results) and the
// repaint of the five boxes, which the user waits for; beside them the five
// formulas alone.
#include "NewFigures.h"
#include "StrengthFormulas.h"
#include "app/MainWindow.h"
#include "platform/Application.h"
#include "platform/qt/QtWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <cstdlib>
#include <memory>

namespace {

// The press, and with `repaint` the painting of what it changed (the
// result boxes) that follows before the user sees the figures.
void Press(benchmark::State& state, bool repaint) {
    elvix::ResetDispatchState();
    auto schema = std::make_unique<elvix::TClassMainForm_1934E84>();
    schema->MainForm->StartProgram();
    QWidget* window = elvix::platform::qt::Widget(schema->MainForm->Window());
    auto* thickness = window->findChild<QLineEdit*>(QStringLiteral("BoxThickness"));
    bench::NewFigures figures(window);
    if (repaint && !figures.ChangeAllFive([&] { schema->CalcButton->Click(); }))
        state.SkipWithError("a result box that the new figures do not change");
    QApplication::processEvents();  // the first showing painted
    for (auto _ : state) {
        if (repaint) figures.Change();
        schema->CalcButton->Click();
        // Each of the five boxes shows a new figure: they repaint.
        if (repaint) QApplication::processEvents();
        benchmark::DoNotOptimize(thickness->text().size());
    }
    if (!repaint && thickness->text() != QStringLiteral("0.343293230765354")) state.SkipWithError("wrong result");
    window->close();
    elvix::platform::TApplication::Instance()->DestroyWindows();
    schema.reset();
    elvix::ResetDispatchState();
}
void BM_Press(benchmark::State& state) { Press(state, false); }
BENCHMARK(BM_Press);
void BM_PressAndRepaint(benchmark::State& state) { Press(state, true); }
BENCHMARK(BM_PressAndRepaint);

void BM_FiveFormulas(benchmark::State& state) {
    bench::Rig rig;
    for (auto _ : state) {
        for (const elvix::TFormulaRow& row : elvix::Formulas) {
            rig.parser.SetExpressionText(row.text);
            benchmark::DoNotOptimize(rig.Calc());
        }
    }
}
BENCHMARK(BM_FiveFormulas);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" OFFSCREEN_CONFIG);
    elvix::platform::TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
