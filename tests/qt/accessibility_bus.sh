#!/usr/bin/env bash
# The window as a screen reader sees it on the accessibility bus (AT-SPI), not only through its widgets:
# every control has a name, each value of the panel is read by its value and reached from its caption
# through the label relation, and the title's name is the title shown; and what the window asks of the
# window manager for its title bar. Needs Xvfb and python3-pyatspi
# (scripts/install-deps.sh installs them with the screenshot's packages); skips (77) without them.
#   accessibility_bus.sh KELDRIN2000 FIXTURES SCRIPTS
set -euo pipefail
program=$1 fixtures=$2 scripts=$3
if ! command -v Xvfb >/dev/null || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  [[ ! -x /usr/libexec/at-spi-bus-launcher ]]; then
  echo "SKIPPED: Xvfb, python3-pyatspi or the accessibility bus is missing"
  exit 77
fi
if [[ -z ${KELDRIN_BUS_SESSION:-} ]]; then
  KELDRIN_BUS_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids=($!)
work=$(mktemp -d)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 LANGUAGE= LC_ALL=
prefix=$work/pfx
mkdir -p "$prefix/drive_c/Projects" "$prefix/dosdevices"
ln -s ../drive_c "$prefix/dosdevices/c:"
cp -r "$fixtures/project/Sample" "$prefix/drive_c/Projects/Hero"
printf '[RPG_RT]\r\nGameTitle=Bus Title\r\n' > "$prefix/drive_c/Projects/Hero/RPG_RT.ini"
printf 'WINE REGISTRY Version 2\n\n[Software\\\\Enterbrain\\\\RPG2003] 1700000000\n"ProjectBasePath"="C:\\\\Projects"\n' \
  > "$prefix/user.reg"
display=:$((200 + RANDOM % 400))
Xvfb "$display" -screen 0 1000x600x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display WINEPREFIX=$prefix "$program" &
pids+=($!)
for _ in $(seq 1 40); do
  sleep 0.5
  if tree=$(/usr/bin/python3 "$scripts/accessibility.py" 2>&1); then break; fi
done
echo "$tree"
fail=0
# The count of files is read as its number, labelled by its caption.
grep -Eq "\[label\] '[0-9]+' \(labelled by .*'Files Count:'" <<<"$tree" || { echo "FAIL: the files value"; fail=1; }
grep -Eq "\[label\] '[0-9.,]+ (B|kB|MB)' \(labelled by .*'Project Size:'" <<<"$tree" || { echo "FAIL: the size"; fail=1; }
grep -Eq "\[label\] '(yes|no)' \(labelled by .*'RTP required:'" <<<"$tree" || { echo "FAIL: the RTP value"; fail=1; }
grep -q "\[label\] 'Bus Title'" <<<"$tree" || { echo "FAIL: the title's name"; fail=1; }
/usr/bin/python3 "$scripts/accessibility.py" >/dev/null || { echo "FAIL: a control without a name"; fail=1; }
# The title bar offers closing only: the window asks for neither minimising nor maximising (the Motif
# hints' functions and decorations, which Qt sets from the window's flags) and has one size.
if command -v xprop >/dev/null; then
  id=$(DISPLAY=$display xwininfo -root -tree | awk '/"Keldrin 2000"/ { print $1; exit }')
  hints=$(DISPLAY=$display xprop -id "$id" _MOTIF_WM_HINTS WM_NORMAL_HINTS)
  echo "$hints"
  read -r flags functions decorations < <(sed -n 's/^_MOTIF_WM_HINTS.* = \([^,]*\), \([^,]*\), \([^,]*\),.*/\1 \2 \3/p' <<<"$hints")
  # Functions: 1 all (the rest then taken away), 8 minimise, 16 maximise, 32 close; decorations: 32 and 64
  # the minimise and maximise buttons.
  if [[ -z $flags ]] || ((!(flags & 1) || !(flags & 2) || (functions & 1) || (functions & 24) ||
    !(functions & 32) || (decorations & 1) || (decorations & 96))); then
    echo "FAIL: the window asks for more than closing"; fail=1
  fi
  minimum=$(sed -n 's/.*minimum size: //p' <<<"$hints") maximum=$(sed -n 's/.*maximum size: //p' <<<"$hints")
  [[ -n $minimum && $minimum == "$maximum" ]] || { echo "FAIL: the window's size is not fixed"; fail=1; }
fi
exit $fail
