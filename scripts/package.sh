#!/usr/bin/env bash
# Builds the Debian package build/package/packages/keldrin2000_VERSION_ARCH.deb with CPack (a Release
# build of the programs alone, in build/package). Its Depends come from the libraries the programs link.
# Then the zip of the Windows programs, build/package/packages/keldrin2000-VERSION-windows-x64.zip:
# keldrin.exe, Keldrin2000.exe with Qt's DLLs, plugins and translations, and Zorvane.dll of the mingw64
# build (which the Windows tests build too), stripped, and the README.
# --deps-installed: the caller has run scripts/install-deps.sh already.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ ${1:-} == --deps-installed ]] || scripts/install-deps.sh
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELDRIN_BUILD_TESTS=OFF \
  -DKELDRIN_BUILD_BENCH=OFF >/dev/null
cmake --build build/package -j2
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/packages/keldrin2000_*.deb

# The Windows programs, linked statically, and the window with Qt's DLLs and plugins beside it: the
# mingw64 build's install step, stripped.
qt=$(scripts/build-qt-windows.sh | tail -n 1)
cmake --preset mingw64 -DKELDRIN_QT_WINDOWS="$qt" >/dev/null
cmake --build --preset mingw64 --target keldrin Zorvane Keldrin2000
version=$(sed -n 's/^project(Keldrin2000 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=keldrin2000-$version-windows-x64
stage=build/package/windows/$name
rm -rf "$stage" "build/package/packages/$name.zip"
mkdir -p build/package/packages
cmake --install build/mingw64 --prefix "$stage" --strip >/dev/null
# Qt's DLLs and plugins are copied as files, which the install step does not strip.
find "$stage" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
cp README.md "$stage/README.md"
(cd build/package/windows && zip -q -X -r "../packages/$name.zip" "$name")
ls "build/package/packages/$name.zip"
