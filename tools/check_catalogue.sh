#!/bin/sh
# Every message the tools' sources mark for translation (Tr, TrN) has a
# Russian translation in po/ru.po, and po/ru.po compiles cleanly.
#   check_catalogue.sh SOURCE
set -eu
SOURCE=$1
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
cd "$SOURCE"
xgettext --from-code=UTF-8 --keyword=Tr --keyword=TrN:1,2 --no-wrap --package-name=pipestrength \
    -o "$T/pipestrength.pot" src/batch/*.cpp src/app/main.cpp tools/mathparse.cpp
msgcmp po/ru.po "$T/pipestrength.pot"
msgfmt --check --statistics -o "$T/ru.mo" po/ru.po
# Messages that only one side has: in the catalogue but gone from the
# sources, or the other way round.
msgcomm --less-than=2 --unique "$T/pipestrength.pot" po/ru.po -o "$T/unique" 2>/dev/null || true
if [ -s "$T/unique" ] && grep -q '^msgid "[^"]' "$T/unique"; then
    echo "po/ru.po and the sources differ in these messages (update po/ru.po):"
    grep -A1 '^msgid' "$T/unique"
    exit 1
fi
echo "po/ru.po translates every message"
