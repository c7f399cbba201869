#!/bin/sh
# Makes the Wine prefix the Windows programs run in, for the tests and for a
# developer: Wine's own fonts in the prefix (without them every sans face
# becomes Liberation Sans, which Wine 8's text shaping in edit boxes does
# not survive), the forms' old face mapped to Tahoma for Cyrillic, and a
# crash printing its backtrace instead of waiting for a click.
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
"MS Sans Serif,204"="Tahoma,204"
"MS Sans Serif"="Tahoma"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
"$WINE" regedit "$PREFIX/elvix.reg" >/dev/null 2>&1
"$(dirname "$WINE")/wineserver" -w 2>/dev/null || wineserver -w 2>/dev/null || true
