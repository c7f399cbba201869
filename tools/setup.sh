#!/bin/sh
# Installs the Debian 12 packages that building, running and testing need,
# and only those that are missing.
set -eu

PACKAGES="g++ cmake ninja-build make pkg-config
qt6-base-dev libgl-dev qt6-translations-l10n
fonts-dejavu-core fonts-liberation fonts-urw-base35
libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
valgrind clang libclang-rt-14-dev strace
xvfb xauth openbox xdotool wmctrl xclip x11-utils x11-apps imagemagick"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    SUDO=""
    if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
