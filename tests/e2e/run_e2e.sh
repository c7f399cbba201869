#!/bin/sh
# End to end: the real program under Xvfb with a window manager.
#   run_e2e.sh PROGRAM OUTDIR ORACLE
# (ORACLE: the tests' reference of the five formulas, tests/tool/oracle.cpp)
set -u
PROGRAM=$1
OUTDIR=$2
ORACLE=$3
. "$(dirname "$0")/xsession.sh"
start_xsession

# 1. "/ie": the box alone, closed with Return, exit code 0.
"$PROGRAM" /ie >"$OUTDIR/e2e-ie.log" 2>&1 &
pid=$!
box=$(find_window '^Elvix Info$' 20)
check "/ie shows a window captioned Elvix Info" "$([ -n "$box" ]; echo $?)"
main=$(xdotool search --name "^$TITLE\$" 2>/dev/null | head -1)
check "/ie makes no main window" "$([ -z "$main" ]; echo $?)"
if [ -n "$box" ]; then
    timeout 10 xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key Return
fi
wait_exit $pid 20
check "/ie ends with exit code 0 after Return (got $EXIT_CODE)" "$([ "$EXIT_CODE" = 0 ]; echo $?)"

# 2. A normal run: the main window at its place and size, a screenshot,
#    and a close request ends the program with exit code 0.
open_program "$OUTDIR/e2e-main.log"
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
fi
close_program "a session ended by a close request"

