#!/usr/bin/env python3
"""The cursor readout speaks to screen readers: moving the pointer over a screen makes the readout boxes
send a name change with their new reading in words through AT-SPI.  Run under Xvfb: readout_announced.py VELMORA"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from desktop import accessibility_bus, client_origin, save_failure, xdotool

READOUT = ("Tension : ", "Temps : ")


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
            if any(n.startswith("Tension : ") for n in heard) and any(n.startswith("Temps : ") for n in heard):
                GLib.idle_add(loop.quit)

    def move_pointer():
        origin = client_origin()
        if origin is None:
            return True  # not shown yet: try again
        x, y = origin[0] + 424 + 104, origin[1] + 24 + 20  # inside the first screen
        xdotool("mousemove", str(x), str(y))
        xdotool("mousemove", str(x + 20), str(y + 10))
        return False

    loop = GLib.MainLoop()
    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    GLib.timeout_add(1500, move_pointer)
    GLib.timeout_add_seconds(20, loop.quit)
    try:
        loop.run()
        ok = any(n.startswith("Tension : ") and n.endswith(" millivolts") for n in heard) and \
            any(n.startswith("Temps : ") and n.endswith(" millisecondes") for n in heard)
        if not ok:
            save_failure()
    finally:
        pyatspi.Registry.deregisterEventListener(on_name_change, "object:property-change:accessible-name")
        program.kill()
        program.wait()
    print("heard:", heard[:4])
    print(f"{1 if ok else 0} passed, {0 if ok else 1} failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
