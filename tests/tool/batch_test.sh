#!/bin/sh
# Black-box checks of pipestrength-batch on files as a spreadsheet writes
# them: exit codes, the dialects on the way out, read and write errors, a
# closed pipe, --help and --version.
set -u
B=$1
fail=0
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
say() { echo "FAIL $*"; fail=1; }

# A plain table: exit 0 and a count of the rows on standard error.
printf 'id,pressure\nA,0.2\n' >"$T/in.csv"
out=$("$B" "$T/in.csv" 2>"$T/err")
rc=$?
[ "$rc" = 0 ] && echo "$out" | grep -q '^A,0.2,298.260869565217,' || say "file argument: $rc $out"
[ "$(tail -n 1 "$T/err")" = "pipestrength-batch: 1 row, none with a status" ] || say "row count: $(cat "$T/err")"

# The same table as a Russian spreadsheet saves it (";", decimal commas,
# Windows-1251) comes out in that dialect with the same figures as the
# UTF-8 "," table.
cat >"$T/utf8.csv" <<'CSV'
Участок,Расчетное давление,Внутренний диаметр трубопровода,Марка стали
А-1,0.3,325,20
А-2,0.6,530,10Г2
А-3,0.6,530,40Х
CSV
"$B" "$T/utf8.csv" >"$T/utf8.out" 2>/dev/null
rc=$?
[ "$rc" = 1 ] || say "alloyed grade gives exit 1: $rc"
tr ',.' ';,' <"$T/utf8.csv" | sed 's/$/\r/' | iconv -f UTF-8 -t CP1251 >"$T/ru.csv"
"$B" "$T/ru.csv" >"$T/ru.out" 2>/dev/null
tr ',.' ';,' <"$T/utf8.out" | iconv -f UTF-8 -t CP1251 >"$T/ru.expected"
cmp -s "$T/ru.out" "$T/ru.expected" || { say "Russian spreadsheet dialect:"; od -c "$T/ru.out" | head; }
grep -q "$(printf 'А-2;0,6;530;10Г2;366,95652173913;' | iconv -f UTF-8 -t CP1251)" "$T/ru.out" ||
    say "decimal commas in the results"

# Errors: a bad field (exit 1), a malformed header (exit 2), an unreadable
# file, a read error, a full disk.
printf 'pressure\nabc\n' | "$B" >/dev/null 2>&1
[ "$?" = 1 ] || say "bad field gives exit 1"
printf 'presure\n0.2\n' | "$B" >/dev/null 2>"$T/err"
[ "$?" = 2 ] && grep -q 'did you mean "pressure"' "$T/err" || say "near miss: $(cat "$T/err")"
"$B" "$T/missing.csv" >/dev/null 2>"$T/err"
[ "$?" = 2 ] && grep -q "cannot read .*missing.csv: No such file" "$T/err" || say "unreadable file"
"$B" "$T" >/dev/null 2>"$T/err"
[ "$?" = 2 ] && grep -q "cannot read .*: Is a directory" "$T/err" || say "read error: $(cat "$T/err")"
"$B" "$T/in.csv" >/dev/full 2>"$T/err"
[ "$?" = 2 ] && grep -q "cannot write standard output: No space left on device" "$T/err" ||
    say "full disk: $(cat "$T/err")"

# A reader that goes away ends the run without a word.
awk 'BEGIN { print "id,pressure"; for (i = 0; i < 200000; i++) print i ",0.2" }' >"$T/big.csv"
"$B" "$T/big.csv" 2>"$T/err" | head -n 1 >/dev/null
grep -q 'cannot write' "$T/err" && say "closed pipe: $(cat "$T/err")"

"$B" --help | grep -q '^usage: pipestrength-batch' || say "--help"
"$B" --help | grep -q -- '--decimal-comma' || say "--help lists the options"
"$B" --version | grep -Eq '^pipestrength-batch [0-9]+\.[0-9]+' || say "--version"
"$B" --bogus >/dev/null 2>&1
[ "$?" = 2 ] || say "bad option"
"$B" --encoding koi8 "$T/in.csv" >/dev/null 2>&1
[ "$?" = 2 ] || say "bad encoding"
exit $fail
