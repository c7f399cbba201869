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
# (Folder names of any characters, blanks after "#" and before the name.)
edges=$(cd "$SRC" && grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/[^"]*"' --include='*.h' --include='*.cpp' . |
    sed -E 's|^\./||; s|:[[:space:]]*#[[:space:]]*include[[:space:]]*"| |; s|"$||' |
    awk '{ f = $1; sub(/\/[^\/]*$/, "", f); t = $2; sub(/\/[^\/]*$/, "", t); if (f != t) print f " " t }' | sort -u)
echo "$edges" | awk '{ print "  " $1 " -> " $2 }'
# The table's rows: | `folder/` | `a/`, `b/` | (or "nothing of the program").
allowed=$(grep -E '^\| `[a-z0-9/]+/` \|' "$MAP" | awk -F'|' '{
    from = $2; gsub(/[ `]/, "", from); sub(/\/$/, "", from)
    n = split($3, to, ",")
    for (i = 1; i <= n; i++) { t = to[i]; gsub(/\(.*\)/, "", t); gsub(/[ `]/, "", t); sub(/\/$/, "", t); if (t ~ /^[a-z0-9\/]+$/) print from " " t }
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
# The toolkit's headers and the Windows API's, only where the map allows.
# folders LINE: the folders the map's line beginning with LINE names.
folders() { sed -n "/^$1/,/^\$/p" "$MAP" | grep -o '`[a-z0-9/]*/`' | tr -d '`' | sed 's|/$||'; }
# stray PATTERN FOLDERS: the files that include PATTERN outside FOLDERS.
stray() {
    (cd "$SRC" && grep -rliE "$1" --include='*.h' --include='*.cpp' .) | sed 's|^\./||' | while read -r file; do
        echo "$2" | grep -qx "${file%/*}" || echo "  $file"
    done
}
toolkit=$(folders 'Folders that may use the toolkit:')
windows=$(folders 'Folders that may use the Windows API:')
[ -n "$toolkit" ] && [ -n "$windows" ] || { echo "no toolkit or Windows API folders in $MAP"; exit 1; }
# A toolkit header in any spelling: <QWidget>, <QtWidgets/QWidget>,
# <qwidget.h>. A Windows API header: <windows.h> and every header of the
# API's families (win*, the shell's, the common controls' and dialogs', COM,
# accessibility), in any letter case.
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*<'
toolkitHeaders="${include}(Q[A-Za-z]*(/[A-Za-z_.]*)?|q[a-z]+\.h)>"
windowsHeaders="${include}(win[a-z0-9]*|commctrl|commdlg|cderr|shellapi|shlobj|shlwapi|shtypes|knownfolders|objbase|"
windowsHeaders="${windowsHeaders}objidl|ole2|oleacc|oleauto|olectl|unknwn|uxtheme|dwmapi|richedit|tchar|ws2tcpip|wtypes|"
windowsHeaders="${windowsHeaders}guiddef|mmsystem|lmcons|sddl|aclapi|psapi|tlhelp32|dbghelp|versionhelpers)\.h>"
bad=$(stray "$toolkitHeaders" "$toolkit"; stray "$windowsHeaders" "$windows")
if [ -n "$bad" ]; then
    echo "toolkit or Windows API includes outside the folders the map allows them in:"
    echo "$bad"
    exit 1
fi
# tsort reports a cycle on standard error.
if echo "$edges" | tsort 2>&1 >/dev/null | grep -q cycle; then
    echo "cycle:"; echo "$edges" | tsort 2>&1 >/dev/null
    exit 1
fi
echo "every edge is allowed, the toolkit and the Windows API stay in their folders, no cycle"
