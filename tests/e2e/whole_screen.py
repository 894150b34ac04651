#!/usr/bin/env python3
"""On a desktop with a panel that reserves screen space, the black backdrop hides the whole screen, panel
included, and stays out of task bars and window lists, while the program's windows stay above it.
Run under Xvfb with a window manager (under-xvfb.sh --wm): whole_screen.py VELMORA"""
import os
import subprocess
import sys
import tempfile

from desktop import Checks, key, shown, wait_for, windows, xdotool

BLACK, RED = (0, 0, 0), (255, 0, 0)
BACKDROP = "Kestrum : ecran noir"
check = Checks()


def pixels(points):
    """The colours of the screen at those points."""
    shot = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], capture_output=True).stdout
    width = int(subprocess.run(["xdpyinfo"], capture_output=True, text=True).stdout
                .split("dimensions:")[1].split("x")[0])
    return [tuple(shot[3 * (y * width + x):3 * (y * width + x) + 3]) for x, y in points]


def screen_size():
    geometry = xdotool("getdisplaygeometry").split()
    return int(geometry[0]), int(geometry[1])


def main():
    width, height = screen_size()
    with tempfile.TemporaryDirectory() as home:
        panel = subprocess.Popen(["tint2", "-c", os.path.join(os.path.dirname(__file__), "panel.tint2rc")],
                                 env=dict(os.environ, HOME=home), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            reserved = wait_for(lambda: subprocess.run(["xprop", "-root", "_NET_WORKAREA"], capture_output=True,
                                                       text=True).stdout.strip().endswith(f"{height - 40}"), 10)
            check(reserved, "the panel reserves the bottom 40 pixels")
            check(pixels([(10, height - 20)]) == [RED], "the panel shows before the program")
            program = subprocess.Popen([sys.argv[1]])
            try:
                follow(program, width, height)
            finally:
                if program.poll() is None:
                    program.kill()
                program.wait()
        finally:
            panel.terminate()
            panel.wait()
    return check.result()


def follow(program, width, height):
    check(wait_for(lambda: shown("Velmora"), 10), "the experiment window shows above the backdrop")
    edges = [(0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1), (10, height - 20),
             (width // 2, height - 5)]
    check(wait_for(lambda: pixels(edges) == [BLACK] * len(edges), 5), "corners and panel black: " + str(pixels(edges)))

    backdrop = windows(BACKDROP)
    check(len(backdrop) == 1, "one backdrop window")
    if backdrop:
        states = subprocess.run(["xprop", "-id", backdrop[0], "_NET_WM_STATE"], capture_output=True, text=True).stdout
        for state in ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_FULLSCREEN"):
            check(state in states, f"the backdrop is {state}")

    key("F1")
    check(wait_for(lambda: shown("Aide") and not windows("Velmora"), 5),
          "the help window shows above the backdrop, the experiment window put away")
    check(pixels(edges) == [BLACK] * len(edges), "corners and panel black under the help window")
    key("Escape")
    check(wait_for(lambda: shown("Velmora"), 5), "back to the experiment window")
    key("alt+F4")
    try:
        check(program.wait(10) == 0, "the program ends with exit code 0")
    except subprocess.TimeoutExpired:
        check(False, "the program ends")


if __name__ == "__main__":
    sys.exit(main())
