// The batch program's throughput on a generated table, from memory to
// memory, once as "," UTF-8 with column names and once as a Russian
// spreadsheet writes it (";", decimal commas, CP1251, the captions as
// headers, CR LF), beside the five formulas alone over the same values.
#include "StrengthFormulas.h"
#include "batch/Batch.h"
#include "values/Cp1251.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 100000;

// Pressure, diameter and grade (those with a yield strength) change from
// row to row; the rest are the defaults.
std::string Table(bool russian) {
    using namespace elvix;
    const std::string d = russian ? ";" : ",", mark = russian ? "," : ".", end = russian ? "\r\n" : "\n";
    auto text = [russian](const char* utf8) { return russian ? Cp(utf8) : std::string(utf8); };
    std::string t = russian ? Cp("Участок") + d + Cp(Inputs[Pressure].caption) + d + Cp(Inputs[Diameter].caption) + d +
                                  Cp(GradeCaption) + end
                            : "id" + d + Inputs[Pressure].column + d + Inputs[Diameter].column + d + GradeColumn + end;
    std::vector<std::string> grades;
    for (const TGradeRow& g : Grades)
        if (std::string(g.yield) != "0") grades.push_back(text(g.name));
    for (int i = 0; i < Rows; ++i)
        t += std::to_string(i) + d + "0" + mark + std::to_string(1 + i % 97) + d + std::to_string(50 + i % 1351) + d +
             grades[static_cast<std::size_t>(i) % grades.size()] + end;
    return t;
}

void Batch(benchmark::State& state, bool russian) {
    const std::string table = Table(russian);
    for (auto _ : state) {
        elvix::batch::TMemorySource in(table);
        elvix::batch::TMemorySink out;
        std::ostringstream err;
        benchmark::DoNotOptimize(elvix::batch::RunBatch(in, out, err, elvix::batch::TBatchOptions()));
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_BatchTable(benchmark::State& state) { Batch(state, false); }
BENCHMARK(BM_BatchTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BatchRussianTable(benchmark::State& state) { Batch(state, true); }
BENCHMARK(BM_BatchRussianTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FormulasAlone(benchmark::State& state) {
    bench::Rig rig;
    for (auto _ : state) {
        for (int i = 0; i < Rows; ++i) {
            rig.points[elvix::Inputs[elvix::Pressure].argument - 1].value = 0.01 * (1 + i % 97);
            rig.points[elvix::Inputs[elvix::Diameter].argument - 1].value = 50 + i % 1351;
            for (const elvix::TFormulaRow& row : elvix::Formulas) {
                rig.parser.SetExpressionText(row.text);
                benchmark::DoNotOptimize(rig.Calc());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_FormulasAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
