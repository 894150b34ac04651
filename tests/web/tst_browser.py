#!/usr/bin/env python3
"""The browser program in Debian's Chromium, from the zip a school gets, served on 127.0.0.1: what the
page shows and does, against the Linux program in the same state. Run under Xvfb, for the Linux program:
tst_browser.py ZIP VELMORA"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from browser import Browser, Server  # noqa: E402
from desktop import Checks, focused, key, wait_for, xdotool  # noqa: E402
from picture import Picture  # noqa: E402

WIDTH, HEIGHT = 1024, 768  # the browser's window and the Linux program's screen alike
WINDOW = (640, 414)  # the experiment window: its menu bar and its client area
MENU_BAR = 20
SCREENS = [(424, 24), (424, 176), (424, 288)]  # in the client area, each 209 x 89
SCREEN_SIZE = (209, 89)
QUIT_BUTTON = (144, 372)
OWN_FILES = {"/", "/qtloader.js", "/velmora.js", "/velmora.wasm"}
ALT = 1  # the protocol's modifier bit
ENDED = "Velmora est fermé : rechargez la page pour le relancer."


def centred(size, width=WIDTH, height=HEIGHT):
    """Where a window of that size lies centred on a screen."""
    return ((width - size[0]) // 2, (height - size[1]) // 2)


def is_centred(bounds, width=WIDTH, height=HEIGHT):
    return bounds is not None and bounds[:2] == centred(bounds[2:], width, height)


def cursor(browser, x, y):
    """The cursor the page shows at that point: the one of the deepest element there, Qt's own elements
    inside the page's screen included."""
    return browser.evaluate(f"""(() => {{
        let element = document.elementFromPoint({x}, {y});
        for (let inner; element && element.shadowRoot; element = inner) {{
            inner = element.shadowRoot.elementFromPoint({x}, {y});
            if (!inner || inner === element)
                break;
        }}
        return element ? getComputedStyle(element).cursor : null;
    }})()""")


def resize(browser, width, height):
    browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                 mobile=False)


