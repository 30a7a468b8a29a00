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

# The Windows zip: exactly the programs and the README, stripped, and the program runs (under wine64,
# in the Windows build's own prefix, which the Windows tests made).
zip=$(ls build/package/packages/keldrin2000-*-windows-x64.zip | head -n 1)
windows=$(mktemp -d -p "$root")
unzip -q "$zip" -d "$windows"
name=$(basename "$zip" .zip)
listed=$(cd "$windows" && find . -type f | sort | tr '\n' ' ')
[[ $listed == "./$name/README.md ./$name/Zorvane.dll ./$name/keldrin.exe " ]] ||
  { echo "the Windows zip holds: $listed"; exit 1; }
for program in keldrin.exe Zorvane.dll; do
  if x86_64-w64-mingw32-objdump -h "$windows/$name/$program" | grep -q '\.debug_'; then
    echo "$program in the Windows zip is not stripped"; exit 1
  fi
done
out=$(WINEPREFIX="$PWD/build/mingw64/wineprefix" WINEDEBUG=-all /usr/lib/wine/wine64 "$windows/$name/keldrin.exe" --version)
[[ $out == "keldrin ${version%%-*}" ]] || { echo "keldrin.exe --version says '$out', the package $version"; exit 1; }
echo "package checked: $zip"
