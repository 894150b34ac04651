#!/usr/bin/env bash
# A failing end-to-end test leaves a screenshot and the window tree: each kind of end-to-end test is run
# here against a stand-in, a clock whose window has the program's title, on a display of its own.
#   failure_saved.sh TST_E2E
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#!/bin/sh\nexec xclock -title Velmora -geometry 640x420\n' >"$work/stand-in"
chmod +x "$work/stand-in"
failed=0

# test command | file name the failure is saved under
cases=(
  "$1 recordAndQuit|tst_e2e-recordAndQuit"
  "/usr/bin/python3 $here/monkey.py $work/stand-in --seed 1 --steps 5|monkey-step-1"
)
for case in "${cases[@]}"; do
  command=${case%|*} name=${case#*|}
  if VELMORA=$work/stand-in VELMORA_TEST_FAILURES=$work/saved "$here/under-xvfb.sh" --wm $command \
       >"$work/output" 2>&1; then
    echo "FAIL: $name passed against the stand-in"; failed=1; continue
  fi
  grep -q "failure saved: $work/saved/$name.png" "$work/output" || { echo "FAIL: $name says nothing saved"; failed=1; }
  file "$work/saved/$name.png" | grep -q 'PNG image data, 1024 x 768' || { echo "FAIL: no screenshot of $name"; failed=1; }
  grep -q '^0x[0-9a-f]* "Velmora"$' "$work/saved/$name-windows.txt" || { echo "FAIL: no window tree of $name"; failed=1; }
done

echo "$((1 - failed)) passed, $failed failed"
exit $failed
