#!/bin/sh
# The launch benchmark's bare windows still match the program: built from
# the counts, and built like the program's windows from its description,
# they hold the program's widgets kind by kind, and the description keeps
# the program's texts (a caption, an edit box's figure, a drawn caption).
#   bench/barewindow_matches.sh BUILD
set -u
BUILD=$1
. "$(dirname "$0")/../tests/support/check.sh"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
export QT_QPA_PLATFORM=offscreen
kinds=$("$BUILD/bench/widgetcount" --describe "$T/like" 2>/dev/null)
check "widgetcount counts the program's widgets" "$(echo "$kinds" | grep -q 'QLineEdit=[1-9]'; echo $?)" "$kinds"
counted=$("$BUILD/bench/barewindow" --count $kinds 2>/dev/null)
check "the bare window holds as many widgets of each kind" "$([ "$counted" = "$kinds" ]; echo $?)" \
    "program: $kinds
bare:    $counted"
like=$("$BUILD/bench/barewindow" --like "$T/like" --count 2>/dev/null)
check "the window built like the program's holds as many widgets of each kind" "$([ "$like" = "$kinds" ]; echo $?)" \
    "program: $kinds
like:    $like"
for text in 'Расчетное давление' 'Выполнить расчет' 'Исходные данные' 'Liberation Serif'; do
    check "the description keeps «$text»" "$(grep -qF "$text" "$T/like"; echo $?)"
done
exit $fail
