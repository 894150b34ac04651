#!/usr/bin/env python3
"""The cursor readout speaks to screen readers: moving the pointer over a screen makes the readout boxes
send a name change with their new text through AT-SPI.  Run under Xvfb: readout_announced.py VELMORA"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

READOUT = ("U = ", "t = ")


def main():
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = subprocess.Popen([sys.argv[1]], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    heard = []

    def on_name_change(event):
        name = event.source.name if event.source else ""
        if name.startswith(READOUT):
            heard.append(name)
            if any(n.startswith("U = ") for n in heard) and any(n.startswith("t = ") for n in heard):
                GLib.idle_add(loop.quit)

    def move_pointer():
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Velmora$"],
                                capture_output=True, text=True).stdout.split()
        if not window:
            return True  # not yet: try again
        geometry = dict(line.split("=") for line in subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", window[0]], capture_output=True, text=True).stdout.split())
        x = int(geometry["X"]) + 424 + 104
        y = int(geometry["Y"]) + int(geometry["HEIGHT"]) - 394 + 24 + 20
        subprocess.run(["xdotool", "mousemove", str(x), str(y)])
        subprocess.run(["xdotool", "mousemove", str(x + 20), str(y + 10)])
        return False

    loop = GLib.MainLoop()
    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    GLib.timeout_add(1500, move_pointer)
    GLib.timeout_add_seconds(20, loop.quit)
    try:
        loop.run()
    finally:
        pyatspi.Registry.deregisterEventListener(on_name_change, "object:property-change:accessible-name")
        program.kill()
        program.wait()
        launcher.terminate()
        launcher.wait()
    ok = any(n.startswith("U = ") and n.endswith(" mV") for n in heard) and \
        any(n.startswith("t = ") and n.endswith(" ms") for n in heard)
    print("heard:", heard[:4])
    print(f"{1 if ok else 0} passed, {0 if ok else 1} failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
