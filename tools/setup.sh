#!/bin/sh
# Installs the Debian 12 packages that are missing, and only those.
#   setup.sh run    what building and running the programs needs
#   setup.sh test   that and what the tests, benchmarks, fuzzing, the
#                   packaging checks and the Windows build need
# On a machine without apt it prints the lists instead, for the local
# package manager, and leaves the rest to the build.
set -eu

RUN_PACKAGES="g++ cmake ninja-build make pkg-config gettext
qt6-base-dev libgl-dev qt6-translations-l10n
fonts-dejavu-core fonts-liberation fonts-urw-base35"

TEST_PACKAGES="libreoffice-writer-nogui unrtf poppler-utils libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev libmuparserx-dev libfparser-dev libmatheval-dev libxtst-dev libxdamage-dev gawk python3 locales time
valgrind clang clang-format libclang-rt-14-dev strace
xvfb xauth openbox xdotool wmctrl xclip x11-utils x11-apps imagemagick
desktop-file-utils appstream lintian man-db groff-base dpkg-dev file librsvg2-bin
g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine64 fonts-wine binutils-mingw-w64-x86-64 unzip nsis"

case "${1:-test}" in
run) PACKAGES=$RUN_PACKAGES ;;
test) PACKAGES="$RUN_PACKAGES $TEST_PACKAGES" ;;
*) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    echo "This machine has no apt: install these (Debian 12 names; on other systems"
    echo "the same tools and libraries under their own names: a C++20 compiler,"
    echo "CMake 3.25 or newer, Ninja, Qt 6 Widgets with its translations, and fonts):"
    echo "$PACKAGES" | tr '\n' ' ' | fold -s -w 78 | sed 's/^/  /'
    echo
    exit 0
fi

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

# The tests read the messages in Russian under the ru_RU.UTF-8 locale.
if [ "${1:-test}" = test ] && ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
    SUDO=""
    if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
    echo "Generating the ru_RU.UTF-8 locale"
    $SUDO sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
fi
