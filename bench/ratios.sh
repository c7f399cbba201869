#!/bin/sh
# Every ratio of the benchmarks from one run, one part after the other on
# the same machine and build:
#   1. the evaluator, instructions (callgrind): ours compiled, as an element
#      and on bound values, against exprtk, fparser, muParser, libmatheval
#      and muParserX, formula by formula;
#   2. the evaluator, time: the same uses, the benchmarks run in an
#      interleaved random order, repeated, the ratio of the medians;
#   3. one press in-process, with and without new figures in all five boxes;
#   4. the batch companion on a million rows against its floor, mawk and
#      gawk: interleaved rounds in a turning order, wall and CPU time, peak
#      memory, whole outputs compared, instructions a row;
#   5. the launch against xcalc and the bare windows, in a turning order.
#   bench/ratios.sh [BUILD] [ROUNDS]
set -eu
BUILD=${1:-build-test}
ROUNDS=${2:-5}
HERE=$(dirname "$0")
echo "== 1. the evaluator, instructions of one evaluation"
sh "$HERE/callgrind_counts.sh" "$BUILD"
echo "== 2. the evaluator, time (medians of $ROUNDS interleaved repetitions)"
"$BUILD/bench/bench_expr" --benchmark_filter='Compiled|Bound|Row' --benchmark_repetitions="$ROUNDS" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_color=false 2>/dev/null |
    sed -n '/ours \/ peer/,$p' | sed 's/^\x1b\[m//'
echo "== 3. one press in-process"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_press" --benchmark_repetitions="$ROUNDS" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_color=false 2>/dev/null | grep median
echo "== 4. the batch companion"
ROUNDS=$ROUNDS sh "$HERE/batch_million.sh" "$BUILD"
echo "== 5. the launch"
sh "$HERE/startup.sh" "$BUILD" "$((ROUNDS * 2 + 1))"
