#!/bin/sh
# The installed files checked the way packagers check them: the desktop
# entry, the AppStream metadata, the manual pages, the exact list of files
# an install yields, the licence file, the icons, and lintian on the Debian
# package.
#   check_packaging.sh SOURCE BUILD APP_ID
set -u
SOURCE=$1 BUILD=$2 ID=$3
. "$(dirname "$0")/../support/check.sh"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
G=$BUILD/generated

desktop-file-validate "$G/$ID.desktop" >"$T/out" 2>&1
check "desktop-file-validate: $(tr '\n' ' ' <"$T/out")" "$([ ! -s "$T/out" ]; echo $?)"
appstreamcli validate --no-net --pedantic "$G/$ID.metainfo.xml" >"$T/out" 2>&1
check "appstreamcli validate --no-net: $(tail -n 1 "$T/out")" "$(grep -q 'Validation was successful' "$T/out"; echo $?)"
# The English pages in a UTF-8 and in the plain C locale, the Russian ones
# in a UTF-8 locale.
for locale in C.UTF-8 C; do
    for page in "$G"/man/*.1; do
        LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" >"$T/page" 2>"$T/err"
        check "man -l $(basename "$page") renders without warnings in $locale $(head -c 200 "$T/err")" \
            "$([ ! -s "$T/err" ] && [ -s "$T/page" ]; echo $?)"
    done
done
for page in "$G"/man/ru/*.1; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$T/page" 2>"$T/err"
    check "man -l ru/$(basename "$page") renders without warnings $(head -c 200 "$T/err")" \
        "$([ ! -s "$T/err" ] && grep -q 'ОПИСАНИЕ' "$T/page"; echo $?)"
done

# Exactly these files, and nothing else, are installed.
DESTDIR="$T/stage" cmake --install "$BUILD" --prefix /usr >/dev/null
(cd "$T/stage" && find . -type f | sed 's|^\./||' | sort) >"$T/installed"
sort >"$T/expected" <<LIST
usr/bin/mathparse
usr/bin/pipestrength
usr/bin/pipestrength-batch
usr/share/applications/$ID.desktop
usr/share/doc/pipestrength/changelog.gz
usr/share/doc/pipestrength/copyright
usr/share/locale/ru/LC_MESSAGES/pipestrength.mo
usr/share/icons/hicolor/128x128/apps/$ID.png
usr/share/icons/hicolor/16x16/apps/$ID.png
usr/share/icons/hicolor/24x24/apps/$ID.png
usr/share/icons/hicolor/256x256/apps/$ID.png
usr/share/icons/hicolor/32x32/apps/$ID.png
usr/share/icons/hicolor/48x48/apps/$ID.png
usr/share/icons/hicolor/64x64/apps/$ID.png
usr/share/icons/hicolor/scalable/apps/$ID.svg
usr/share/man/man1/mathparse.1.gz
usr/share/man/man1/pipestrength-batch.1.gz
usr/share/man/man1/pipestrength.1.gz
usr/share/man/ru/man1/pipestrength-batch.1.gz
usr/share/man/ru/man1/pipestrength.1.gz
usr/share/metainfo/$ID.metainfo.xml
LIST
check "an install yields exactly the expected $(wc -l <"$T/expected") files" "$(diff "$T/expected" "$T/installed" >&2; echo $?)"

# The icons: each PNG has its size, and the SVG is the program's own icon
# (drawn at 32 pixels it differs from ICON0 by little).
for size in 16 24 32 48 64 128 256; do
    got=$(identify -format '%wx%h' "$T/stage/usr/share/icons/hicolor/${size}x$size/apps/$ID.png")
    check "the ${size}px icon is ${size}x$size ($got)" "$([ "$got" = "${size}x$size" ]; echo $?)"
done
rsvg-convert -w 32 -h 32 "$SOURCE/resources/icons/pipestrength.svg" -o "$T/svg32.png"
rmse=$(compare -metric RMSE "$SOURCE/resources/ICON0.png" "$T/svg32.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
check "the SVG icon is the program's icon redrawn (RMSE $rmse)" "$(awk -v e="$rmse" 'BEGIN { exit !(e < 0.1) }'; echo $?)"

# LICENSE carries the licence window's text.
tr -d '\000' <"$SOURCE/resources/Str2" | iconv -f CP1251 -t UTF-8 | sed 's/\r$//' >"$T/licence"
echo >>"$T/licence"
check "LICENSE is the licence window's text" "$(cmp -s "$T/licence" "$SOURCE/LICENSE"; echo $?)"

# The Debian package: no lintian errors (warnings are printed).
(cd "$BUILD" && cpack -G DEB -B "$T/package" >"$T/cpack.log" 2>&1)
deb=$(ls "$T"/package/*.deb 2>/dev/null | head -n 1)
check "cpack builds $(basename "${deb:-no package}")" "$([ -n "$deb" ]; echo $?)"
if [ -n "$deb" ]; then
    lintian "$deb" 2>/dev/null >"$T/lintian"
    sed 's/^/  lintian: /' "$T/lintian"
    check "lintian reports no errors" "$(! grep -q '^E:' "$T/lintian"; echo $?)"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$T/packaged"
    check "the package holds the installed files" "$(diff "$T/installed" "$T/packaged" >&2; echo $?)"
    # What the window needs on a clean system: the font its layout is
    # measured with and the toolkit's Russian texts, as dependencies (an
    # install without recommended packages still gets them).
    depends=$(dpkg-deb -f "$deb" Depends)
    for need in fonts-liberation qt6-translations-l10n; do
        check "the package depends on $need ($depends)" "$(echo "$depends" | grep -Eq "(^|, )$need( |,|$)"; echo $?)"
    done
fi
exit $fail
