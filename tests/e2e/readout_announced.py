#!/usr/bin/env python3
"""The cursor readout speaks to screen readers: moving the pointer over a screen makes the readout boxes
send a name change with their new reading in words through AT-SPI, the values where the pointer rests (not
the words they start with).  Run under Xvfb: readout_announced.py VELMORA"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from desktop import accessibility_bus, client_origin, save_failure, xdotool

READOUT = ("Tension : ", "Temps : ")
SCREEN1 = (424, 24, 209, 89)  # where screen 1 lies in the client area, and its size
POINTER = (124, 30)  # where the pointer comes to rest on it
# 100 ms across the screen, from 100 mV at its top to -100 mV at its bottom, in whole units.
EXPECTED = [f"Temps : {POINTER[0] * 100 // SCREEN1[2]} millisecondes",
            f"Tension : {100 - POINTER[1] * 200 // SCREEN1[3]} millivolts"]


def main():
    with accessibility_bus():
        return listen(sys.argv[1])


def listen(path):
    program = subprocess.Popen([path], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    heard = []

    def on_name_change(event):
        name = event.source.name if event.source else ""
        if name.startswith(READOUT):
            heard.append(name)
            if all(text in heard for text in EXPECTED):
                GLib.idle_add(loop.quit)

    def move_pointer():
        origin = client_origin()
        if origin is None:
            return True  # not shown yet: try again
        x, y = origin[0] + SCREEN1[0], origin[1] + SCREEN1[1]
        xdotool("mousemove", str(x + POINTER[0] - 20), str(y + POINTER[1] - 10))
        xdotool("mousemove", str(x + POINTER[0]), str(y + POINTER[1]))
        return False

    loop = GLib.MainLoop()
    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    GLib.timeout_add(1500, move_pointer)
    GLib.timeout_add_seconds(20, loop.quit)
    try:
        loop.run()
        ok = all(text in heard for text in EXPECTED)
        if not ok:
            save_failure()
    finally:
        pyatspi.Registry.deregisterEventListener(on_name_change, "object:property-change:accessible-name")
        program.kill()
        program.wait()
    print("heard:", heard[-4:], "expected:", EXPECTED)
    print(f"{1 if ok else 0} passed, {0 if ok else 1} failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
