#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need, only those that are missing.
# Further package names given as arguments are installed too (the screenshot script needs a few).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkgconf
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev zlib1g-dev libuchardet-dev
  # ICU: the keys of the web player's file index, as the player itself computes them (loaded when first used).
  libicu-dev
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools qt6-translations-l10n
  libunicorn-dev python3-pefile strace
  locales
  # The window as a screen reader sees it: its test reads the accessibility bus under Xvfb, and what the
  # window asks of the window manager (xprop).
  xvfb xauth dbus at-spi2-core python3-pyatspi x11-utils
  dpkg-dev desktop-file-utils appstream lintian zip unzip
  # The Windows build: the cross compilers (the -posix thread model), zlib for them, and wine64 for its tests;
  # LLVM's dlltool for the patcher's import library, and its linker to try that as Microsoft's would.
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev wine64 llvm-14 lld-14
  # Qt for Windows, built from Debian's qt6-base source (scripts/build-qt-windows.sh) with the host's
  # tools of the same version; the source comes through apt (checked against Debian's archive keys) and
  # unpacks with dpkg-source.
  qt6-base-dev-tools xz-utils debian-archive-keyring
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  [[ $p == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma, for the test of the size text's separator, and a Japanese one, under
# which Wine (the Windows build's tests) takes code page 932 and reads UTF-8 arguments.
for locale in de_DE ja_JP; do
  if ! locale -a 2>/dev/null | grep -qix "$locale.utf8"; then
    sudo=()
    if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
    "${sudo[@]}" localedef -i "$locale" -c -f UTF-8 "$locale.UTF-8"
  fi
done
