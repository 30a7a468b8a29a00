#!/usr/bin/env bash
# Builds and tests the Windows build on this machine: the 64-bit build (mingw64) with its tests under
# wine64 in a Wine prefix of the build's own, compared with the Linux build (default) where both can
# run; then the 32-bit patcher DLL (mingw32), checked with the binary tools only, since no 32-bit
# program runs here. Called by scripts/test.sh after the Linux suites; --deps-installed skips the
# package check.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ ${1:-} == --deps-installed ]] || scripts/install-deps.sh

# The Linux build's program and code page tables, which the Windows build is held against.
linux="$PWD/build/default"
if [[ ! -x $linux/src/cli/keldrin || ! -x $linux/tests/keldrin_codepage_table ]]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target keldrin keldrin_codepage_table
fi

echo "=== mingw64 ==="
cmake --preset mingw64 -DKELDRIN_LINUX_BUILD="$linux" >/dev/null
cmake --build --preset mingw64
# The prefix is made once, before tests run side by side; never the user's ~/.wine.
export WINEPREFIX="$PWD/build/mingw64/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  /usr/lib/wine/wine64 wineboot --init
  /usr/lib/wine/wineserver --wait
fi
status=0
ctest --preset mingw64 || status=$?
# Wine's server lingers a few seconds after the last program; the stage ends with it.
/usr/lib/wine/wineserver --wait || true
((status == 0)) || exit "$status"

echo "=== mingw32 ==="
cmake --preset mingw32 >/dev/null
cmake --build --preset mingw32
ctest --preset mingw32
