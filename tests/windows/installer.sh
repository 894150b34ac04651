#!/usr/bin/env bash
# The installer, as school IT deploys it, under Wine, on a display of its own (under-xvfb.sh), in a fresh
# prefix: a silent install puts the program and its Start-menu entry in place and registers its
# uninstaller with its size; the installed program starts and shows its window; a silent uninstall leaves
# nothing behind. A folder chosen with /D= is the folder of the next install. While the program runs,
# a silent install and uninstall end with exit code 2 and change nothing.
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
chosen="$drive/Apps/Velmora"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
# The chosen folder's parent stays, as any folder the installer did not make.
snapshot() { { find "$drive/Program Files" "$menu" "$drive/Apps" -mindepth 1 2>/dev/null || true; } | sort; }
# The uninstaller's entry among the installed programs, as the running system has it (the prefix's files
# lag behind while a program runs).
entry() { run reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora' 2>/dev/null | tr -d '\r' | grep REG_ || true; }
# The installed files with their contents, and the uninstaller's entry: what an install may change.
state() { { cd "$drive" && find Apps "Program Files/Velmora" -type f -exec md5sum {} + 2>/dev/null || true; } | sort; entry; }

source "$here/program.sh"

run wineboot -i >/dev/null 2>&1
wineserver -w
before=$(snapshot)

run "$setup" /S
wineserver -w
for file in velmora.exe uninstall.exe LISEZMOI.txt licences/Qt-LGPL-3.txt; do
  [[ -f "$folder/$file" ]] || fail "not installed: $file"
done
[[ -f "$menu/Velmora.lnk" ]] || fail "no Start-menu entry"
entry | grep -q . || fail "no uninstaller among the installed programs"
entry | grep -q 'QuietUninstallString.*uninstall.exe" /S' || fail "the uninstaller's entry has no silent command"
# The size in KB that the installed-programs list shows: the program's 20 MB or so.
size=$(entry | sed -n 's/.*EstimatedSize *REG_DWORD *//p')
(( ${size:-0} > 10000 && ${size:-0} < 100000 )) || fail "the uninstaller's entry gives the size ${size:-none}"

start 'C:\Program Files\Velmora\velmora.exe' && quit

run 'C:\Program Files\Velmora\uninstall.exe' /S
wineserver -w # the uninstaller runs on from a copy of itself
[[ "$(snapshot)" == "$before" ]] || fail "left behind: $(diff <(echo "$before") <(snapshot) | grep '^>' || true)"
entry | grep -q . && fail "the uninstaller is still registered"

# A folder chosen once is the folder of every later install, silent ones included.
run "$setup" /S '/D=C:\Apps\Velmora'
wineserver -w
run "$setup" /S
wineserver -w
[[ -f "$chosen/velmora.exe" ]] || fail "not installed in the chosen folder"
[[ -e "$folder" ]] && fail "the reinstall went to Program Files instead of the chosen folder"
entry | grep -q 'InstallLocation *REG_SZ *C:\\Apps\\Velmora$' || fail "the entry gives another folder: $(entry)"

# With the program running from there, nothing is replaced or removed, and the exit code says so. The
# uninstaller's own exit code is that of a copy run from outside the folder (as NSIS has it); the
# registered command starts such a copy and ends at once.
start 'C:\Apps\Velmora\velmora.exe'
installed=$(state)
status=0
run "$setup" /S || status=$?
[[ $status == 2 ]] || fail "the install over the running program ended with $status, not 2"
[[ "$(state)" == "$installed" ]] || fail "the install over the running program changed: $(diff <(echo "$installed") <(state) || true)"
cp "$chosen/uninstall.exe" "$drive/uninstall-copy.exe"
status=0
run 'C:\uninstall-copy.exe' /S '_?=C:\Apps\Velmora' || status=$?
[[ $status == 2 ]] || fail "the uninstall beside the running program ended with $status, not 2"
[[ "$(state)" == "$installed" ]] || fail "the uninstall beside the running program changed: $(diff <(echo "$installed") <(state) || true)"
quit

status=0
run 'C:\uninstall-copy.exe' /S '_?=C:\Apps\Velmora' || status=$?
[[ $status == 0 ]] || fail "the uninstall once the program is closed ended with $status"
rm -f "$drive/uninstall-copy.exe"
[[ "$(snapshot)" == "$before" ]] || fail "left behind: $(diff <(echo "$before") <(snapshot) | grep '^>' || true)"
entry | grep -q . && fail "the uninstaller is still registered"

[[ $failed == 0 ]] && echo "installer: all checks passed"
exit $failed
