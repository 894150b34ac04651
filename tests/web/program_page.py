"""The program's page in a browser and the Linux program beside it, as the browser tests see them: where
windows lie, what the page shows at a point and where its keyboard is, and screenshots of both."""
import collections
import os
import subprocess
import time

from desktop import focused, key, wait_for, xdotool
from picture import Picture

WIDTH, HEIGHT = 1024, 768  # the browser's page
MENU_BAR = 20  # the experiment window's, above its client area
QUIT_BUTTON = (144, 372)  # the centre of the experiment window's Quitter, in its client area
BUTTON = (-48, -12, 97, 25)  # Quitter's rectangle around its centre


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


def keyboard_in_program(browser, page_focused):
    """Whether the keyboard is on the program's screen (or inside it), where its keys go: the page's focus
    there, and the page as focused in the browser as it was (not left for the browser's own bar)."""
    return browser.evaluate("(() => { const a = document.activeElement, s = document.getElementById('ecran');"
                            f" return document.hasFocus() === {str(page_focused).lower()} && !!a"
                            " && (a === s || s.contains(a)); })()")


def differing_bounds(picture, other, outside):
    """The rectangle holding every pixel where two pictures of one size differ, but for those inside the
    rectangle outside; None where they differ nowhere else."""
    ox, oy, ow, oh = outside
    points = [(i // 3 % picture.width, i // 3 // picture.width) for i in range(0, len(picture.rgb), 3)
              if picture.rgb[i:i + 3] != other.rgb[i:i + 3]]
    points = [(x, y) for x, y in points if not (ox <= x < ox + ow and oy <= y < oy + oh)]
    if not points:
        return None
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def hint_look(picture):
    """A hint's background, the colour most of it has, and how many dark pixels its words make."""
    colours = collections.Counter(picture.rgb[i:i + 3] for i in range(0, len(picture.rgb), 3))
    dark = sum(1 for i in range(0, len(picture.rgb), 3) if max(picture.rgb[i:i + 3]) < 100)
    return tuple(colours.most_common(1)[0][0]), dark


def shoot(folder, name):
    path = os.path.join(folder, f"{name}.png")
    subprocess.run(["import", "-window", "root", path], check=True)
    return path


def hinted(picture, before, button):
    """The picture, if it shows more than the button changed since before."""
    return picture if differing_bounds(picture, before, button) else None


def linux_program(velmora, folder):
    """Screenshots of the Linux program after Right x7 and Enter: the pointer on the backdrop, then over
    Quitter with its hint up."""
    program = subprocess.Popen([velmora], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not wait_for(lambda: focused("Velmora"), 30):
            raise RuntimeError("the Linux program did not show its window")
        xdotool("mousemove", "5", "5")
        key(*["Right"] * 7, "Return")
        time.sleep(1)
        shots = [Picture(shoot(folder, "linux"))]
        window = shots[0].bounds_not(0, 0, 0)
        pointer = (window[0] + QUIT_BUTTON[0], window[1] + MENU_BAR + QUIT_BUTTON[1])
        xdotool("mousemove", *map(str, pointer))
        button = (pointer[0] + BUTTON[0], pointer[1] + BUTTON[1], *BUTTON[2:])
        # The hint shows after half a second, for two and a half.
        shots.append(wait_for(lambda: hinted(Picture(shoot(folder, "linux-hint")), shots[0], button), 3))
        xdotool("mousemove", "5", "5")
        key("alt+F4")
        program.wait(timeout=30)
        return shots
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def help_text_walked(page, keys):
    """F1, then the keys walking the help text's caret: three shots of the page before them and three after,
    as a caret drawn would show, blinking, in one of several looks. Works with any page that has key(name,
    code) and shot(settle)."""
    page.key("F1", 112)
    before = [page.shot(0.3) for _ in range(3)]
    for name, code in keys:
        page.key(name, code)
    return before + [page.shot(0.3) for _ in range(3)]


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
        return self._wait_window(lambda bounds: bounds[2:] == size, seconds)

    def wait_window_at(self, rectangle, seconds=10):
        """Waits until the window shown lies there, as a window of the same size may first show where it was."""
        return self._wait_window(lambda bounds: bounds == rectangle, seconds)

    def _wait_window(self, done, seconds):
        deadline = time.time() + seconds
        while True:
            bounds = self.window(0.2)
            if (bounds and done(bounds)) or time.time() > deadline:
                return bounds

    def key(self, name, code=0, text=None, modifiers=0):
        self.browser.key(name, key_code=code, text=text, modifiers=modifiers)
