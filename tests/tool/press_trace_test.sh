#!/bin/sh
# The press path in docs/ARCHITECTURE.md is the trace of one press, as
# press-trace prints it: the block after the line "<!-- press-trace -->",
# inside its ``` fence. Any change in the wiring shows here as a diff, and
# the map is mended by pasting press-trace's output into the block.
set -eu
TOOL=$1
MAP=$2
expected=$(mktemp)
actual=$(mktemp)
trap 'rm -f "$expected" "$actual"' EXIT
awk '/^<!-- press-trace -->$/ { marked = 1; next }
     marked && /^```/ { if (inside) exit; inside = 1; next }
     inside { print }' "$MAP" > "$expected"
if [ ! -s "$expected" ]; then
    echo "no press trace block in $MAP" >&2
    exit 1
fi
"$TOOL" > "$actual" 2>/dev/null
if ! diff -u "$expected" "$actual"; then
    echo "the map's press trace differs from the program's (above: - map, + program);" >&2
    echo "if the change is meant, paste the output of press-trace into the map" >&2
    exit 1
fi
echo "press trace: $(wc -l < "$actual") lines, as the map shows"
