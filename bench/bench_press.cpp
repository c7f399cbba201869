// One press of "Выполнить расчет" in-process, on the offscreen platform:
// the formula run reading the twelve fields, the named values and the five
// result boxes refreshed; beside it the five formulas alone.
#include "StrengthFormulas.h"
#include "app/MainForm_1934E84.h"
#include "platform/Application.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>

#include <cstdlib>
#include <memory>

namespace {

void BM_Press(benchmark::State& state) {
    elvix::ResetDispatchState();
    auto schema = std::make_unique<elvix::TClassMainForm_1934E84>();
    schema->MainForm->StartProgram();
    auto* thickness = schema->MainForm->Window()->findChild<QLineEdit*>(QStringLiteral("BoxThickness"));
    for (auto _ : state) {
        schema->CalcButton->Click();
        benchmark::DoNotOptimize(thickness->text().size());
    }
    if (thickness->text() != QStringLiteral("0.343293230765354")) state.SkipWithError("wrong result");
    schema->MainForm->Window()->close();
    elvix::platform::TApplication::Instance()->DestroyWindows();
    schema.reset();
    elvix::ResetDispatchState();
}
BENCHMARK(BM_Press);

void BM_FiveFormulas(benchmark::State& state) {
    bench::Rig rig;
    for (auto _ : state) {
        for (const char* formula : bench::Formulas) {
            rig.parser.Expression(formula);
            benchmark::DoNotOptimize(rig.Calc());
        }
    }
}
BENCHMARK(BM_FiveFormulas);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    elvix::platform::TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
