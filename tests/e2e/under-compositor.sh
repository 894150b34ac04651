#!/usr/bin/env bash
# Runs a command on a Wayland desktop's compositor, started headless here and stopped with the command:
#   under-compositor.sh weston|gnome-shell|kwin [--no-xwayland] command...
# weston draws into a private Xvfb through its X11 back end, which gives it a seat (a keyboard and a
# pointer) as weston has on a real screen, where by default its DRM back end does not start without an
# input device. weston's shell activates each window it maps through every seat, and an activated window
# moves the full-screen windows of its screen down among the others, under the panel; the headless back end
# has no seat: there weston activates nothing, and a full-screen window stays above every window mapped
# after it, which no weston user meets. gnome-shell and kwin_wayland use their own virtual 1280 x 800
# screens. Each compositor's XWayland takes the first free X display, :0: everything runs in a private mount
# and network namespace (its own /tmp, hence its own X sockets, abstract ones included, and its own folder
# of compiled keymaps), with its own D-Bus session, runtime folder and home, so that nothing touches the
# machine's other X servers and sessions. The command sees WAYLAND_DISPLAY, DISPLAY (unless --no-xwayland),
# COMPOSITOR, the compositor's log in COMPOSITOR_LOG and, on weston, the Xvfb that shows what weston draws
# and whose keyboard weston reads in COMPOSITOR_SCREEN.
set -euo pipefail
[[ -n "${TRACE:-}" ]] && set -x
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${UNDER_COMPOSITOR_NAMESPACE:-}" ]]; then
  export UNDER_COMPOSITOR_NAMESPACE=1
  user=()
  [[ $(id -u) -eq 0 ]] || user=(--user --map-root-user) # a user's own namespaces, where not run as root
  # A system that gives no private mount namespace (a chroot, whose root is no mount point; a container
  # without the right) cannot keep the compositor's X display apart from the machine's: the test is
  # skipped there, and says why.
  if ! reason=$(unshare "${user[@]}" --mount --net --propagation private -- true 2>&1); then
    echo "under-compositor: skipped, no private mount namespace here: $reason" >&2
    exit 77
  fi
  exec unshare "${user[@]}" --mount --net --propagation private -- "$0" "$@"
fi
if [[ -z "${UNDER_COMPOSITOR_SESSION:-}" ]]; then
  # A checkout or a build in the machine's /tmp stays in view: the folders of /tmp that hold this script,
  # the working folder or a path the command names are mounted again in the private /tmp.
  kept=()
  for path in "$here" "$PWD" "$@"; do
    [[ $path == /tmp/?* ]] || continue
    top=${path#/tmp/}
    kept+=("${top%%/*}")
  done
  machine_tmp=$(mktemp -d /dev/shm/under-compositor.XXXXXX)
  mount --bind /tmp "$machine_tmp"
  mount -t tmpfs -o mode=1777 tmpfs /tmp
  for top in "${kept[@]}"; do
    mkdir -p "/tmp/$top"
    mountpoint -q "/tmp/$top" || mount --bind "$machine_tmp/$top" "/tmp/$top"
  done
  umount "$machine_tmp"
  rmdir "$machine_tmp"
  mkdir -m 1777 /tmp/.X11-unix
  # The X servers (Xvfb, XWayland) compile their keymaps into a file named after their display, in a
  # folder of the machine's (/var/lib/xkb): sessions side by side, on the same displays, would take each
  # other's file, and an X server left without a keymap stops. Each session has a folder of its own.
  if [[ -d /var/lib/xkb ]]; then mount -t tmpfs -o mode=0755 tmpfs /var/lib/xkb; fi
  export XDG_RUNTIME_DIR=/tmp/runtime HOME=/tmp/home TMPDIR=/tmp
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  mkdir "$HOME"
  export UNDER_COMPOSITOR_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi

compositor=$1
shift
xwayland=true
if [[ "${1:-}" == "--no-xwayland" ]]; then
  xwayland=false
  shift
fi
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export COMPOSITOR=$compositor COMPOSITOR_LOG=/tmp/compositor.log
socket=wayland-test
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
# gnome-shell wants a system bus; a private one stands in, with nothing on it.
dbus-daemon --session --address=unix:path=/tmp/system_bus_socket --nofork --nopidfile >/dev/null 2>&1 &
pids+=($!)
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=/tmp/system_bus_socket

case "$compositor" in
  weston)
    Xvfb :99 -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [[ -S /tmp/.X11-unix/X99 ]] && break; sleep 0.1; done
    options=(--backend=x11-backend.so --width=1280 --height=800 --use-pixman --socket=$socket --debug)
    $xwayland && options+=(--xwayland)
    DISPLAY=:99 weston "${options[@]}" >"$COMPOSITOR_LOG" 2>&1 &
    pids+=($!)
    export COMPOSITOR_SCREEN=:99
    ;;
  gnome-shell)
    # A session mode of the test's own turns on the shell's unsafe mode, which lets its window list be read.
    export XDG_DATA_DIRS="$here/gnome-data:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
    options=(--headless --wayland --virtual-monitor 1280x800 --wayland-display=$socket --mode=velmora-test)
    $xwayland || options+=(--no-x11)
    gnome-shell "${options[@]}" >"$COMPOSITOR_LOG" 2>&1 &
    pids+=($!)
    ;;
  kwin)
    # The installed binary carries a file capability that cannot be taken here: a copy runs without it.
    cp /usr/bin/kwin_wayland /tmp/kwin_wayland
    export KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 QT_LOGGING_RULES="kwin_scripting=true"
    options=(--virtual --width 1280 --height 800 --socket $socket)
    $xwayland && options+=(--xwayland)
    QT_QPA_PLATFORM= /tmp/kwin_wayland "${options[@]}" >"$COMPOSITOR_LOG" 2>&1 &
    pids+=($!)
    ;;
  *)
    echo "usage: under-compositor.sh weston|gnome-shell|kwin [--no-xwayland] command..." >&2
    exit 2
    ;;
esac

ready() {
  [[ -S "$XDG_RUNTIME_DIR/$socket" ]] || return 1
  ! $xwayland || [[ -S /tmp/.X11-unix/X0 ]] || return 1
  case "$compositor" in
    gnome-shell)
      gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval \
        'Main.layoutManager._startingUp ? "" : "up"' 2>/dev/null | grep -q '"up"' ;;
    kwin) gdbus introspect --session --dest org.kde.KWin --object-path /Scripting >/dev/null 2>&1 ;;
  esac
}
for _ in $(seq 300); do
  ready && break
  if ! kill -0 "${pids[-1]}" 2>/dev/null; then
    echo "under-compositor: $compositor stopped" >&2
    cat "$COMPOSITOR_LOG" >&2
    exit 1
  fi
  sleep 0.1
done
ready || { echo "under-compositor: $compositor did not come up" >&2; tail -30 "$COMPOSITOR_LOG" >&2; exit 1; }
export WAYLAND_DISPLAY=$socket
if $xwayland; then
  export DISPLAY=:0
  # gnome-shell's XWayland asks for its authority file.
  for auth in "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*; do
    [[ -e "$auth" ]] && export XAUTHORITY=$auth
  done
fi
"$@"
