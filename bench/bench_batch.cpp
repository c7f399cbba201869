// The batch program's throughput on a generated table, beside the five
// formulas alone over the same values.
#include "StrengthFormulas.h"
#include "batch/Batch.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

constexpr int Rows = 100000;

// Pressure and diameter change from row to row; the rest are the defaults.
std::string Table() {
    std::string t = "id,pressure,diameter,grade\n";
    const char* grades[] = {"10", "20", "35", "45", "10Г2", "15ХМ"};
    for (int i = 0; i < Rows; ++i)
        t += std::to_string(i) + ",0." + std::to_string(1 + i % 97) + "," + std::to_string(50 + i % 1351) + "," +
             grades[i % 6] + "\n";
    return t;
}

void BM_BatchTable(benchmark::State& state) {
    const std::string table = Table();
    for (auto _ : state) {
        elvix::batch::TMemorySource in(table);
        elvix::batch::TMemorySink out;
        std::ostringstream err;
        benchmark::DoNotOptimize(elvix::batch::RunBatch(in, out, err));
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_BatchTable)->Unit(benchmark::kMillisecond);

void BM_FormulasAlone(benchmark::State& state) {
    bench::Rig rig;
    for (auto _ : state) {
        for (int i = 0; i < Rows; ++i) {
            rig.points[12].value = 0.01 * (1 + i % 97);
            rig.points[13].value = 50 + i % 1351;
            for (const char* formula : bench::Formulas) {
                rig.parser.Expression(formula);
                benchmark::DoNotOptimize(rig.Calc());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_FormulasAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
