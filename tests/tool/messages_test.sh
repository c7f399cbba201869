#!/bin/sh
# The tools' messages in the user's language: Russian under a Russian
# locale (as gettext reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG), English
# otherwise; the table itself is the same either way.
#   messages_test.sh BATCH MATHPARSE [EMULATOR]
# With an emulator (Wine), the Windows programs, which carry the catalogue
# themselves and read the language from the environment Wine gives them.
set -u
. "$(dirname "$0")/../support/check.sh"
# (EMULATOR is CMake's list: its words separated by ";")
B=$1 MP=$2 EMU=$(echo "${3:-}" | tr ';' ' ')
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
unset LANGUAGE LC_ALL LC_MESSAGES LANG

printf 'id\nA\n' >"$T/nodata.csv"
printf 'id,pressure,diameter,grade\n' >"$T/rows.csv"
for i in 1 2 3 4 5; do echo "$i,0.3,325,20" >>"$T/rows.csv"; done
head -n 3 "$T/rows.csv" >"$T/two.csv"
head -n 2 "$T/rows.csv" >"$T/one.csv"

# FILE ASSIGNMENTS...: the standard error of a run on FILE (line ends
# without the CR that Windows programs write)
run() {
    file=$1
    shift
    env "$@" $EMU "$B" "$T/$file" 2>&1 >"$T/out" | tr -d '\r'
}

ru='в таблице нет исходных данных, без которых расчет невозможен'
en='the table does not give the design data the calculation needs'
while IFS='|' read -r name environment want; do
    # shellcheck disable=SC2086
    got=$(run nodata.csv $environment)
    case $want in
    ru) echo "$got" | grep -q "$ru"; check "$name" $? "$got" ;;
    en) echo "$got" | grep -q "$en"; check "$name" $? "$got" ;;
    esac
done <<CASES
LANG|LANG=ru_RU.UTF-8|ru
LC_ALL|LANG=C LC_ALL=ru_RU.UTF-8|ru
LC_MESSAGES|LANG=C LC_MESSAGES=ru_RU.UTF-8|ru
LANGUAGE_first|LANG=ru_RU.UTF-8 LANGUAGE=ru:en|ru
LANGUAGE_english_first|LANG=ru_RU.UTF-8 LANGUAGE=en|en
LC_ALL_over_LANG|LANG=ru_RU.UTF-8 LC_ALL=C|en
C|LANG=C|en
unset||en
CASES

# The summary line's plural forms.
[ "$(run one.csv LANG=ru_RU.UTF-8 | tail -n 1)" = "pipestrength-batch: 1 строка, все без статуса" ]
check "one row" $? "$(run one.csv LANG=ru_RU.UTF-8)"
[ "$(run two.csv LANG=ru_RU.UTF-8 | tail -n 1)" = "pipestrength-batch: 2 строки, все без статуса" ]
check "two rows" $? "$(run two.csv LANG=ru_RU.UTF-8)"
[ "$(run rows.csv LANG=ru_RU.UTF-8 | tail -n 1)" = "pipestrength-batch: 5 строк, все без статуса" ]
check "five rows" $? "$(run rows.csv LANG=ru_RU.UTF-8)"
[ "$(run rows.csv LANG=C | tail -n 1)" = "pipestrength-batch: 5 rows, none with a status" ]
check "five rows in English" $? "$(run rows.csv LANG=C)"
# The table is the same in either language (its statuses are Russian).
run rows.csv LANG=ru_RU.UTF-8 >/dev/null
cp "$T/out" "$T/out.ru"
run rows.csv LANG=C >/dev/null
cmp -s "$T/out" "$T/out.ru"
check "the table depends on the language" $?

# --help and mathparse.
env LANG=ru_RU.UTF-8 $EMU "$B" --help | head -n 1 | grep -q '^использование: pipestrength-batch'
check "--help in Russian" $?
env LANG=C $EMU "$B" --help | head -n 1 | grep -q '^usage: pipestrength-batch'
check "--help in English" $?
env LANG=ru_RU.UTF-8 $EMU "$MP" --help | head -n 1 | grep -q '^использование: mathparse'
check "mathparse --help" $?
got=$(env LANG=ru_RU.UTF-8 $EMU "$MP" --bogus 2>&1 >/dev/null | head -n 1 | tr -d '\r')
[ "$got" = "mathparse: неизвестный параметр --bogus" ]
check "mathparse message" $? "$got"
exit $fail
