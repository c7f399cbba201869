#!/bin/sh
# Runs bench_press_x, the real press under X, on its own Xvfb with a
# window manager, and prints the program's presses as ratios to the bare
# push button's of the same run, in real time and in CPU time.
#   bench/press_x.sh [BUILD] [benchmark options...]
set -u
BUILD=${1:-build-test}
[ $# -gt 0 ] && shift
SOURCE_ROOT="$(dirname "$0")/.."
. "$SOURCE_ROOT/tests/e2e/xsession.sh"
start_xsession
"$BUILD/bench/bench_press_x" --benchmark_out="$XTMP/press.csv" --benchmark_out_format=csv "$@"
# Real time (what the user waits for) and the process's CPU time; the
# medians where the run was repeated.
awk -F, '/^"BM_RealPress_/ {
        gsub(/"/, "", $1)
        name = $1
        if (sub(/_median$/, "", name)) { t[name] = $3; c[name] = $4; median[name] = 1 }
        else if (name !~ /_(mean|stddev|cv)$/ && !(name in median)) { t[name] = $3; c[name] = $4 }
    }
    END {
        bare = t["BM_RealPress_BareButton"]; barecpu = c["BM_RealPress_BareButton"]
        if (bare > 0)
            printf "ratio to the bare button: same figures %.2f, new figures %.2f\n",
                t["BM_RealPress_SameFigures"] / bare, t["BM_RealPress_NewFigures"] / bare
        if (barecpu > 0)
            printf "CPU time ratio to the bare button: same figures %.2f, new figures %.2f\n",
                c["BM_RealPress_SameFigures"] / barecpu, c["BM_RealPress_NewFigures"] / barecpu
    }' "$XTMP/press.csv"