# Centres of the boxes in the window: group origin + box position + half size.
# A shown result against the value computed here, within 1e-14.
check_close() {  # label shown computed
    same=$(awk -v a="$2" -v b="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; print (a != "" && d <= b * 1e-14) ? 0 : 1 }')
    check "$1 shows $2 (computed $3)" "$same"
}
read_box() {  # x y (y in the client area)
    xdotool mousemove --window "$main" "$1" $(($2 + TOP)) click 1
    xdotool key ctrl+a ctrl+c
    sleep 0.1
    xclip -o -selection clipboard 2>/dev/null
}

# 3. A calculation as the user makes it: new values typed into four fields
#    (with decimal commas),
#    the button pressed with the mouse, the five results read back through
#    the clipboard and compared with values computed here.
open_program "$OUTDIR/e2e-calc.log"
if [ -n "$main" ]; then
    check "the client area starts below the menu bar (at $TOP)" "$([ "${TOP:-0}" -gt 0 ]; echo $?)"
    # Typed as on a Russian keyboard: decimal commas, and an exponent with
    # blanks, which the fields show as the numbers the formulas get.
    type_into 290 38 "0,6"   # pressure
    type_into 290 73 "5 e 2" # diameter
    type_into 290 185 441    # tensile strength
    type_into 290 460 "1,2"  # load coefficient
    shown=$(read_box 290 38)
    check "the comma typed into the pressure is the point (shows $shown)" "$([ "$shown" = 0.6 ]; echo $?)"
    xdotool mousemove --window "$main" 82 $((507 + TOP)) click 1
    sleep 0.3
    import -window root "$OUTDIR/e2e-calculation.png"
    ru=$(read_box 285 563)
    ry=$(read_box 285 598)
    r=$(read_box 285 635)
    crit=$(read_box 285 670)
    thick=$(read_box 285 705)
    expected=$("$ORACLE" t=441 p=0.6 d=500 load=1.2)
    set -- $expected
    check_close Ru "$ru" "$1"
    check_close Ry "$ry" "$2"
    check_close R "$r" "$3"
    check_close criterion "$crit" "$4"
    check_close thickness "$thick" "$5"
fi
close_program "the calculation session"

# 4. A grade picked with the keyboard: "35" is the third grade.
open_program "$OUTDIR/e2e-grade.log"
if [ -n "$main" ]; then
    # Focus the grade list with a click (which opens it), close it with
    # Escape, then step down to the third grade.
    xdotool mousemove --window "$main" 300 $((105 + TOP)) click 1
    sleep 0.3
    import -window root "$OUTDIR/e2e-grade-list.png"
    xdotool key Escape
    sleep 0.2
    xdotool key Down Down Down
    sleep 0.3
    yield=$(read_box 290 150)
    tensile=$(read_box 290 185)
    # The third grade's strengths, from the program's calculation table.
    set -- $("$(dirname "$PROGRAM")/tools/mathparse" --strength-table | awk '$1 == "grade" { if (++n == 3) print $3, $4 }')
    gy=$1 gt=$2
    check "grade 35 fills $gy and $gt (got $yield and $tensile)" "$([ "$yield" = "$gy" ] && [ "$tensile" = "$gt" ]; echo $?)"
    xdotool mousemove --window "$main" 82 $((507 + TOP)) click 1
    sleep 0.3
    import -window root "$OUTDIR/e2e-grade.png"
    # The window alone, framed, after this calculation: the README's picture
    # (docs/pipestrength.png is a copy of it).
    xdotool mousemove --window "$main" 390 300
    sleep 0.2
    import -frame -window "$main" "$OUTDIR/e2e-window.png"
    ru=$(read_box 285 563)
    thick=$(read_box 285 705)
    set -- $("$ORACLE" y="$gy" t="$gt")
    check_close "after the pick, Ru" "$ru" "$1"
    check_close "after the pick, thickness" "$thick" "$5"
fi
close_program "the grade session"
# 5. The shell: the web link's tooltip, both help windows opened from the
#    menu with the mouse, and the licence text scrolled.
open_program "$OUTDIR/e2e-help.log"
if [ -n "$main" ]; then
    tips() { xwininfo -root -children | grep -c '"pipestrength": ("pipestrength"'; }
    before=$(tips)
    xdotool mousemove --window "$main" 270 $((508 + TOP))
    shown=1
    for _ in $(seq 60); do [ "$(tips)" -gt "$before" ] && { shown=0; break; }; sleep 0.05; done
    check "resting on the web-link button shows a tooltip" "$shown"
    sleep 0.2
    import -window root "$OUTDIR/e2e-tooltip.png"

    # "О программе" is the first item of the menu bar, "Лицензионное
    # соглашение" the second.
    xdotool mousemove --window "$main" 30 6 click 1
    about=$(find_window '^Помощь$' 10)
    check "the first menu item opens a window titled Помощь" "$([ -n "$about" ]; echo $?)"
    sleep 0.3
    import -window root "$OUTDIR/e2e-about.png"
    [ -n "$about" ] && geometry=$(outer_geometry "$about")
    check "the description window is at 35 105, 436 x 343 (got $geometry)" "$([ "$geometry" = "35 105 436 343" ]; echo $?)"
    [ -n "$about" ] && wmctrl -i -c "$about"
    sleep 0.3
    xdotool mousemove --window "$main" 150 6 click 1
    licence=$(find_window '^Помощь$' 10)
    check "the second menu item opens a window titled Помощь" "$([ -n "$licence" ]; echo $?)"
    if [ -n "$licence" ]; then
        geometry=$(outer_geometry "$licence")
        check "the licence window is at 35 105, 502 x 382 (got $geometry)" "$([ "$geometry" = "35 105 502 382" ]; echo $?)"
        sleep 0.3
        import -window "$licence" "$XTMP/licence-top.png"
        import -window root "$OUTDIR/e2e-licence.png"
        xdotool mousemove --window "$licence" 200 150
        xdotool click --repeat 5 5
        sleep 0.3
        import -window "$licence" "$XTMP/licence-scrolled.png"
        changed=$(compare -metric AE "$XTMP/licence-top.png" "$XTMP/licence-scrolled.png" null: 2>&1)
        check "the licence text scrolls ($changed pixels changed)" "$([ "${changed%%.*}" -gt 100 ] 2>/dev/null; echo $?)"
        wmctrl -i -c "$licence"
    fi
fi
close_program "the help session"

# 6. A spreadsheet cell pasted through the real clipboard: its figure with
#    a no-break digit group and the cell's line break goes in as 1020; a
#    text that is no number is refused with a note at the box; the
#    calculation runs on 1020.
open_program "$OUTDIR/e2e-paste.log"
if [ -n "$main" ]; then
    paste_into() {  # x y FILE: the file's bytes on the clipboard, pasted with Ctrl+V
        xclip -selection clipboard <"$3"
        xdotool mousemove --window "$main" "$1" $(($2 + TOP)) click 1
        sleep 0.1
        xdotool key ctrl+a ctrl+v
        sleep 0.3
    }
    printf '1\302\240020\n' >"$XTMP/cell"
    paste_into 290 73 "$XTMP/cell"
    shown=$(read_box 290 73)
    check "a pasted cell «1 020» with its line break goes in as 1020 (shows $shown)" "$([ "$shown" = 1020 ]; echo $?)"
    tips() { xwininfo -root -children | grep -c '"pipestrength": ("pipestrength"'; }
    before=$(tips)
    printf '530 \320\274\320\274' >"$XTMP/cell"
    paste_into 290 73 "$XTMP/cell"
    noted=1
    for _ in $(seq 40); do [ "$(tips)" -gt "$before" ] && { noted=0; break; }; sleep 0.05; done
    check "a pasted «530 мм» shows a note at the box" "$noted"
    import -window root "$OUTDIR/e2e-paste-note.png"
    shown=$(read_box 290 73)
    check "the refused paste leaves 1020 (shows $shown)" "$([ "$shown" = 1020 ]; echo $?)"
    xdotool mousemove --window "$main" 82 $((507 + TOP)) click 1
    sleep 0.3
    thick=$(read_box 285 705)
    set -- $("$ORACLE" d=1020)
    check_close "after the paste, thickness" "$thick" "$5"
fi
close_program "the paste session"

# 7. The calculation note through the desktop's own save dialog: Ctrl+S,
#    the dialog with the suggested name, a path typed over it, Enter; the
#    file is the note of what the fields show.
open_program "$OUTDIR/e2e-note.log"
if [ -n "$main" ]; then
    type_into 290 38 "0,3"
    timeout 10 xdotool windowactivate --sync "$main" 2>/dev/null
    xdotool key ctrl+s
    dialog=$(find_window '^Сохранить расчет$' 20)
    check "Ctrl+S opens the save dialog" "$([ -n "$dialog" ]; echo $?)"
    if [ -n "$dialog" ]; then
        sleep 0.5
        import -window root "$OUTDIR/e2e-save-dialog.png"
        rm -f "$XTMP/note.rtf"
        xdotool key ctrl+a
        xdotool type --delay 20 "$XTMP/note.rtf"
        xdotool key Return
        for _ in $(seq 100); do [ -s "$XTMP/note.rtf" ] && break; sleep 0.05; done
        check "the note is saved where the dialog was told" "$([ -s "$XTMP/note.rtf" ]; echo $?)"
        # The pressure typed and the thickness it gives, as the note writes
        # them (the window's decimal mark follows the desktop's locale).
        set -- $("$ORACLE" p=0.3)
        thickness=$(printf '%.15g' "$5")
        grep -q '^{\\rtf1' "$XTMP/note.rtf" && tr -d '\n' <"$XTMP/note.rtf" | grep -Eq "t = .*$(echo "$thickness" | sed 's/\./[.,]/') "
        check "the note holds the thickness $thickness" $? "$(tail -c 400 "$XTMP/note.rtf")"
    fi
fi
close_program "the note session"
exit $fail
