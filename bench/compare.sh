#!/usr/bin/env bash
# Builds synthetic trees and times the walk against du and find on the same warm cache.
# Usage: bench/compare.sh [WORK-DIR]   (default: a temporary folder, removed at the end)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target keldrin_bench >/dev/null
bench=build/default/bench/keldrin_bench
work=${1:-$(mktemp -d)}
[[ $# -ge 1 ]] || trap 'rm -rf "$work"' EXIT

make_tree() { # DIR FOLDERS FILES-PER-FOLDER
  python3 - "$@" <<'PY'
import os, sys
root, folders, per = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
if os.path.isdir(root): sys.exit(0)
os.makedirs(root)
open(os.path.join(root, "RPG_RT.ini"), "w").write("[RPG_RT]\r\nGameTitle=Bench\r\n")
open(os.path.join(root, "RPG_RT.ldb"), "wb").write(b"d" * 200000)
for d in range(folders):
    sub = os.path.join(root, "f%02d" % (d % 40), "d%04d" % d)
    os.makedirs(sub, exist_ok=True)
    for f in range(per):
        name = "Map%04d.lmu" % f if d == 0 else "file%03d.dat" % f
        with open(os.path.join(sub, name), "wb") as out:
            out.write(b"x" * ((d * 7 + f * 13) % 5000))
PY
}

median_ms() { # COMMAND...: median of 7 runs in milliseconds
  local times=()
  for _ in 1 2 3 4 5 6 7; do
    local t0 t1
    t0=$(date +%s%N); "$@" >/dev/null; t1=$(date +%s%N)
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 4p | awk '{printf "%.2f", $1/1000}'
}

for tree_shape in "big 2000 100" "project 60 50"; do
  read -r name folders per <<<"$tree_shape"
  tree=$work/$name
  make_tree "$tree" "$folders" "$per"
  du -s --apparent-size -B1 "$tree" >/dev/null # warm the cache
  du_ms=$(median_ms du -s --apparent-size -B1 "$tree")
  find_ms=$(median_ms find "$tree" -type f -printf '%s\n')
  json=$(KELDRIN_BENCH_TREE=$tree "$bench" --benchmark_format=json --benchmark_min_time=0.5 2>/dev/null)
  python3 - "$name" "$du_ms" "$find_ms" "$json" <<'PY'
import json, sys
name, du, find, data = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), json.loads(sys.argv[4])
t = {b["name"]: b["real_time"] for b in data["benchmarks"]}
print(f"{name}: du {du:.2f} ms, find {find:.2f} ms")
for k in ("SizeWalk", "CountWalk", "PanelFill"):
    print(f"  {k:9s} {t[k]:8.2f} ms = {t[k]/du:.2f} x du, {t[k]/find:.2f} x find")
PY
done
