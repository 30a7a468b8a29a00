#!/usr/bin/env bash
# Starts the real program under Xvfb, with a Wine prefix whose RPG Maker 2003 settings point at a copy
# of the fixture projects, and saves a screenshot of the screen as PNG. The window runs under a window
# manager; LANG, QT_STYLE_OVERRIDE and QT_SCALE_FACTOR pass through, so each look can be taken.
#   scripts/screenshot.sh [OUT.png]      (default: build/screenshot.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/screenshot.png}")
"$root/scripts/install-deps.sh" xvfb xauth x11-apps imagemagick openbox
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target Keldrin2000

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

prefix=$work/pfx
mkdir -p "$prefix/drive_c/Projects" "$prefix/dosdevices"
ln -s ../drive_c "$prefix/dosdevices/c:"
cp -r tests/fixtures/project/Sample "$prefix/drive_c/Projects/Sample"
cp -r tests/fixtures/project/Sample "$prefix/drive_c/Projects/Hero"
printf '[RPG_RT]\r\nGameTitle=The Hero'"'"'s Quest\r\n' > "$prefix/drive_c/Projects/Hero/RPG_RT.ini"
# Names in mixed case, to show the list's order, and a title longer than its label.
for name in alpha Zeta beta; do
  cp -r tests/fixtures/project/Sample "$prefix/drive_c/Projects/$name"
  printf '[RPG_RT]\r\nGameTitle=%s\r\n' "$name" > "$prefix/drive_c/Projects/$name/RPG_RT.ini"
done
printf '[RPG_RT]\r\nGameTitle=The Endless Chronicles of the Very Long Title Which Never Seems to End\r\n' \
  > "$prefix/drive_c/Projects/alpha/RPG_RT.ini"
cat > "$prefix/user.reg" <<'REG'
WINE REGISTRY Version 2
;; All keys relative to \\User\\S-1-5-21-0-0-0-1000

#arch=win32

[Software\\Enterbrain\\RPG2003] 1700000000
"ProjectBasePath"="C:\\Projects"
REG

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1000x600x24 -nolisten tcp &
pids+=($!)
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display WINEPREFIX=$prefix build/default/src/window/Keldrin2000 &
pids+=($!)
sleep 3
mkdir -p "$(dirname "$out")"
xwd -root -silent -display "$display" | convert xwd:- "png:$out"
echo "screenshot: $out"
