#!/bin/sh
# Runs a Windows GUI test binary under Wine on a private X server with a
# window manager.
#   run_on_x.sh WINE PREFIX TEST.exe
set -u
WINE=$1
export WINEPREFIX=$2 WINEDEBUG=-all LANG=ru_RU.UTF-8
TEST=$3
. "$(dirname "$0")/../e2e/xsession.sh"
start_xsession
end_wine_session "$WINE"
"$WINE" "$TEST"
rc=$?
end_wine_session "$WINE"
exit $rc
