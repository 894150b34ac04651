"""The program under test seen and driven from outside, for the Python tests: X windows through xdotool,
and the accessibility bus that screen readers use."""
import contextlib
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


def visible(title):
    return bool(windows(title))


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
