#!/usr/bin/env bash
# Installs the Debian packages that one use of the project needs, and only those that are missing.
# Safe to run any number of times.
#   deps.sh run       building and running the program
#   deps.sh test      that, and running the test suite and the benchmarks
#   deps.sh windows   that, and cross-building the Windows program and testing it under Wine
#   deps.sh web       the test group, and building the browser program and testing it in Chromium, Firefox ESR
#                     and WebKitGTK
set -euo pipefail

run=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgl-dev libxkbcommon-dev libxcb1-dev libxcb-present-dev
  fonts-liberation
)
test=(
  xvfb xauth xdotool x11-utils x11-apps imagemagick openbox tint2 wmctrl strace python3
  python3-pyatspi python3-xlib at-spi2-core dbus-daemon
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng x11-xkb-utils
  desktop-file-utils appstream dpkg-dev file
  libbenchmark-dev libx11-dev
  weston xwayland qt6-wayland gnome-shell kwin-wayland python3-gi gir1.2-glib-2.0 libglib2.0-bin
)
windows=(
  g++-mingw-w64-x86-64-posix ninja-build wine wine64 nsis icoutils unzip dpkg-dev osslsigncode openssl git
)
# Firefox is driven through the WebDriver BiDi it serves itself, WebKitGTK through WebKitWebDriver in a window
# of the test's own (GObject introspection); both draw WebGL with Mesa's software OpenGL.
web=(
  emscripten ninja-build dpkg-dev chromium
  firefox-esr python3-websocket webkit2gtk-driver gir1.2-webkit2-4.1 libgl1-mesa-dri
)

case "${1:-run}" in
  run) packages=("${run[@]}") ;;
  test) packages=("${run[@]}" "${test[@]}") ;;
  windows) packages=("${run[@]}" "${test[@]}" "${windows[@]}") ;;
  web) packages=("${run[@]}" "${test[@]}" "${web[@]}") ;;
  *) echo "usage: deps.sh run|test|windows|web" >&2; exit 2 ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "deps: this machine has no apt/dpkg; install by hand: ${packages[*]}" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "deps: missing packages (${missing[*]}) and no sudo to install them as $(id -un)" >&2
    exit 1
  fi
  sudo=(sudo)
fi

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# An unattended upgrade may hold apt's locks for a while on a fresh machine: wait for it rather than fail.
apt=(apt-get -q -o DPkg::Lock::Timeout=1800)
"${sudo[@]}" "${apt[@]}" update
"${sudo[@]}" "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
