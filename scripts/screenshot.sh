#!/usr/bin/env bash
# Starts the real program under Xvfb, with a Wine prefix whose RPG Maker 2003 settings point at a copy
# of the fixture projects, and saves a screenshot of the screen as PNG, and beside it (OUT.a11y.txt)
# what a screen reader learns of the window through the accessibility bus, and (OUT.hints.txt) what the
# window asks of the window manager and what the window manager allows it. The window runs under a
# window manager; LANG, LANGUAGE, QT_STYLE_OVERRIDE and QT_SCALE_FACTOR pass through, so each look and
# language can be taken.
#   scripts/screenshot.sh [OUT.png]      (default: build/screenshot.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/screenshot.png}")
"$root/scripts/install-deps.sh" xvfb xauth x11-apps x11-utils imagemagick openbox fonts-noto-cjk dbus \
  at-spi2-core python3-pyatspi
# A session bus of its own, with the accessibility bus on it, for the window to publish its controls.
if [[ -z ${KELDRIN_SCREENSHOT_SESSION:-} ]]; then
  KELDRIN_SCREENSHOT_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target Keldrin2000

work=$(mktemp -d)
pids=("$launcher")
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
# A Japanese title in the code page of a Japanese desktop's games.
cp -r tests/fixtures/project/Sample "$prefix/drive_c/Projects/Yume"
printf '[RPG_RT]\r\nGameTitle=\x97\x45\x8e\xd2\x82\xcc\x96\xb2\r\n[EasyRPG]\r\nEncoding=932\r\n' \
  > "$prefix/drive_c/Projects/Yume/RPG_RT.ini"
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
id=$(xwininfo -display "$display" -root -tree | awk '/"Keldrin 2000"/ && !found { print $1; found = 1 }')
xprop -display "$display" -id "$id" _NET_WM_WINDOW_TYPE _MOTIF_WM_HINTS _NET_WM_ALLOWED_ACTIONS WM_NORMAL_HINTS \
  > "${out%.png}.hints.txt"
echo "hints: ${out%.png}.hints.txt"
# Debian's python3 holds pyatspi, whatever python3 comes first on PATH.
if /usr/bin/python3 scripts/accessibility.py > "${out%.png}.a11y.txt"; then
  echo "accessibility: ${out%.png}.a11y.txt"
else
  echo "accessibility: ${out%.png}.a11y.txt (a control without a name, or the window is not on the bus)"
fi
