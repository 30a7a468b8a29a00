#!/usr/bin/env bash
# Builds and runs every test: the whole suite in the default build, then again in the sanitizer build,
# which also runs each fuzz target for a short, bounded time; then the Windows build, cross-built and
# tested under wine64 (scripts/test-windows.sh); then builds the Debian package and checks it installed
# into a temporary root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for preset in default asan; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
scripts/test-windows.sh --deps-installed
echo "=== package ==="
scripts/package.sh --deps-installed
scripts/check-package.sh
