#!/bin/sh
# Renders the icon theme's PNG sizes and the Windows icon from
# resources/icons/pipestrength.svg (rsvg-convert and ImageMagick). Run it
# after changing the SVG and commit what it writes; the SVG itself is the
# theme's scalable icon.
set -eu
cd "$(dirname "$0")/../resources/icons"
ID=$(sed -n 's/^set(PIPESTRENGTH_APP_ID "\(.*\)")$/\1/p' ../../CMakeLists.txt)
for size in 16 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert -w $size -h $size pipestrength.svg -o "hicolor/${size}x${size}/apps/$ID.png"
    # Fixed metadata, so that the same SVG gives the same bytes.
    convert "hicolor/${size}x${size}/apps/$ID.png" -strip -define png:exclude-chunks=date,time \
        "hicolor/${size}x${size}/apps/$ID.png"
done
convert hicolor/16x16/apps/$ID.png hicolor/24x24/apps/$ID.png hicolor/32x32/apps/$ID.png \
    hicolor/48x48/apps/$ID.png hicolor/256x256/apps/$ID.png ../windows/pipestrength.ico
