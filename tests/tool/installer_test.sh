#!/bin/sh
# The Windows installer under Wine: a silent install puts the three
# programs, the licence, the Start-menu shortcut with the program's Russian
# name and the uninstall entry in place; the installed programs start and
# compute; the silent uninstall leaves nothing of them behind.
#   installer_test.sh SETUP.exe WINE PREFIX TITLE
set -u
. "$(dirname "$0")/../support/check.sh"
SETUP=$1 WINE=$2 TITLE=$4
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
# A copy of the prefix, so that what is installed stays out of the others'.
export WINEPREFIX="$T/prefix" WINEDEBUG=-all
cp -a "$3" "$WINEPREFIX"
SERVER="$(dirname "$WINE")/wineserver"
DIR="$WINEPREFIX/drive_c/Program Files/pipestrength"
LINK="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$TITLE.lnk"
KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\pipestrength'

"$WINE" "$SETUP" /S
"$SERVER" -w
for f in pipestrength.exe pipestrength-batch.exe mathparse.exe LICENSE.txt uninstall.exe; do
    [ -f "$DIR/$f" ]
    check "installed: $f" $?
done
[ -f "$LINK" ]
check "the Start-menu shortcut has the program's Russian name" $? "$(ls "$(dirname "$LINK")" 2>&1)"
# regedit writes the key as UTF-16, which keeps the Cyrillic name.
"$WINE" regedit /E "Z:$(echo "$T/key.reg" | tr '/' '\\')" "$(echo "$KEY" | sed 's/^HKLM/HKEY_LOCAL_MACHINE/')" 2>/dev/null
"$SERVER" -w
name=$(iconv -f UTF-16 -t UTF-8 "$T/key.reg" 2>/dev/null | tr -d '\r' | sed -n 's/^"DisplayName"="\(.*\)"$/\1/p')
check "the uninstall entry names the program ($name)" "$([ "$name" = "$TITLE" ]; echo $?)"
version=$("$WINE" "$DIR/pipestrength.exe" --version 2>/dev/null | tr -d '\r')
check "the installed window program starts ($version)" "$(echo "$version" | grep -q '^pipestrength '; echo $?)"
printf 'pressure,diameter,grade\n0.3,325,20\n' >"$T/in.csv"
row=$("$WINE" "$DIR/pipestrength-batch.exe" "Z:$(echo "$T/in.csv" | tr '/' '\\')" 2>/dev/null | tr -d '\r' | tail -n 1)
check "the installed batch companion computes" "$(echo "$row" | grep -q '^0.3,325,20,[0-9]'; echo $?)" "$row"

"$WINE" "$DIR/uninstall.exe" /S
"$SERVER" -w
[ ! -e "$DIR" ]
check "the uninstall removes the program's folder" $? "$(ls "$DIR" 2>&1)"
[ ! -e "$LINK" ]
check "the uninstall removes the shortcut" $?
! "$WINE" reg query "$KEY" >/dev/null 2>&1
check "the uninstall removes the uninstall entry" $?
"$SERVER" -w
exit $fail
