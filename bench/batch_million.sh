#!/bin/sh
# The real pipestrength-batch on generated tables: rows per second on a
# million rows, once as "," UTF-8 and once as a Russian spreadsheet writes
# it (";", decimal commas, Windows-1251), and the peak memory on 20 MB lines
# (malformed tables, which it must refuse without holding them).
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
}' >"$T/comma.csv"
awk -v n="$ROWS" 'BEGIN {
    printf "Участок;Расчетное давление, МПа;Внутренний диаметр трубопровода, мм;Марка стали;Примечание\r\n"
    split("10 20 35 45 10Г2 15ХМ", g, " ")
    for (i = 0; i < n; i++) printf "%d;0,%d;%d;%s;участок %d, линия %d\r\n", i, 1 + i % 97, 50 + i % 1351, g[1 + i % 6], i, i % 7
}' | iconv -f UTF-8 -t CP1251 >"$T/russian.csv"
head -c 20000000 /dev/zero | tr '\0' ',' >"$T/commas.csv"
{ echo "id,pressure,diameter,grade"; head -c 20000000 /dev/zero | tr '\0' ','; } >"$T/row.csv"
head -c 20000000 /dev/zero | tr '\0' 'x' >"$T/field.csv"

run() {  # name, file
    /usr/bin/time -f "%e %M" -o "$T/time" "$BUILD/pipestrength-batch" "$2" >"$T/out.csv" 2>"$T/err" || true
    read -r seconds kib <<EOF2
$(tail -n 1 "$T/time")
EOF2
    lines=$(($(wc -l <"$T/out.csv") - 1))
    if [ "$lines" -gt 0 ]; then
        echo "$1: $lines rows in $seconds s = $(awk -v r="$lines" -v s="$seconds" 'BEGIN { printf "%d", r / s }') rows/s; peak memory $((kib / 1024)) MiB ($kib KiB)"
    else
        echo "$1: refused in $seconds s, peak memory $((kib / 1024)) MiB ($kib KiB): $(tail -n 1 "$T/err")"
    fi
}
run "\",\" UTF-8" "$T/comma.csv"
run "\";\" CP1251 decimal commas" "$T/russian.csv"
run "20 MB of commas on one line" "$T/commas.csv"
run "a header, then 20 MB of commas" "$T/row.csv"
run "20 MB of one field" "$T/field.csv"
