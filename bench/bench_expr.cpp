// Side by side: one Calc of each strength formula, the same texts through
// muparser (set the expression, evaluate once), and the arithmetic written
// directly in C++ as the floor.
#include "StrengthFormulas.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <string>

namespace {

void BM_Calc(benchmark::State& state) {
    bench::Rig rig;
    rig.parser.SetExpressionText(elvix::Formulas[static_cast<std::size_t>(state.range(0))].text);
    for (auto _ : state) benchmark::DoNotOptimize(rig.Calc());
    state.SetLabel(elvix::Formulas[static_cast<std::size_t>(state.range(0))].text);
}
BENCHMARK(BM_Calc)->DenseRange(0, 4);

// muparser names cannot start with "%": %k becomes ak.
std::string ForMuparser(const char* formula) {
    std::string out;
    for (const char* p = formula; *p != '\0'; ++p) out += (*p == '%') ? 'a' : *p;
    return out;
}

void BM_Muparser(benchmark::State& state) {
    mu::Parser parser;
    const bench::Rig rig;
    std::array<double, elvix::ArgumentCount> vars{};
    for (std::size_t k = 0; k < vars.size(); ++k) vars[k] = rig.Argument(k + 1);
    for (std::size_t k = 0; k < vars.size(); ++k) parser.DefineVar("a" + std::to_string(k + 1), &vars[k]);
    const std::string text = ForMuparser(elvix::Formulas[static_cast<std::size_t>(state.range(0))].text);
    for (auto _ : state) {
        parser.SetExpr(text);
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetLabel(text);
}
BENCHMARK(BM_Muparser)->DenseRange(0, 4);

// The floor: the arithmetic of each formula written out in C++ (the one
// place besides the tests' own reference where the formulas stand as code),
// with values the compiler cannot see through.
void BM_Direct(benchmark::State& state) {
    const bench::Rig rig;
    std::array<double, elvix::ArgumentCount + 1> a{};
    for (std::size_t k = 1; k < a.size(); ++k) a[k] = rig.Argument(k);
    const auto which = state.range(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        double r = 0;
        switch (which) {
        case 0: r = a[1] / (a[2] * a[3]); break;
        case 1: r = a[4] / (a[5] * a[3]); break;
        case 2: r = a[6] * a[7] / (a[8] * a[9]); break;
        case 3: r = a[10] * a[8] / (a[6] * a[7]); break;
        default: r = a[11] * a[12] * a[13] * a[14] / (a[12] * (a[10] + a[11] * a[13])); break;
        }
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Direct)->DenseRange(0, 4);

}  // namespace

BENCHMARK_MAIN();
