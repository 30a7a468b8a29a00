#!/usr/bin/env bash
# The Windows program as a Windows user meets it on the command line: text on a console (a terminal,
# which Wine makes the program's console) and through a pipe, a game at a drive's root, a player's path
# with blanks left unquoted, the help, a path that cmd ends with a quote, a backup onto a full disk.
# Usage: commands.sh KELDRIN.EXE FIXTURES  (WINEPREFIX set by the caller)
set -euo pipefail
exe=$1 fixtures=$2
wine=/usr/lib/wine/wine64
: "${WINEPREFIX:?names the prefix the Windows program runs in, never the user one}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDEBUG=-all
unset KELDRIN_PLAYER
work=$(mktemp -d)
drive=
cleanup() {
  [[ -n $drive ]] && rm -f "$WINEPREFIX/dosdevices/$drive:"
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
# Runs the program; its output and error output in $out, its exit status in $rc.
run() { rc=0; out=$("$wine" "$exe" "$@" 2>&1) || rc=$?; }

mkdir -p "$work/games"
cp -r "$fixtures/project/Sample" "$work/games/ゲーム"

# A console shows every character: the program writes UTF-16 to it, which Wine hands the terminal in
# its UTF-8. (Bytes handed over one by one came out as U+FFFD each.)
shown=$(script -qec "$wine '$exe' list 'Z:$work/games'" /dev/null 2>&1 || true)
if [[ $shown == *"Z:$work/games"*ゲーム* && $shown != *$'\uFFFD'* ]]; then
  pass "a console shows the Japanese name"
else
  fail "the console showed: $shown"
fi
# A pipe gets the UTF-8 bytes as they are.
run list "Z:$work/games"
[[ $rc == 0 && $out == *$'\t'ゲーム$'\t'* ]] && pass "a pipe gets UTF-8" || fail "through a pipe: $out"

# A game at the root of a drive goes by the drive's name, as its folder and its title's default.
mkdir -p "$work/root"
printf '[RPG_RT]\r\n' >"$work/root/RPG_RT.ini"
for letter in q r s t u v w x y; do
  if [[ ! -e $WINEPREFIX/dosdevices/$letter: ]]; then drive=$letter; break; fi
done
ln -s "$work/root" "$WINEPREFIX/dosdevices/$drive:"
upper=${drive^^}
for spelled in "$upper:\\" "$upper:/" "$upper:"; do
  run info "$spelled"
  if [[ $rc == 0 && $out == *"folder: $upper:"* && $out == *"title: $upper:"* ]]; then
    pass "a game at the root $spelled"
  else
    fail "info $spelled said: $out"
  fi
done

# KELDRIN_PLAYER splits as Windows splits a command line: an unquoted path with blanks gets a hint.
mkdir -p "$work/My Player"
cp "$exe" "$work/My Player/player.exe"
KELDRIN_PLAYER="Z:$work/My Player/player.exe" run launch "Z:$work/games/ゲーム"
if [[ $rc == 1 && $out == *"needs double quotes in KELDRIN_PLAYER: \"Z:$work/My Player/player.exe\""* ]]; then
  pass "an unquoted player path with a blank gets a hint"
else
  fail "launch with an unquoted player said: $out"
fi

# The help speaks of Windows, not of Wine and its prefixes.
helps=""
for words in "--help" "launch --help" "default-dir --help" "check --help"; do
  # shellcheck disable=SC2086
  run $words
  helps+=$out
done
if [[ ${helps,,} != *wine* && $helps == *"through Windows' shell"* && $helps == *"the user's registry"* ]]; then
  pass "the help speaks of Windows"
else
  fail "the help speaks of Wine: $(grep -i wine <<<"$helps")"
fi

# cmd's completion quotes a folder with its separator inside: "D:\Games\Hero\". The C runtime reads
# that \" as a quote of the text; the program takes the path the user meant. (Through cmd, which hands
# the line over as written; a batch file is read in the OEM code page, so the names here are ASCII.)
cp -r "$fixtures/project/Sample" "$work/games/Sample"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
printf '@"%s" info "%s\\"\r\n@"%s" list "%s\\"\r\n' "$(windows_path "$exe")" "$(windows_path "$work/games/Sample")" \
  "$(windows_path "$exe")" "$(windows_path "$work/games")" >"$work/completed.bat"
rc=0
out=$("$wine" cmd /c "$(windows_path "$work/completed.bat")" 2>&1) || rc=$?
if [[ $rc == 0 && $out == *"path: $(windows_path "$work/games/Sample")"$'\n'* && $out == *$'\t'Sample$'\t'* ]]; then
  pass "a trailing \\\" from cmd ends the path"
else
  fail "through cmd with a trailing \\\": $out"
fi

# A disk that fills up while the archive is written (a limit on the size of the files the program
# writes stands in for it; 8 MB, which Wine's own registry files stay under): exit 1 with the reason,
# and nothing of the archive left, not even its temporary file.
cp -r "$fixtures/project/Sample" "$work/games/Big"
head -c 12000000 /dev/urandom >"$work/games/Big/Movie.avi"
mkdir -p "$work/full"
rc=0
out=$( (trap '' XFSZ; ulimit -f 8192; exec "$wine" "$exe" backup "Z:$work/games/Big" -o "Z:$work/full/big.zip") 2>&1) || rc=$?
if [[ $rc == 1 && $out == *"The archive was not written: Z:$work/full/big.zip: "* && -z $(ls -A "$work/full") ]]; then
  pass "a backup onto a full disk leaves nothing behind"
else
  fail "a backup onto a full disk (exit $rc) said: $out; left: $(ls -A "$work/full")"
fi
# With room, the same backup is written.
run backup "Z:$work/games/Big" -o "Z:$work/full/big.zip"
[[ $rc == 0 && $out == *"big.zip: 8 files, "*", read back and checked"* ]] && pass "with room, it is written" ||
  fail "a backup with room said: $out"

if ((failures)); then
  echo "commands: $failures failure(s)"
  exit 1
fi
echo "commands: the Windows program behaves as a Windows user expects"
