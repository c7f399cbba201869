#!/bin/sh
# The Windows installer under Wine on Xvfb: a silent install puts the three
# programs, the licence (CR LF), the Start-menu shortcut with the program's
# Russian name and the uninstall entry in place; every program and the
# installer carry the version; the installed programs start and compute;
# while the window program runs, the uninstaller refuses with exit code 2
# and leaves everything in place; afterwards the silent uninstall leaves
# nothing of them behind.
#   installer_test.sh SETUP.exe WINE PREFIX
set -u
SETUP=$1 WINE=$2
. "$(dirname "$0")/../e2e/xsession.sh"
start_xsession
T=$XTMP
# A copy of the prefix, so that what is installed stays out of the others'.
export WINEPREFIX="$T/prefix" WINEDEBUG=-all WINDOW_WAIT=120
cp -a "$3" "$WINEPREFIX"
end_wine_session "$WINE"
VERSION=$(sed -n 's/^project(pipestrength VERSION \([0-9.]*\) .*/\1/p' "$SOURCE_ROOT/CMakeLists.txt")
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
head -c 300 "$DIR/LICENSE.txt" | grep -q "$(printf '\r')\$"
check "the licence has CR LF line ends" $?
# The version information, UTF-16 in the resources.
for f in "$SETUP" "$DIR/pipestrength.exe" "$DIR/pipestrength-batch.exe" "$DIR/mathparse.exe"; do
    strings -el -n 3 "$f" | grep -qx "$VERSION"
    check "$(basename "$f") carries the version $VERSION" $?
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

# While the window program runs, the uninstaller (run in place, so that
# its exit code is its own) refuses and removes nothing.
PROGRAM="$DIR/pipestrength.exe"
open_program "$T/program.log" "$WINE" "$PROGRAM"
check "the installed window program opens its window" "$([ -n "$main" ]; echo $?)"
# _?= takes the folder unquoted, spaces and all, which a command line that
# wine builds from separate words cannot give: a batch file does.
printf '@"C:\\Program Files\\pipestrength\\uninstall.exe" /S _?=C:\\Program Files\\pipestrength\r\n@exit /b %%ERRORLEVEL%%\r\n' >"$T/refuse.bat"
"$WINE" cmd /c "Z:$(echo "$T/refuse.bat" | tr '/' '\\')"
code=$?
check "the uninstaller refuses while the program runs (exit $code)" "$([ "$code" = 2 ]; echo $?)"
for f in pipestrength.exe pipestrength-batch.exe mathparse.exe LICENSE.txt uninstall.exe; do
    [ -f "$DIR/$f" ]
    check "still there after the refusal: $f" $?
done
"$WINE" reg query "$KEY" >/dev/null 2>&1
check "the uninstall entry stays after the refusal" $?
close_program "the installed program"

"$WINE" "$DIR/uninstall.exe" /S
"$SERVER" -w
[ ! -e "$DIR" ]
check "the uninstall removes the program's folder" $? "$(ls "$DIR" 2>&1)"
[ ! -e "$LINK" ]
check "the uninstall removes the shortcut" $?
! "$WINE" reg query "$KEY" >/dev/null 2>&1
check "the uninstall removes the uninstall entry" $?
end_wine_session "$WINE"
exit $fail
