#!/usr/bin/env bash
# Checks Zorvane.dll as a Windows client sees it, with the binary tools alone (a 32-bit DLL cannot run
# here): the machine, exactly the two exports under their plain names, only KERNEL32.dll and the C
# runtime imported, and an import library that a C client compiled with the header links against, so
# that the client imports the two plain names from Zorvane.dll.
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
"$triple-gcc-posix" -std=c99 -Wall -Wextra -Wpedantic -Werror -I"$source/src" \
  "$source/tests/patcher/ZorvaneFromC.c" "$(dirname "$dll")/Zorvane.lib" -o "$work/client.exe" ||
  fail "a C client does not link against Zorvane.lib"
client=$("$triple-objdump" -p "$work/client.exe")
# The import's lines: "vma  hint  name" under its DLL's name, up to the blank line that ends them.
named=$(awk '/DLL Name: Zorvane.dll/ {on=1; next} on && NF == 0 {on=0} on && NF == 3 && $2 ~ /^[0-9]+$/ {print $3}' <<<"$client" | sort | tr '\n' ' ')
[[ $named == "GetPatchStatus PatchFile " ]] || fail "the client imports '$named' from Zorvane.dll"
echo "check-dll: $machine Zorvane.dll exports and imports as it should; a C client links and imports it by plain name"
