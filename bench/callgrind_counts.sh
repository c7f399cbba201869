#!/bin/sh
# Instructions of one Calc of each strength formula, from callgrind:
# (total for N runs - total for 1 run) / (N - 1).
set -eu
BUILD=${1:-build-test}
N=${2:-1001}
BIN="$BUILD/bench/bench_expr_count"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

total() {  # formula, runs
    valgrind --tool=callgrind --callgrind-out-file="$TMP/out" "$BIN" "$1" "$2" >/dev/null 2>&1
    sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$TMP/out"
}

for k in 0 1 2 3 4; do
    one=$(total $k 1)
    many=$(total $k "$N")
    echo "formula $((k + 1)): $(( (many - one) / (N - 1) )) instructions per Calc"
done
