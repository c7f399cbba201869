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
cp "$T/out.csv" "$T/ours.csv"
ours_seconds=$seconds
run "\";\" CP1251 decimal commas" "$T/russian.csv"
run "20 MB of commas on one line" "$T/commas.csv"
run "a header, then 20 MB of commas" "$T/row.csv"
run "20 MB of one field" "$T/field.csv"

# The same five results on the "," table by general tools, each in its
# natural way: awk (mawk, gawk) splitting on commas (the quoted comment
# comes last, so the numbers' fields stay in place) and Python's csv
# module; each writes the row as read, the five figures with 15
# significant digits, an empty status and CR LF, as ours does. Sample rows
# must equal ours; then the ratios of one run.
AWK_PROGRAM='
BEGIN {
    FS = ","; ORS = "\r\n"
    n = split("10 206 343|20 245 412|35 294 510|45 323 589|10Г2 245 422|15ХМ 226 431", rows, "|")
    for (i = 1; i <= n; i++) { split(rows[i], g, " "); yield[g[1]] = g[2]; tensile[g[1]] = g[3] }
    material = 1.15; pc = 1; fc = 1.4; importance = 1; working = 0.55; pf = 1.3; capacity = 1; load = 1.1
}
NR == 1 { print $0 ",Ru,Ry,R,criterion,thickness,status"; next }
{
    p = $2; d = $3; y = yield[$4]; t = tensile[$4]
    ru = t / (pc * material); ry = y / (fc * material)
    r = ru * working / (importance * pf); c = ry * importance / (ru * working)
    th = load * capacity * p * d / (capacity * (ry + load * p))
    printf "%s,%.15g,%.15g,%.15g,%.15g,%.15g,\r\n", $0, ru, ry, r, c, th
}'
PYTHON_PROGRAM='
import csv, sys
grades = {"10": (206, 343), "20": (245, 412), "35": (294, 510), "45": (323, 589), "10Г2": (245, 422), "15ХМ": (226, 431)}
material, pc, fc, importance, working, pf, capacity, load = 1.15, 1, 1.4, 1, 0.55, 1.3, 1, 1.1
with open(sys.argv[1], newline="", encoding="utf-8") as f, open(sys.argv[2], "w", newline="", encoding="utf-8") as o:
    reader, writer = csv.reader(f), csv.writer(o, lineterminator="\r\n")
    writer.writerow(next(reader) + ["Ru", "Ry", "R", "criterion", "thickness", "status"])
    for row in reader:
        p, d = float(row[1]), float(row[2])
        y, t = grades[row[3]]
        ru = t / (pc * material); ry = y / (fc * material)
        r = ru * working / (importance * pf); c = ry * importance / (ru * working)
        th = load * capacity * p * d / (capacity * (ry + load * p))
        writer.writerow(row + ["%.15g" % v for v in (ru, ry, r, c, th)] + [""])
'
peer() {  # name, command...
    name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$T/time" "$@" || { echo "$name: failed"; return; }
    read -r seconds kib <<EOF2
$(tail -n 1 "$T/time")
EOF2
    for line in 2 1000 500001; do
        if [ "$(sed -n "${line}p" "$T/peer.csv")" != "$(sed -n "${line}p" "$T/ours.csv")" ]; then
            echo "$name: row $line differs from ours"
            return
        fi
    done
    awk -v name="$name" -v s="$seconds" -v o="$ours_seconds" -v r="$ROWS" -v k="$kib" 'BEGIN {
        printf "%s: %d rows/s, peak memory %d MiB; ours is %.2f times as fast\n", name, r / s, k / 1024, s / o }'
}
echo "the same five results on the \",\" table (sample rows equal ours):"
for tool in mawk gawk; do
    if command -v $tool >/dev/null; then
        peer "$tool" sh -c "LC_ALL=C $tool '$AWK_PROGRAM' '$T/comma.csv' >'$T/peer.csv'"
    fi
done
peer "python3 csv" python3 -c "$PYTHON_PROGRAM" "$T/comma.csv" "$T/peer.csv"
