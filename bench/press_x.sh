#!/bin/sh
# Runs bench_press_x, the real press under X, on its own Xvfb with a
# window manager, and prints the program's presses as ratios to the bare
# push button's of the same run.
#   bench/press_x.sh [BUILD] [benchmark options...]
set -u
BUILD=${1:-build-test}
[ $# -gt 0 ] && shift
SOURCE_ROOT="$(dirname "$0")/.."
. "$SOURCE_ROOT/tests/e2e/xsession.sh"
start_xsession
"$BUILD/bench/bench_press_x" --benchmark_out="$XTMP/press.csv" --benchmark_out_format=csv "$@"
awk -F, '/^"BM_RealPress_/ { gsub(/"/, "", $1); t[$1] = $3 }
    END {
        bare = t["BM_RealPress_BareButton"]
        if (bare > 0)
            printf "ratio to the bare button: same figures %.2f, new figures %.2f\n",
                t["BM_RealPress_SameFigures"] / bare, t["BM_RealPress_NewFigures"] / bare
    }' "$XTMP/press.csv"
