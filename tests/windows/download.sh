#!/usr/bin/env bash
# The Windows download holds what it must, and the program needs no DLL that Windows does not have; the
# exe and the installer say what Windows must know before they start; the source lies beside them; the
# exe starts, under Wine in the prefix given, on a display of its own (under-xvfb.sh).
#   download.sh VELMORA.exe ZIP SETUP.exe SOURCE.tar.gz SOURCE_DIR WINEPREFIX
set -euo pipefail
exe=$1 zip=$2 setup=$3 tarball=$4 source=$5 wineprefix=$6
here=$(cd "$(dirname "$0")" && pwd)
run() { "$here/../../cmake/windows/wine-run.sh" "$wineprefix" "$@"; }
failed=0
fail() { echo "FAIL: $*"; failed=1; }
source "$here/program.sh"

expected=$'Velmora/LISEZMOI.txt\nVelmora/licences/GPL-3.txt\nVelmora/licences/Qt-LGPL-3.txt\nVelmora/velmora.exe'
listed=$(zipinfo -1 "$zip" | grep -v '/$' | sort)
[[ $listed == "$expected" ]] || fail "the zip holds: $listed"
unzip -p "$zip" Velmora/velmora.exe | cmp -s - "$exe" || fail "the zip's velmora.exe is not the program built"

# Only system DLLs: those Wine builds as stand-ins for Windows' own, and Windows' API sets.
wine_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
while read -r dll; do
  lower=${dll,,}
  [[ $lower == api-ms-win-* || -e $wine_dlls/$lower ]] || fail "velmora.exe imports $dll"
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")

grep -q 'Subsystem\s*00000002' <<<"$headers" || fail "velmora.exe is not a window program"
ico=$(mktemp --suffix=.ico)
trap 'rm -f "$ico"' EXIT
wrestool -x -t 14 "$exe" >"$ico"
sizes=$(icotool -l "$ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | tr '\n' ' ')
[[ $sizes == "16 22 24 32 48 64 128 256 " ]] || fail "velmora.exe's icon has the sizes: $sizes"
texts=$(strings -el "$exe")
grep -qx 'Kestrum' <<<"$texts" || fail "velmora.exe names no company in its version information"

# The manifests, as Windows reads them from the files.
manifest=$(wrestool -x --raw -t 24 -n 1 "$exe" | tr -s ' \n' ' ')
for expected in 'requestedExecutionLevel level="asInvoker"' \
  'supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"' 'supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"' \
  'supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"' 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' \
  '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>' \
  '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, System</dpiAwareness>'; do
  grep -qF "$expected" <<<"$manifest" || fail "velmora.exe's manifest lacks $expected"
done
grep -q 'TERMINAL_SERVICE_AWARE' <<<"$headers" || fail "velmora.exe is not terminal-server aware"
wrestool -x --raw -t 24 "$setup" | grep -qF 'WindowsSettings">true</dpiAware>' || fail "the installer is not DPI-aware"

# The texts as Windows' editors read them: Windows line ends; the note in UTF-8 with a byte-order mark,
# naming the source tarball beside the download.
for text in LISEZMOI.txt licences/Qt-LGPL-3.txt licences/GPL-3.txt; do
  unzip -p "$zip" "Velmora/$text" | grep -q $'[^\r]$\|^$' && fail "$text has lines without a Windows line end"
done
unzip -p "$zip" Velmora/LISEZMOI.txt | head -c 3 | cmp -s - <(printf '\xef\xbb\xbf') || fail "LISEZMOI.txt has no byte-order mark"
unzip -p "$zip" Velmora/LISEZMOI.txt | grep -qF "$(basename "$tarball")" || fail "LISEZMOI.txt does not name $(basename "$tarball")"

# The source tarball holds every tracked file of the tree the download was built from, as it is there.
prefix=$(basename "$tarball" -source.tar.gz)
archived=$(tar -tzf "$tarball" | grep -v '/$' | sed "s|^$prefix/||" | sort)
tracked=$(cd "$source" && git ls-files | while read -r f; do [[ -e $f ]] && echo "$f"; done | sort)
[[ $archived == "$tracked" ]] || fail "the source tarball differs from the tree: $(diff <(echo "$tracked") <(echo "$archived") | head)"
for file in CMakeLists.txt app/windowsystem.cpp cmake/windows/installer.nsi.in; do
  tar -xzOf "$tarball" "$prefix/$file" | cmp -s - "$source/$file" || fail "the source tarball's $file is not the tree's"
done
# Unpacked to rebuild the program, with a build folder in it, it makes the same tarball again.
unpacked=$(mktemp -d)
tar -xzf "$tarball" -C "$unpacked"
mkdir "$unpacked/$prefix/build-windows" && touch "$unpacked/$prefix/build-windows/build.ninja"
"$source/cmake/windows/source-tarball.sh" "$unpacked/$prefix" "$prefix" "$unpacked/again.tar.gz"
[[ $(tar -tzf "$unpacked/again.tar.gz" | grep -v '/$' | sort) == "$(tar -tzf "$tarball" | grep -v '/$' | sort)" ]] \
  || fail "the source unpacked from the tarball does not archive the same files"
rm -rf "$unpacked"

start "$exe" && quit
WINEPREFIX=$wineprefix wineserver -k 2>/dev/null || true

[[ $failed == 0 ]] && echo "download: all checks passed"
exit $failed
