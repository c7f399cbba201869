#!/bin/sh
# Runs bench_press_x, the real press under X, on its own Xvfb with a
# window manager.
#   bench/press_x.sh [BUILD] [benchmark options...]
set -u
BUILD=${1:-build-test}
[ $# -gt 0 ] && shift
SOURCE_ROOT="$(dirname "$0")/.."
. "$SOURCE_ROOT/tests/e2e/xsession.sh"
start_xsession
"$BUILD/bench/bench_press_x" "$@"
