#!/usr/bin/env bash
# Checks the package that scripts/package.sh built: unpacks it into a temporary root with dpkg -x, runs
# the installed keldrin (--version, list on the fixture projects) and starts the installed window
# offscreen; validates the desktop entry, the AppStream metainfo and the package itself (lintian: any
# error fails, warnings are printed). Then the zip of the Windows programs.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(ls build/package/packages/keldrin2000_*.deb | head -n 1)
version=$(dpkg-deb -f "$deb" Version)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

out=$("$root/usr/bin/keldrin" --version)
[[ $out == "keldrin $version" ]] || { echo "keldrin --version says '$out', the package $version"; exit 1; }
projects=$(mktemp -d -p "$root")
cp -r tests/fixtures/project/Sample "$projects/Sample"
listed=$("$root/usr/bin/keldrin" list "$projects")
[[ $listed == *$'\t'Sample$'\t'"$projects/Sample" ]] || { echo "keldrin list gave: $listed"; exit 1; }
# The installed library is found through the RPATH alone.
if ldd "$root/usr/bin/keldrin" | grep -q 'libZorvane.so => not found'; then
  echo "libZorvane.so is not found from the installed program"; exit 1
fi
# The window: still running after a few seconds means it started (and found its libraries).
set +e
QT_QPA_PLATFORM=offscreen WINEPREFIX="$root/no-prefix" timeout 5 "$root/usr/bin/Keldrin2000"
status=$?
set -e
[[ $status == 124 ]] || { echo "the installed window ended with $status"; exit 1; }

desktop-file-validate "$root/usr/share/applications/keldrin2000.desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
lintian --tag-display-limit 0 "$deb" | tee "$root/lintian.txt"
if grep -q '^E:' "$root/lintian.txt"; then
  echo "lintian found errors"; exit 1
fi
echo "package checked: $deb"

# The Windows zip: exactly the programs, Qt's DLLs, plugins and translations and the README, stripped,
# needing no DLL of the compiler's; keldrin.exe answers and the window paints (under wine64, in the
# Windows build's own prefix, which the Windows tests made, on an X server of its own).
zip=$(ls build/package/packages/keldrin2000-*-windows-x64.zip | head -n 1)
windows=$(mktemp -d -p "$root")
unzip -q "$zip" -d "$windows"
name=$(basename "$zip" .zip)
listed=$(cd "$windows/$name" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
expected="./Keldrin2000.exe ./Qt6Core.dll ./Qt6Gui.dll ./Qt6Widgets.dll ./README.md ./Zorvane.dll ./keldrin.exe \
./platforms/qwindows.dll ./qt.conf ./styles/qwindowsvistastyle.dll ./translations/qtbase_de.qm \
./translations/qtbase_ja.qm "
[[ $listed == "$expected" ]] || { echo "the Windows zip holds: $listed"; exit 1; }
while IFS= read -r program; do
  if x86_64-w64-mingw32-objdump -h "$program" | grep -q '\.debug_'; then
    echo "${program#"$windows/"} in the Windows zip is not stripped"; exit 1
  fi
  if x86_64-w64-mingw32-objdump -p "$program" | grep -iE 'DLL Name: (libstdc\+\+|libgcc_s|libwinpthread)'; then
    echo "${program#"$windows/"} in the Windows zip needs a DLL of the compiler's"; exit 1
  fi
done < <(find "$windows/$name" -name '*.exe' -o -name '*.dll')
export WINEPREFIX="$PWD/build/mingw64/wineprefix" WINEDEBUG=-all
# The X server first: the first program of a Wine session starts its desktop process, which stays
# without a display for every later program of that session if it started without one.
display_file=$(mktemp -p "$root")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$root"' EXIT
for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.1; done
[[ -s $display_file ]] || { echo "Xvfb did not start"; exit 1; }
# A session of the prefix still ending (the Windows tests') is waited for, so that this one is new.
/usr/lib/wine/wineserver --wait || true
export DISPLAY=:$(head -n 1 "$display_file")
out=$(/usr/lib/wine/wine64 "$windows/$name/keldrin.exe" --version)
[[ $out == "keldrin ${version%%-*}" ]] || { echo "keldrin.exe --version says '$out', the package $version"; exit 1; }
out=$(timeout 120 /usr/lib/wine/wine64 "$windows/$name/Keldrin2000.exe" \
        --quit-after-first-paint) || true
[[ $out == "first paint "* ]] || { echo "Keldrin2000.exe from the zip did not paint its window: '$out'"; exit 1; }
echo "package checked: $zip"
