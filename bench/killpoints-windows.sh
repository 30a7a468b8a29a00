#!/usr/bin/env bash
# The Windows writer under wine64, killed (TerminateProcess) at many moments of its replace and of its
# write in place: ROUNDS kill points each (default 50), with the file checked after the next start.
# Prints the kill points tried and the torn files found. Needs the mingw64 build (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEPREFIX="$PWD/build/mingw64/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export KELDRIN_KILL_ROUNDS="${1:-50}"
cd build/mingw64
/usr/lib/wine/wine64 bin/keldrin_tests.exe --gtest_filter=WindowsFiles.AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile |
  grep -E '^\[ kills|FAILED|Failure'
