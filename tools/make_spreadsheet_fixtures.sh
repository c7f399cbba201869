#!/bin/sh
# Saves the spreadsheets in tests/fixtures as CSV the way LibreOffice Calc
# saves them, the ways a user picks in its dialog:
#  - sections.fods, whose number formats are Russian, on a Russian desktop:
#    ";" in Windows-1251 and "," in UTF-8;
#  - sections-titled.fods, whose number formats follow the desktop, once
#    under a Russian locale (decimal commas, digit groups with no-break
#    spaces: ";" in Windows-1251, "," in UTF-8) and once under an English
#    one (decimal points, digit groups with commas: ";" and "," in UTF-8,
#    tab in Windows-1251).
# The cells are saved as shown, so the digit groups, percents and decimal
# marks come out as the user sees them. Needs LibreOffice (Debian:
# libreoffice-calc-nogui); the CSV files are checked in, so the tests do not.
set -eu
cd "$(dirname "$0")/../tests/fixtures"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

# save LOCALE SHEET OPTIONS OUTPUT: the filter's options are the delimiter,
# the text quote, the character set (34 Windows-1251, 76 UTF-8), the first
# line, the column formats, the language, quoted text as text, detect
# special numbers, cells as shown. The numbers' decimal mark is the one of
# the locale LibreOffice runs in.
save() {
    rm -rf "$T/out"
    LANG=$1 LC_ALL=$1 soffice -env:UserInstallation=file://"$T/profile-$1" --headless \
        --convert-to "csv:Text - txt - csv (StarCalc):$3" --outdir "$T/out" "$2" >/dev/null
    cp "$T/out/${2%.fods}.csv" "$4"
}

save ru_RU.UTF-8 sections.fods 59,34,34,1,,1049,false,true,true sections-semicolon-cp1251.csv
save ru_RU.UTF-8 sections.fods 44,34,76,1,,1049,false,true,true sections-comma-utf8.csv
save ru_RU.UTF-8 sections-titled.fods 59,34,34,1,,1049,false,true,true titled-ru-semicolon-cp1251.csv
save ru_RU.UTF-8 sections-titled.fods 44,34,76,1,,1049,false,true,true titled-ru-comma-utf8.csv
save en_US.UTF-8 sections-titled.fods 59,34,76,1,,1033,false,true,true titled-en-semicolon-utf8.csv
save en_US.UTF-8 sections-titled.fods 44,34,76,1,,1033,false,true,true titled-en-comma-utf8.csv
save en_US.UTF-8 sections-titled.fods 9,34,34,1,,1033,false,true,true titled-en-tab-cp1251.csv
