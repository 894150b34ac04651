#!/usr/bin/env python3
"""Saves what kwin_wayland shows as a PNG, for the record of a failed test (save-failure.sh). KWin hands a
screenshot over a pipe, as raw 32-bit pixels (its permission check is off in under-compositor.sh).
    kwin_screenshot.py FILE.png"""
import os
import subprocess
import sys

from gi.repository import Gio, GLib


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    read, write = os.pipe()
    # The list takes the pipe's writing end, and closes it once the call is over.
    reply, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureActiveScreen",
        GLib.Variant("(a{sv}h)", ({}, 0)), GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 5000,
        Gio.UnixFDList.new_from_array([write]), None)
    with os.fdopen(read, "rb") as pipe:
        pixels = pipe.read()
    shot = reply.unpack()[0]
    width, height, stride = shot["width"], shot["height"], shot["stride"]
    rows = b"".join(pixels[y * stride:y * stride + 4 * width] for y in range(height))
    # Qt's 32-bit formats, as a little-endian machine holds them: blue, green, red, alpha.
    subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "bgra:-", sys.argv[1]], input=rows,
                   check=True)


if __name__ == "__main__":
    main()
