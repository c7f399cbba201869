// bench_expr_count K N: runs formula K (0..4) N times through the evaluator.
// Under callgrind, (instructions for N - instructions for 1) / (N - 1) is
// the cost of one Calc.
#include "StrengthFormulas.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_expr_count K N\n");
        return 2;
    }
    const int k = std::atoi(argv[1]);
    const long n = std::atol(argv[2]);
    if (k < 0 || k > 4 || n < 1) return 2;
    bench::Rig rig;
    rig.parser.SetExpressionText(elvix::Formulas[static_cast<std::size_t>(k)].text);
    double sum = 0;
    for (long i = 0; i < n; ++i) sum += rig.Calc();
    std::printf("%.17g\n", sum / static_cast<double>(n));
    return 0;
}
