#!/bin/sh
# The folders of src/ and which folders each one's files include from; exits
# non-zero when two folders include from each other, directly or through a
# third (a cycle).
#   tools/include_graph.sh [SRC]
set -eu
SRC=${1:-$(dirname "$0")/../src}
edges=$(cd "$SRC" && grep -rHo '#include "[a-z]*/' --include='*.h' --include='*.cpp' . |
    sed 's|^\./\([a-z]*\)/[^:]*:#include "\([a-z]*\)/|\1 \2|' | awk '$1 != $2' | sort -u)
echo "$edges" | awk '{ print "  " $1 " -> " $2 }'
# tsort reports a cycle on standard error.
if echo "$edges" | tsort 2>&1 >/dev/null | grep -q cycle; then
    echo "cycle:"; echo "$edges" | tsort 2>&1 >/dev/null
    exit 1
fi
echo "no cycle"
