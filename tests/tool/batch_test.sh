#!/bin/sh
# Black-box checks of pipestrength-batch on files as a spreadsheet writes
# them: exit codes, the dialects on the way out, read and write errors, a
# closed pipe, --help and --version.
set -u
. "$(dirname "$0")/../support/check.sh"
B=$1
FIXTURES=$2
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

# A plain table: exit 0 and a count of the rows on standard error.
printf 'id,pressure,diameter,grade\nA,0.2,200,10\n' >"$T/in.csv"
out=$("$B" "$T/in.csv" 2>"$T/err")
rc=$?
[ "$rc" = 0 ] && echo "$out" | grep -q '^A,0.2,200,10,298.260869565217,'
check "file argument" $? "$rc $out"
[ "$(tail -n 1 "$T/err")" = "pipestrength-batch: 1 row, none with a status" ]
check "row count" $? "$(cat "$T/err")"

# The same table as a Russian spreadsheet saves it (";", decimal commas,
# Windows-1251) comes out in that dialect with the same figures as the
# UTF-8 "," table.
cat >"$T/utf8.csv" <<'CSV'
Участок,Расчетное давление,Внутренний диаметр трубопровода,Марка стали
А-1,0.3,325,20
А-2,0.6,530,10Г2
А-3,0.6,530,40Х
CSV
"$B" "$T/utf8.csv" >"$T/utf8.out" 2>/dev/null
rc=$?
[ "$rc" = 1 ]
check "alloyed grade gives exit 1" $? "$rc"
tr ',.' ';,' <"$T/utf8.csv" | sed 's/$/\r/' | iconv -f UTF-8 -t CP1251 >"$T/ru.csv"
"$B" "$T/ru.csv" >"$T/ru.out" 2>/dev/null
tr ',.' ';,' <"$T/utf8.out" | iconv -f UTF-8 -t CP1251 >"$T/ru.expected"
cmp -s "$T/ru.out" "$T/ru.expected"
check "Russian spreadsheet dialect" $? "$(od -c "$T/ru.out" | head)"
grep -q "$(printf 'А-2;0,6;530;10Г2;366,95652173913;' | iconv -f UTF-8 -t CP1251)" "$T/ru.out"
check "decimal commas in the results" $?

# Tables LibreOffice Calc saved (tools/make_spreadsheet_fixtures.sh): digit
# groups with no-break spaces, percents, decimal commas, quoted in the ","
# file. Both give the same figures, each in its own dialect, and the
# negative pressure gets a status.
"$B" "$FIXTURES/sections-semicolon-cp1251.csv" 2>"$T/err" | iconv -f CP1251 -t UTF-8 >"$T/semicolon.out"
"$B" "$FIXTURES/sections-comma-utf8.csv" >"$T/comma.out" 2>>"$T/err"
[ "$(grep -c '4 rows, 1 with a status' "$T/err")" = 2 ]
check "spreadsheet files" $? "$(cat "$T/err")"
nbsp=$(printf '\302\240')
grep -q "^А-1;0,30;1${nbsp}020;20;55,00%;ввод, 1 очередь;358,260869565217;152,173913043478;151,571906354515;0,772285966460724;2,20715648066051;" "$T/semicolon.out"
check "Calc's \";\" file" $? "$(cat "$T/semicolon.out")"
grep -q "^А-1,\"0,30\",1${nbsp}020,20,\"55,00%\",\"ввод, 1 очередь\",\"358,260869565217\",\"152,173913043478\",\"151,571906354515\",\"0,772285966460724\",\"2,20715648066051\"," "$T/comma.out"
check "Calc's \",\" file" $? "$(cat "$T/comma.out")"
for figure in 2,28875903936641 9,28191355207163 'Расчетное давление, МПа: «-0,30» — должно быть больше нуля'; do
    grep -q "$figure" "$T/semicolon.out" && grep -q "$figure" "$T/comma.out"
    check "spreadsheet files" $? "$figure"
done

