#!/bin/sh
# Makes the Wine prefix the Windows programs run in, for the tests and for a
# developer: Wine's own fonts in the prefix (without them every sans face
# becomes Liberation Sans, which Wine 8's text shaping in edit boxes does
# not survive), Liberation Sans standing in for Microsoft Sans Serif (the
# TrueType face the program asks for on Windows, which Wine does not ship;
# of the free faces, Arial's metrics come nearest to it, so captions wrap
# where they do on Windows; Wine's own bitmap «MS Sans Serif» has no
# Cyrillic), smoothed text as Windows' default (ClearType), and a crash
# printing its backtrace instead of waiting for a click.
#   tools/wine_prefix.sh PREFIX [WINE]
set -eu
PREFIX=$1
WINE=${2:-$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)}
export WINEPREFIX="$PREFIX" WINEDEBUG=-all
"$WINE" wineboot --init >/dev/null 2>&1
fonts="$PREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
[ -d /usr/share/wine/fonts ] && cp -n /usr/share/wine/fonts/* "$fonts"/ 2>/dev/null || true
cat >"$PREFIX/elvix.reg" <<'REG'
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"Microsoft Sans Serif,204"="Liberation Sans,204"
"Microsoft Sans Serif"="Liberation Sans"

[HKEY_CURRENT_USER\Control Panel\Desktop]
"FontSmoothing"="2"
"FontSmoothingType"=dword:00000002
"FontSmoothingGamma"=dword:00000578
"FontSmoothingOrientation"=dword:00000001

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
"$WINE" regedit "$PREFIX/elvix.reg" >/dev/null 2>&1
"$(dirname "$WINE")/wineserver" -w 2>/dev/null || wineserver -w 2>/dev/null || true
