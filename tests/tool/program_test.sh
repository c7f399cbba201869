#!/bin/sh
# The window program's command line, before any window exists: --version,
# --help, and a clear message (exit 1) where there is no display.
set -u
P=$1
fail=0
say() { echo "FAIL $*"; fail=1; }
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$P" --version)
echo "$out" | grep -Eq '^pipestrength [0-9]+\.[0-9]+' || say "--version: $out"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$P" --help | grep -q '^usage: pipestrength' || say "--help"
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$P" 2>&1 >/dev/null)
rc=$?
[ "$rc" = 1 ] || say "without a display: exit $rc"
echo "$err" | grep -q 'нет графического дисплея' && echo "$err" | grep -q 'no graphical display' ||
    say "without a display: $err"
[ "$(echo "$err" | wc -l)" = 1 ] || say "one line without a display: $err"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$P" /ie >/dev/null 2>&1
[ "$?" = 1 ] || say "/ie without a display exits 1"
exit $fail