# The same sheet with a title, an empty row and two-line header cells,
# saved by Calc under a Russian locale (decimal commas, no-break digit
# groups) and under an English one (decimal points, comma digit groups:
# «1,020» is 1020 there, since «0.30» shows the point): every file gives
# the same figures, keeps the lines above its header, names the grades
# written with the word for steel, and says which row's typed strength is
# not its grade's and which grade the program does not know.
for f in titled-ru-semicolon-cp1251 titled-ru-comma-utf8 titled-en-semicolon-utf8 titled-en-comma-utf8 \
    titled-en-tab-cp1251; do
    "$B" "$FIXTURES/$f.csv" >"$T/titled.raw" 2>"$T/err"
    rc=$?
    case $f in *cp1251) iconv -f CP1251 -t UTF-8 "$T/titled.raw" >"$T/titled.out" ;; *) cp "$T/titled.raw" "$T/titled.out" ;; esac
    [ "$rc" = 1 ] && grep -q '4 rows, 2 with a status' "$T/err" && grep -q 'the header is line 3' "$T/err"
    check "$f: the run" $? "exit $rc: $(cat "$T/err")"
    head -n 1 "$T/titled.out" | grep -q '^Расчет газопровода д. Ивановка'
    check "$f: the title is kept" $? "$(head -n 2 "$T/titled.out")"
    grep '^Б-1' "$T/titled.out" | grep -q '2[.,]20715648066051' &&
        grep '^Б-2' "$T/titled.out" | grep -q '2[.,]28875903936641' &&
        grep '^Б-3' "$T/titled.out" | grep -q '9[.,]98852131500451.*предел текучести 300 вместо 245; расчет по введенным' &&
        grep '^Б-4' "$T/titled.out" | grep -q 'неизвестная марка стали (известны: 10, 20, 35, 45, 10Г2'
    check "$f: the figures and statuses" $? "$(cat "$T/titled.out")"
done

# Errors: a bad field (exit 1), a malformed header (exit 2), an unreadable
# file, a read error, a full disk.
printf 'pressure\nabc\n' | "$B" --set diameter=200 --set grade=10 >/dev/null 2>&1
[ "$?" = 1 ]
check "bad field gives exit 1" $?
printf 'presure\n0.2\n' | "$B" >/dev/null 2>"$T/err"
[ "$?" = 2 ] && grep -q 'did you mean "pressure"' "$T/err"
check "near miss" $? "$(cat "$T/err")"
"$B" "$T/missing.csv" >/dev/null 2>"$T/err"
[ "$?" = 2 ] && grep -q "cannot read .*missing.csv: No such file" "$T/err"
check "unreadable file" $?
"$B" "$T" >/dev/null 2>"$T/err"
[ "$?" = 2 ] && grep -q "cannot read .*: Is a directory" "$T/err"
check "read error" $? "$(cat "$T/err")"
"$B" "$T/in.csv" >/dev/full 2>"$T/err"
[ "$?" = 2 ] && grep -q "cannot write standard output: No space left on device" "$T/err"
check "full disk" $? "$(cat "$T/err")"

# A reader that goes away ends the run without a word.
awk 'BEGIN { print "id,pressure"; for (i = 0; i < 200000; i++) print i ",0.2" }' >"$T/big.csv"
"$B" --set diameter=200 --set grade=10 "$T/big.csv" 2>"$T/err" | head -n 1 >/dev/null
! grep -q 'cannot write' "$T/err"
check "a closed pipe is no write error" $? "$(cat "$T/err")"

# Memory stays bounded on a wide table of empty cells (4,096 columns): a
# field counts with its string, not only its bytes. (Under AddressSanitizer,
# which holds freed memory back and adds its own, only the runs are
# checked, not the figures.)
bounded() {  # KiB limit
    ldd "$B" 2>/dev/null | grep -q libasan || [ "$1" -lt "$2" ]
}
awk 'BEGIN { e = ""; for (i = 3; i < 4096; i++) e = e ","; print "pressure,diameter,grade" e
             for (r = 0; r < 5000; r++) print "0.3,325,20" e }' >"$T/wide.csv"
