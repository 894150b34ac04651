"""The program on a Wayland desktop's compositor (run under under-compositor.sh), judged by what the
compositor shows: a window at every start, the experiment window above the black backdrop (centred where
the compositor lets a program centre its windows), the help window from F1 centred with a close box only,
no window left minimised, no attention request or notification on the way, and the desktop's Alt+F4
ending the program with code 0.

on_compositor.py VELMORA [--starts N] [--look-only] [--qt-platform NAME]
  --starts N          starts the program N times and checks each start (default 1)
  --look-only         checks the windows at start only (for compositors that take no key from here)
  --qt-platform NAME  starts the program with QT_QPA_PLATFORM=NAME, the user's choice of Qt platform"""
import argparse
import os
import subprocess
import sys
import time

import compositor
from desktop import Checks, wait_for

BACKDROP = "Kestrum : ecran noir"


def on_x11(qt_platform=None):
    """Whether the program runs on X11, through XWayland: by default wherever there is an X display."""
    return qt_platform == "xcb" if qt_platform else "DISPLAY" in os.environ


def program_windows(desktop):
    return [window for window in desktop.windows() if window.title in (BACKDROP, "Velmora", "Aide")]


def top(desktop, title):
    """The program's windows, once the one of that title is the topmost of them and has the keyboard (where
    the compositor tells), else None."""
    shown = program_windows(desktop)
    if shown and shown[0].title == title and shown[0].focused is not False and \
            any(w.title == BACKDROP for w in shown):
        return shown
    return None


def settled_top(desktop, title):
    """top(desktop, title) once it has held for half a second. Under load a compositor may hand the keyboard
    to the backdrop a moment after the experiment window took it: the program then brings its window back."""
    if top(desktop, title) is None:
        return None
    time.sleep(0.5)
    return top(desktop, title)


def press(desktop, chord, condition):
    """Presses the keys once, as a student does, and waits for condition; returns its answer. The keys are
    pressed once the window is up and, where the compositor tells, has the keyboard (see top)."""
    desktop.press(*chord)
    return wait_for(condition, seconds=5)


def check_start(checks, desktop, start, qt_platform):
    settled = wait_for(lambda: settled_top(desktop, "Velmora"), seconds=10)
    shown = settled or program_windows(desktop)
    checks(settled is not None, f"start {start}: the experiment window shows above the backdrop ({shown})")
    backdrop = next((w for w in shown if w.title == BACKDROP), None)
    checks(backdrop is not None and backdrop.covers_screen(), f"start {start}: the backdrop covers the screen")
    experiment = next((w for w in shown if w.title == "Velmora"), None)
    if experiment is not None and experiment.x11 is not None:
        if qt_platform:
            checks(experiment.x11 == (qt_platform == "xcb"), f"start {start}: the program runs on the platform "
                   f"QT_QPA_PLATFORM names, {qt_platform} (X11 {experiment.x11})")
        elif on_x11():
            checks(experiment.x11, f"start {start}: the program runs on X11, through XWayland")
    return experiment


def check_placed(checks, experiment, start, places, x11):
    if places and experiment is not None:
        # Natively the compositor places the window (KWin centres a window on its parent, rounding its own way).
        checks(experiment.centred(slack=0 if x11 else 1),
               f"start {start}: the experiment window is centred ({experiment})")


def check_cannot_stay_minimised(checks, desktop, window):
    """Where the desktop offers to minimise the window, it comes back: nothing else would bring it back."""
    what = f"the {window.title!r} window cannot stay minimised"
    if window.minimisable is None:
        checks.skip(what, "the compositor tells the test nothing of the window's boxes, nor minimises for it")
    elif not window.minimisable:
        checks.skip(what, "the compositor offers no minimise for it")
    else:
        desktop.minimise(window.title)
        checks(wait_for(lambda: top(desktop, window.title), seconds=5) is not None, what)


def check_panel(checks, desktop, start):
    """The backdrop hides the whole screen, the desktop's panel included. Only weston's panel is looked at,
    and weston leaves a program no way to keep it hidden."""
    above = desktop.panel_above(BACKDROP)
    if above is not None:
        checks.expected_failure(not above, f"start {start}: the desktop's panel is not above the backdrop",
                                "weston's shell moves every full-screen window of a screen down among the other "
                                "windows, under its panel, whenever another window of that screen is activated "
                                "(activate and lower_fullscreen_layer in desktop-shell/shell.c), and the experiment "
                                "window is activated to take the keyboard")


def check_help(checks, desktop, places, x11):
    shown = press(desktop, ["F1"], lambda: top(desktop, "Aide"))
    checks(shown is not None, f"F1 shows the help window above the others ({program_windows(desktop)})")
    if not shown:
        return
    aide = shown[0]
    if places:
        # Shown for the first time, the window is placed again once the window manager has framed it.
        def centred_help():
            return next((w for w in program_windows(desktop) if w.title == "Aide" and w.centred()), None)
        checks(wait_for(centred_help, seconds=5) is not None,
               f"the help window is centred, its frame included ({program_windows(desktop)})")
    # Natively on GNOME, Qt draws the title bar itself: the compositor knows nothing of its boxes.
    if aide.maximisable is not None and x11:
        checks(aide.decorated and not aide.maximisable, "the help window has a title bar without a maximise box")
    check_cannot_stay_minimised(checks, desktop, aide)
    checks(press(desktop, ["Alt", "q"], lambda: top(desktop, "Velmora")) is not None,
           "Alt+Q closes the help window, and the experiment window is back above the backdrop")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("velmora")
    parser.add_argument("--starts", type=int, default=1)
    parser.add_argument("--look-only", action="store_true")
    parser.add_argument("--qt-platform")
    arguments = parser.parse_args()
    checks = Checks()
    desktop = compositor.connect()
    # mutter and KWin place an X11 window where the program asks; natively only KWin centres a window, on its
    # parent; weston places windows its own way.
    x11 = on_x11(arguments.qt_platform)
    places = os.environ["COMPOSITOR"] == "kwin" or (os.environ["COMPOSITOR"] == "gnome-shell" and x11)
    for start in range(1, arguments.starts + 1):
        environment = dict(os.environ)
        if arguments.qt_platform:
            environment["QT_QPA_PLATFORM"] = arguments.qt_platform
        program = subprocess.Popen([arguments.velmora], env=environment)
        experiment = check_start(checks, desktop, start, arguments.qt_platform)
        check_panel(checks, desktop, start)
        check_placed(checks, experiment, start, places, x11)
        if arguments.look_only:
            program.terminate()
            program.wait(timeout=10)
            wait_for(lambda: not program_windows(desktop), seconds=5)
            continue
        if experiment is not None:
            check_cannot_stay_minimised(checks, desktop, experiment)
        check_help(checks, desktop, places, x11)
        attention = desktop.attention()
        if attention is not None:
            checks(not attention, f"no attention request nor notification ({attention})")
        desktop.press("Alt", "F4")
        try:
            code = program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
            code = "still running"
        checks(code == 0, f"Alt+F4 on the experiment window ends the program with code 0 ({code})")
        checks(wait_for(lambda: not program_windows(desktop), seconds=5),
               f"start {start}: the program's windows are gone once it has ended ({program_windows(desktop)})")
    return checks.result()


if __name__ == "__main__":
    sys.exit(main())
