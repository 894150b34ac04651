#!/usr/bin/env python3
"""What the browser program draws in Debian's Chromium, from the zip a school gets, served on 127.0.0.1,
when the page changes under it: a zoom or density changed while it runs, the graphics context lost and
given back, zooms that make the page's size fractional, pages smaller than its windows and pages that hold
them. Every page is judged by its pixels, its page errors and its unhandled rejections, with the browser
answering queries about the clipboard's permissions as WebKit does, by a rejection.
Run under Xvfb (a failure's screenshot): tst_drawing.py ZIP"""
import os
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from browser import Browser, result, Server  # noqa: E402
from desktop import Checks  # noqa: E402
from browser_session import ENDED, SCREEN_SIZE, WINDOW  # noqa: E402
from program_page import HEIGHT, WIDTH, help_text_walked  # noqa: E402
from picture import Picture  # noqa: E402

LEAST = (640, 420)  # the largest windows' width and height: the least page that holds them all
SCREENS = [(424, 44), (424, 196), (424, 308)]  # in the window, each 209 x 89
YELLOW = (255, 255, 0)  # a trace
# Places in the window, menu bar included, that a pupil clicks or taps.
START, CLEAR, HELP, QUIT = (120, 245), (79, 368), (39, 392), (144, 392)

# WebKit knows neither clipboard permission and rejects a query for them.
WEBKIT_PERMISSIONS = """(() => {
    const query = navigator.permissions.query.bind(navigator.permissions);
    navigator.permissions.query = (what) => String(what && what.name).startsWith('clipboard')
        ? Promise.reject(new TypeError('Type error')) : query(what);
})();"""

# The WebGL contexts of the page's canvases, Qt's shadow roots included.
WEBGL = """(() => {
    const canvases = [...document.querySelectorAll('canvas')];
    for (const host of document.querySelectorAll('*'))
        if (host.shadowRoot)
            canvases.push(...host.shadowRoot.querySelectorAll('canvas'));
    return canvases.map((c) => c.getContext('webgl') || c.getContext('webgl2')).filter((gl) => gl);
})()"""


class Page:
    """The program's page in a Chromium of its own, at a page size, a device pixel ratio and a zoom."""

    def __init__(self, server, folder, name, size=(WIDTH, HEIGHT), ratio=1, zoom=1.0):
        self.folder, self.name, self.shots = folder, name, 0
        self.browser = Browser(*size, zoom=zoom)
        self.size = size
        self.metrics(ratio)
        self.browser.send("Page.addScriptToEvaluateOnNewDocument", source=WEBKIT_PERMISSIONS)
        self.browser.send("Page.navigate", url=server.url)
        self.started = self.browser.wait_for("document.getElementById('ecran').style.display == 'block'")
        self.window = self.wait_window()

    def metrics(self, ratio, size=None):
        self.ratio, self.size = ratio, size or self.size
        self.browser.send("Emulation.setDeviceMetricsOverride", width=self.size[0], height=self.size[1],
                          deviceScaleFactor=ratio, mobile=False)

    def shot(self, settle=0.5):
        self.browser.pump(settle)
        self.shots += 1
        path = os.path.join(self.folder, f"{self.name}-{self.shots}.png")
        return Picture(self.browser.screenshot(path))

    def wait_window(self, tries=40):
        """The rectangle of what is not black once it holds still: the running window."""
        last = None
        for _ in range(tries):
            bounds = self.shot(0.25).bounds_not(0, 0, 0)
            if bounds and bounds == last:
                return bounds
            last = bounds
        return last

    def key(self, name, code, text=None, modifiers=0):
        self.browser.key(name, key_code=code, text=text, modifiers=modifiers)
        self.browser.pump(0.2)

    def run_at_7(self):
        for _ in range(7):
            self.key("ArrowRight", 39)
        self.key("Enter", 13, text="\r")

    def at(self, point):
        """Where a point of the window (in its own pixels) is on the page, in CSS pixels."""
        scale = self.window[2] / self.ratio / WINDOW[0]
        x, y = self.window[0] / self.ratio, self.window[1] / self.ratio
        return (x + point[0] * scale, y + point[1] * scale)

    def click(self, point):
        self.browser.click(*self.at(point))

    def tap(self, point):
        x, y = self.at(point)
        self.browser.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.browser.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def screens(self, picture):
        """The three screens' insides (two device pixels in from each edge, which a fractional ratio
        may round either way), in a shot of the window at self.window."""
        r = self.window[2] / WINDOW[0]
        inside = []
        for sx, sy in SCREENS:
            x, y = self.window[0] + round(sx * r), self.window[1] + round(sy * r)
            width, height = int(SCREEN_SIZE[0] * r) - 4, int(SCREEN_SIZE[1] * r) - 4
            inside.append(picture.crop(x + 2, y + 2, width, height))
        return inside

    def errors(self):
        return self.browser.page_errors()

    def close(self):
        if self.browser:
            self.browser.close()
            self.browser = None


