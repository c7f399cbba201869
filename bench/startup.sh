#!/bin/sh
# Launch time and peak memory of the program against xcalc and against a
# bare toolkit window with as many widgets of each kind (bench/barewindow,
# given the counts bench/widgetcount takes from the program; the toolkit's
# own start-up, the floor for this program), measured the same way from
# outside under Xvfb with a window manager: the time from the launch until
# the window manager has the main window mapped, and until the program has
# painted it (bench/launchwait, which waits on X events instead of
# polling), and the peak resident size (VmHWM) of a short session.
# The bare window is measured twice: with a short Latin word in each
# widget, and built like the program's windows (barewindow --like, from
# widgetcount --describe): the same texts in the same faces at the same
# places, so that it does the same font and glyph work as the program and
# the ratio is the program's own share of its start.
#   bench/startup.sh [BUILD] [RUNS]
set -u
BUILD=${1:-build-test}
RUNS=${2:-9}
PROGRAM="$BUILD/pipestrength"
TITLE="Программа расчета на прочность стальных газопроводов"
SOURCE_ROOT="$(dirname "$0")/.."
. "$SOURCE_ROOT/tests/e2e/xsession.sh"
start_xsession

WAIT="$BUILD/bench/launchwait"
# The bare window holds the program's widgets, kind by kind, as counted in
# the program itself.
KINDS=$(QT_QPA_PLATFORM=offscreen "$BUILD/bench/widgetcount" --describe "$XTMP/like" 2>/dev/null)

# One session: prints "mapped_ms peak_kib painted_ms".
session() {  # title command...
    title=$1
    shift
    set -- $("$WAIT" "$title" 20000 "$@")
    ms=$1 painted=$2 pid=$3
    sleep 1
    peak=$(awk '/^VmHWM:/ {print $2}' /proc/$pid/status)
    wmctrl -c "$title" 2>/dev/null
    # The program is not this shell's child: wait until it is gone.
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill "$pid" 2>/dev/null
    echo "$ms $peak $painted"
}

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# The same launch timed the way `xdotool search --sync` sees it (it polls
# twice a second, so both programs land on the same tick).
xdotool_session() {  # title command...
    title=$1
    shift
    start=$(date +%s%3N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --name "^$title\$" >/dev/null 2>&1
    echo $(( $(date +%s%3N) - start ))
    wmctrl -c "$title" 2>/dev/null
    wait_exit $pid 10
}

: >"$XTMP/ours" ; : >"$XTMP/xcalc"; : >"$XTMP/bare"; : >"$XTMP/alike"; : >"$XTMP/ours_x" ; : >"$XTMP/xcalc_x"
# Each round runs all six, in an order turned one further than the last
# round's, so that none always comes first (a cold cache) or after the same
# neighbour.
launch() {  # 1 … 6
    case $1 in
    1) session "$TITLE" "$PROGRAM" >>"$XTMP/ours" ;;
    2) session Calculator xcalc >>"$XTMP/xcalc" ;;
    3) session "Bare window" "$BUILD/bench/barewindow" $KINDS >>"$XTMP/bare" ;;
    4) session "Bare window" "$BUILD/bench/barewindow" --like "$XTMP/like" >>"$XTMP/alike" ;;
    5) xdotool_session "$TITLE" "$PROGRAM" >>"$XTMP/ours_x" ;;
    6) xdotool_session Calculator xcalc >>"$XTMP/xcalc_x" ;;
    esac
}
for round in $(seq 0 $((RUNS - 1))); do
    for i in 0 1 2 3 4 5; do launch $(((round + i) % 6 + 1)); done
done
# A column's median: 1 mapped, 2 peak memory, 3 painted.
col() { cut -d' ' -f"$2" "$XTMP/$1" | median; }
# One line of times and memory.
report() {  # label file
    m=$(col "$2" 2)
    echo "$1 mapped after $(col "$2" 1) ms, painted after $(col "$2" 3) ms, peak memory $((m / 1024)) MiB ($m KiB)"
}
# The program's ratios to one peer: the ratio of the medians and, for the
# bare windows, the same ratios round by round (each round runs both under
# the same load), their medians: steadier on a shared machine.
ratios() {  # peer-name file rounds?
    awk -v a="$(col ours 1)" -v b="$(col "$2" 1)" -v n="$1" 'BEGIN { printf "launch ratio pipestrength/%s (X events): %.2f\n", n, a / b }'
    awk -v a="$(col ours 3)" -v b="$(col "$2" 3)" -v n="$1" 'BEGIN { printf "first-paint ratio pipestrength/%s: %.2f\n", n, a / b }'
    [ "${3:-}" = rounds ] || return 0
    paste -d' ' "$XTMP/ours" "$XTMP/$2" | awk '{ print $1 / $4 }' | median |
        awk -v n="$1" '{ printf "launch ratio pipestrength/%s, median of the rounds: %.2f\n", n, $1 }'
    paste -d' ' "$XTMP/ours" "$XTMP/$2" | awk '{ print $3 / $6 }' | median |
        awk -v n="$1" '{ printf "first-paint ratio pipestrength/%s, median of the rounds: %.2f\n", n, $1 }'
    awk -v a="$(col ours 2)" -v b="$(col "$2" 2)" -v n="$1" 'BEGIN { printf "memory ratio pipestrength/%s: %.2f\n", n, a / b }'
}
echo "runs: $RUNS (medians)"
report "pipestrength:" ours
report "xcalc:       " xcalc
report "bare window: " bare
report "bare window with the program's texts and faces:" alike
echo "  the program's widgets:     $KINDS"
echo "  the bare window's widgets: $(QT_QPA_PLATFORM=offscreen "$BUILD/bench/barewindow" --count $KINDS 2>/dev/null)"
echo "  built like the program:    $(QT_QPA_PLATFORM=offscreen "$BUILD/bench/barewindow" --like "$XTMP/like" --count 2>/dev/null)"
ratios xcalc xcalc
ratios "bare window" bare rounds
ratios "bare window with its texts and faces" alike rounds
ours_x=$(median <"$XTMP/ours_x")
xcalc_x=$(median <"$XTMP/xcalc_x")
echo "with xdotool search --sync: pipestrength $ours_x ms, xcalc $xcalc_x ms"
awk -v a="$ours_x" -v b="$xcalc_x" 'BEGIN { printf "launch ratio pipestrength/xcalc (xdotool --sync): %.2f\n", a / b }'
