#!/bin/sh
# Black-box test of the mathparse tool: each case feeds standard input and
# compares standard output and the exit code.
set -u
. "$(dirname "$0")/../support/check.sh"
MP=$1

case_() {  # name, expected output, expected exit code, input, options...
    name=$1 expected=$2 code=$3 input=$4
    shift 4
    actual=$(printf '%b' "$input" | "$MP" "$@" 2>/dev/null)
    rc=$?
    [ "$actual" = "$(printf '%b' "$expected")" ] && [ "$rc" = "$code" ]
    check "$name" $? "got [$actual] exit $rc, want [$expected] exit $code"
}

case_ results "64\n4\n0.333333333333333" 0 '2^3^2\n-2^2\n1/3\n'
case_ errors "syntax error at 0\nsyntax error at 2\ncalculation error at 3" 0 '\n2+\n1/0\n'
case_ crlf "3\n6" 0 '1+2\r\n%0*2\r\n'
case_ previous_resets_after_error "1\n2\nsyntax error at 1\n1" 0 '%0+1\n%0+1\n)\n%0+1\n'
case_ last_line_without_newline "5" 0 '2+3'
case_ degrees "90" 0 'atan(1, 0)\n' --degrees
case_ integer "2\n4\n-2" 0 '2.5\n3.5\n-2.5\n' --integer
case_ arguments "298.260869565217" 0 '%1/(%2*%3)\n' --arg 1=343 --arg 2=1 --arg 3=1.15
# An argument is a number as a table's cell holds it: a decimal comma is
# a decimal (not a character the language skips), digit groups are one
# number; what could be read two ways, or is no number, is refused.
case_ argument_equals_form "1.5" 0 '%1\n' --arg=1=1,5
case_ argument_comma "0.3\n0.6" 0 '%1\n%1*%2\n' --arg 1=0,3 --arg 2=2
case_ argument_digit_groups "1020\n1020.5" 0 '%1\n%2\n' --arg '1=1 020' --arg 2=1.020,5
case_ argument_ambiguous_mark "" 2 '%1\n' --arg 1=1,020
case_ argument_not_a_number "" 2 '%1\n' --arg 1=abc
case_ argument_empty "" 2 '%1\n' --arg 1=
case_ argument_out_of_range "" 2 '%1\n' --arg 1=1e400
case_ overflow_in_a_formula "calculation error at 8" 0 '%1*1e400\n' --arg 1=10
case_ unlinked_argument "0" 0 '%7\n'
case_ utf8_input "syntax error at 2" 0 'пи\n'
case_ bad_option "" 2 '' --bogus
case_ bad_argument_number "" 2 '' --arg 16=1
case_ missing_argument_text "" 2 '' --arg
case_ no_equals "" 2 '' --arg 3

# Read and write errors are not success; a reader that goes away ends the
# run quietly.
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
printf '1+2\n' | "$MP" >/dev/full 2>"$T/err"
rc=$?
[ "$rc" = 2 ] && grep -q 'cannot write standard output: No space left on device' "$T/err"
check "full disk" $? "exit $rc, $(cat "$T/err")"
"$MP" </ >/dev/null 2>"$T/err"
rc=$?
[ "$rc" = 2 ] && grep -q 'cannot read standard input: Is a directory' "$T/err"
check "read error" $? "exit $rc, $(cat "$T/err")"
yes '1+1' | head -n 300000 | "$MP" 2>"$T/err" | head -n 1 >/dev/null
[ ! -s "$T/err" ]
check "a closed pipe ends the run quietly" $? "$(cat "$T/err")"
# Files in turn, "-" for standard input between them; an unreadable file
# and an overlong line stop with a message.
printf '1+1\n' >"$T/a"
printf '2*3\r\n7' >"$T/b"
[ "$(printf '10/4\n' | "$MP" "$T/a" - "$T/b")" = "$(printf '2\n2.5\n6\n7')" ]
check "files" $?
"$MP" "$T/a" "$T/missing" >"$T/out" 2>"$T/err"
rc=$?
[ "$rc" = 2 ] && [ "$(cat "$T/out")" = 2 ] && grep -q "cannot read $T/missing: No such file" "$T/err"
check "missing file" $? "exit $rc, $(cat "$T/err")"
# Eight long formulas, each twice: a text that long is parsed each time,
# not kept with its program (which took some fifty bytes a byte of text).
# (Under AddressSanitizer, which holds freed memory back, only the run is
# checked, not the figure.)
bounded() {  # KiB limit
    ldd "$MP" 2>/dev/null | grep -q libasan || [ "$1" -lt "$2" ]
}
awk 'BEGIN { s = "1"; while (length(s) < 1048576) s = s "+" s
             for (r = 0; r < 2; r++) for (k = 0; k < 8; k++) print s "+" k }' >"$T/eight"
/usr/bin/time -f %M -o "$T/kib" "$MP" "$T/eight" >"$T/out" 2>"$T/err"
[ "$?" = 0 ] && [ "$(wc -l <"$T/out")" = 16 ] && bounded "$(tail -n 1 "$T/kib")" 65536
check "long formulas in bounded memory ($(tail -n 1 "$T/kib") KiB)" $? "$(cat "$T/err")"
rm -f "$T/eight"
head -c 200000000 /dev/zero | tr '\0' '1' >"$T/long"
/usr/bin/time -f %M -o "$T/kib" "$MP" "$T/long" >/dev/null 2>"$T/err"
rc=$?
[ "$rc" = 2 ] && grep -q "line 1: longer than 4 MiB, not a formula" "$T/err" && [ "$(tail -n 1 "$T/kib")" -lt 65536 ]
check "overlong line" $? "exit $rc, $(cat "$T/err") $(cat "$T/kib") KiB"
"$MP" --version | grep -Eq '^mathparse [0-9]+\.[0-9]+'
check "--version" $?

# A bad option explains itself on standard error.
"$MP" --bogus 2>&1 >/dev/null | grep -q '^usage: mathparse'
check "the usage message on a bad option" $?
exit $fail
