#!/bin/sh
# The folders of src/ and which folders each one's files include from;
# exits non-zero on an edge that the table in docs/ARCHITECTURE.md ("may
# include from") does not allow, and when two folders include from each
# other, directly or through a third (a cycle).
#   tools/include_graph.sh [SRC [MAP]]
set -eu
HERE=$(dirname "$0")
SRC=${1:-$HERE/../src}
MAP=${2:-$HERE/../docs/ARCHITECTURE.md}
edges=$(cd "$SRC" && grep -rHo '#include "[a-z]*/' --include='*.h' --include='*.cpp' . |
    sed 's|^\./\([a-z]*\)/[^:]*:#include "\([a-z]*\)/|\1 \2|' | awk '$1 != $2' | sort -u)
echo "$edges" | awk '{ print "  " $1 " -> " $2 }'
# The table's rows: | `folder/` | `a/`, `b/` | (or "nothing of the program").
allowed=$(grep -E '^\| `[a-z]+/` \|' "$MAP" | awk -F'|' '{
    from = $2; gsub(/[ `\/]/, "", from)
    n = split($3, to, ",")
    for (i = 1; i <= n; i++) { t = to[i]; gsub(/\(.*\)/, "", t); gsub(/[ `\/]/, "", t); if (t ~ /^[a-z]+$/) print from " " t }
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
# tsort reports a cycle on standard error.
if echo "$edges" | tsort 2>&1 >/dev/null | grep -q cycle; then
    echo "cycle:"; echo "$edges" | tsort 2>&1 >/dev/null
    exit 1
fi
echo "every edge is allowed, no cycle"