def linux_screens(velmora, folder):
    """A screenshot of the Linux program after Right x7 and Enter, the pointer on the backdrop."""
    program = subprocess.Popen([velmora], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not wait_for(lambda: focused("Velmora"), 30):
            raise RuntimeError("the Linux program did not show its window")
        xdotool("mousemove", "5", "5")
        key(*["Right"] * 7, "Return")
        time.sleep(1)
        path = os.path.join(folder, "linux.png")
        subprocess.run(["import", "-window", "root", path], check=True)
        key("alt+F4")
        program.wait(timeout=30)
        return Picture(path)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


class Page:
    """The program's page in the browser, seen through screenshots."""

    def __init__(self, browser, folder):
        self.browser = browser
        self.folder = folder
        self.shots = 0

    def shot(self, settle=0.5):
        self.browser.pump(settle)
        self.shots += 1
        return Picture(self.browser.screenshot(os.path.join(self.folder, f"browser-{self.shots}.png")))

    def window(self, settle=0.5):
        """The rectangle of what is not black on the page: the program's window over its backdrop."""
        return self.shot(settle).bounds_not(0, 0, 0)

    def wait_window(self, size, seconds=10):
        """Waits until the window shown has that size; returns its rectangle."""
        deadline = time.time() + seconds
        while True:
            bounds = self.window(0.2)
            if (bounds and bounds[2:] == size) or time.time() > deadline:
                return bounds

    def key(self, name, code=0, text=None, modifiers=0):
        self.browser.key(name, key_code=code, text=text, modifiers=modifiers)


def main():
    zip_path, velmora = sys.argv[1], sys.argv[2]
    check = Checks()
    folder = tempfile.mkdtemp(prefix="velmora-web-")
    zipfile.ZipFile(zip_path).extractall(folder)
    served = os.path.join(folder, "velmora")
    check(sorted(os.listdir(served)) == ["index.html", "qtloader.js", "velmora.js", "velmora.wasm"],
          "the zip holds one folder: the page, the program's .js and .wasm, Qt's loader")
    reference = linux_screens(velmora, folder)

    server = Server(served)
    browser = Browser(WIDTH, HEIGHT)
    page = Page(browser, folder)
    try:
        resize(browser, WIDTH, HEIGHT)
        browser.send("Page.navigate", url=server.url)
        started = browser.wait_for("document.getElementById('ecran').style.display == 'block'")
        check(started, "the page starts the program")
        check(browser.evaluate("document.title") == "Velmora" and browser.evaluate("document.documentElement.lang")
              == "fr", "the page is French, titled Velmora")
        check(browser.evaluate("document.querySelector('link[rel=icon]').href.startsWith('data:image/png')"),
              "the page carries the program's icon")

        origin = centred(WINDOW)
        x0, y0 = origin[0], origin[1] + MENU_BAR
        bounds = page.wait_window(WINDOW, 30)
        check(bounds == (*origin, *WINDOW), f"the experiment window is centred on the black page: {bounds}")
        cleared = page.shot()
        check(all(cleared.pixel(x, y) == (0, 0, 0) for x, y in [(0, 0), (WIDTH - 1, HEIGHT - 1)]),
              "the page is black around the window")

        # A run at 7, before the pointer has been anywhere near: the Linux program's pixels.
        for _ in range(7):
            page.key("ArrowRight", 39)
        page.key("Enter", 13, text="\r")
        shot = page.shot(1)
        linux = reference.bounds_not(0, 0, 0)
        check(linux is not None and linux[2:] == WINDOW, f"the Linux window: {linux}")
        lx, ly = linux[0], linux[1] + MENU_BAR
        for n, (sx, sy) in enumerate(SCREENS, 1):
            same = shot.crop(x0 + sx, y0 + sy, *SCREEN_SIZE) == reference.crop(lx + sx, ly + sy, *SCREEN_SIZE)
            check(same, f"screen {n} after Right x7 and Enter is the Linux program's, pixel for pixel")
        client = (WINDOW[0], WINDOW[1] - MENU_BAR)
        differing = shot.crop(x0, y0, *client).count_differences(reference.crop(lx, ly, *client), tolerance=48)
        check(differing <= 20, f"the whole client area is the Linux program's but for {differing} pixels")
        traces_shot = shot
        traces = shot.crop(*origin, *WINDOW)

        # The information windows from the keyboard, as often as one likes; the experiment window hidden
        # meanwhile and back with its traces.
        visits = [
            ("F1 then Escape", [("F1", 112)], ("Escape", 27)),
            ("F1 then Escape again", [("F1", 112)], ("Escape", 27)),
            ("the anatomy from the Aide menu, Escape",
             [("i", 73, ALT), ("ArrowDown", 40), ("ArrowRight", 39), ("Enter", 13)], ("Escape", 27)),
            ("the about box from the Aide menu, Enter", [("i", 73, ALT), ("ArrowUp", 38), ("Enter", 13)],
             ("Enter", 13)),
        ]
        for what, opening, (closing, closing_code) in visits:
            for name, code, *modifiers in opening:
                page.key(name, code, modifiers=modifiers[0] if modifiers else 0)
                browser.pump(0.2)
            shown = page.window(1)
            check(is_centred(shown) and shown[2:] != WINDOW,
                  f"{what}: a window of its own, centred, the experiment window hidden: {shown}")
            if "about" in what:
                page.key("Escape", 27)
                check(page.window(0.5) == shown, f"{what}: Escape leaves the about box up")
            page.key(closing, closing_code, text="\r" if closing == "Enter" else None)
            back = page.wait_window(WINDOW)
            check(back == (*origin, *WINDOW) and page.shot().crop(*origin, *WINDOW) == traces,
                  f"{what}: the experiment window back with its traces")

        # A browser's window changes size at will: the running window is centred again each time.
        page.key("F1", 112)
        help_size = page.window(1)[2:]
        resize(browser, 900, 700)
        shown = page.window(1)
        check(shown[2:] == help_size and is_centred(shown, 900, 700),
              f"the help window is centred again when the page is resized: {shown}")
        page.key("Escape", 27)
        for size in [(900, 700), (1023, 767), (800, 600), (WIDTH, HEIGHT)]:
            resize(browser, *size)
            bounds = page.wait_window(WINDOW)
            check(bounds == (*centred(WINDOW, *size), *WINDOW),
                  f"at {size[0]} x {size[1]}, the experiment window is centred again: {bounds}")

        # The pointer: the screens' crosshair, the readout that follows it, a hint on a control, and over
        # the backdrop its forbidden cursor, with nothing left highlighted in the window.
        readout = (x0 + 520, y0 + 120, 130, 20)
        before = page.shot().crop(*readout)
        over_screen = (x0 + SCREENS[0][0] + 100, y0 + SCREENS[0][1] + 30)
        browser.mouse("mouseMoved", *over_screen)
        browser.pump(0.3)
        check(cursor(browser, *over_screen) == "crosshair", "a screen shows the crosshair cursor")
        check(page.shot().crop(*readout) != before, "the readout follows the pointer over a screen")
        quit_button = (x0 + QUIT_BUTTON[0], y0 + QUIT_BUTTON[1])
        button = (quit_button[0] - 48, quit_button[1] - 12, 97, 25)
        untouched = page.shot().crop(*button)
        browser.mouse("mouseMoved", x0 + 300, y0 + 200)  # the neuron, which has no hint
        without = page.shot(3)
        browser.mouse("mouseMoved", *quit_button)
        with_hint = page.shot(1.2)
        check(with_hint.count_differences(without) > 200, "a hint shows over the Quitter button")
        check(with_hint.crop(*button) != untouched, "the Quitter button is raised under the pointer")
        browser.mouse("mouseMoved", 5, 5)
        backdrop = page.shot(3)
        check(cursor(browser, 5, 5) == "not-allowed", "the backdrop shows the forbidden cursor")
        check(backdrop.crop(*button) == untouched, "the Quitter button is flat again once the pointer left")

        # Delete clears the screens; F5 draws the run again over them.
        def screens(picture):
            return [picture.crop(x0 + sx, y0 + sy, *SCREEN_SIZE) for sx, sy in SCREENS]

        page.key("Delete", 46)
        check(screens(page.shot()) == screens(cleared), "Delete clears the screens")
        page.key("F5", 116)
        check(screens(page.shot()) == screens(traces_shot), "F5 draws the run at 7 again")

        # Nothing written and nothing asked beyond the program's own files.
        stored = browser.evaluate("""(async () => [document.cookie, localStorage.length, sessionStorage.length,
                                       (await indexedDB.databases()).length, (await caches.keys()).length])()""")
        check(stored == ["", 0, 0, 0, 0], f"no cookie, web storage, database or cache: {stored}")
        cookies = browser.send("Network.getCookies", urls=[server.url])["cookies"]
        check(cookies == [], f"the browser keeps no cookie for the page: {cookies}")
        asked = [url for url in browser.requested_urls() if not url.startswith("data:")]
        check(all(url.startswith(server.url) for url in asked), f"no request to another server: {asked}")
        check(set(server.requests) <= OWN_FILES and set(server.requests) >= OWN_FILES,
              f"the server was asked for the program's own files and no other: {sorted(set(server.requests))}")

        # Quitter leaves a black page that says how to start again.
        browser.click(*quit_button)
        ended = browser.wait_for(f"document.getElementById('message').textContent == {ENDED!r}"
                                 " && document.getElementById('ecran').style.display == 'none'", 10)
        check(ended, "Quitter leaves the page saying the program is closed and how to start it again")
        shot = page.shot()
        check(shot.pixel(0, 0) == (0, 0, 0) and shot.pixel(WIDTH - 1, HEIGHT - 1) == (0, 0, 0),
              "the page stays black")

        errors = browser.page_errors()
        check(errors == [], f"no page error: {errors}")
    finally:
        browser.close()
        server.close()
    if check.failures:
        print(f"screenshots kept in {folder}")
    else:
        shutil.rmtree(folder)
    return check.result()


if __name__ == "__main__":
    sys.exit(main())
