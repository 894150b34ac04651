#!/usr/bin/env bash
# The installer, as school IT deploys it: a silent install under Wine puts the program and its Start-menu
# entry in place and registers its uninstaller; the installed program starts and shows its window; a
# silent uninstall leaves nothing behind. Runs on a display of its own (under-xvfb.sh), in a fresh prefix.
#   installer.sh SETUP.exe
set -euo pipefail
setup=$1
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=$(mktemp -d)/wine
trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
run() { "$here/../../cmake/windows/wine-run.sh" "$WINEPREFIX" "$@"; }
failed=0
fail() { echo "FAIL: $*"; failed=1; }

drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Velmora"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
key='Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Velmora'
snapshot() { find "$drive/Program Files" "$menu" | sort; }

run wineboot -i >/dev/null 2>&1
wineserver -w
before=$(snapshot)

run "$setup" /S
wineserver -w
for file in velmora.exe uninstall.exe LISEZMOI.txt licences/Qt-LGPL-3.txt; do
  [[ -f "$folder/$file" ]] || fail "not installed: $file"
done
[[ -f "$menu/Velmora.lnk" ]] || fail "no Start-menu entry"
grep -q "^\[$key\]" "$WINEPREFIX/system.reg" || fail "no uninstaller among the installed programs"
grep -A12 "^\[$key\]" "$WINEPREFIX/system.reg" | grep -q '"QuietUninstallString"=.*uninstall.exe' \
  || fail "the uninstaller's entry has no silent command"

run 'C:\Program Files\Velmora\velmora.exe' &
program=$!
window=""
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n1) && [[ -n $window ]] && break
  sleep 0.2
done
if [[ -n $window ]]; then
  xdotool key alt+F4
  status=0
  wait "$program" || status=$?
  [[ $status == 0 ]] || fail "the installed program ended with $status"
else
  fail "the installed program showed no window"
  kill "$program" 2>/dev/null || true
fi
wineserver -w

run 'C:\Program Files\Velmora\uninstall.exe' /S
wineserver -w # the uninstaller runs on from a copy of itself
[[ "$(snapshot)" == "$before" ]] || fail "left behind: $(diff <(echo "$before") <(snapshot) | grep '^>' || true)"
grep -q "^\[$key\]" "$WINEPREFIX/system.reg" && fail "the uninstaller is still registered"

[[ $failed == 0 ]] && echo "installer: all checks passed"
exit $failed
