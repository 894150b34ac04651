#!/usr/bin/env bash
# What the screen showed when an end-to-end test failed: a screenshot, and the window tree with each mapped
# window's state, the input focus and the active window. Written into VELMORA_TEST_FAILURES (the build's
# Testing/failures), or the working folder; prints where.
#   save-failure.sh NAME
set -uo pipefail
dir=${VELMORA_TEST_FAILURES:-$PWD}
mkdir -p "$dir"
name=$(printf '%s' "$1" | tr -c 'A-Za-z0-9_.-' '_')
shot=$dir/$name.png
tree=$dir/$name-windows.txt
import -window root "$shot"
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
echo "failure saved: $shot and $tree"
# The same, short, in the test's log: a run on another machine leaves only its log to read.
sed -n '1,/^xwininfo: Window id/p' "$tree" | grep -v '^xwininfo: Window id' | sed 's/^/  | /' >&2
