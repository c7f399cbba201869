#!/bin/sh
# The Windows window program at 120 dots per inch (125 %), under Wine on
# Xvfb with a window manager: the layout and the fonts grow together, and a
# press of the (moved) button still computes.
#   run_wine_dpi.sh PROGRAM.exe OUTDIR WINE PREFIX
set -u
PROGRAM=$1
OUTDIR=$2
WINE=$3
PREFIX=$4
. "$(dirname "$0")/xsession.sh"
command -v xclip >/dev/null || { echo "missing: xclip (run tools/setup.sh)"; exit 1; }

# A copy of the prefix with the resolution set, so that the other tests
# keep 96.
start_xsession
export WINEPREFIX="$XTMP/prefix" WINEDEBUG=-all LANG=ru_RU.UTF-8
cp -a "$PREFIX" "$WINEPREFIX"
printf 'REGEDIT4\n\n[HKEY_CURRENT_CONFIG\\Software\\Fonts]\n"LogPixels"=dword:00000078\n' >"$XTMP/dpi.reg"
"$WINE" regedit "$XTMP/dpi.reg"
"$(dirname "$WINE")/wineserver" -w

open_program "$OUTDIR/e2e-wine-dpi.log" "$WINE" "$PROGRAM"
check "the window appears with its title" "$([ -n "$main" ]; echo $?)"
if [ -n "$main" ]; then
    sleep 1
    width=$(xwininfo -id "$main" | sed -n 's/.*Width: *//p')
    check "the client area is 125 % wide ($width pixels)" "$([ "$width" -ge 490 ] && [ "$width" -le 500 ]; echo $?)"
    TOP=$(client_top "$main" 5)
    # The button's place, scaled: (82, 507) in the client area.
    xdotool mousemove --window "$main" $((82 * 5 / 4)) $((507 * 5 / 4 + TOP)) click 1
    sleep 0.5
    import -window root "$OUTDIR/e2e-wine-dpi.png"
    printf '' | xclip -selection clipboard
    xdotool key ctrl+shift+c
    sleep 0.3
    ru=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | sed -n '13p' | cut -f 2)
    check "a press computes (Ru $ru)" "$([ "$ru" = "298,260869565217" ]; echo $?)"
fi
close_program "the session at 120 dpi"
end_wine_session "$WINE"
exit $fail
