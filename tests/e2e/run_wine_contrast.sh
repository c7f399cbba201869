#!/bin/sh
# The Windows window program in a high-contrast scheme (white text on
# black, as Windows' «Контрастная черная»), under Wine on Xvfb: the parts
# the program draws itself (the menu bar, the group boxes, the web-link
# button) and the captions take the scheme's colours, so the menu bar shows
# its items instead of a black strip. A screenshot goes to OUTDIR.
#   run_wine_contrast.sh PROGRAM.exe OUTDIR WINE PREFIX
set -u
PROGRAM=$1
OUTDIR=$2
WINE=$3
PREFIX=$4
. "$(dirname "$0")/xsession.sh"

start_xsession
export WINEPREFIX="$XTMP/prefix" WINEDEBUG=-all LANG=ru_RU.UTF-8 WINDOW_WAIT=120
cp -a "$PREFIX" "$WINEPREFIX"
cat >"$XTMP/contrast.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Control Panel\Colors]
"ButtonFace"="0 0 0"
"ButtonText"="255 255 255"
"Window"="0 0 0"
"WindowText"="255 255 255"
"Menu"="0 0 0"
"MenuText"="255 255 255"
"Hilight"="0 255 255"
"HilightText"="0 0 0"
REG
"$WINE" regedit "$XTMP/contrast.reg"
end_wine_session "$WINE"
open_program "$OUTDIR/e2e-wine-contrast.log" "$WINE" "$PROGRAM"
check "the window appears with its title" "$([ -n "$main" ]; echo $?)"
if [ -n "$main" ]; then
    sleep 1
    TOP=$(client_top "$main" 5)
    import -window "$main" "$XTMP/window.png"
    import -window root "$OUTDIR/e2e-wine-contrast.png"
    # The menu bar's row of pixels under its first caption: more than the
    # one colour of a black strip.
    colors=$(convert "$XTMP/window.png" -crop "120x8+0+2" -unique-colors txt:- 2>/dev/null | grep -c '^[0-9]')
    check "the menu bar shows its items ($colors colours)" "$([ "${colors:-0}" -gt 1 ]; echo $?)"
fi
close_program "the session in a high-contrast scheme"
end_wine_session "$WINE"
exit $fail
