#!/bin/sh
# End to end: the real program under Xvfb with a window manager.
#   run_e2e.sh PROGRAM OUTDIR
set -u
PROGRAM=$1
OUTDIR=$2
TITLE="Программа расчета на прочность стальных газопроводов"
. "$(dirname "$0")/xsession.sh"
start_xsession
fail=0
check() {  # description, condition result (0 = ok)
    if [ "$2" -ne 0 ]; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi
}

# 1. "/ie": the box alone, closed with Return, exit code 0.
"$PROGRAM" /ie >"$OUTDIR/e2e-ie.log" 2>&1 &
pid=$!
box=$(find_window '^Elvix Info$' 20)
check "/ie shows a window captioned Elvix Info" "$([ -n "$box" ]; echo $?)"
main=$(xdotool search --name "^$TITLE\$" 2>/dev/null | head -1)
check "/ie makes no main window" "$([ -z "$main" ]; echo $?)"
if [ -n "$box" ]; then
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key Return
fi
wait_exit $pid 20
check "/ie ends with exit code 0 after Return (got $EXIT_CODE)" "$([ "$EXIT_CODE" = 0 ]; echo $?)"

# 2. A normal run: the main window at its place and size, a screenshot,
#    and a close request ends the program with exit code 0.
"$PROGRAM" >"$OUTDIR/e2e-main.log" 2>&1 &
pid=$!
main=$(find_window "^$TITLE\$" 20)
check "the main window appears with its title" "$([ -n "$main" ]; echo $?)"
if [ -n "$main" ]; then
    # Let the window manager frame it and the program settle its size.
    for _ in $(seq 40); do
        geometry=$(outer_geometry "$main")
        [ "$geometry" = "20 105 400 784" ] && break
        sleep 0.05
    done
    check "outer geometry is 20 105 400 784 (got $geometry)" "$([ "$geometry" = "20 105 400 784" ]; echo $?)"
    # It cannot be maximised.
    wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
    sleep 0.3
    geometry=$(outer_geometry "$main")
    check "a maximise request leaves it at 20 105 400 784 (got $geometry)" "$([ "$geometry" = "20 105 400 784" ]; echo $?)"
    sleep 0.3
    import -window root "$OUTDIR/e2e-main-window.png"
    check "screenshot saved to $OUTDIR/e2e-main-window.png" "$([ -s "$OUTDIR/e2e-main-window.png" ]; echo $?)"
    wmctrl -i -c "$main"
fi
wait_exit $pid 20
check "a close request ends the program with exit code 0 (got $EXIT_CODE)" "$([ "$EXIT_CODE" = 0 ]; echo $?)"
exit $fail
