#!/bin/sh
# The folders of src/ and which folders each one's files include from;
# exits non-zero on an edge that the table in docs/ARCHITECTURE.md ("may
# include from") does not allow, on a toolkit include in a folder that the
# map's line "Folders that may use the toolkit" does not name, and when two
# folders include from each other, directly or through a third (a cycle).
#   tools/include_graph.sh [SRC [MAP]]
set -eu
HERE=$(dirname "$0")
SRC=${1:-$HERE/../src}
MAP=${2:-$HERE/../docs/ARCHITECTURE.md}
# A file's folder is its directory below src/; an include's folder is the
# directory of the path it names.
edges=$(cd "$SRC" && grep -rHo '#include "[a-z/]*/[A-Za-z0-9_.]*"' --include='*.h' --include='*.cpp' . |
    sed 's|^\./||; s|:#include "| |; s|"$||' |
    awk '{ f = $1; sub(/\/[^\/]*$/, "", f); t = $2; sub(/\/[^\/]*$/, "", t); if (f != t) print f " " t }' | sort -u)
echo "$edges" | awk '{ print "  " $1 " -> " $2 }'
# The table's rows: | `folder/` | `a/`, `b/` | (or "nothing of the program").
allowed=$(grep -E '^\| `[a-z/]+/` \|' "$MAP" | awk -F'|' '{
    from = $2; gsub(/[ `]/, "", from); sub(/\/$/, "", from)
    n = split($3, to, ",")
    for (i = 1; i <= n; i++) { t = to[i]; gsub(/\(.*\)/, "", t); gsub(/[ `]/, "", t); sub(/\/$/, "", t); if (t ~ /^[a-z\/]+$/) print from " " t }
}')
[ -n "$allowed" ] || { echo "no include table in $MAP"; exit 1; }
bad=$(echo "$edges" | while read -r from to; do
    echo "$allowed" | grep -qx "$from $to" || echo "  $from -> $to"
done)
if [ -n "$bad" ]; then
    echo "edges the table in $(basename "$MAP") does not allow:"
    echo "$bad"
    exit 1
fi
# The toolkit's headers, only where the map allows.
toolkit=$(sed -n '/^Folders that may use the toolkit:/,/^$/p' "$MAP" | grep -o '`[a-z/]*/`' | tr -d '`' | sed 's|/$||')
[ -n "$toolkit" ] || { echo "no toolkit folders in $MAP"; exit 1; }
stray=$(cd "$SRC" && grep -rlE '#include <Q[A-Za-z]*>' --include='*.h' --include='*.cpp' . |
    sed 's|^\./||' | while read -r file; do
        folder=${file%/*}
        echo "$toolkit" | grep -qx "$folder" || echo "  $file"
    done)
if [ -n "$stray" ]; then
    echo "toolkit includes outside the folders that may use the toolkit:"
    echo "$stray"
    exit 1
fi
# tsort reports a cycle on standard error.
if echo "$edges" | tsort 2>&1 >/dev/null | grep -q cycle; then
    echo "cycle:"; echo "$edges" | tsort 2>&1 >/dev/null
    exit 1
fi
echo "every edge is allowed, the toolkit stays in its folders, no cycle"
