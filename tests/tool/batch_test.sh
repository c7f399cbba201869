#!/bin/sh
# Black-box checks of pipestrength-batch: a file argument, an unreadable
# file, --help and a bad option.
set -u
B=$1
fail=0
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
printf 'id,pressure\nA,0.2\n' >"$T/in.csv"
out=$("$B" "$T/in.csv")
[ "$?" = 0 ] && echo "$out" | grep -q '^A,0.2,298.260869565217,' || { echo "FAIL file argument: $out"; fail=1; }
"$B" "$T/missing.csv" >/dev/null 2>"$T/err"
[ "$?" = 2 ] && grep -q "cannot read" "$T/err" || { echo "FAIL unreadable file"; fail=1; }
"$B" --help | grep -q '^usage: pipestrength-batch' || { echo "FAIL --help"; fail=1; }
"$B" --bogus >/dev/null 2>&1
[ "$?" = 2 ] || { echo "FAIL bad option"; fail=1; }
exit $fail
