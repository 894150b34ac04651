#!/usr/bin/env bash
# Runs a command against a private Xvfb server (1024 x 768, 24-bit), started and stopped here, inside a
# D-Bus session of its own as a desktop session has one (without it, a library may start a session bus
# daemon that outlives the test). With --wm first, a window manager (openbox) runs on that server too.
# XVFB_SCREEN sets the screen (default 1024x768x24).
set -euo pipefail
if [[ -z "${UNDER_XVFB_SESSION:-}" ]]; then
  export UNDER_XVFB_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
wm=false
if [[ "${1:-}" == "--wm" ]]; then
  wm=true
  shift
fi
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$fdfile" 2>/dev/null &
xvfb=$!
wmpid=""
trap 'kill $wmpid "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -f "$fdfile"' EXIT
for _ in $(seq 100); do
  [[ -s "$fdfile" ]] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "under-xvfb: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[[ -s "$fdfile" ]] || { echo "under-xvfb: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$fdfile")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
if $wm; then
  openbox --sm-disable >/dev/null 2>&1 &
  wmpid=$!
  # Wait until it manages the screen.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi
"$@"
