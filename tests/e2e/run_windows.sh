#!/bin/sh
# End to end, what only a window manager shows: the help windows owned by
# the main window (transient, above it, minimised with it), their place,
# size and state kept when they are closed and opened again, the menu's
# hover highlight, and the main window on small and scaled screens.
#   run_windows.sh PROGRAM OUTDIR
set -u
PROGRAM=$1
OUTDIR=$2
. "$(dirname "$0")/xsession.sh"

start_program() { open_program "$OUTDIR/e2e-windows.log"; }
stop_program() { close_program "the session"; }
open_about() {
    xdotool mousemove --window "$main" 30 6 click 1
    about=$(find_window '^Помощь$' 10)
    sleep 0.4
}
mapped() { xwininfo -id "$1" | grep -q 'Map State: IsViewable' && echo 0 || echo 1; }
# 0 when window $1 stands above window $2 in the window manager's stacking.
above() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' | tr -d ' ' |
        awk -v a="$(printf '0x%x' "$1")" -v b="$(printf '0x%x' "$2")" '$0 == a { pa = NR } $0 == b { pb = NR }
            END { exit !(pa > pb) }'
    echo $?
}

# 1. The help window is owned by the main window for the desktop too.
start_xsession
start_program
open_about
check "the menu opens the description window" "$([ -n "$about" ]; echo $?)"
if [ -n "$about" ]; then
    transient=$(xprop -id "$about" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
    check "it is transient for the main window ($transient)" "$([ "$(printf '%d' "$transient")" = "$main" ]; echo $?)"
    check "it is a dialog to the window manager" "$(xprop -id "$about" _NET_WM_WINDOW_TYPE | grep -q DIALOG; echo $?)"
    wmctrl -i -a "$main"
    sleep 0.4
    check "activating the main window leaves the help window above it" "$(above "$about" "$main")"
    xdotool windowminimize "$main"
    sleep 0.6
    check "minimising the main window takes the help window along" "$([ "$(mapped "$about")" = 1 ]; echo $?)"
    wmctrl -i -a "$main"
    sleep 0.6
    check "restoring the main window brings it back" "$(mapped "$about")"

    # 2. A user's move and resize outlive a close; so does a maximise.
    wmctrl -i -r "$about" -e 0,300,200,520,420
    sleep 0.4
    moved=$(outer_geometry "$about")
    wmctrl -i -c "$about"
    sleep 0.4
    open_about
    again=$(outer_geometry "$about")
    check "reopened where the user left it ($moved, got $again)" "$([ "$moved" = "$again" ]; echo $?)"
    wmctrl -i -r "$about" -b add,maximized_vert,maximized_horz
    sleep 0.5
    check "a reopened help window can be maximised ($(outer_geometry "$about"))" \
        "$(xprop -id "$about" _NET_WM_STATE | grep -q MAXIMIZED_VERT; echo $?)"
    wmctrl -i -c "$about"
    sleep 0.4
    open_about
    check "and comes back maximised" "$(xprop -id "$about" _NET_WM_STATE | grep -q MAXIMIZED_VERT; echo $?)"
    wmctrl -i -c "$about"
    sleep 0.3
fi

# 3. The hovered menu item: its highlight runs light to light blue under
#    the caption, never from black; the two captions stand apart.
xdotool mousemove --window "$main" 200 300
sleep 0.2
xdotool mousemove --window "$main" 30 6
sleep 0.4
import -window "$main" "$XTMP/menu.png"
convert "$XTMP/menu.png" -crop 250x30+0+0 +repage "$OUTDIR/e2e-menu-hover.png"
pixel() { convert "$XTMP/menu.png" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p'; }
frame=$(pixel 4 0)
top=$(pixel 4 1)
check "the hovered item is framed in dark blue ($frame)" "$([ "$frame" = "16 52 90" ]; echo $?)"
check "the highlight's top row is light ($top)" "$(echo "$top" | awk '{ exit !($1 > 150 && $2 > 150 && $3 > 150) }'; echo $?)"
stop_program
stop_xsession

# 4. Small and scaled screens: the window fits the screen, and with the
#    keyboard every result is reachable (Tab until the thickness box holds
#    the result the button gave).
small_screen() {  # name screen expected-geometry [scale]
    XSCREEN=$2 start_xsession
    QT_SCALE_FACTOR=${4:-1} start_program
    geometry=""
    for _ in $(seq 40); do
        geometry=$(outer_geometry "$main")
        [ "$geometry" = "$3" ] && break
        sleep 0.05
    done
    check "$1: the window stands at $3 (got $geometry)" "$([ "$geometry" = "$3" ]; echo $?)"
    reached=1
    if true; then
        # By the keyboard alone, at any scale: the first Tab reaches the
        # first field, Enter there calculates.
        xdotool key Tab Return
        sleep 0.3
        for _ in $(seq 40); do
            xdotool key Tab ctrl+a ctrl+c
            sleep 0.05
            [ "$(xclip -o -selection clipboard 2>/dev/null)" = 0.343293230765354 ] && { reached=0; break; }
        done
        check "$1: Enter calculates and Tab reaches the thickness result" "$reached"
        # The whole calculation goes to the clipboard: 12 inputs, 5 results.
        xdotool key ctrl+shift+c
        sleep 0.2
        xclip -o -selection clipboard >"$XTMP/copied" 2>/dev/null
        lines=$(grep -c "$(printf '\t')" "$XTMP/copied")
        check "$1: Ctrl+Shift+C copies the calculation ($lines lines)" \
            "$([ "$lines" = 17 ] && grep -q "$(printf 'толщина стенки трубы\t0.343293230765354\tмм')" "$XTMP/copied"; echo $?)"
        sleep 0.3
        import -window root "$OUTDIR/e2e-$1.png"
    fi
    stop_program
    stop_xsession
}
small_screen 1366x768 1366x768x24 "20 0 414 768"
small_screen 1024x600 1024x600x24 "20 0 414 600"
small_screen 1920x1080-at-125 1920x1080x24 "25 100 500 980" 1.25
small_screen 1366x768-at-150 1366x768x24 "31 0 620 767" 1.5
exit $fail
