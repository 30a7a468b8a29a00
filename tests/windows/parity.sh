#!/usr/bin/env bash
# The Linux and the Windows program on copies of the fixture projects: `list`, `info --json` and
# `check --json` say the same, and after `set-title`, `encoding`, `rtp` and `patch` the files are the
# same to the byte, as are the icons they write. Paths are compared with the Windows drive and
# separators taken out.
# Usage: parity.sh LINUX-KELDRIN WINDOWS-KELDRIN.EXE FIXTURES  (WINEPREFIX set by the caller)
set -euo pipefail
linux=$1 windows=$2 fixtures=$3
wine=/usr/lib/wine/wine64
: "${WINEPREFIX:?names the prefix the Windows program runs in, never the user one}"
# One code page for both: Wine's ANSI code page and the Linux build's come from the same locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDEBUG=-all
unset KELDRIN_PLAYER
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for side in l w; do
  mkdir -p "$work/$side"
  cp -r "$fixtures/project/Sample" "$fixtures/games/Game2000" "$fixtures/games/rtp2000" "$work/$side/"
done

failures=0
# The same text once the Windows spelling of paths is taken out: Z: and backslashes, JSON's escaped
# ones included, and the two copies' folders.
normal() { sed -e 's#Z:##g' -e 's#\\\\#/#g' -e 's#\\#/#g' -e "s#$work/[lw]#ROOT#g"; }
# Runs one command on both sides (PROJECT in the words stands for each side's copy) and compares
# what they print and how they end.
both() {
  local what=$1; shift
  local -a lw=() ww=()
  for word in "$@"; do
    lw+=("${word//@/$work/l}")
    ww+=("${word//@/Z:$work/w}")
  done
  local lout wout lrc=0 wrc=0
  lout=$("$linux" "${lw[@]}" 2>&1) || lrc=$?
  wout=$("$wine" "$windows" "${ww[@]}" 2>&1) || wrc=$?
  if [[ -z $wout && $wrc -eq 0 ]]; then
    echo "FAIL $what: the Windows program printed nothing (did it run at all?)"; failures=$((failures + 1)); return
  fi
  if [[ "$(normal <<<"$lout")" != "$(normal <<<"$wout")" || $lrc -ne $wrc ]]; then
    echo "FAIL $what: they differ"
    diff <(normal <<<"$lout"; echo "exit $lrc") <(normal <<<"$wout"; echo "exit $wrc") || true
    failures=$((failures + 1))
  else
    echo "same: $what"
  fi
}
same_file() {
  if cmp -s "$work/l/$1" "$work/w/$1"; then echo "same bytes: $1"; else echo "FAIL $1 differs"; failures=$((failures + 1)); fi
}

both "list" list @
both "info --json" info @/Sample --json
both "check --json" check @/Game2000 --rtp @/rtp2000 --json
both "set-title" set-title @/Sample "Neuer Titel – café"
same_file Sample/RPG_RT.ini
both "set-title refused" set-title @/Sample "日本語"
same_file Sample/RPG_RT.ini
both "encoding" encoding @/Sample 1252
same_file Sample/RPG_RT.ini
both "rtp no" rtp @/Sample no
same_file Sample/RPG_RT.ini
both "patch-status" patch-status @/Sample/RPG_RT.exe
both "patch" patch @/Sample/RPG_RT.exe --language de
same_file Sample/RPG_RT.exe
both "patch again" patch @/Sample/RPG_RT.exe
both "icon png" icon @/Sample -o @/icon.png
same_file icon.png
both "icon ico, small" icon @/Sample --small -o @/icon.ico
same_file icon.ico
both "info after the changes" info @/Sample --json
both "a missing project" info @/Missing

if ((failures)); then
  echo "parity: $failures difference(s)"
  exit 1
fi
echo "parity: the two programs agree"
