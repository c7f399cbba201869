#!/bin/sh
# The Windows window program on screens shorter than it, under Wine on Xvfb
# with a window manager: a laptop's 1366 x 768 and 1024 x 600, and 1366 x
# 768 at 144 dots per inch (150 %). On each the window keeps inside the
# screen, a vertical scroll bar widens its client area, the wheel scrolls it
# under the menu bar, Enter in a field calculates, Tab reaches the last
# result (the thickness box, scrolled into view: a screenshot shows it),
# and a close still ends the program with exit code 0.
#   run_wine_small.sh PROGRAM.exe OUTDIR WINE PREFIX
set -u
PROGRAM=$1
OUTDIR=$2
WINE=$3
PREFIX=$4
export WINEDEBUG=-all LANG=ru_RU.UTF-8 WINDOW_WAIT=120
. "$(dirname "$0")/xsession.sh"
command -v xclip >/dev/null || { echo "missing: xclip (run tools/setup.sh)"; exit 1; }

# The thickness for the window's initial inputs.
THICKNESS=0.343293230765354

small_screen() {  # name screen dpi
    name=$1 dpi=$3
    XSCREEN=$2 start_xsession
    export WINEPREFIX="$PREFIX"
    if [ "$dpi" != 96 ]; then
        # A copy of the prefix with the resolution set, so that the other
        # tests keep 96.
        WINEPREFIX="$XTMP/prefix"
        cp -a "$PREFIX" "$WINEPREFIX"
        printf 'REGEDIT4\n\n[HKEY_CURRENT_CONFIG\\Software\\Fonts]\n"LogPixels"=dword:%08x\n' "$dpi" >"$XTMP/dpi.reg"
        "$WINE" regedit "$XTMP/dpi.reg"
    fi
    end_wine_session "$WINE"
    open_program "$OUTDIR/e2e-wine-$name.log" "$WINE" "$PROGRAM"
    check "$name: the window appears with its title" "$([ -n "$main" ]; echo $?)"
    if [ -n "$main" ]; then
        sleep 1
        height=$(echo "$2" | cut -dx -f2)
        set -- $(outer_geometry "$main")
        check "$name: the window keeps inside the screen ($*)" "$([ "$2" -ge 0 ] && [ $(($2 + $4)) -le "$height" ]; echo $?)"
        width=$(xwininfo -id "$main" | sed -n 's/.*Width: *//p')
        check "$name: a scroll bar widens the client area ($width pixels)" \
            "$([ "$width" -gt $((400 * dpi / 96)) ]; echo $?)"
        TOP=$(client_top "$main" 5)
        import -window "$main" "$XTMP/before.png"
        xdotool mousemove --window "$main" $((200 * dpi / 96)) $((300 * dpi / 96))
        for _ in 1 2 3 4 5 6 7 8 9 10; do xdotool click 5; done
        sleep 0.5
        import -window "$main" "$XTMP/after.png"
        # The menu bar stays; what is under it moved.
        menu=$(compare -metric AE -extract "380x$((TOP - 2))+0+0" "$XTMP/before.png" "$XTMP/after.png" null: 2>&1)
        body=$(compare -metric AE -extract "380x300+0+$((TOP + 60))" "$XTMP/before.png" "$XTMP/after.png" null: 2>&1)
        check "$name: the wheel scrolls the client area under the menu bar ($menu, $body pixels changed)" \
            "$([ "${menu%%.*}" -eq 0 ] 2>/dev/null && [ "${body%%.*}" -gt 100 ] 2>/dev/null; echo $?)"
        # Back to the top with the wheel; Enter in the pressure field
        # calculates; Tab walks down to the thickness box and brings it into
        # view.
        for _ in 1 2 3 4 5 6 7 8 9 10; do xdotool click 4; done
        xdotool mousemove --window "$main" $((290 * dpi / 96)) $((38 * dpi / 96 + TOP)) click 1
        sleep 0.2
        xdotool key Return
        sleep 0.3
        reached=1
        for _ in $(seq 30); do
            xdotool key Tab ctrl+a ctrl+c
            sleep 0.1
            [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$THICKNESS" ] && { reached=0; break; }
        done
        check "$name: Enter calculates and Tab reaches the thickness result" "$reached"
        sleep 0.3
        import -window root "$OUTDIR/e2e-wine-$name.png"
    fi
    close_program "$name: the session"
    end_wine_session "$WINE"
    stop_xsession
    trap - EXIT
}

small_screen 1366x768 1366x768x24 96
small_screen 1024x600 1024x600x24 96
small_screen 1366x768-at-144 1366x768x24 144
exit $fail
