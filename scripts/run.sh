#!/usr/bin/env bash
# Builds the program and starts it. Arguments are passed to it (default: list the default folder).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
if (($#)); then
  exec build/default/src/cli/keldrin "$@"
fi
exec build/default/src/cli/keldrin list