/usr/bin/time -f %M -o "$T/kib" "$B" "$T/wide.csv" >/dev/null 2>"$T/err"
[ "$?" = 0 ] && bounded "$(tail -n 1 "$T/kib")" 32768
check "a wide table of empty cells in bounded memory ($(tail -n 1 "$T/kib") KiB)" $? "$(cat "$T/err")"
rm -f "$T/wide.csv"
# ... and on many distinct long grade cells, which are looked up, not kept.
awk 'BEGIN { x = "x"; while (length(x) < 262144) x = x x; print "pressure,diameter,grade"
             for (r = 0; r < 70; r++) print "0.3,325," x r }' >"$T/grades.csv"
/usr/bin/time -f %M -o "$T/kib" "$B" "$T/grades.csv" >/dev/null 2>"$T/err"
[ "$?" = 1 ] && bounded "$(tail -n 1 "$T/kib")" 20480
check "long distinct grade cells in bounded memory ($(tail -n 1 "$T/kib") KiB)" $? "$(tail -n 2 "$T/err")"
rm -f "$T/grades.csv"

# -o: a new file, through a temporary file beside it, with the usual mode.
"$B" "$T/in.csv" -o "$T/new.csv" 2>/dev/null
[ "$?" = 0 ] && grep -q '^A,0.2,200,10,298.260869565217,' "$T/new.csv"
check "-o onto a new file" $?
[ "$(stat -c %a "$T/new.csv")" = "$(umask 0022; touch "$T/usual"; stat -c %a "$T/usual")" ]
check "-o: the usual mode" $? "mode $(stat -c %a "$T/new.csv")"
# ... replacing a file keeps its mode.
chmod 640 "$T/new.csv"
"$B" --output="$T/new.csv" "$T/in.csv" 2>/dev/null
[ "$?" = 0 ] && [ "$(stat -c %a "$T/new.csv")" = 640 ]
check "-o over an existing file" $?
# ... and a run whose rows have a status (exit 1) puts its file in place too.
printf 'id,pressure,diameter,grade\nA,0.2,200,10\nB,abc,200,10\n' >"$T/status.csv"
"$B" -o "$T/new.csv" "$T/status.csv" 2>/dev/null
[ "$?" = 1 ] && grep -q '^B,abc,200,10,' "$T/new.csv"
check "-o with rows that have a status" $? "$(cat "$T/new.csv")"
# ... and its owner and group, where the system allows (as root, always).
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
    chown nobody:nogroup "$T/new.csv"
    "$B" -o "$T/new.csv" "$T/in.csv" 2>/dev/null
    [ "$?" = 0 ] && [ "$(stat -c %U:%G "$T/new.csv")" = nobody:nogroup ]
    check "-o over another user's file keeps its owner, as root" $? "$(stat -c %U:%G "$T/new.csv")"
    chown 0:0 "$T/new.csv"
else
    echo "skipped: -o over another user's file (needs root)"
fi
# A file with another hard link is written through, so that the other
# name shows the results too, and the run says so.
printf 'old\n' >"$T/linked.csv"
ln "$T/linked.csv" "$T/second-name.csv"
"$B" -o "$T/linked.csv" "$T/in.csv" 2>"$T/err"
[ "$?" = 0 ] && grep -q '^A,0.2,200,10,298.260869565217,' "$T/second-name.csv" &&
    [ "$(stat -c %i "$T/linked.csv")" = "$(stat -c %i "$T/second-name.csv")" ] &&
    grep -q 'other hard links' "$T/err" && [ "$(ls -A "$T" | grep -c 'linked.csv.')" = 0 ]
check "-o over a file with another link writes through it" $? "$(cat "$T/err"; ls -A "$T")"
# ... but never its set-user-ID or set-group-ID bit.
chmod 6755 "$T/new.csv"
"$B" -o "$T/new.csv" "$T/in.csv" 2>/dev/null
[ "$?" = 0 ] && [ "$(stat -c %a "$T/new.csv")" = 755 ]
check "-o over a set-id file drops the set-id bits" $? "mode $(stat -c %a "$T/new.csv")"
# The input itself, also through a link or as the shell's redirection, is
# refused before anything is written.
cp "$T/in.csv" "$T/self.csv"
ln -s "$T/self.csv" "$T/link.csv"
for target in "$T/self.csv" "$T/link.csv"; do
    "$B" "$T/self.csv" -o "$target" 2>"$T/err"
    [ "$?" = 2 ] && grep -q 'is the input file itself' "$T/err" && cmp -s "$T/in.csv" "$T/self.csv"
    check "-o onto the input" $? "$(cat "$T/err")"
