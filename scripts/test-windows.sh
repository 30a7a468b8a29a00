#!/usr/bin/env bash
# Builds and tests the Windows build on this machine: Qt for Windows once per machine
# (scripts/build-qt-windows.sh), then the 64-bit build (mingw64) with the window, installed into
# build/mingw64/install, and its tests under wine64 in a Wine prefix of the build's own (the window's on
# an X server of the stage's own), compared with the Linux build (default) where both can run; then the
# 32-bit patcher DLL (mingw32), checked with the binary tools only, since no 32-bit program runs here.
# Called by scripts/test.sh after the Linux suites; --deps-installed skips the package check.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ ${1:-} == --deps-installed ]] || scripts/install-deps.sh

# The Linux build's program and code page tables, which the Windows build is held against.
linux="$PWD/build/default"
if [[ ! -x $linux/src/cli/keldrin || ! -x $linux/tests/keldrin_codepage_table ]]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target keldrin keldrin_codepage_table
fi

# Qt for the window, built once per machine into a cache folder (a missing or failed one fails here).
echo "=== Qt for Windows ==="
qt=$(scripts/build-qt-windows.sh | tail -n 1)

echo "=== mingw64 ==="
cmake --preset mingw64 -DKELDRIN_LINUX_BUILD="$linux" -DKELDRIN_QT_WINDOWS="$qt" >/dev/null
cmake --build --preset mingw64
# The folder a Windows user runs the window from, which the package's zip holds too.
cmake --install build/mingw64 >/dev/null
# The prefix is made once, before tests run side by side; never the user's ~/.wine.
export WINEPREFIX="$PWD/build/mingw64/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  /usr/lib/wine/wine64 wineboot --init
  /usr/lib/wine/wineserver --wait
fi
# An X server of the stage's own, on which Wine shows the window's tests.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.1; done
[[ -s $display_file ]] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n 1 "$display_file")
status=0
ctest --preset mingw64 || status=$?
# Wine's server lingers a few seconds after the last program; the stage ends with it.
/usr/lib/wine/wineserver --wait || true
((status == 0)) || exit "$status"

echo "=== mingw32 ==="
cmake --preset mingw32 >/dev/null
cmake --build --preset mingw32
ctest --preset mingw32
