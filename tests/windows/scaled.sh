#!/usr/bin/env bash
# Runs the Windows program as Windows scales it by the display setting a user chooses: the screen of the
# Wine prefix at DPI dots per inch (96 is 100 %, 144 150 %, 192 200 %).
#   scaled.sh WINE-RUN PREFIX DPI PROGRAM.exe
set -euo pipefail
wine_run=$1 prefix=$2 dpi=$3 program=$4
"$wine_run" "$prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
# A program started later reads the setting from the registry as Wine's server keeps it once written out.
WINEPREFIX=$prefix wineserver -w
exec "$wine_run" "$prefix" "$program"
