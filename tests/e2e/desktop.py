"""The program under test seen and driven from outside, for the Python tests: X windows through xdotool and
python-xlib, and the accessibility bus that screen readers use."""
import array
import contextlib
import functools
import os
import subprocess
import sys
import time

CLIENT_HEIGHT = 394  # the experiment window's client area; its menu bar lies above it


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout


def key(*names, pause=0.1):
    for name in names:
        xdotool("key", name)
        time.sleep(pause)


def windows(title):
    """The mapped windows of that exact title that show something, the largest first. A hint shown over the
    window bears the program's name too, and on Windows the program's task-bar entry is a window of no size,
    which Wine maps as one pixel."""
    def area(window):
        values = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).split())
        return int(values.get("WIDTH", 0)) * int(values.get("HEIGHT", 0))
    areas = {w: area(w) for w in xdotool("search", "--onlyvisible", "--name", f"^{title}$").split()}
    return sorted((w for w, a in areas.items() if a > 1), key=areas.get, reverse=True)


def shown(title):
    """Whether the window of that exact title shows as a student sees it: mapped, no window over it, and the
    screen there mostly another colour than the backdrop's black (a window left under the backdrop, or not
    painted yet, leaves it black)."""
    from Xlib import X, error
    found = windows(title)
    if not found:
        return False
    x = x_display()
    try:
        window = x.create_resource_object("window", int(found[0]))
        root = x.screen().root
        place = root.translate_coords(window, 0, 0)
        size = window.get_geometry()
        # Its top-level window: itself, or the frame a window manager put it in.
        top_level = window
        while (tree := top_level.query_tree()).parent != root:
            top_level = tree.parent
        top_levels = root.query_tree().children  # from the bottom of the stacking up
        # The program's menus and hints bypass the window manager (override-redirect) and are left out: they
        # show over the window they belong to.
        for above in top_levels[top_levels.index(top_level) + 1:]:
            attributes = above.get_attributes()
            if attributes.map_state == X.IsViewable and attributes.win_class == X.InputOutput and \
                    not attributes.override_redirect and overlap(geometry(above), geometry(top_level)):
                return False
        screen = root.get_geometry()
        left, top = max(place.x, 0), max(place.y, 0)
        width = min(place.x + size.width, screen.width) - left
        height = min(place.y + size.height, screen.height) - top
        if width <= 0 or height <= 0:
            return False
        # Blue, green, red and a pad byte, which X servers fill with 0 or 255.
        pixels = array.array("I", root.get_image(left, top, width, height, X.ZPixmap, 0xffffffff).data)
        black = pixels.count(0) + pixels.count(0xff000000)
        return 2 * black < width * height
    except (error.BadWindow, error.BadDrawable, error.BadMatch, ValueError):  # gone meanwhile
        return False


def screen_colours(x, y, width, height):
    """The colours of the screen there, row after row, each as (red, green, blue)."""
    from Xlib import X
    pixels = x_display().screen().root.get_image(x, y, width, height, X.ZPixmap, 0xffffffff).data
    return list(zip(pixels[2::4], pixels[1::4], pixels[0::4]))


@functools.cache
def x_display():
    """The connection to the X display, opened once; here, so that the tests on a Wayland compositor need
    not load python-xlib."""
    from Xlib import display
    return display.Display()


def geometry(window):
    g = window.get_geometry()
    return g.x, g.y, g.width + 2 * g.border_width, g.height + 2 * g.border_width


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def focused(title):
    return xdotool("getwindowfocus").strip() in windows(title)


def client_origin():
    """Where the experiment window's client area starts on the screen, or None when it is not shown."""
    shown = windows("Velmora")
    if not shown:
        return None
    values = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", shown[0]).split())
    return int(values["X"]), int(values["Y"]) + int(values["HEIGHT"]) - CLIENT_HEIGHT


def save_failure(what=""):
    """Keeps what the screen shows now, for a test that has just failed (save-failure.sh)."""
    test = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    subprocess.run([os.path.join(os.path.dirname(__file__), "save-failure.sh"), f"{test}-{what}" if what else test])


def wait_for(condition, seconds=5.0):
    """Calls condition until it gives something true or the time is up; returns its last answer."""
    deadline = time.time() + seconds
    while True:
        result = condition()
        if result or time.time() > deadline:
            return result
        time.sleep(0.05)


def application():
    """The program's root in the accessibility tree, or None while it is not there."""
    import pyatspi  # here, so that the tests without the accessibility bus need not load it
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Velmora":
            return app
    return None


class Checks:
    """Named checks, each printed as it is made; the summary line and exit code that ctest reads."""

    def __init__(self):
        self.failures = []

    def __call__(self, condition, what):
        print(("PASS: " if condition else "FAIL: ") + what)
        if not condition:
            if not self.failures:
                save_failure()
            self.failures.append(what)

    def expected_failure(self, condition, what, reason):
        """A check that fails for a known reason outside the program: said so, with the reason; once it
        passes, a failure, so that the reason is looked at again."""
        if condition:
            self(False, f"{what}, where it was expected to fail: {reason}")
        else:
            print(f"XFAIL: {what}: {reason}")

    def skip(self, what, reason):
        print(f"SKIP: {what}: {reason}")

    def result(self):
        print(f"{0 if self.failures else 1} passed, {1 if self.failures else 0} failed")
        return 1 if self.failures else 0


@contextlib.contextmanager
def accessibility_bus():
    """The accessibility bus for the time of the block, as a desktop session runs it."""
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        yield
    finally:
        launcher.terminate()  # it takes its bus down with it
        launcher.wait()
