#!/usr/bin/env bash
# Runs a Windows program under Wine in a Wine prefix of its own, made on first use.
#   wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
# Wine hands a Windows program no QT_* variable of the Linux environment, but passes WINEQT_* as QT_*:
# Qt's settings are handed on that way, with Qt's messages on stderr rather than the Windows debugger.
# Wine writes no desktop entries of its own for the shortcuts an installer makes (winemenubuilder off).
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
# The X11 platform that a Linux test display sets means nothing to a Windows program.
for name in $(compgen -e); do
  [[ $name == QT_QPA_PLATFORM && ${!name} == xcb ]] && continue
  [[ $name == QT_* ]] && export "WINE$name=${!name}"
done
export WINEQT_FORCE_STDERR_LOGGING=1

(
  flock 9
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$WINEPREFIX"
    DISPLAY= wine wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
) 9>"$WINEPREFIX.lock"

exec wine "$@"
