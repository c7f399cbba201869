#!/bin/sh
# The window program's command line, before any window exists: --version,
# --help, and a clear message (exit 1) where there is no display.
set -u
. "$(dirname "$0")/../support/check.sh"
P=$1
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$P" --version)
echo "$out" | grep -Eq '^pipestrength [0-9]+\.[0-9]+'
check "--version" $? "$out"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C "$P" --help | grep -q '^usage: pipestrength'
check "--help" $?
# In the user's language, as the command-line tools speak.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=ru_RU.UTF-8 "$P" --help |
    head -n 1 | grep -q '^использование: pipestrength'
check "--help in Russian under a Russian locale" $?
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$P" 2>&1 >/dev/null)
rc=$?
[ "$rc" = 1 ]
check "without a display: exit 1" $? "exit $rc"
echo "$err" | grep -q 'нет графического дисплея' && echo "$err" | grep -q 'no graphical display'
check "without a display: the message in both languages" $? "$err"
[ "$(echo "$err" | wc -l)" = 1 ]
check "one line without a display" $? "$err"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$P" /ie >/dev/null 2>&1
[ "$?" = 1 ]
check "/ie without a display exits 1" $?
exit $fail
