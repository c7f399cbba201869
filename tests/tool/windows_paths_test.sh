#!/bin/sh
# The Windows tools with Cyrillic file and folder names, as a Russian user's
# profile folder has them: read, written through -o (a temporary file and a
# replace), named in messages in UTF-8 with the system's own error text in
# the user's language; and in a console (a pseudo-terminal through script,
# which Wine takes as the console) the messages and the window program's
# --help read back as Russian text.
#   windows_paths_test.sh EMULATOR BATCH.exe MATHPARSE.exe PROGRAM.exe
# (EMULATOR is CMake's list: its words separated by ";")
set -u
. "$(dirname "$0")/../support/check.sh"
EMU=$(echo "$1" | tr ';' ' ') B=$2 MP=$3 P=$4
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
export LANG=ru_RU.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
mkdir "$T/расчеты"
printf 'id,pressure,diameter,grade\nА-1,0.3,325,20\n' >"$T/расчеты/участки.csv"
cd "$T" || exit 1

$EMU "$B" -o расчеты/результат.csv расчеты/участки.csv 2>err
rc=$?
[ "$rc" = 0 ] && grep -q '^А-1,0.3,325,20,358.260869565217,' расчеты/результат.csv
check "a Cyrillic folder and names, in and out" $? "exit $rc: $(cat err)"
# Replaced through -o, and no temporary file left.
$EMU "$B" -o расчеты/результат.csv расчеты/участки.csv 2>err
rc=$?
[ "$rc" = 0 ] && [ "$(ls расчеты | wc -l)" = 2 ]
check "-o over a file with a Cyrillic name" $? "exit $rc: $(ls расчеты) $(cat err)"
$EMU "$B" расчеты/нет.csv 2>err >/dev/null
rc=$?
[ "$rc" = 2 ] && grep -q 'не удается прочитать расчеты/нет.csv: ' err && ! grep -q 'No such file' err
check "a missing file is named in UTF-8, with the system's text in Russian" $? "exit $rc: $(cat err)"
printf '1/4\n' >"$T/расчеты/формулы.txt"
[ "$($EMU "$MP" расчеты/формулы.txt 2>&1 | tr -d '\r')" = 0.25 ]
check "mathparse reads a Cyrillic file name" $?

# A console: Wine shows the pseudo-terminal as one, and the program writes
# to it as to a console window.
if command -v script >/dev/null; then
    script -qec "$EMU $B расчеты/нет.csv" /dev/null >console 2>&1
    grep -q 'не удается прочитать расчеты/нет.csv' console
    check "the console shows the Russian message and the Cyrillic name" $? "$(od -c console | head -8)"
    script -qec "$EMU $P --help" /dev/null >console 2>&1
    grep -q 'использование: pipestrength' console && grep -q 'Выполнить расчет' console
    check "the window program's --help in a console, in Russian" $? "$(od -c console | head -8)"
else
    echo "skipped: the console checks need script (util-linux)"
fi
exit $fail
