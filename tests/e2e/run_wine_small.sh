#!/bin/sh
# The Windows window program on a laptop's 1366 x 768 screen, under Wine on
# Xvfb with a window manager: the window keeps inside the screen, its client
# area scrolls (a vertical scroll bar widens the window), the wheel scrolls
# it under the menu bar, and a close still ends the program with exit code 0.
#   run_wine_small.sh PROGRAM.exe OUTDIR WINE PREFIX
set -u
PROGRAM=$1
OUTDIR=$2
WINE=$3
export WINEPREFIX=$4 WINEDEBUG=-all LANG=ru_RU.UTF-8 XSCREEN=1366x768x24
. "$(dirname "$0")/xsession.sh"

start_xsession
open_program "$OUTDIR/e2e-wine-small.log" "$WINE" "$PROGRAM"
check "the window appears with its title" "$([ -n "$main" ]; echo $?)"
if [ -n "$main" ]; then
    sleep 1
    set -- $(outer_geometry "$main")
    check "the window keeps inside the screen ($*)" "$([ "$2" -ge 0 ] && [ $(($2 + $4)) -le 768 ]; echo $?)"
    width=$(xwininfo -id "$main" | sed -n 's/.*Width: *//p')
    check "a scroll bar widens the client area ($width pixels)" "$([ "$width" -gt 400 ]; echo $?)"
    import -window "$main" "$XTMP/before.png"
    xdotool mousemove --window "$main" 200 400
    for _ in 1 2 3 4 5 6 7 8 9 10; do xdotool click 5; done
    sleep 0.5
    import -window "$main" "$XTMP/after.png"
    import -window root "$OUTDIR/e2e-wine-small.png"
    # The menu bar stays; what is under it moved.
    menu=$(compare -metric AE -extract 380x12+0+0 "$XTMP/before.png" "$XTMP/after.png" null: 2>&1)
    body=$(compare -metric AE -extract 380x300+0+100 "$XTMP/before.png" "$XTMP/after.png" null: 2>&1)
    check "the wheel scrolls the client area under the menu bar ($menu, $body pixels changed)" \
        "$([ "${menu%%.*}" -eq 0 ] 2>/dev/null && [ "${body%%.*}" -gt 100 ] 2>/dev/null; echo $?)"
fi
close_program "the small screen's session"
"$(dirname "$WINE")/wineserver" -w 2>/dev/null || true
exit $fail
