#!/bin/sh
# pipestrength-batch --note as a user meets it: the note of tables that
# LibreOffice Calc wrote under a Russian and an English locale, opened by a
# real reader (unrtf, and LibreOffice Writer converting it to text and to
# PDF); the note's sections are the CSV's rows; a stopped run, a table too
# long for a note and a refused name leave no note behind.
#   note_test.sh BATCH FIXTURES
set -u
. "$(dirname "$0")/../support/check.sh"
B=$1
FIXTURES=$2
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
export HOME="$T/home"
mkdir -p "$HOME"

# LibreOffice with a profile of its own, converting FILE to FORMAT in $T.
office() {
    timeout 180 soffice -env:UserInstallation=file://"$T/profile" --headless --convert-to "$2" --outdir "$T" "$1" \
        >/dev/null 2>&1
}

for fixture in titled-ru-semicolon-cp1251 titled-en-comma-utf8; do
    case $fixture in *cp1251) encoding=CP1251 ;; *) encoding=UTF-8 ;; esac
    rm -f "$T/note.rtf" "$T/note.txt" "$T/note.pdf" "$T/out.csv"
    "$B" --note "$T/note.rtf" -o "$T/out.csv" "$FIXTURES/$fixture.csv" 2>"$T/err"
    rc=$?
    [ "$rc" = 1 ] && [ -s "$T/note.rtf" ] && [ -s "$T/out.csv" ]
    check "$fixture: the note beside the table" $? "exit $rc, $(cat "$T/err")"
    unrtf --text "$T/note.rtf" >/dev/null 2>"$T/unrtf.err" && ! grep -qi error "$T/unrtf.err"
    check "$fixture: unrtf reads the note" $? "$(cat "$T/unrtf.err")"
    office "$T/note.rtf" "txt:Text (encoded):UTF8"
    office "$T/note.rtf" pdf
    [ -s "$T/note.txt" ] && [ -s "$T/note.pdf" ]
    check "$fixture: LibreOffice Writer converts the note" $? "$(ls "$T")"
    grep -q 'Расчет на прочность стального газопровода' "$T/note.txt" && grep -q 'Н/мм²' "$T/note.txt" &&
        grep -q 'СНиП 2.04.12-86' "$T/note.txt"
    check "$fixture: Cyrillic and «²» intact" $? "$(head -n 20 "$T/note.txt")"
    # Every computed section's thickness, as the CSV writes it, is in the note.
    iconv -f "$encoding" -t UTF-8 "$T/out.csv" | tr -d '\r' >"$T/out.txt"
    [ "$(grep -c '^Б-' "$T/out.txt")" = 4 ]
    check "$fixture: four sections in the CSV" $? "$(cat "$T/out.txt")"
    missing=$(awk -F'[;,]' 'NR > 1 && $0 ~ /^Б-/ { print $1 }' "$T/out.txt" | while read -r name; do
        grep -q "^$name\$" "$T/note.txt" || echo "$name"
    done)
    [ -z "$missing" ]
    check "$fixture: every section in the note" $? "missing: $missing"
    figures=$(grep '^Б-1' "$T/out.txt" | grep -o '0[.,][0-9]\{10,\}' | tail -n 1)
    [ -n "$figures" ] && grep -qF "$figures" "$T/note.txt"
    check "$fixture: the thickness as the CSV writes it" $? "'$figures' not in the note"
done
pdftotext "$T/note.pdf" - | grep -q 'Участков: 4, с замечаниями: 2'
check "the PDF's text" $? "$(pdftotext "$T/note.pdf" - | tail -n 5)"

# A stopped run leaves no note, and no temporary file.
printf 'id,diameter\n1,325\n' >"$T/stop.csv"
"$B" --note "$T/stop.rtf" "$T/stop.csv" >/dev/null 2>"$T/err"
rc=$?
[ "$rc" = 2 ] && [ ! -e "$T/stop.rtf" ] && grep -q 'stop.rtf is not written' "$T/err" &&
    [ "$(ls -A "$T" | grep -c 'stop.rtf.')" = 0 ]
check "a stopped run leaves no note" $? "exit $rc, $(cat "$T/err"), $(ls -A "$T")"

# A table file longer than a note holds: refused before anything is
# written, the rows included.
awk 'BEGIN { print "id,pressure,diameter,grade"; for (i = 0; i < 1040; i++) print i ",0.3,325,20" }' >"$T/long.csv"
"$B" --note "$T/long.rtf" "$T/long.csv" >"$T/long.out" 2>"$T/err"
rc=$?
[ "$rc" = 2 ] && [ ! -s "$T/long.out" ] && [ ! -e "$T/long.rtf" ] && grep -q 'more than 1000 rows' "$T/err"
check "a table too long for a note" $? "exit $rc, $(wc -c <"$T/long.out") bytes out, $(cat "$T/err")"
# The same table of exactly 1,000 rows makes its note.
head -n 1001 "$T/long.csv" >"$T/most.csv"
"$B" --note "$T/most.rtf" "$T/most.csv" >/dev/null 2>"$T/err"
rc=$?
[ "$rc" = 0 ] && [ -s "$T/most.rtf" ]
check "a note of 1,000 rows" $? "exit $rc, $(cat "$T/err")"

# Names a note cannot take.
cp "$FIXTURES/titled-en-comma-utf8.csv" "$T/input.csv"
for bad in - "$T" "$T/out.csv:-o" "$T/input.csv:input"; do
    name=${bad%%:*}
    if [ "${bad#*:}" = "-o" ]; then
        "$B" --note "$name" -o "$name" "$T/input.csv" >/dev/null 2>"$T/err"
    else
        "$B" --note "$name" "$T/input.csv" >/dev/null 2>"$T/err"
    fi
    rc=$?
    [ "$rc" = 2 ]
    check "--note $name refused" $? "exit $rc, $(cat "$T/err")"
done
exit $fail
