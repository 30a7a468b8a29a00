#!/usr/bin/env bash
# Builds the Debian package build/package/packages/keldrin2000_VERSION_ARCH.deb with CPack (a Release
# build of the programs alone, in build/package). Its Depends come from the libraries the programs link.
# --deps-installed: the caller has run scripts/install-deps.sh already.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ ${1:-} == --deps-installed ]] || scripts/install-deps.sh
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELDRIN_BUILD_TESTS=OFF \
  -DKELDRIN_BUILD_BENCH=OFF >/dev/null
cmake --build build/package -j2
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/packages/keldrin2000_*.deb
