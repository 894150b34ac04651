#!/usr/bin/env bash
# The Windows download holds what it must, and the program needs no DLL that Windows does not have.
#   download.sh VELMORA.exe ZIP
set -euo pipefail
exe=$1 zip=$2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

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

[[ $failed == 0 ]] && echo "download: all checks passed"
exit $failed
