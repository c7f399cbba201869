#!/bin/sh
# A million generated rows through the real pipestrength-batch: rows per
# second and peak memory.
#   bench/batch_million.sh [BUILD] [ROWS]
set -eu
BUILD=${1:-build}
ROWS=${2:-1000000}
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
awk -v n="$ROWS" 'BEGIN {
    print "id,pressure,diameter,grade,comment"
    split("10 20 35 45 10Г2 15ХМ", g, " ")
    for (i = 0; i < n; i++) printf "%d,0.%d,%d,%s,\"section %d, line %d\"\n", i, 1 + i % 97, 50 + i % 1351, g[1 + i % 6], i, i % 7
}' >"$T/in.csv"
/usr/bin/time -f "%e %M" -o "$T/time" "$BUILD/pipestrength-batch" "$T/in.csv" >"$T/out.csv"
read -r seconds kib <"$T/time"
lines=$(($(wc -l <"$T/out.csv") - 1))
echo "rows: $lines in $seconds s = $(awk -v r="$lines" -v s="$seconds" 'BEGIN { printf "%d", r / s }') rows/s; peak memory $((kib / 1024)) MiB ($kib KiB)"
