#!/usr/bin/env bash
# Builds the programs and the yardsticks, makes the synthetic trees and compares process with process
# (bench/compare.py), then runs the in-process Google Benchmark timings of the walk, of a project added
# to a listed folder and of the first opening of the window's list.
# Usage: bench/compare.sh [WORK-DIR] [compare.py options: --rounds N, --busy K, --only TEXT]
#   WORK-DIR keeps the trees between runs (default: a temporary folder, removed at the end).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh xvfb strace python3 time libarchive-tools >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default --target keldrin Keldrin2000 keldrin_bench keldrin_list_bench list_floor hello_window >/dev/null
work=${1:-}
if [[ -z $work || $work == --* ]]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
else
  shift
fi
python3 bench/make_trees.py "$work" tests/fixtures/exe/icons.exe
du -s --apparent-size -B1 "$work" >/dev/null # warm the cache
python3 bench/compare.py build/default "$work" "$@"
echo
echo "in-process (Google Benchmark), big tree:"
KELDRIN_BENCH_TREE=$work/big build/default/bench/keldrin_bench --benchmark_min_time=0.5
echo
echo "in-process (Google Benchmark), 3,000 listed: a project added (the window waits 300 ms more for a burst), the list's first opening:"
KELDRIN_BENCH_PROJECTS=$work/projects3000 build/default/bench/keldrin_list_bench --benchmark_min_time=0.5
