#!/bin/sh
# Instructions of one evaluation of each strength formula, compiled once,
# by ours (through its element, reading its arguments over their links,
# and on bound values as the batch companion runs it), by exprtk and by each
# evaluator Debian packages, and by ours with a new text every time; from callgrind:
# (total for N runs - total for 1) / (N - 1).
set -eu
BUILD=${1:-build-test}
N=${2:-1001}
BIN="$BUILD/bench/bench_expr_count"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

total() {  # who, formula, runs
    valgrind --tool=callgrind --callgrind-out-file="$TMP/out" "$BIN" "$1" "$2" "$3" >/dev/null 2>&1
    sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$TMP/out"
}

printf '%-22s' "instructions"
for k in 0 1 2 3 4; do printf '%12s' "formula $((k + 1))"; done
echo
for who in ours ours-bound exprtk muparser muparserx fparser matheval ours-each-time ours-parsed-each-time; do
    printf '%-22s' "$who"
    for k in 0 1 2 3 4; do
        one=$(total "$who" $k 1)
        many=$(total "$who" $k "$N")
        count=$(((many - one) / (N - 1)))
        echo "$who $k $count" >>"$TMP/counts"
        printf '%12s' "$count"
    done
    echo
done
# Ours compiled, through its element and on bound values, against each
# compiled peer, formula by formula.
for use in ours ours-bound; do
    for peer in exprtk muparser muparserx fparser matheval; do
        printf '%-22s' "$use / $peer"
        for k in 0 1 2 3 4; do
            awk -v u="$use" -v p="$peer" -v k=$k '$2 == k && $1 == u { o = $3 } $2 == k && $1 == p { q = $3 }
                END { printf "%12.2f", o / q }' "$TMP/counts"
        done
        echo
    done
done
# One row of the batch companion: the inputs bound, the five formulas in
# their order, the stored results fed on.
ours=$(( ($(total ours-row 0 "$N") - $(total ours-row 0 1)) / (N - 1) ))
exprtk=$(( ($(total exprtk-row 0 "$N") - $(total exprtk-row 0 1)) / (N - 1) ))
echo "one row of five formulas: ours $ours, exprtk $exprtk, ours / exprtk $(awk -v o="$ours" -v e="$exprtk" 'BEGIN { printf "%.2f", o / e }')"
