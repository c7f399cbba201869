#!/bin/sh
# The real pipestrength-batch on generated tables: a million rows, once as
# "," UTF-8 and once as a Russian spreadsheet writes it (";", decimal
# commas, Windows-1251), against its floor and against mawk and gawk, in
# interleaved rounds (wall and CPU time, peak memory, whole outputs
# compared); and the peak memory on 20 MB lines (malformed tables, which it
# must refuse without holding them).
#   [ROUNDS=5] bench/batch_million.sh [BUILD] [ROWS]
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

# measure OUT COMMAND...: wall and CPU seconds (to the microsecond: the
# kernel's accounting of the child, before and after, since the shell that
# started python may have left some of its own), peak memory in KiB (GNU
# time's, which sees the command alone), exit code.
measure() {
    out=$1
    shift
    python3 -c '
import resource, subprocess, sys, time
before = resource.getrusage(resource.RUSAGE_CHILDREN)
start = time.perf_counter()
with open(sys.argv[1], "wb") as out:
    code = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", sys.argv[2]] + sys.argv[3:], stdout=out,
                          stderr=subprocess.DEVNULL).returncode
wall = time.perf_counter() - start
after = resource.getrusage(resource.RUSAGE_CHILDREN)
cpu = after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime
print("%.6f %.6f %s %d" % (wall, cpu, open(sys.argv[2]).read().split()[-1], code))' "$out" "$T/kib" "$@"
}

# The refusals: peak memory on 20 MB lines.
for case in "20 MB of commas on one line:commas" "a header, then 20 MB of commas:row" "20 MB of one field:field"; do
    read -r wall cpu kib code <<EOF2
$(measure "$T/out.csv" "$BUILD/pipestrength-batch" "$T/${case##*:}.csv")
EOF2
    echo "${case%%:*}: exit $code in $wall s, peak memory $((kib / 1024)) MiB"
done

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
# The runs: ours and the floor (bench/batch_floor: the same bytes, nothing
# but reading, the compiled block and the number writer) on both tables,
# mawk and gawk on the "," table; ROUNDS rounds, each in an order turned
# one further than the last, each output compared whole with ours (cmp).
ROUNDS=${ROUNDS:-5}
FLOOR=$BUILD/bench/batch_floor
RUNS="ours:comma floor:comma ours:russian floor:russian"
for tool in mawk gawk; do command -v $tool >/dev/null && RUNS="$RUNS $tool:comma"; done
count=$(echo $RUNS | wc -w)
"$BUILD/pipestrength-batch" "$T/comma.csv" >"$T/ours-comma.csv" 2>/dev/null
"$BUILD/pipestrength-batch" "$T/russian.csv" >"$T/ours-russian.csv" 2>/dev/null
: >"$T/times"
round=0
while [ $round -lt "$ROUNDS" ]; do
    i=0
    while [ $i -lt "$count" ]; do
        run=$(echo $RUNS | cut -d' ' -f$(((round + i) % count + 1)))
        who=${run%%:*} table=${run##*:}
        case $who in
        ours) set -- "$BUILD/pipestrength-batch" "$T/$table.csv" ;;
        floor) set -- "$FLOOR" "$T/$table.csv" ;;
        *) set -- env LC_ALL=C "$who" "$AWK_PROGRAM" "$T/$table.csv" ;;
        esac
        read -r wall cpu kib code <<EOF2
$(measure "$T/out.csv" "$@")
EOF2
        same=same
        cmp -s "$T/out.csv" "$T/ours-$table.csv" || same="differs ($(diff "$T/out.csv" "$T/ours-$table.csv" | grep -c '^<') lines)"
        echo "$round $who $table $wall $cpu $kib $code $same" >>"$T/times"
        i=$((i + 1))
    done
    round=$((round + 1))
done
echo "$ROWS rows, $ROUNDS interleaved rounds (order turned each round); medians; ratios are medians of each round's ratio:"
awk -v rows="$ROWS" '
function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{
    key = $2 " " $3; wall[key] = wall[key] " " $4; cpu[key] = cpu[key] " " $5
    if ($6 > peak[key]) peak[key] = $6
    same[key] = (key in same && same[key] != "same") ? same[key] : substr($0, index($0, $8))
    w[$1, key] = $4; c[$1, key] = $5; if ($1 + 1 > rounds) rounds = $1 + 1
    keys[key] = 1
}
END {
    for (key in keys)
        printf "  %-16s wall %.3f s (%d rows/s), CPU %.3f s, peak %.1f MiB, output %s\n", key, median(wall[key]),
               rows / median(wall[key]), median(cpu[key]), peak[key] / 1024,
               same[key] != "same" ? same[key] : key ~ /^ours/ ? "the same bytes every round (cmp)" : "the same bytes as ours (cmp)"
    # ours over each peer.
    n = split("ours comma/floor comma|ours russian/floor russian|ours comma/mawk comma|ours comma/gawk comma", pairs, "|")
    for (p = 1; p <= n; p++) {
        split(pairs[p], pt, "/"); mine = pt[1]; peer = pt[2]
        if (!((0, peer) in w) || !((0, mine) in w)) continue
        rw = ""; rc = ""
        for (r = 0; r < rounds; r++) { rw = rw " " w[r, mine] / w[r, peer]; rc = rc " " c[r, mine] / c[r, peer] }
        printf "  %-28s wall %.2f, CPU %.2f\n", mine " / " peer, median(rw), median(rc)
    }
}' "$T/times" | sort

# Instructions a row (callgrind), ours against the floor: (instructions on
# 20,000 rows - on 2,000) / 18,000, so that starting up counts for nothing.
if command -v valgrind >/dev/null; then
    instructions() {  # program, table, rows
        head -n $(($3 + 1)) "$T/$2.csv" >"$T/part.csv"
        valgrind --tool=callgrind --trace-children=no --callgrind-out-file="$T/cg" "$1" "$T/part.csv" >/dev/null 2>&1
        sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$T/cg"
    }
    for table in comma russian; do
        for who in ours floor; do
            program=$BUILD/pipestrength-batch
            [ $who = floor ] && program=$FLOOR
            eval "${who}_ir=$(( ($(instructions "$program" $table 20000) - $(instructions "$program" $table 2000)) / 18000 ))"
        done
        awk -v t=$table -v o="$ours_ir" -v f="$floor_ir" 'BEGIN {
            printf "  instructions a row, %s: ours %d, floor %d, ours / floor %.2f\n", t, o, f, o / f }'
    done
fi
