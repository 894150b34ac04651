# Starting the Windows program under Wine and closing it, for the tests that source this file: they define
# here (their folder), run (wine-run.sh in their prefix) and fail, and run on a display of their own.

# start PROGRAM.exe: starts it and waits for its experiment window (the task-bar entry, a window of no
# size, shows first). A program that cannot start (no platform plugin linked in) shows none.
start() {
  run "$1" &
  program=$!
  for _ in $(seq 150); do
    for window in $(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null); do
      [[ $(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p') != 1x1 ]] && return 0
    done
    sleep 0.2
  done
  fail "$1 showed no window"
  "$here/../e2e/save-failure.sh" "$(basename "$0" .sh)-start"
  return 1
}

# quit: closes the started program with Alt+F4, which must end it with exit code 0.
quit() {
  xdotool key alt+F4
  status=0
  wait "$program" || status=$?
  [[ $status == 0 ]] || fail "the program ended with $status"
  wineserver -w
}
