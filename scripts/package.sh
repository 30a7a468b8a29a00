#!/usr/bin/env bash
# Builds the Debian package build/package/packages/keldrin2000_VERSION_ARCH.deb with CPack (a Release
# build of the programs alone, in build/package). Its Depends come from the libraries the programs link.
# Then the zip of the Windows programs, build/package/packages/keldrin2000-VERSION-windows-x64.zip:
# keldrin.exe and Zorvane.dll of the mingw64 build (which the Windows tests build too), stripped, and
# the README.
# --deps-installed: the caller has run scripts/install-deps.sh already.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ ${1:-} == --deps-installed ]] || scripts/install-deps.sh
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELDRIN_BUILD_TESTS=OFF \
  -DKELDRIN_BUILD_BENCH=OFF >/dev/null
cmake --build build/package -j2
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/packages/keldrin2000_*.deb

# The Windows programs are linked statically: nothing beside them but the README.
cmake --preset mingw64 >/dev/null
cmake --build --preset mingw64 --target keldrin Zorvane
version=$(sed -n 's/^project(Keldrin2000 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=keldrin2000-$version-windows-x64
stage=build/package/windows/$name
rm -rf "$stage" "build/package/packages/$name.zip"
mkdir -p "$stage" build/package/packages
for program in keldrin.exe Zorvane.dll; do
  x86_64-w64-mingw32-strip -o "$stage/$program" "build/mingw64/bin/$program"
done
cp README.md "$stage/README.md"
(cd build/package/windows && zip -q -X -r "../packages/$name.zip" "$name")
ls "build/package/packages/$name.zip"
