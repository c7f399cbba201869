#!/bin/sh
# Saves tests/fixtures/sections.fods as CSV the way LibreOffice Calc on a
# Russian desktop saves it, both ways a user picks in its dialog: ";" in
# Windows-1251, and "," in UTF-8. The cells are saved as shown, so the
# digit groups (no-break spaces), percents and decimal commas come out as
# the user sees them. Needs LibreOffice (Debian: libreoffice-calc-nogui);
# the CSV files are checked in, so the tests do not.
set -eu
cd "$(dirname "$0")/../tests/fixtures"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
# Filter options: delimiter, text quote, character set (34 Windows-1251,
# 76 UTF-8), first line, column formats, language (1049 Russian), quoted
# text as text, detect special numbers, cells as shown.
soffice -env:UserInstallation=file://"$T"/profile --headless \
    --convert-to 'csv:Text - txt - csv (StarCalc):59,34,34,1,,1049,false,true,true' --outdir "$T/semicolon" sections.fods
soffice -env:UserInstallation=file://"$T"/profile --headless \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1049,false,true,true' --outdir "$T/comma" sections.fods
cp "$T/semicolon/sections.csv" sections-semicolon-cp1251.csv
cp "$T/comma/sections.csv" sections-comma-utf8.csv
