#!/bin/sh
# The Windows window program under Wine on Xvfb with a window manager, as a
# user drives it: the window appears with its title, four fields typed
# (decimal commas, an exponent with blanks), the button pressed, the copied
# calculation read from the clipboard and compared with the figures the
# native batch companion writes for the same inputs; the menu's hover, a
# help window, and a close that ends the program with exit code 0.
# Screenshots of each go to OUTDIR.
#   run_wine.sh PROGRAM.exe OUTDIR WINE PREFIX [NATIVE_BATCH]
set -u
PROGRAM=$1
OUTDIR=$2
WINE=$3
# (Wine's first start in a prefix on a busy machine takes its time.)
export WINEPREFIX=$4 WINEDEBUG=-all LANG=ru_RU.UTF-8 TYPE_DELAY=60 WINDOW_WAIT=120
NATIVE=${5:-}
. "$(dirname "$0")/xsession.sh"
command -v xclip >/dev/null || { echo "missing: xclip (run tools/setup.sh)"; exit 1; }

start_xsession
end_wine_session "$WINE"
open_program "$OUTDIR/e2e-wine.log" "$WINE" "$PROGRAM"
check "the window appears with its title" "$([ -n "$main" ]; echo $?)"
if [ -n "$main" ]; then
    # The window's X client is the Windows client area, narrower than the
    # outer size: the first white row is found near its left edge.
    sleep 1
    TOP=$(client_top "$main" 5)
    check "the client area starts below the menu bar (at $TOP)" "$([ "${TOP:-0}" -gt 0 ]; echo $?)"
    type_into 290 38 "0,6"   # pressure
    type_into 290 73 "5 e 2" # diameter
    type_into 290 185 441    # tensile strength
    type_into 290 460 "1,2"  # load coefficient
    xdotool mousemove --window "$main" 82 $((507 + TOP)) click 1
    sleep 0.5
    import -window root "$OUTDIR/e2e-wine-calculation.png"
    # The window alone, framed: the README's picture of the Windows window
    # (docs/pipestrength-windows.png is a copy of it).
    xdotool mousemove --window "$main" 390 300
    sleep 0.2
    import -frame -window "$main" "$OUTDIR/e2e-wine-window.png"
    printf '' | xclip -selection clipboard
    xdotool key ctrl+shift+c
    sleep 0.3
    copied=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r')
    check "the copied calculation has the twelve inputs and five results" \
        "$([ "$(echo "$copied" | grep -c .)" = 17 ]; echo $?)" "$copied"
    # The five results, with the point, as the batch companion writes them.
    results=$(echo "$copied" | tail -n 5 | cut -f 2 | tr ',' '.' | paste -sd ' ')
    if [ -n "$NATIVE" ]; then
        printf 'pressure,diameter,tensile,load,yield\n0.6,5e2,441,1.2,206\n' >"$XTMP/in.csv"
        native=$("$NATIVE" "$XTMP/in.csv" 2>/dev/null | tail -n 1 | cut -d, -f6-10 | tr ',' ' ')
        check "the five results are the texts the Linux programs write ($results)" \
            "$([ "$results" = "$native" ]; echo $?)" "native: $native"
    fi
    check "the comma typed is the point" "$(echo "$copied" | head -n 1 | cut -f 2 | grep -qx '0,6'; echo $?)" \
        "$(echo "$copied" | head -n 1)"

    # A grade picked with the keyboard: the list opened with a click and
    # closed with Escape, then "35", the third grade, with the arrow keys.
    xdotool mousemove --window "$main" 300 $((105 + TOP)) click 1
    sleep 0.4
    xdotool key Escape
    sleep 0.2
    xdotool key Down Down Down
    sleep 0.4
    xdotool key ctrl+shift+c
    sleep 0.3
    copied=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r')
    check "the grade list picks 35 and fills its strengths" \
        "$(echo "$copied" | grep -q "$(printf 'Марка стали\t35')" &&
            echo "$copied" | grep -q "$(printf '\t294\t')" && echo "$copied" | grep -q "$(printf '\t510\t')"
            echo $?)" "$copied"

    # A spreadsheet cell pasted through the real clipboard: a figure with a
    # no-break digit group and the cell's line break goes in as 1020; a
    # text that is no number is refused (a balloon says so) and the box
    # keeps 1020.
    paste_into() {  # x y FILE
        xclip -selection clipboard <"$3"
        xdotool mousemove --window "$main" "$1" $(($2 + TOP)) click 1
        sleep 0.2
        xdotool key ctrl+a ctrl+v
        sleep 0.4
    }
    diameter() {
        xdotool key ctrl+shift+c
        sleep 0.3
        xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | sed -n 2p | cut -f 2
    }
    printf '1\302\240020\r\n' >"$XTMP/cell"
    paste_into 290 73 "$XTMP/cell"
    shown=$(diameter)
    check "a pasted cell «1 020» with its line break goes in as 1020 (shows $shown)" "$([ "$shown" = 1020 ]; echo $?)"
    printf '530 \320\274\320\274' >"$XTMP/cell"
    paste_into 290 73 "$XTMP/cell"
    import -window root "$OUTDIR/e2e-wine-paste-note.png"
    shown=$(diameter)
    check "a pasted «530 мм» is refused: the box keeps 1020 (shows $shown)" "$([ "$shown" = 1020 ]; echo $?)"

    # The menu: its first item lit under the mouse, then a help window.
    xdotool mousemove --window "$main" 30 6
    sleep 0.4
    import -window root "$OUTDIR/e2e-wine-menu-hover.png"
    xdotool click 1
    about=$(find_window '^Помощь$' 10)
    check "the first menu item opens a window titled Помощь" "$([ -n "$about" ]; echo $?)"
    sleep 0.5
    import -window root "$OUTDIR/e2e-wine-about.png"
    [ -n "$about" ] && wmctrl -i -c "$about"
    sleep 0.3

    # The calculation note through the common file dialog: Ctrl+S, the
    # dialog with the suggested name, a path typed over it (Wine's Z: drive
    # is the Linux root), Enter; the file is the note of what the window
    # shows.
    rm -f "$XTMP/note.rtf"
    timeout 10 xdotool windowactivate --sync "$main" 2>/dev/null
    xdotool key ctrl+s
    dialog=$(find_window '^Сохранить расчет$' 30)
    check "Ctrl+S opens the common save dialog" "$([ -n "$dialog" ]; echo $?)"
    if [ -n "$dialog" ]; then
        sleep 1
        import -window root "$OUTDIR/e2e-wine-save-dialog.png"
        xdotool key ctrl+a
        xdotool type --delay 40 "Z:$(echo "$XTMP/note.rtf" | tr '/' '\\')"
        xdotool key Return
        for _ in $(seq 200); do [ -s "$XTMP/note.rtf" ] && break; sleep 0.05; done
        check "the note is saved where the dialog was told" "$([ -s "$XTMP/note.rtf" ]; echo $?)"
        # Saving calculated what the fields show; the window shows it too.
        sleep 0.5
        xdotool key ctrl+shift+c
        sleep 0.3
        thickness=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | tail -n 1 | cut -f 2)
        [ -n "$thickness" ] && grep -q '^{\\rtf1' "$XTMP/note.rtf" && tr -d '\n' <"$XTMP/note.rtf" | grep -qF "t = $thickness"
        check "the note holds the thickness the window shows ($thickness)" $? "$(tail -c 400 "$XTMP/note.rtf")"
    fi
fi
close_program "the Windows program's session"

end_wine_session "$WINE"
exit $fail