done
"$B" "$T/self.csv" >>"$T/self.csv" 2>"$T/err"
[ "$?" = 2 ] && grep -q 'standard output is the input file itself' "$T/err" && cmp -s "$T/in.csv" "$T/self.csv"
check "appending to the input" $? "$(cat "$T/err")"
# A run that stops leaves an existing file as it was, and no temporary file.
printf 'old
' >"$T/kept.csv"
printf 'id,pressure
' | "$B" -o "$T/kept.csv" 2>"$T/err"
[ "$?" = 2 ] && [ "$(cat "$T/kept.csv")" = old ] && grep -q 'kept.csv is left as it was' "$T/err"
check "stopped run over a file" $? "$(cat "$T/err")"
[ "$(ls "$T" | grep -c 'kept.csv.')" = 0 ]
check "no temporary file is left" $? "$(ls "$T")"
printf 'id,pressure\n' | "$B" -o "$T/never.csv" 2>"$T/err"
[ "$?" = 2 ] && [ ! -e "$T/never.csv" ] && grep -q 'never.csv is not written' "$T/err"
check "stopped run onto a new file" $? "$(cat "$T/err")"

# -o onto what is not a file is refused before anything is read (a FIFO
# would hang an open, a device node would be replaced); onto a link, the
# link's target is replaced and the link kept; "-" and /dev/stdout are
# standard output.
mkfifo "$T/pipe"
mkdir "$T/folder"
for target in "$T/pipe" "$T/folder" /dev/null; do
    timeout 10 "$B" "$T/in.csv" -o "$target" 2>"$T/err"
    [ "$?" = 2 ] && grep -q "is a .*, not a file: name a file for the results" "$T/err"
    check "-o onto $(basename "$target") is refused" $? "$(cat "$T/err")"
done
[ -p "$T/pipe" ] && [ -d "$T/folder" ] && [ -c /dev/null ]
check "-o leaves what is not a file as it was" $?
if [ "$(id -u)" = 0 ]; then
    mknod "$T/device" c 1 3
    "$B" "$T/in.csv" -o "$T/device" 2>"$T/err"
    [ "$?" = 2 ] && [ -c "$T/device" ] && grep -q "is a device" "$T/err"
    check "-o onto a device node, as root" $? "$(cat "$T/err")"
else
    echo "skipped: -o onto a device node made with mknod needs root"
fi
printf 'old\n' >"$T/target.csv"
ln -s target.csv "$T/pointer.csv"
"$B" "$T/in.csv" -o "$T/pointer.csv" 2>/dev/null
[ "$?" = 0 ] && [ -L "$T/pointer.csv" ] && grep -q '^A,0.2,200,10,298.260869565217,' "$T/target.csv"
check "-o onto a link replaces its target" $? "$(ls -l "$T/pointer.csv"; cat "$T/target.csv")"
ln -s not-yet.csv "$T/ahead.csv"
"$B" "$T/in.csv" -o "$T/ahead.csv" 2>/dev/null
[ "$?" = 0 ] && [ -L "$T/ahead.csv" ] && [ -f "$T/not-yet.csv" ]
check "-o onto a link to nothing makes its target" $? "$(ls -l "$T")"
for target in - /dev/stdout; do
    out=$("$B" "$T/in.csv" -o "$target" 2>"$T/err")
    [ "$?" = 0 ] && echo "$out" | grep -q '^A,0.2,200,10,298.260869565217,'
    check "-o $target is standard output" $? "$(cat "$T/err")"
done

# SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGXFSZ end the run at a row boundary: whole
# rows, the count on standard error, exit 128 + the signal's number. The
# input stays open after the table, so the signal comes while the program
# is still at work or waiting for more rows.
awk 'BEGIN { print "id,pressure,diameter,grade"; for (i = 0; i < 300000; i++) print i ",0.3,325,20" }' >"$T/large.csv"
for pair in INT:2 TERM:15 HUP:1 QUIT:3 XFSZ:25; do
    sig=${pair%:*}
    rm -f "$T/sig.out" "$T/sig.err" "$T/sig.rc"
    mkfifo "$T/fifo"
    { env --default-signal "$B" <"$T/fifo" >"$T/sig.out" 2>"$T/sig.err"; echo $? >"$T/sig.rc"; } &
    runner=$!
    exec 3>"$T/fifo"
    cat "$T/large.csv" >&3 &
    writer=$!
    for i in $(seq 1 300); do
        [ -s "$T/sig.out" ] && break
        sleep 0.1
    done
    pkill -"$sig" -f "^$B\$" || kill -"$sig" "$(pgrep -n -f "$B")"
    wait "$runner"
    kill "$writer" 2>/dev/null
    wait "$writer" 2>/dev/null
    exec 3>&-
    rm -f "$T/fifo"
    want=$((128 + ${pair#*:}))
    [ "$(cat "$T/sig.rc")" = "$want" ]
    check "SIG$sig: exit code" $? "exit $(cat "$T/sig.rc"), $(cat "$T/sig.err")"
    rows=$(($(wc -l <"$T/sig.out") - 1))
    grep -q "interrupted after $rows rows; only whole rows are written" "$T/sig.err"
    check "SIG$sig: whole rows" $? "$rows rows, $(tail -n 1 "$T/sig.err")"
    # Every line is whole: the row's four fields, five results and an empty status.
    awk -F, 'NR > 1 && (NF != 10 || $9 == "" || $10 != "\r") { bad = 1 } END { exit bad }' "$T/sig.out"
    check "SIG$sig: no cut row" $? "$(tail -c 100 "$T/sig.out" | od -c | tail -n 3)"
done
# The file size limit (ulimit -f) ends the run as its signal does: the
# file keeps the whole rows before the write that went past the limit, and
# a file named by -o is not written at all.
(
    ulimit -f 200
    "$B" "$T/large.csv" >"$T/limit.out" 2>"$T/limit.err"
    echo $? >"$T/limit.rc"
    "$B" -o "$T/limit-o.csv" "$T/large.csv" 2>"$T/limit-o.err"
    echo $? >"$T/limit-o.rc"
)
rows=$(($(wc -l <"$T/limit.out") - 1))
[ "$(cat "$T/limit.rc")" = 153 ] && [ "$rows" -gt 0 ] && grep -q 'File too large' "$T/limit.err" &&
    grep -q "interrupted after $rows rows; only whole rows are written" "$T/limit.err" &&
    awk -F, 'NR > 1 && (NF != 10 || $9 == "" || $10 != "\r") { bad = 1 } END { exit bad }' "$T/limit.out"
check "the file size limit: whole rows" $? "exit $(cat "$T/limit.rc"), $rows rows, $(cat "$T/limit.err")"
[ "$(cat "$T/limit-o.rc")" = 153 ] && [ ! -e "$T/limit-o.csv" ] && grep -q 'is not written' "$T/limit-o.err" &&
    [ "$(ls -A "$T" | grep -c 'limit-o.csv.')" = 0 ]
check "the file size limit with -o" $? "exit $(cat "$T/limit-o.rc"), $(cat "$T/limit-o.err"), $(ls -A "$T")"
# A file still being written while it is read: its last line, cut in the
# middle, is not computed as if whole. The run is held by a reader of its
# output that does not read yet, while the writer adds the rest.
{ cat "$T/large.csv"; printf '7,0.3,10'; } >"$T/growing.csv"
mkfifo "$T/outfifo"
{ "$B" "$T/growing.csv" >"$T/outfifo" 2>"$T/grow.err"; echo $? >"$T/grow.rc"; } &
runner=$!
exec 4<"$T/outfifo"
for i in $(seq 1 300); do
    [ "$(ps -o stat= -p "$(pgrep -f "^$B $T/growing.csv\$" | head -1)" 2>/dev/null | cut -c1)" = S ] && break
    sleep 0.1
done
printf '20,20\r\n' >>"$T/growing.csv"
cat <&4 >"$T/grow.out"
wait "$runner"
exec 4<&-
rm -f "$T/outfifo"
[ "$(cat "$T/grow.rc")" = 2 ] && grep -q 'growing.csv changed while it was read; run again when it is saved' "$T/grow.err" &&
    ! grep -q '^7,0.3,10,' "$T/grow.out"
check "a file written while it is read" $? "exit $(cat "$T/grow.rc"), $(tail -n 1 "$T/grow.out"), $(cat "$T/grow.err")"
# A second Ctrl+C ends the run at once, even while a write waits for a
# reader of standard output that no longer reads.
mkfifo "$T/outfifo"
{ env --default-signal "$B" "$T/large.csv" >"$T/outfifo" 2>"$T/sig.err"; echo $? >"$T/sig.rc"; } &
runner=$!
exec 4<"$T/outfifo" # a reader that never reads
for i in $(seq 1 300); do
    grep -q 'values are used' "$T/sig.err" && break
    sleep 0.1
done
pid=$(pgrep -f "^$B $T/large.csv\$")
kill -INT "$pid"
# The first is taken (pending no more) before the second is sent.
for i in $(seq 1 300); do
    [ "$(sed -n 's/^ShdPnd:\t//p' "/proc/$pid/status" 2>/dev/null)" = 0000000000000000 ] &&
        [ "$(sed -n 's/^SigPnd:\t//p' "/proc/$pid/status" 2>/dev/null)" = 0000000000000000 ] && break
    sleep 0.1
done
kill -INT "$pid" 2>/dev/null
for i in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -KILL "$pid" 2>/dev/null
wait "$runner"
exec 4<&-
rm -f "$T/outfifo"
[ "$(cat "$T/sig.rc")" = 130 ] && grep -q 'interrupted again' "$T/sig.err"
check "a second Ctrl+C ends a run whose reader stopped reading" $? "exit $(cat "$T/sig.rc"), $(cat "$T/sig.err")"
# Rows that came through a pipe are read when they come: Ctrl+C after two
# rows, the pipe still open, writes those two.
mkfifo "$T/fifo"
{ env --default-signal "$B" <"$T/fifo" >"$T/sig.out" 2>"$T/sig.err"; echo $? >"$T/sig.rc"; } &
runner=$!
exec 3>"$T/fifo"
printf 'id,pressure,diameter,grade\n1,0.3,325,20\n2,0.3,325,20\n' >&3
# Once it has the rows, it sleeps waiting for more.
for i in $(seq 1 300); do
    grep -q 'values are used' "$T/sig.err" &&
        [ "$(ps -o stat= -p "$(pgrep -f "^$B\$" | head -1)" 2>/dev/null | cut -c1)" = S ] && break
    sleep 0.1
done
pkill -INT -f "^$B\$"
wait "$runner"
exec 3>&-
rm -f "$T/fifo"
[ "$(cat "$T/sig.rc")" = 130 ] && [ "$(wc -l <"$T/sig.out")" = 3 ] && grep -q 'interrupted after 2 rows' "$T/sig.err"
check "rows from a pipe are read as they come" $? "exit $(cat "$T/sig.rc"), $(cat "$T/sig.err")"
# A signal before any row, while opening a FIFO no one writes yet, or while
# the header is awaited: the signal's exit code and no other message.
mkfifo "$T/fifo"
{ env --default-signal "$B" "$T/fifo" >"$T/sig.out" 2>"$T/sig.err"; echo $? >"$T/sig.rc"; } &
runner=$!
for i in $(seq 1 300); do
    pgrep -f "^$B $T/fifo\$" >/dev/null && [ "$(ps -o stat= -p "$(pgrep -f "^$B $T/fifo\$" | head -1)" | cut -c1)" = S ] && break
    sleep 0.1
done
pkill -TERM -f "^$B $T/fifo\$"
wait "$runner"
[ "$(cat "$T/sig.rc")" = 143 ] && [ "$(cat "$T/sig.err")" = "pipestrength-batch: interrupted before any row" ]
check "a signal while opening a FIFO" $? "exit $(cat "$T/sig.rc"), $(cat "$T/sig.err")"
{ env --default-signal "$B" <"$T/fifo" >"$T/sig.out" 2>"$T/sig.err"; echo $? >"$T/sig.rc"; } &
runner=$!
exec 3>"$T/fifo"
printf '\n' >&3
for i in $(seq 1 300); do
    [ "$(ps -o stat= -p "$(pgrep -f "^$B\$" | head -1)" 2>/dev/null | cut -c1)" = S ] && break
    sleep 0.1
done
pkill -INT -f "^$B\$"
wait "$runner"
exec 3>&-
rm -f "$T/fifo"
[ "$(cat "$T/sig.rc")" = 130 ] && grep -q 'interrupted before any row' "$T/sig.err" && ! grep -q 'empty' "$T/sig.err"
check "a signal while the header is awaited" $? "exit $(cat "$T/sig.rc"), $(cat "$T/sig.err")"
# With -o, an interrupted run leaves the file as it was.
printf 'old
' >"$T/kept.csv"
mkfifo "$T/fifo"
{ env --default-signal=INT "$B" -o "$T/kept.csv" <"$T/fifo" 2>"$T/sig.err"; echo $? >"$T/sig.rc"; } &
runner=$!
exec 3>"$T/fifo"
head -n 10000 "$T/large.csv" >&3
for i in $(seq 1 300); do
    grep -q 'values are used' "$T/sig.err" && break
    sleep 0.1
done
pkill -INT -f "^$B -o"
wait "$runner"
exec 3>&-
rm -f "$T/fifo"
[ "$(cat "$T/sig.rc")" = 130 ] && [ "$(cat "$T/kept.csv")" = old ]
check "-o interrupted" $? "$(cat "$T/sig.err")"
[ "$(ls -A "$T" | grep -c 'kept.csv.')" = 0 ]
check "no temporary file is left after a signal" $? "$(ls -A "$T")"
# Not even SIGKILL leaves one: the file being written has no name until the
# run has ended well.
mkfifo "$T/fifo"
{ "$B" -o "$T/kept.csv" <"$T/fifo" 2>"$T/sig.err"; echo $? >"$T/sig.rc"; } &
runner=$!
exec 3>"$T/fifo"
head -n 10000 "$T/large.csv" >&3
for i in $(seq 1 300); do
    grep -q 'values are used' "$T/sig.err" && break
    sleep 0.1
done
pkill -KILL -f "^$B -o"
wait "$runner"
exec 3>&-
rm -f "$T/fifo"
[ "$(cat "$T/sig.rc")" = 137 ] && [ "$(cat "$T/kept.csv")" = old ] && [ "$(ls -A "$T" | grep -c 'kept.csv.')" = 0 ]
check "nothing left after SIGKILL" $? "exit $(cat "$T/sig.rc"), $(ls -A "$T")"

# Reading a keyboard (a terminal as standard input, through script's
# pseudo-terminal), one line says how to end the input; a pipe or a file
# gets no such line.
timeout 10 script -qec "$B" /dev/null </dev/null >"$T/terminal" 2>&1
grep -q 'reading the table from the keyboard; end it with Ctrl+D' "$T/terminal"
check "terminal" $? "$(cat "$T/terminal")"
! printf '' | "$B" 2>&1 | grep -q 'from the keyboard'
check "a pipe is no keyboard" $?

"$B" --help | grep -q '^usage: pipestrength-batch'

check "--help" $?
"$B" --help | grep -q -- '--decimal-comma'
check "--help lists the options" $?
"$B" --version | grep -Eq '^pipestrength-batch [0-9]+\.[0-9]+'
check "--version" $?
"$B" --bogus >/dev/null 2>&1
[ "$?" = 2 ]
check "bad option" $?
"$B" --encoding koi8 "$T/in.csv" >/dev/null 2>&1
[ "$?" = 2 ]
check "bad encoding" $?
exit $fail
