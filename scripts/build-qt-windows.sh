#!/usr/bin/env bash
# Builds the part of Qt that the window needs for Windows (Core, Gui, Widgets, Test, the Windows platform
# plugin and the Windows style) from Debian's own qt6-base source, cross-compiled with the mingw64
# preset's toolchain against Debian's host Qt tools (moc, rcc, uic), and installs it into a cache folder
# outside the clone, one per Qt version and toolchain: a machine builds it once. Prints that folder, the
# only line on its standard output; the build's progress goes to its error output.
#
#   scripts/build-qt-windows.sh            build unless the cache is complete; print its folder
#   scripts/build-qt-windows.sh --prefix   print the folder only (whether or not it is built)
#
# The source comes through apt with a source list, state and cache of this script's own (the system's
# apt configuration is neither read for its lists nor changed), from the mirror the system uses. A stamp
# written after the install marks the cache complete, so a build that was killed is done again, never
# half used; a lock keeps two clones from building it at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

triple=x86_64-w64-mingw32
toolchain=$root/cmake/toolchains/$triple.cmake
# The host tools must be the very version built here: moc's output is read by that version's headers.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null) || {
  echo "build-qt-windows: qt6-base-dev-tools is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
}
upstream=${version%%+*}
upstream=${upstream%%-*}

# What is built and how: a change to any of these is a different Qt, in a folder of its own.
features=(
  # Modules the window does not use.
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  # No OpenGL, and so no OpenGL chosen at run time either (the platform plugin needs both off).
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
  # Qt Gui compiles the DirectWrite 3 font database only beside Direct2D, while the Windows plugin asks
  # for it whenever directwrite3 is on: the plugin then fails to link. The GDI font database (which
  # still draws through DirectWrite where it can) is the one left.
  -DFEATURE_directwrite3=OFF
  # Debian's source leaves out the tablet library; zstd would be a DLL of its own.
  -DFEATURE_tabletevent=OFF -DFEATURE_zstd=OFF
  # Third-party code from Qt's own copies, linked in, so nothing else has to be built for Windows.
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
  # Windows draws text itself (GDI, DirectWrite); JPEG, GIF, PDF, ICU and the session manager go unused.
  -DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_pdf=OFF
  -DFEATURE_icu=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_sql_sqlite=OFF
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
  # Screen readers read the window through UI Automation.
  -DFEATURE_accessibility=ON
)
compiler=$("$triple-g++-posix" -dumpfullversion 2>/dev/null) || {
  echo "build-qt-windows: $triple-g++-posix is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
}
recipe=$( { printf '%s\n' "$version" "$compiler" "${features[@]}"; cat "$toolchain" "$root/cmake/toolchains/mingw-w64.cmake"; } |
          sha256sum | cut -c1-10)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/keldrin
prefix=$cache/qt-$upstream-$triple-gcc$compiler-$recipe
stamp=$prefix/keldrin-qt-complete

if [[ ${1:-} == --prefix ]]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/qt-$upstream-$triple.lock"
if ! flock -n 9; then
  echo "build-qt-windows: another build of this Qt is under way; waiting for it" >&2
  flock 9
fi
work=$cache/qt-$upstream-$triple-$recipe.work
# A build of another recipe that never completed is never resumed (its options are not today's), and
# the lock held here means none is under way: its gigabyte of objects goes.
for stale in "$cache/qt-$upstream-$triple-"*.work; do
  if [[ -d $stale && $stale != "$work" ]]; then rm -rf "$stale"; fi
done
if [[ -f $stamp ]]; then
  echo "$prefix"
  exit 0
fi

# The source and the build folder stay until the install is complete: a build that was killed goes on
# where it stopped (ninja rebuilds whatever it had not finished), from a source unpacked whole.
rm -rf "$prefix"
if [[ ! -f $work/source-complete ]]; then
  rm -rf "$work"
  mkdir -p "$work"/apt/{lists/partial,cache/archives/partial,etc/sources.list.d,etc/preferences.d} "$work/source"
  # deb-src of the release the system runs, from the mirror its own list names.
  mirror=$( { grep -rhoE 'https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d 2>/dev/null || true; } |
            head -n1 | tr -d ' ')
  mirror=${mirror:-http://deb.debian.org/debian}
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${mirror%/} $codename main" \
    >"$work/apt/etc/sources.list"
  apt=(-o "Dir::Etc::SourceList=$work/apt/etc/sources.list" -o "Dir::Etc::SourceParts=$work/apt/etc/sources.list.d"
       -o "Dir::Etc::Preferences=$work/apt/etc/preferences" -o "Dir::Etc::PreferencesParts=$work/apt/etc/preferences.d"
       -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o APT::Sandbox::User=root -qq)
  echo "build-qt-windows: fetching qt6-base $version's source" >&2
  apt-get "${apt[@]}" update >&2
  (cd "$work/source" && apt-get "${apt[@]}" source "qt6-base=$version" >/dev/null)
  src=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
  [[ -f $src/CMakeLists.txt ]] || { echo "build-qt-windows: the source did not unpack" >&2; exit 1; }
  touch "$work/source-complete"
fi
src=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)

echo "build-qt-windows: configuring Qt $upstream for $triple into $prefix" >&2
# The toolchain links every program, DLL and plugin statically against libgcc, libstdc++ and
# winpthread, so Qt's DLLs need only Windows' own. Release at -O2, without debugging information;
# precompiled headers on (the build's largest saving with no compiler cache).
cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER= \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DQT_BUILD_MANUAL_TESTS=OFF -DBUILD_WITH_PCH=ON -DQT_GENERATE_SBOM=OFF \
  "${features[@]}" >"$work/configure.log" || { tail -n 40 "$work/configure.log" >&2; exit 1; }
echo "build-qt-windows: building (this takes a while once per machine)" >&2
cmake --build "$work/build" -j "${KELDRIN_QT_JOBS:-2}" >&2
cmake --install "$work/build" >/dev/null
date -u +%FT%TZ >"$stamp"
rm -rf "$work"
echo "$prefix"
