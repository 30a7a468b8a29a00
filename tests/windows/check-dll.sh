#!/usr/bin/env bash
# Checks Zorvane.dll as a Windows client sees it, with the binary tools alone (a 32-bit DLL cannot run
# here): the machine, exactly the two exports under their plain names, only KERNEL32.dll and the C
# runtime imported, and an import library that a C client compiled with the header (as C89 and C99)
# links against, so that the client imports the two plain names from Zorvane.dll; the 32-bit one also
# as Microsoft's linker takes it under /SAFESEH.
# Usage: check-dll.sh i386|x86-64 Zorvane.dll SOURCE-DIR
set -euo pipefail
machine=$1 dll=$2 source=$3
case $machine in
  i386) triple=i686-w64-mingw32 ;;
  x86-64) triple=x86_64-w64-mingw32 ;;
  *) echo "unknown machine $machine" >&2; exit 2 ;;
esac
fail() { echo "check-dll: $*" >&2; exit 1; }

headers=$("$triple-objdump" -p "$dll")
grep -q "file format pei-$machine" <<<"$headers" || fail "$dll is not a $machine DLL"
exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && /^\t\[/ {print $NF; next} on {on=0}' <<<"$headers" | sort | tr '\n' ' ')
[[ $exports == "GetPatchStatus PatchFile " ]] || fail "exports are '$exports', not 'GetPatchStatus PatchFile'"
imports=$(awk '/DLL Name:/ {print $3}' <<<"$headers" | sort -u | tr '\n' ' ')
[[ $imports == "KERNEL32.dll msvcrt.dll " ]] || fail "imports are '$imports', not 'KERNEL32.dll msvcrt.dll'"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lib="$(dirname "$dll")/Zorvane.lib"
# What the client program imports from Zorvane.dll: the lines "vma  hint  name" under the DLL's name, up
# to the blank line that ends them.
imported() {
  "$triple-objdump" -p "$1" |
    awk '/DLL Name: Zorvane.dll/ {on=1; next} on && NF == 0 {on=0} on && NF == 3 && $2 ~ /^[0-9]+$/ {print $3}' |
    sort | tr '\n' ' '
}
for standard in c89 c99; do
  "$triple-gcc-posix" -std=$standard -Wall -Wextra -Wpedantic -Werror -I"$source/src" \
    "$source/tests/patcher/ZorvaneFromC.c" "$lib" -o "$work/client.exe" ||
    fail "a $standard client does not link against Zorvane.lib"
  named=$(imported "$work/client.exe")
  [[ $named == "GetPatchStatus PatchFile " ]] || fail "the $standard client imports '$named' from Zorvane.dll"
done

# Microsoft's 32-bit linker refuses, under /SAFESEH (its default), every object without the SEH mark:
# LLVM's linker, with a client compiled as Microsoft's compiler does, stands in for it.
if [[ $machine == i386 ]]; then
  printf '%s\n' '#include "patcher/Zorvane.h"' \
    'int __stdcall start(void) { return GetPatchStatus("x") + PatchFile(0, ZORVANE_ENGLISH); }' >"$work/msvc.c"
  clang -target i686-pc-windows-msvc -ffreestanding -std=c89 -Wall -Werror -I"$source/src" -c "$work/msvc.c" \
    -o "$work/msvc.obj" || fail "the header does not compile for Microsoft's 32-bit target"
  lld_link=$(command -v lld-link || command -v lld-link-14) || fail "lld-link is not installed (lld-14)"
  "$lld_link" /safeseh /nodefaultlib /entry:start /subsystem:console /out:"$work/msvc.exe" "$work/msvc.obj" \
    "$lib" || fail "Zorvane.lib does not link under /SAFESEH"
  named=$(imported "$work/msvc.exe")
  [[ $named == "GetPatchStatus PatchFile " ]] || fail "the /SAFESEH client imports '$named' from Zorvane.dll"
fi
echo "check-dll: $machine Zorvane.dll exports and imports as it should; C89 and C99 clients link and import it by plain name"
