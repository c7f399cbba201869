// Side by side, each strength formula through our evaluator and through
// every evaluator Debian packages, each in both of its uses: compiled once
// and evaluated many times (the batch's use), and compiled for every
// evaluation (a text never seen before). The arithmetic written directly in
// C++ is the floor. At the end it prints, formula by formula, our time over
// each peer's in the same use, from this run.
#include "ExprTkPeer.h"
#include "Peers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const char* Formula(const benchmark::State& state) {
    return elvix::Formulas[static_cast<std::size_t>(state.range(0))].text;
}

// Ours, the text set once: the program is compiled at the first Calc and
// kept.
void BM_Ours_Compiled(benchmark::State& state) {
    bench::Rig rig;
    rig.parser.SetExpressionText(Formula(state));
    for (auto _ : state) benchmark::DoNotOptimize(rig.Calc());
    state.SetLabel(Formula(state));
}
BENCHMARK(BM_Ours_Compiled)->DenseRange(0, 4);

// Ours with a text it has not kept before every Calc, compiled (parsed the
// first time, as the evaluator does) or parsed every time.
void OursEachTime(benchmark::State& state, elvix::TELMathParse::TEvaluation how) {
    bench::Rig rig;
    rig.parser.SetEvaluation(how);
    const auto texts = bench::Spellings(Formula(state));
    std::size_t next = 0;
    for (auto _ : state) {
        rig.parser.SetExpressionText(texts[next]);
        next = (next + 1) % texts.size();
        benchmark::DoNotOptimize(rig.Calc());
    }
}
void BM_Ours_EachTime(benchmark::State& state) { OursEachTime(state, elvix::TELMathParse::TEvaluation::Compiled); }
BENCHMARK(BM_Ours_EachTime)->DenseRange(0, 4);

// Ours parsing afresh every time, as the evaluator did before it compiled:
// the text set once, and a new text before every Calc as above.
void BM_Ours_Parsed(benchmark::State& state) {
    bench::Rig rig;
    rig.parser.SetEvaluation(elvix::TELMathParse::TEvaluation::Parsed);
    rig.parser.SetExpressionText(Formula(state));
    for (auto _ : state) benchmark::DoNotOptimize(rig.Calc());
}
BENCHMARK(BM_Ours_Parsed)->DenseRange(0, 4);
void BM_Ours_ParsedEachTime(benchmark::State& state) { OursEachTime(state, elvix::TELMathParse::TEvaluation::Parsed); }
BENCHMARK(BM_Ours_ParsedEachTime)->DenseRange(0, 4);

// Ours as the batch companion runs it, the peers' own use: compiled once
// with the arguments bound to values, run many times.
void BM_Ours_Bound(benchmark::State& state) {
    bench::OursBound ours;
    ours.Compile(Formula(state));
    for (auto _ : state) benchmark::DoNotOptimize(ours.Eval());
}
BENCHMARK(BM_Ours_Bound)->DenseRange(0, 4);

template <class Peer>
void BM_Peer_Compiled(benchmark::State& state) {
    Peer peer;
    peer.Compile(bench::PeerText(Formula(state)));
    for (auto _ : state) benchmark::DoNotOptimize(peer.Eval());
}
template <class Peer>
void BM_Peer_EachTime(benchmark::State& state) {
    Peer peer;
    const std::string text = bench::PeerText(Formula(state));
    for (auto _ : state) {
        if constexpr (requires { peer.ParseOnly(text); }) peer.ParseOnly(text);
        else peer.Compile(text);
        benchmark::DoNotOptimize(peer.Eval());
    }
}
BENCHMARK_TEMPLATE(BM_Peer_Compiled, bench::MuParser)->DenseRange(0, 4);
BENCHMARK_TEMPLATE(BM_Peer_EachTime, bench::MuParser)->DenseRange(0, 4);
BENCHMARK_TEMPLATE(BM_Peer_Compiled, bench::MuParserX)->DenseRange(0, 4);
BENCHMARK_TEMPLATE(BM_Peer_EachTime, bench::MuParserX)->DenseRange(0, 4);
BENCHMARK_TEMPLATE(BM_Peer_Compiled, bench::FParser)->DenseRange(0, 4);
BENCHMARK_TEMPLATE(BM_Peer_EachTime, bench::FParser)->DenseRange(0, 4);
BENCHMARK_TEMPLATE(BM_Peer_Compiled, bench::MathEval)->DenseRange(0, 4);
BENCHMARK_TEMPLATE(BM_Peer_EachTime, bench::MathEval)->DenseRange(0, 4);
BENCHMARK_TEMPLATE(BM_Peer_Compiled, bench::ExprTk)->DenseRange(0, 4);
BENCHMARK_TEMPLATE(BM_Peer_EachTime, bench::ExprTk)->DenseRange(0, 4);

// One row of the batch companion: the inputs bound, the five formulas in
// their order, the stored results fed on; ours (its compiled block) and
// exprtk doing the same.
void BM_Ours_Row(benchmark::State& state) {
    bench::OursRow ours;
    for (auto _ : state) benchmark::DoNotOptimize(ours.Row());
}
BENCHMARK(BM_Ours_Row);
void BM_ExprTk_Row(benchmark::State& state) {
    bench::ExprTkRow peer;
    for (auto _ : state) benchmark::DoNotOptimize(peer.Row());
}
BENCHMARK(BM_ExprTk_Row);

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

// The console's report, and the ratios from the same runs after it (the
// median where a benchmark was repeated).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
            // Repeated with only the aggregates reported: the median.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const char* peers[] = {"bench::ExprTk", "bench::FParser", "bench::MuParser", "bench::MathEval",
                               "bench::MuParserX"};
        for (const char* use : {"Compiled", "Bound", "EachTime"}) {
            const std::string peerUse = std::string(use) == "Bound" ? "Compiled" : use;
            std::string lines;
            for (const char* peer : peers) {
                std::string line;
                for (int k = 0; k < 5; ++k) {
                    const double ours = Median("BM_Ours_" + std::string(use) + "/" + std::to_string(k));
                    const double theirs = Median("BM_Peer_" + peerUse + "<" + peer + ">/" + std::to_string(k));
                    char figure[64];
                    std::snprintf(figure, sizeof figure, "  formula %d %8.3f", k + 1, ours / theirs);
                    if (ours > 0 && theirs > 0) line += figure;
                }
                char name[32];
                std::snprintf(name, sizeof name, "  %-18s", peer + 7);
                if (!line.empty()) lines += name + line + "\n";
            }
            // A use the run left out (by a filter) has no line.
            if (!lines.empty()) std::printf("ours / peer, %s:\n%s", use, lines.c_str());
        }
        const double ours = Median("BM_Ours_Row"), theirs = Median("BM_ExprTk_Row");
        if (ours > 0 && theirs > 0) std::printf("ours / exprtk, one row of five formulas: %.3f\n", ours / theirs);
    }

private:
    double Median(const std::string& name) {
        if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
        std::vector<double>& t = times_[name];
        if (t.empty()) return 0;
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    }
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
