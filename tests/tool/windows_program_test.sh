#!/bin/sh
# The Windows window program as users get it: one stripped file of at most
# 2 MB that needs no library beyond Windows' own (COM and the
# accessibility interface included), and the portable zip with
# the three programs and the licence.
#   windows_program_test.sh PROGRAM.exe ZIP
set -u
. "$(dirname "$0")/../support/check.sh"
P=$1
size=$(stat -c %s "$P")
check "at most 2 MB ($size bytes)" "$([ "$size" -le 2097152 ]; echo $?)"
dlls=$(x86_64-w64-mingw32-objdump -p "$P" | sed -n 's/.*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u | tr '\n' ' ')
others=$(echo "$dlls" | tr ' ' '\n' | grep -v -x -E 'KERNEL32.DLL|USER32.DLL|GDI32.DLL|COMCTL32.DLL|COMDLG32.DLL|SHELL32.DLL|MSVCRT.DLL|ADVAPI32.DLL|OLE32.DLL|OLEAUT32.DLL|OLEACC.DLL|' || true)
check "only Windows' own libraries ($dlls)" "$([ -z "$others" ]; echo $?)" "$others"
listed=$(unzip -Z1 "$2" 2>/dev/null | sort | tr '\n' ' ')
check "the zip holds the three programs and the licence ($listed)" \
    "$([ "$listed" = "LICENSE.txt mathparse.exe pipestrength-batch.exe pipestrength.exe " ]; echo $?)"
exit $fail
