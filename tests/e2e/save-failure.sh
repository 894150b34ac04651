#!/usr/bin/env bash
# What the screen showed when an end-to-end test failed: a screenshot, and the window tree with each mapped
# window's state, the input focus and the active window. Written into VELMORA_TEST_FAILURES (the build's
# Testing/failures), or the working folder; prints what it saved, and where.
#   save-failure.sh NAME
# The screenshot is the X display's (Xvfb), or on a Wayland compositor (under-compositor.sh) the
# compositor's, XWayland keeping no picture of its screen: gnome-shell's and KWin's screenshot services, or
# the X server that weston draws into (COMPOSITOR_SCREEN). The window tree needs an X display. What could
# not be saved, the output says.
set -uo pipefail
dir=${VELMORA_TEST_FAILURES:-$PWD}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
name=$(printf '%s' "$1" | tr -c 'A-Za-z0-9_.-' '_')
shot=$dir/$name.png
tree=$dir/$name-windows.txt
saved=()
missing=()
if { [[ -z ${COMPOSITOR:-} && -n ${DISPLAY:-} ]] && import -window root "$shot" 2>/dev/null; } ||
   { [[ ${COMPOSITOR:-} == gnome-shell ]] && gdbus call --session --dest org.gnome.Shell.Screenshot \
       --object-path /org/gnome/Shell/Screenshot --method org.gnome.Shell.Screenshot.Screenshot false false \
       "$shot" >/dev/null 2>&1; } ||
   { [[ ${COMPOSITOR:-} == kwin ]] && /usr/bin/python3 "$(dirname "$0")/kwin_screenshot.py" "$shot" 2>/dev/null; } ||
   { [[ -n ${COMPOSITOR_SCREEN:-} ]] && DISPLAY=$COMPOSITOR_SCREEN import -window root "$shot" 2>/dev/null; }; then
  saved+=("$shot")
else
  rm -f "$shot"
  missing+=("no screenshot could be taken${COMPOSITOR:+ on $COMPOSITOR}")
fi
if [[ -n ${DISPLAY:-} ]]; then
  {
    focus=$(xdotool getwindowfocus 2>/dev/null) && focus=$(printf '0x%x' "$focus") || focus="none, or the pointer root"
    echo "input focus: $focus"
    xprop -root _NET_ACTIVE_WINDOW 2>&1
    echo
    echo "mapped windows with a name:"
    for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      printf '0x%x "%s"\n' "$window" "$(xdotool getwindowname "$window")"
      xwininfo -id "$window" | grep -E 'Absolute|Width|Height|Map State' | sed 's/^ */    /'
      xprop -id "$window" WM_STATE _NET_WM_STATE WM_TRANSIENT_FOR 2>&1 | sed 's/^/    /'
    done
    echo
    xwininfo -root -tree
  } >"$tree" 2>&1
  saved+=("$tree")
else
  missing+=("no X window tree: no X display")
fi
if ((${#saved[@]} == 2)); then
  echo "failure saved: ${saved[0]} and ${saved[1]}"
elif ((${#saved[@]} == 1)); then
  echo "failure saved: ${saved[0]} (${missing[*]})"
else
  echo "failure not saved: ${missing[0]}; ${missing[1]}"
fi
# The window tree, short, in the test's log: a run on another machine leaves only its log to read.
[[ -f $tree && -n ${DISPLAY:-} ]] && sed -n '1,/^xwininfo: Window id/p' "$tree" | grep -v '^xwininfo: Window id' | sed 's/^/  | /' >&2
exit 0
