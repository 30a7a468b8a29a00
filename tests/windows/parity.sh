#!/usr/bin/env bash
# The Linux and the Windows program on copies of the fixture projects: `list`, `info --json` and
# `check --json` say the same, and after `set-title`, `encoding`, `rtp`, `rename` and `patch` the files
# are the same to the byte, as are the icons, backups and release zips they write; on an English and on
# a Japanese desktop, through a name the ANSI code page cannot spell and paths past 260 characters.
# Paths are compared with the Windows drive and separators taken out.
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
  last=$lout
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
# The Linux side's last output holds the text: the two agreeing on a failure is no success.
said() {
  if [[ $last == *"$1"* ]]; then echo "said: $1"; else echo "FAIL the last command did not say '$1'"; failures=$((failures + 1)); fi
}
same_file() {
  if cmp -s "$work/l/$1" "$work/w/$1"; then echo "same bytes: $1"; else echo "FAIL $1 differs"; failures=$((failures + 1)); fi
}

both "list" list @
both "info --json" info @/Sample --json
both "check --json" check @/Game2000 --rtp @/rtp2000 --json
both "set-title" set-title @/Sample "Neuer Titel – café"
said "Neuer Titel – café"
same_file Sample/RPG_RT.ini
both "set-title refused" set-title @/Sample "日本語"
same_file Sample/RPG_RT.ini
both "encoding" encoding @/Sample 1252
same_file Sample/RPG_RT.ini
both "rtp no" rtp @/Sample no
same_file Sample/RPG_RT.ini
both "patch-status" patch-status @/Sample/RPG_RT.exe
both "patch" patch @/Sample/RPG_RT.exe --language de
said "now loads harmony.dll"
same_file Sample/RPG_RT.exe
both "patch again" patch @/Sample/RPG_RT.exe
both "icon png" icon @/Sample -o @/icon.png
[[ -s $work/l/icon.png ]] || { echo "FAIL no icon written"; failures=$((failures + 1)); }
same_file icon.png
both "icon ico, small" icon @/Sample --small -o @/icon.ico
same_file icon.ico
both "info after the changes" info @/Sample --json
both "a missing project" info @/Missing
both "rename to its own name" rename @/Sample Sample
said "already exists"

# A name code page 1252 cannot spell: the program hands the patcher the whole path. A Windows drive
# need not keep short names; Wine makes them up, but none fits in 260 characters for a path this deep.
unspelled="Ωmega ゲーム"
while ((${#work} + ${#unspelled} < 900)); do unspelled+="/a folder with a long name"; done
for side in l w; do mkdir -p "$work/$side/$unspelled" && cp -r "$fixtures/project/Sample" "$work/$side/$unspelled/Hero"; done
both "patch-status through a name 1252 cannot spell" patch-status "@/$unspelled/Hero/RPG_RT.exe"
said "patchable"
both "patch through a name 1252 cannot spell" patch "@/$unspelled/Hero/RPG_RT.exe"
said "now loads harmony.dll"
same_file "$unspelled/Hero/RPG_RT.exe"

# Backups and the release's zip: the same archive to the byte from both, of a game under a name 1252
# cannot spell past 260 characters, with a Japanese folder and file in it. Times and permissions are
# made the same first (Windows keeps no permissions: files read as 0644, folders as 0755).
for side in l w; do
  game="$work/$side/$unspelled/ゲーム"
  cp -r "$fixtures/games/Game2000" "$game"
  mkdir -p "$game/Music/日本語"
  printf 'RIFF a sound' >"$game/Music/日本語/テーマ曲.wav"
  for tree in "$game" "$work/$side/rtp2000"; do
    find "$tree" -type d -exec chmod 0755 {} +
    find "$tree" -type f -exec chmod 0644 {} +
    find "$tree" -depth -exec touch -d '2024-05-06 07:08:09' {} +
  done
done
both "backup, long path" backup "@/$unspelled/ゲーム" -o "@/$unspelled/backup.zip"
said "read back and checked"
same_file "$unspelled/backup.zip"
both "backup over an existing archive" backup "@/$unspelled/ゲーム" -o "@/$unspelled/backup.zip"
said "exists already"
both "release --target windows" release "@/$unspelled/ゲーム" --target windows --rtp @/rtp2000 --allow-missing \
  -o "@/$unspelled/release"
said "windows: "
same_file "$unspelled/release/ゲーム.zip"

# Past the old limit of 260 characters, every command.
deep=long
while ((${#work} + ${#deep} < 300)); do deep+="/a folder with a long name"; done
for side in l w; do mkdir -p "$work/$side/$deep" && cp -r "$fixtures/project/Sample" "$work/$side/$deep/Hero"; done
both "list, long path" list "@/$deep"
both "info, long path" info "@/$deep/Hero" --json
both "set-title, long path" set-title "@/$deep/Hero" "Long"
both "rtp, long path" rtp "@/$deep/Hero" yes
both "encoding, long path" encoding "@/$deep/Hero" 1252
same_file "$deep/Hero/RPG_RT.ini"
both "check, long path" check "@/$deep/Hero" --json
both "icon, long path" icon "@/$deep/Hero" -o "@/$deep/icon.png"
same_file "$deep/icon.png"
both "patch-status, long path" patch-status "@/$deep/Hero/RPG_RT.exe"
both "patch, long path" patch "@/$deep/Hero/RPG_RT.exe"
same_file "$deep/Hero/RPG_RT.exe"
both "rename, long path" rename "@/$deep/Hero" "Hero renamed"
said "Hero renamed"

# A Japanese desktop: both take code page 932 (Wine from the locale, as the Linux build does).
if locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
  export LC_ALL=ja_JP.UTF-8
  # A fresh copy, which declares no code page of its own, under a Japanese name.
  for side in l w; do cp -r "$fixtures/project/Sample" "$work/$side/日本語の作品"; done
  both "set-title in Japanese" set-title "@/日本語の作品" "テストゲーム〜の名前"
  said "テストゲーム～の名前"
  same_file "日本語の作品/RPG_RT.ini"
  both "info under 932" info "@/日本語の作品" --json
  said '"code_page": 932'
  # The patcher's 8-bit path in code page 932.
  both "patch under 932" patch "@/日本語の作品/RPG_RT.exe" --language de
  said "now loads harmony.dll"
  same_file "日本語の作品/RPG_RT.exe"
  both "rename to a Japanese name" rename "@/日本語の作品" "ゲーム"
  said "ゲーム"
  both "list under 932" list @
else
  echo "FAIL: no ja_JP.UTF-8 locale (scripts/install-deps.sh makes it)"; failures=$((failures + 1))
fi

if ((failures)); then
  echo "parity: $failures difference(s)"
  exit 1
fi
echo "parity: the two programs agree"
