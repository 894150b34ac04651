#!/usr/bin/env python3
"""The browser program's pictures at the page's density, in Debian's Chromium at device pixel ratios 1 and
2: each shows as the build rendered it from its SVG source at that ratio, not an enlargement of the picture
at 1; at 1 that picture itself. (At 1.5 the program draws its rendering at 1.5 too, but Qt 6.4's browser
platform maps a window onto the page's pixels a column off here and there, across every picture.)
tst_density.py ZIP PICTURES (the build's renderings)"""
import os
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from browser import Browser, result, Server  # noqa: E402
from desktop import Checks  # noqa: E402
from browser_session import ALT  # noqa: E402
from program_page import HEIGHT, WIDTH  # noqa: E402
from picture import Picture  # noqa: E402

CLIENT = (192, 197)  # the experiment window's client area, centred on the page under its menu bar
# Where each picture lies, in the page's pixels: the experiment window's from its client area; the
# others in the window that shows the picture, centred alone on the black page. The electrodes cover the
# neuron from its 56th column on: its part left of them, in its own pixels.
PICTURES = [
    ("neuron", [], (208, 0, 105, 389), (0, 0, 56, 389)),
    ("lightning", [], (72, 192, 49, 49), None),
    ("eraser", [], (8, 336, 185, 25), None),
    ("help", [], (8, 360, 89, 25), None),
    ("door", [], (96, 360, 97, 25), None),
    ("anatomy", [("i", 73, ALT), ("ArrowDown", 40), ("ArrowRight", 39), ("Enter", 13)], None, None),
]


class Rendering:
    """One of the build's renderings with its transparency, as straight (not premultiplied) RGBA."""

    def __init__(self, path, part=None, scale=1):
        size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                              check=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.rgba = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True,
                                   check=True).stdout
        self.left = self.top = 0
        if part:
            self.left, self.top = round(part[0] * scale), round(part[1] * scale)
            self.width, self.height = round(part[2] * scale), round(part[3] * scale)
            self.stride = int(size[0])
        else:
            self.stride = self.width

    def pixel(self, x, y):
        i = 4 * ((self.top + y) * self.stride + self.left + x)
        return tuple(self.rgba[i:i + 4])


def shows(shot, area, rendering):
    """Whether the rendering shows within area (x, y, width, height) of the shot, pixel for pixel: its opaque
    pixels as they are, the others over the background that a clear pixel of their row lets through."""
    opaque, blended = [], []
    for y in range(rendering.height):
        row = [rendering.pixel(x, y) for x in range(rendering.width)]
        clear = next((x for x, p in enumerate(row) if p[3] == 0), None)
        for x, p in enumerate(row):
            if p[3] == 255:
                opaque.append((x, y, p[:3]))
            elif clear is not None:
                blended.append((x, y, p, clear))
    if not opaque:
        return False
    x0, y0 = max(area[0], 0), max(area[1], 0)
    x1, y1 = min(area[0] + area[2], shot.width), min(area[1] + area[3], shot.height)
    for top in range(y0, y1 - rendering.height + 1):
        for left in range(x0, x1 - rendering.width + 1):
            if any(shot.pixel(left + x, top + y) != colour for x, y, colour in opaque):
                continue
            if all(blends(p, shot.pixel(left + clear, top + y), shot.pixel(left + x, top + y))
                   for x, y, p, clear in blended):
                return True
    return False


def blends(over, background, seen):
    """Whether seen is the colour over drawn on background, to within the browser's and Qt's rounding."""
    alpha = over[3]
    return all(abs(c * alpha / 255 + b * (255 - alpha) / 255 - s) <= 2
               for c, b, s in zip(over, background, seen))


def enlarged(path, scale, folder):
    """The picture at 1 enlarged to the size of its rendering at scale, as a label or an icon would."""
    out = os.path.join(folder, "enlarged-" + os.path.basename(path))
    subprocess.run(["convert", path, "-filter", "Triangle", "-resize", f"{round(scale * 100)}%", out],
                   check=True)
    return out


def main():
    zip_path, pictures = sys.argv[1], sys.argv[2]
    check = Checks()
    folder = tempfile.mkdtemp(prefix="velmora-web-density-")
    zipfile.ZipFile(zip_path).extractall(folder)
    server = Server(os.path.join(folder, "velmora"))
    try:
        for scale in (1, 2):
            browser = Browser(WIDTH, HEIGHT)
            try:
                browser.send("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                             deviceScaleFactor=scale, mobile=False)
                browser.send("Page.navigate", url=server.url)
                check(browser.wait_for("document.getElementById('ecran').style.display == 'block'"),
                      f"{scale}: the page starts the program")
                check(browser.wait_for(f"window.devicePixelRatio == {scale}"), f"{scale}: the page's ratio")
                browser.pump(3)
                for name, opening, area, part in PICTURES:
                    for key, code, *modifiers in opening:
                        browser.key(key, key_code=code, modifiers=modifiers[0] if modifiers else 0)
                        browser.pump(0.2)
                    browser.pump(1)
                    shot = Picture(browser.screenshot(os.path.join(folder, f"{name}-{scale}.png")))
                    suffix = "" if scale == 1 else f"@{scale:g}x"
                    path = os.path.join(pictures, f"{name}{suffix}.png")
                    if area:
                        area = [round((CLIENT[i % 2] + area[i]) * scale) if i < 2 else round(area[i] * scale)
                                for i in range(4)]
                    else:
                        area = shot.bounds_not(0, 0, 0)
                    check(shows(shot, area, Rendering(path, part, scale)),
                          f"{scale}: {name} as rendered at that ratio")
                    if scale != 1:
                        bigger = enlarged(os.path.join(pictures, f"{name}.png"), scale, folder)
                        check(not shows(shot, area, Rendering(bigger, part, scale)),
                              f"{scale}: {name} not its picture at 1 enlarged")
                check(not browser.page_errors(), f"{scale}: no page error: {browser.page_errors()}")
            finally:
                browser.close()
    finally:
        server.close()
    return result(check, folder)


if __name__ == "__main__":
    sys.exit(main())
