# Sourced by the end-to-end scripts: starts a private X server with a small
# window manager (frames, close requests) and stops both on exit.
# Sets DISPLAY. XSCREEN sets the screen (default 1280x1024x24).

# The main window's title, as the top-level CMakeLists.txt sets it.
# Sourced from tests/e2e or from bench: SOURCE_ROOT names the checkout.
SOURCE_ROOT=${SOURCE_ROOT:-$(dirname "$0")/../..}
TITLE=$(sed -n 's/^set(PIPESTRENGTH_WINDOW_TITLE "\(.*\)")$/\1/p' "$SOURCE_ROOT/CMakeLists.txt")

. "$SOURCE_ROOT/tests/support/check.sh"

start_xsession() {
    for tool in Xvfb openbox xdotool wmctrl xprop xwininfo import; do
        command -v "$tool" >/dev/null || { echo "missing: $tool (run tools/setup.sh)"; exit 1; }
    done
    XTMP=$(mktemp -d)
    # -displayfd picks a free display number and writes it when ready.
    Xvfb -displayfd 3 -screen 0 "${XSCREEN:-1280x1024x24}" -nolisten tcp 3>"$XTMP/display" >"$XTMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$XTMP/display" ] && break; sleep 0.05; done
    [ -s "$XTMP/display" ] || { echo "Xvfb did not start"; cat "$XTMP/xvfb.log"; exit 1; }
    export DISPLAY=":$(cat "$XTMP/display")"
    openbox --sm-disable >"$XTMP/openbox.log" 2>&1 &
    WM_PID=$!
    # The window manager is ready when it has claimed the root window.
    for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.05; done
    trap stop_xsession EXIT
}

# Ends the Wine session the prefix in WINEPREFIX has, whatever started it:
# a program run without a display (a console test) leaves a session whose
# windows would never reach this X server. Wine is ended the way it asks
# for, with its server's own -k, never with signals.
end_wine_session() {  # wine
    server="$(dirname "$1")/wineserver"
    "$server" -k 2>/dev/null || true
    "$server" -w 2>/dev/null || true
}

stop_xsession() {
    kill "$WM_PID" "$XVFB_PID" 2>/dev/null
    wait "$WM_PID" "$XVFB_PID" 2>/dev/null
    rm -rf "$XTMP"
}

# Waits until a child process ends, at most $2 seconds; sets EXIT_CODE to
# its exit code, or "timeout" (and kills it). Must run in the shell that
# started the child, not in a command substitution, to reap it.
# One session of the program. open_program starts COMMAND (the program by
# default) with its output in LOG, waits for its main window (at most
# WINDOW_WAIT seconds, 30 unless set) and activates
# it: it sets pid, main (empty when no window came) and TOP (the client
# area's top). close_program closes the main window, if there is one,
# waits for the program to end and checks that it ended well.
open_program() {  # log [command...]
    log=$1
    shift
    [ $# -gt 0 ] || set -- "$PROGRAM"
    "$@" >"$log" 2>&1 &
    pid=$!
    main=$(find_window "^$TITLE\$" "${WINDOW_WAIT:-30}")
    TOP=0
    [ -n "$main" ] || return 0
    # --sync waits for the activation without end if it never comes.
    timeout 10 xdotool windowactivate --sync "$main" 2>/dev/null
    sleep 0.5
    TOP=$(client_top "$main" 395)
}
close_program() {  # what the session was
    [ -n "$main" ] && wmctrl -i -c "$main"
    wait_exit "$pid" 30
    check "$1 ends with exit code 0" "$([ "$EXIT_CODE" = 0 ]; echo $?)" "exit code $EXIT_CODE"
}

# Replaces the text of the field at (x, y) of the client area as a user
# would: a click, select all, erase, type (TYPE_DELAY ms between keys).
type_into() {  # x y text
    xdotool mousemove --window "$main" "$1" $(($2 + TOP)) click 1
    sleep 0.1
    xdotool key ctrl+a BackSpace
    xdotool type --delay "${TYPE_DELAY:-20}" "$3"
}

wait_exit() {
    pid=$1 limit=$2
    rm -f "$XTMP/timeout"
    # The watchdog polls in short steps so that no sleeping child outlives
    # the test and holds its output open.
    (
        i=0
        while [ $i -lt $((limit * 10)) ]; do
            sleep 0.1
            kill -0 "$pid" 2>/dev/null || exit 0
            i=$((i + 1))
        done
        touch "$XTMP/timeout"
        kill "$pid"
    ) >/dev/null 2>&1 &
    watchdog=$!
    wait "$pid"
    EXIT_CODE=$?
    wait "$watchdog" 2>/dev/null
    [ -e "$XTMP/timeout" ] && EXIT_CODE=timeout
}

# Prints the id of the first visible window whose name matches the
# pattern, polling for at most $2 seconds (a search can fail while other
# windows come and go, so it is simply repeated).
find_window() {
    for _ in $(seq $(($2 * 20))); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        if [ -n "$found" ]; then echo "$found"; return; fi
        sleep 0.05
    done
}

# The height of what stands above the client area in a window (its menu
# bar): the first row of column $2 that is white, the client's colour.
client_top() {  # window column
    import -window "$1" "$XTMP/window.png" 2>/dev/null
    convert "$XTMP/window.png" -crop "1x80+$2+0" txt:- 2>/dev/null |
        awk -F'[,:]' '/#FFFFFF/ { print $2; exit }'
}

# Outer geometry "X Y W H" of a client window: its own geometry plus the
# frame extents that the window manager reports.
outer_geometry() {
    wid=$1
    x=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left Y: *//p')
    w=$(xwininfo -id "$wid" | sed -n 's/.*Width: *//p')
    h=$(xwininfo -id "$wid" | sed -n 's/.*Height: *//p')
    ext=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    l=$(echo "$ext" | cut -d, -f1) r=$(echo "$ext" | cut -d, -f2)
    t=$(echo "$ext" | cut -d, -f3) b=$(echo "$ext" | cut -d, -f4)
    echo "$((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))"
}
