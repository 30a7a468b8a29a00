#!/usr/bin/env bash
# Starts the real program under Xvfb, with a Wine prefix whose RPG Maker 2003 settings point at a copy
# of the fixture projects, and saves a screenshot of the screen as PNG, and beside it (OUT.a11y.txt)
# what a screen reader learns of the window through the accessibility bus, and (OUT.hints.txt) what the
# window asks of the window manager and what the window manager allows it. The window runs under a
# window manager; LANG, LANGUAGE, QT_STYLE_OVERRIDE and QT_SCALE_FACTOR pass through, so each look and
# language can be taken.
#   scripts/screenshot.sh [OUT.png]              (default: build/screenshot.png)
# --windows takes Keldrin2000.exe of the mingw64 build's install folder instead, under wine64 in a new
# prefix (made in the language of LANG, which Wine takes for Windows' user interface language) whose
# registry holds the editors' settings; no accessibility text.
#   scripts/screenshot.sh --windows [OUT.png]    (default: build/screenshot-windows.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arguments=("$@")
windows=false
if [[ ${1:-} == --windows ]]; then
  windows=true
  shift
fi
$windows && default=$root/build/screenshot-windows.png || default=$root/build/screenshot.png
out=$(realpath -m "${1:-$default}")
"$root/scripts/install-deps.sh" xvfb xauth x11-apps x11-utils imagemagick openbox fonts-noto-cjk dbus at-spi2-core \
  python3-pyatspi
# A session bus of its own, with the accessibility bus on it, for the window to publish its controls.
if [[ -z ${KELDRIN_SCREENSHOT_SESSION:-} ]]; then
  KELDRIN_SCREENSHOT_SESSION=1 exec dbus-run-session -- "$0" "${arguments[@]}"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
cd "$root"
if $windows; then
  [[ -x build/mingw64/install/Keldrin2000.exe ]] ||
    { echo "build/mingw64/install/Keldrin2000.exe not found: scripts/test-windows.sh makes it"; exit 1; }
else
  cmake --preset default >/dev/null
  cmake --build --preset default --target Keldrin2000
fi

work=$(mktemp -d)
pids=("$launcher")
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

prefix=$work/pfx
if $windows; then
  export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  /usr/lib/wine/wine64 wineboot --init
  /usr/lib/wine/wineserver --wait
fi
mkdir -p "$prefix/drive_c/Projects" "$prefix/dosdevices"
[[ -e $prefix/dosdevices/c: ]] || ln -s ../drive_c "$prefix/dosdevices/c:"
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
if $windows; then
  # Where the editor, a 32-bit program, writes its settings.
  /usr/lib/wine/wine64 reg add 'HKCU\Software\Enterbrain\RPG2003' /v ProjectBasePath /d 'C:\Projects' /f \
    /reg:32 >/dev/null
else
  cat > "$prefix/user.reg" <<'REG'
WINE REGISTRY Version 2
;; All keys relative to \\User\\S-1-5-21-0-0-0-1000

#arch=win32

[Software\\Enterbrain\\RPG2003] 1700000000
"ProjectBasePath"="C:\\Projects"
REG
fi

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1000x600x24 -nolisten tcp &
pids+=($!)
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
if $windows; then
  DISPLAY=$display /usr/lib/wine/wine64 build/mingw64/install/Keldrin2000.exe &
  pids+=($!)
  sleep 8
else
  DISPLAY=$display WINEPREFIX=$prefix build/default/src/window/Keldrin2000 &
  pids+=($!)
  sleep 3
fi
mkdir -p "$(dirname "$out")"
# ImageMagick's reading of the root: xwd -root gave a message box over its parent window as black (at
# any scale, and with Qt's smallest program too) while the screen held it painted, as ImageMagick and xwd
# of the box's own window read at the same moment.
import -display "$display" -window root "png:$out"
echo "screenshot: $out"
id=$(xwininfo -display "$display" -root -tree | awk '/"Keldrin 2000"/ && !found { print $1; found = 1 }')
xprop -display "$display" -id "$id" _NET_WM_WINDOW_TYPE _MOTIF_WM_HINTS _NET_WM_ALLOWED_ACTIONS WM_NORMAL_HINTS \
  > "${out%.png}.hints.txt"
echo "hints: ${out%.png}.hints.txt"
if $windows; then
  /usr/lib/wine/wineserver -k || true
  exit 0
fi
# Debian's python3 holds pyatspi, whatever python3 comes first on PATH.
if /usr/bin/python3 scripts/accessibility.py > "${out%.png}.a11y.txt"; then
  echo "accessibility: ${out%.png}.a11y.txt"
else
  echo "accessibility: ${out%.png}.a11y.txt (a control without a name, or the window is not on the bus)"
fi