def colours(pictures):
    return {bytes(p.rgb[i:i + 3]) for p in pictures for i in range(0, len(p.rgb), 3)}


def with_trace(screen):
    """Whether a screen shows some trace: yellow, or, scaled down, what is left of it over the navy."""
    return any(r > 40 and g > 40 for r, g, b in zip(*[iter(screen.rgb)] * 3))  # the navy and blues have none


def traced(page, picture):
    return all(with_trace(screen) for screen in page.screens(picture))


def blank(page, picture):
    return not any(with_trace(screen) for screen in page.screens(picture))


def whole(bounds, size):
    x, y, w, h = bounds
    return x >= 0 and y >= 0 and x + w <= size[0] and y + h <= size[1]


def centred(bounds, size, slack=1):
    x, y, w, h = bounds
    return abs(x - (size[0] - x - w)) <= slack and abs(y - (size[1] - y - h)) <= slack


INFORMATION = [  # each information window, from the keyboard, and the key that closes it
    ("the help", [("F1", 112, 0)], ("Escape", 27)),
    ("the anatomy", [("i", 73, 1), ("ArrowDown", 40, 0), ("ArrowRight", 39, 0), ("Enter", 13, 0)],
     ("Escape", 27)),
    ("the about box", [("i", 73, 1), ("ArrowUp", 38, 0), ("Enter", 13, 0)], ("Enter", 13)),
]


