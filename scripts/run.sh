#!/usr/bin/env bash
# Builds the programs and starts the window, Keldrin2000. With arguments it runs the keldrin command
# with them instead (scripts/run.sh list, scripts/run.sh info DIR, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
if (($#)); then
  exec build/default/src/cli/keldrin "$@"
fi
exec build/default/src/window/Keldrin2000
