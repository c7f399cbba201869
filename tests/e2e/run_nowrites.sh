#!/bin/sh
# One session of the real program under strace -f, tracing every file,
# process and network call: it may change files only in the toolkit's caches,
# its runtime directory and device files, may start no program (but the
# desktop bus's own launcher, which the toolkit asks for when no session bus
# runs), and may connect only to the display and the desktop's local buses,
# never to a network.
#   run_nowrites.sh PROGRAM OUTDIR
set -u
PROGRAM=$1
OUTDIR=$2
. "$(dirname "$0")/xsession.sh"
command -v strace >/dev/null || { echo "missing: strace (run tools/setup.sh)"; exit 1; }
start_xsession
LOG="$OUTDIR/strace-session.log"
# LeakSanitizer cannot run under a tracer; the other end-to-end test checks
# for leaks. The session bus's address names a socket that is not there:
# without it the toolkit would have dbus-launch start a bus daemon where
# dbus-x11 is installed, and the trace would follow that daemon for good.
open_program /dev/null env ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$XTMP/no-session-bus" \
    strace -f -qq -e trace=%file,%process,%network -o "$LOG" "$PROGRAM"
if [ -n "$main" ]; then
    xdotool mousemove --window "$main" 82 $((507 + TOP)) click 1   # a calculation
    sleep 0.3
    xdotool mousemove --window "$main" 30 6 click 1                # the description
    sleep 0.5
    help=$(find_window '^Помощь$' 10)
    [ -n "$help" ] && wmctrl -i -c "$help"
    sleep 0.3
    xdotool mousemove --window "$main" 300 $((105 + TOP)) click 1  # the grade list
    sleep 0.3
    xdotool key Escape Down
    sleep 0.3
fi
close_program "the traced session"

# Files opened for writing or changed (made, removed, renamed, linked,
# truncated, given other rights or times), other than devices, the
# toolkit's caches and the runtime directory.
allowed='^(/dev/|/tmp/runtime-|'"$HOME"'/\.cache/|$)'
writes=$( (grep -E '(open|openat|openat2)\(|creat\(' "$LOG" | grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|creat\('
    grep -E ' (mkdir|mkdirat|unlink|unlinkat|rmdir|rename|renameat|renameat2|link|linkat|symlink|symlinkat|truncate|chmod|fchmodat|chown|lchown|fchownat|utimensat|mknod|mknodat)\(' "$LOG") |
    grep -v -- '= -1 ' | sed -n 's/[^"]*"\([^"]*\)".*/\1/p' | sort -u)
bad_writes=$(echo "$writes" | grep -v -E "$allowed")
echo "files written or changed: $(echo "$writes" | grep -c .)"
echo "$writes" | sed 's/^/  /'
check "nothing written outside caches and devices" "$([ -z "$bad_writes" ]; echo $?)" "$bad_writes"

# Programs started: none but the program itself, and the desktop bus's
# launcher that the toolkit looks for when no session bus runs.
started=$(grep -E ' execve(at)?\(' "$LOG" | sed -n 's/[^"]*"\([^"]*\)", \["\([^"]*\)"\(, "\([^"]*\)"\)*.*/\1 \2/p' | sort | uniq -c)
echo "programs started (attempts):"
echo "$started" | sed 's/^/ /'
others=$(grep -E ' execve(at)?\(' "$LOG" | tail -n +2 | grep -v -E '"dbus-launch", "--autolaunch"' || true)
check "no other program started" "$([ -z "$others" ]; echo $?)" "$others"

# Sockets and connections: the display's socket and local desktop buses
# only; no network family at all.
network=$(grep -E ' (socket|socketpair|connect|bind|sendto|sendmsg|sendmmsg)\(' "$LOG" | grep -E 'AF_INET6?[,}) ]|PF_INET6?[,) ]' || true)
echo "connections:"
grep -E ' connect\(' "$LOG" | sed -n 's/.*sa_family=\([A-Z_0-9]*\)[^"]*"*\([^"]*\)"*.*/  \1 \2/p' | sort | uniq -c
check "no network use" "$([ -z "$network" ]; echo $?)" "$network"
check "the main window appeared" "$([ -n "$main" ]; echo $?)"
exit $fail