def main():
    check = Checks()
    folder = tempfile.mkdtemp(prefix="velmora-drawing-")
    zipfile.ZipFile(sys.argv[1]).extractall(folder)
    server = Server(os.path.join(folder, "velmora"))
    pages = []

    def open_page(name, **kwargs):
        page = Page(server, folder, name, **kwargs)
        pages.append(page)
        check(page.started and page.window, f"{name}: the program starts and shows its window: {page.window}")
        return page

    def done(page):
        errors = page.errors()
        check(errors == [], f"{page.name}: no page error or unhandled rejection: {errors}")
        page.close()

    try:
        # A run at 7, then the browser's zoom changed: a new ratio, and the page's size in CSS pixels with
        # it, in a window of 1500 x 1200 device pixels (the protocol's ratio alone, without the new size,
        # tells the page nothing: no resize, no media query's change). The page as one opened at that
        # zoom and run at 7.
        def zoomed(ratio):
            return (round(1500 / ratio), round(1200 / ratio))

        opened = {}
        for ratio in (1, 1.25, 1.5, 2):
            page = open_page(f"opened-at-{ratio}", size=zoomed(ratio), ratio=ratio)
            page.run_at_7()
            shot = page.shot(1)
            opened[ratio] = (shot, page.window, page.screens(shot))
            size = (round(WINDOW[0] * ratio), round(WINDOW[1] * ratio))
            check(page.window[2:] == size and traced(page, shot),
                  f"{page.name}: the window at that ratio, with its traces: {page.window}")
            done(page)
        # The window is drawn again at the new ratio, whole, exactly as a page opened there.
        for before, after in [(1, 1.25), (1, 1.5), (1.25, 1.5), (1, 2), (2, 1)]:
            page = open_page(f"from-{before}-to-{after}", size=zoomed(before), ratio=before)
            page.run_at_7()
            page.shot(1)
            page.metrics(after, zoomed(after))
            window = page.window = page.wait_window()
            shot = page.shot()
            reference, reference_window, reference_screens = opened[after]
            check(window == reference_window and page.screens(shot) == reference_screens,
                  f"{page.name}: the window where and as large as opened at {after}, the screens as there")
            differing = shot.crop(*window).count_differences(reference.crop(*window))
            check(differing == 0, f"{page.name}: the window as opened at {after}, pixel for pixel ({differing} differ)")
            done(page)

        # A lost graphics context given back: the window as it was, traces and all, and the program goes on.
        page = open_page("context")
        cleared = page.screens(page.shot())
        page.run_at_7()
        before = page.shot(1)
        contexts = page.browser.evaluate(f"{WEBGL}.length")
        if contexts:
            page.browser.evaluate(f"window.lost = {WEBGL}.map((gl) => gl.getExtension('WEBGL_lose_context'));"
                                  "lost.forEach((lose) => lose.loseContext()), 0")
            page.browser.pump(0.5)
            check(page.browser.evaluate(f"{WEBGL}.every((gl) => gl.isContextLost())"), "the context is lost")
            page.browser.evaluate("lost.forEach((lose) => lose.restoreContext()), 0")
            check(page.browser.wait_for(f"{WEBGL}.every((gl) => !gl.isContextLost())", 10),
                  "the browser gives the context back")
            check(page.shot(1) == before, "the window comes back as it was, with its traces")
            page.key("Delete", 46)
            check(page.screens(page.shot()) == cleared, "after it, Delete clears the screens")
            page.key("Enter", 13, text="\r")
            check(page.shot(1) == before, "and Enter draws the run at 7 again")
        else:
            print("SKIP: the page draws with no WebGL context: none to lose")
        done(page)

        # Zooms that make the page's size fractional: the screens hold only the colours they hold at 100 %
        # (no half-tone where the browser stretched the canvas), and the page's edges stay black.
        plain = colours(opened[1][2])
        for zoom in (1.25, 1.5):
            page = open_page(f"zoomed-{zoom}", zoom=zoom)
            page.ratio = page.browser.evaluate("devicePixelRatio")
            page.run_at_7()
            shot = page.shot(1)
            page.window = shot.bounds_not(0, 0, 0)
            stray = colours(page.screens(shot)) - plain
            check(page.ratio == zoom and traced(page, shot) and not stray,
                  f"{page.name}: the screens in the colours of 100 %, no half-tone: {len(stray)} others")
            edges = [shot.crop(shot.width - 1, 0, 1, shot.height),  # the right edge, then the bottom one
                     shot.crop(0, shot.height - 1, shot.width, 1)]
            check(colours(edges) == {bytes(3)}, f"{page.name}: the page's right and bottom edges black")
            # The help text's caret, walked by the arrows, drawn at no zoom.
            shots = help_text_walked(page, [("ArrowDown", 40)] * 3)
            check(shots[0] != shot and all(help_shot == shots[0] for help_shot in shots),
                  f"{page.name}: the help window open, and the arrows in its text show no caret")
            done(page)

        # Pages that hold the windows: the window in its own pixels, as on a large page.
        large = opened[1][0].crop(*opened[1][1])
        for size in [LEAST, (700, 500)]:
            page = open_page(f"held-{size[0]}x{size[1]}", size=size)
            page.run_at_7()
            shot = page.shot(1)
            check(page.window[2:] == WINDOW and centred(page.window, size, 0)
                  and shot.crop(*page.window) == large,
                  f"{page.name}: the window centred, in its own pixels: {page.window}")
            done(page)

        # Pages smaller than the windows: each shown whole, scaled down to fit and centred, and every
        # control reached by mouse and by touch.
        for size in [(360, 640), (640, 360)]:
            scale = min(size[0] / LEAST[0], size[1] / LEAST[1])
            page = open_page(f"small-{size[0]}x{size[1]}", size=size)
            page.browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            window = page.window
            # The browser's smoothing as it scales the screen down may spread an edge by a pixel.
            check(abs(window[2] - WINDOW[0] * scale) <= 2 and abs(window[3] - WINDOW[1] * scale) <= 2
                  and centred(window, size),
                  f"{page.name}: the window whole, scaled by {scale:.3f}, centred: {window}")
            for what, opening, (closing, code) in INFORMATION:
                for name, key_code, modifiers in opening:
                    page.key(name, key_code, modifiers=modifiers)
                shown = page.wait_window()
                check(shown != window and centred(shown, size) and whole(shown, size),
                      f"{page.name}: {what} whole and centred: {shown}")
                page.key(closing, code, text="\r" if closing == "Enter" else None)
                check(page.wait_window() == window, f"{page.name}: the window back after {what}")
            for reach in (page.tap, page.click):
                how = "tap" if reach == page.tap else "click"
                reach(START)
                check(traced(page, page.shot(1)), f"{page.name}: a {how} on Démarrer draws a run")
                reach(CLEAR)
                check(blank(page, page.shot()),
                      f"{page.name}: a {how} on Effacer les écrans clears the screens")
                reach(HELP)
                check(page.wait_window() != window, f"{page.name}: a {how} on Aide opens the help")
                # A mouse left resting on Aide shows its hint once the window is back over it, as on the
                # desktop: it goes to the black page.
                page.browser.move(0, 0)
                page.key("Escape", 27)
                check(page.wait_window() == window, f"{page.name}: the window back after the help")
            (page.tap if size[0] < size[1] else page.click)(QUIT)
            check(page.browser.wait_for(f"document.getElementById('message').textContent == {ENDED!r}", 10),
                  f"{page.name}: Quitter ends the program")
            done(page)
    finally:
        for page in pages:
            page.close()
        server.close()
    return result(check, folder)


if __name__ == "__main__":
    sys.exit(main())
