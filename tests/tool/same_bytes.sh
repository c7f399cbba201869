#!/bin/sh
# The cross-built tools write the very bytes the native ones write: the
# batch companion on tables in each dialect (the Russian spreadsheet's
# included), and the formula tool on a few lines.
#   same_bytes.sh NATIVE_BATCH EMULATOR BATCH.exe MATHPARSE.exe
# (EMULATOR is CMake's list: its words separated by ";")
set -u
. "$(dirname "$0")/../support/check.sh"
NATIVE=$1 EMU=$(echo "$2" | tr ';' ' ') BATCH=$3 MATHPARSE=$4
NATIVE_MP=$(dirname "$NATIVE")/tools/mathparse
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
printf 'id,pressure,diameter,grade,comment\r\nA-1,0.3,325,20,"a, b"\r\nA-2,x,530,10\320\2232,\r\n' >"$T/comma.csv"
printf '\357\273\277pressure;diameter;grade\n0,6;530;40\320\245\n;;\n0,2;1e400;20\n' >"$T/bom.csv"
printf '\325\367\340\361\362\356\352;\320\340\361\367\345\362\355\356\345 \344\340\342\353\345\355\350\345, \314\317\340\r\n1;0,3\r\n2;\r\n' >"$T/cp1251.csv"
printf 'pressure\tdiameter\tgrade\tload\n0,2\t1 020\t10\t110%%\n' >"$T/tab.csv"
# A long table: many blocks of output.
awk 'BEGIN { print "id;pressure;diameter;grade;note"
    for (i = 0; i < 5000; i++) printf "%d;0,%d;%d;%s;\"a; %d\"\r\n", i, 1 + i % 97, 50 + i % 1351, (i % 3 ? "20" : "x"), i }' >"$T/long.csv"
FIXTURES=$(dirname "$0")/../fixtures
cp "$FIXTURES/sections-semicolon-cp1251.csv" "$T/calc-semicolon.csv"
cp "$FIXTURES/sections-comma-utf8.csv" "$T/calc-comma.csv"
# Titled sheets saved under each locale: the lines above the header, the
# decimal mark told by the numbers.
cp "$FIXTURES/titled-ru-semicolon-cp1251.csv" "$T/titled-ru.csv"
cp "$FIXTURES/titled-en-comma-utf8.csv" "$T/titled-en.csv"
for table in comma bom cp1251 tab calc-semicolon calc-comma titled-ru titled-en long; do
    # The cp1251 table gives neither diameter nor steel: the command line does.
    "$NATIVE" --set diameter=325 --set grade=20 "$T/$table.csv" >"$T/native.out" 2>/dev/null
    native=$?
    # The Windows program writes through -o (a temporary file renamed over
    # the output).
    echo old >"$T/cross.out"
    $EMU "$BATCH" --set diameter=325 --set grade=20 "$T/$table.csv" -o "$T/cross.out" 2>/dev/null
    cross=$?
    cmp -s "$T/native.out" "$T/cross.out" && [ "$native" = "$cross" ]
    check "$table: the same $(wc -c <"$T/native.out") bytes, exit $native" $? \
        "exit $native and $cross$(od -c "$T/native.out" | head -5; od -c "$T/cross.out" | head -5)"
done
printf '%%1/(%%2*%%3)\n1/3\n2^0.5\n1/0\nsin(pi/6)\n' >"$T/formulas"
"$NATIVE_MP" --arg 1=343 --arg 2=1 --arg 3=1.15 <"$T/formulas" >"$T/native.out"
$EMU "$MATHPARSE" --arg 1=343 --arg 2=1 --arg 3=1.15 <"$T/formulas" >"$T/cross.out"
cmp -s "$T/native.out" "$T/cross.out"
check "mathparse: the same $(wc -l <"$T/native.out") lines" $? "$(cat "$T/native.out" "$T/cross.out")"
exit $fail
