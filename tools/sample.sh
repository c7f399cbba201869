#!/bin/sh
# Runs the five strength formulas for the window's initial inputs through
# the formula tool, feeding Ru and Ry on as the program does, then lets the
# user type further formulas when standard input is a terminal. The inputs
# and formulas come from the program's own calculation table. Ru and Ry pass
# on as their 15-digit texts, so a last digit may differ from the window's.
set -eu
BUILD=${1:-build}
MP="$BUILD/tools/mathparse"
TABLE=$("$MP" --strength-table)
ARGS=$(echo "$TABLE" | awk '$1 == "input" { printf "--arg %s=%s ", $2, $3 }')
echo "Strength formulas for the window's initial inputs:"
echo "$TABLE" | awk '$1 == "formula" { print $2, $3, $4 }' >"${TMPDIR:-/tmp}/sample-formulas.$$"
while read -r feeds name text; do
    # shellcheck disable=SC2086
    value=$(echo "$text" | "$MP" $ARGS)
    printf '%-10s= %s\n' "$name" "$value"
    [ "$feeds" != 0 ] && ARGS="$ARGS --arg $feeds=$value"
done <"${TMPDIR:-/tmp}/sample-formulas.$$"
rm -f "${TMPDIR:-/tmp}/sample-formulas.$$"
if [ -t 0 ]; then
    echo "Type a formula per line (%1..%14 as above, %0 the previous result); Ctrl+D ends."
    # shellcheck disable=SC2086
    exec "$MP" $ARGS
fi
