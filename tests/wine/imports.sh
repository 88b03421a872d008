#!/bin/sh
# Fails unless the Windows program imports only DLLs that Windows itself
# brings, so that it runs from a folder holding nothing but itself:
#   imports.sh OBJDUMP PROGRAM
set -eu
objdump=$1
program=$2
imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' |
    tr '[:lower:]' '[:upper:]' | sort -u)
[ -n "$imports" ] || {
    echo "$objdump lists no DLL that $program imports" >&2
    exit 1
}
for dll in $imports; do
    case $dll in
    ADVAPI32.DLL | COMCTL32.DLL | COMDLG32.DLL | GDI32.DLL | KERNEL32.DLL | MSVCRT.DLL | \
        OLE32.DLL | SHELL32.DLL | USER32.DLL) ;;
    *)
        echo "$program needs $dll, which Windows does not bring" >&2
        exit 1
        ;;
    esac
done
echo "$program imports" $imports
