#!/usr/bin/env python3
"""The browser program in Debian's Chromium, driven as a student drives it, by keyboard, mouse and finger,
through the real input events the browser hands the page: the keyboard stays in the program, the menu bar
takes Alt alone, each cursor holds over its control, the help window moves by its title bar, and a finger
does what the mouse does. Judged by what the page draws, the cursor it shows and where its focus is.
Run under Xvfb, like the other end-to-end tests: tst_input.py ZIP"""
import os
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from browser import Browser, result, Server  # noqa: E402
from desktop import Checks  # noqa: E402
from browser_session import ALT, SCREEN_SIZE, SCREENS, SHIFT, WINDOW  # noqa: E402
from program_page import HEIGHT, WIDTH, Page, centred, cursor  # noqa: E402

ORIGIN = centred(WINDOW)
CLIENT = (ORIGIN[0], ORIGIN[1] + 20)  # the experiment window's client area, below its menu bar
LEVEL = (CLIENT[0] + 104, CLIENT[1] + 92, 80, 16)  # "0 µmol/l" beside the scroll bar


def at(x, y):
    """A point of the experiment window's client area, on the page."""
    return (CLIENT[0] + x, CLIENT[1] + y)


def mouse(browser, kind, point, pressed=False):
    """The mouse as a hand moves it: a move while the left button is held reports it held."""
    button = "left" if pressed or kind != "mouseMoved" else "none"
    browser.send("Input.dispatchMouseEvent", type=kind, x=point[0], y=point[1], button=button,
                 buttons=1 if pressed else 0, clickCount=0 if kind == "mouseMoved" else 1)


def touch(browser, kind, *points):
    browser.send("Input.dispatchTouchEvent", type=kind,
                 touchPoints=[{"x": x, "y": y, "id": n} for n, (x, y) in enumerate(points)])


def tap(browser, point):
    touch(browser, "touchStart", point)
    browser.pump(0.1)
    touch(browser, "touchEnd")


def drag(browser, pointer, start, end, steps=5):
    """Pressed at start, moved to end in steps, lifted there: with the mouse's left button or a finger."""
    if pointer == "mouse":
        mouse(browser, "mouseMoved", start)
        mouse(browser, "mousePressed", start, pressed=True)
    else:
        touch(browser, "touchStart", start)
    for step in range(1, steps + 1):
        point = (start[0] + (end[0] - start[0]) * step // steps, start[1] + (end[1] - start[1]) * step // steps)
        if pointer == "mouse":
            mouse(browser, "mouseMoved", point, pressed=True)
        else:
            touch(browser, "touchMove", point)
        browser.pump(0.05)
    if pointer == "mouse":
        mouse(browser, "mouseReleased", end)
    else:
        touch(browser, "touchEnd")


def alt_alone(browser):
    """Alt pressed and released with no other key, as a keyboard gives it: Alt held while it is down."""
    for kind, modifiers in (("rawKeyDown", ALT), ("keyUp", 0)):
        browser.send("Input.dispatchKeyEvent", type=kind, key="Alt", code="AltLeft", windowsVirtualKeyCode=18,
                     modifiers=modifiers)


def in_program(browser):
    """Whether the page's keyboard focus is on the program's screen or inside it, where a click gives it
    (and Qt 6.8 keeps its windows, in a shadow root)."""
    return browser.evaluate("document.getElementById('ecran').contains(document.activeElement)")


# The information windows, each opened by its keys, with the windows' own places of their menu's Quitter
# and of the about box's OK, from the window's top left corner.
HELP = ("the help window", [("F1", 112)])
ANATOMY = ("the anatomy window", [("i", 73, ALT), ("ArrowDown", 40), ("ArrowRight", 39), ("Enter", 13)])
ABOUT = ("the about box", [("i", 73, ALT), ("ArrowUp", 38), ("Enter", 13)])
HELP_QUITTER = (45, 35)
HELP_TITLE = (200, 12)
HELP_BAR = (4, 26)  # its menu bar, below the title bar
HELP_CLOSE_BOX = (529, 12)
ANATOMY_QUITTER = (25, 9)
ABOUT_OK = (189, 172)


def main():
    zip_path = sys.argv[1]
    check = Checks()
    folder = tempfile.mkdtemp(prefix="velmora-input-")
    zipfile.ZipFile(zip_path).extractall(folder)
    server = Server(os.path.join(folder, "velmora"))
    browser = Browser(WIDTH, HEIGHT)
    page = Page(browser, folder)
    try:
        browser.resize(WIDTH, HEIGHT)
        browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        browser.send("Page.navigate", url=server.url)
        check(browser.wait_for("document.getElementById('ecran').style.display == 'block'"),
              "the page starts the program")
        check(page.wait_window(WINDOW, 30) == (*ORIGIN, *WINDOW), "the experiment window is up")

        def opened(keys):
            for name, code, *modifiers in keys:
                page.key(name, code, modifiers=modifiers[0] if modifiers else 0)
                browser.pump(0.2)
            return page.window(1)

        def back_and_listening(what):
            """The experiment window is back, and its keys work at once: Right moves the level up."""
            shown = page.wait_window(WINDOW)
            level = page.shot().crop(*LEVEL)
            page.key("ArrowRight", 39)
            moved = page.shot().crop(*LEVEL) != level
            page.key("ArrowLeft", 37)
            kept = in_program(browser)
            check(shown == (*ORIGIN, *WINDOW) and moved and kept,
                  f"{what}: the experiment window back, and Right moves the level at once: {shown}, level "
                  f"{'moved' if moved else 'unmoved'}, keyboard {'in' if kept else 'out of'} the program")

        # Tab and Shift+Tab keep the keyboard in the program, whichever window is up; each information
        # window then closes by each of its ways, and the experiment window's keys work at once after.
        def tabbing(*modifiers):
            """Tab with each of those modifiers in turn: whether the keyboard stayed in the program each time."""
            stayed = []
            for modifier in modifiers:
                page.key("Tab", 9, text="\t", modifiers=modifier)
                stayed.append(in_program(browser))
            return stayed

        stayed = tabbing(0, 0, SHIFT, SHIFT)
        check(all(stayed), f"Tab and Shift+Tab in the experiment window keep the keyboard in the program: {stayed}")
        back_and_listening("Tab twice and Shift+Tab twice")

        # The keypad's Enter starts a run as Return does, screen reader or not: in a page a screen reader
        # has its own keys (Orca's "where am I" is the keypad's Enter) before the program sees them.
        screen = (*at(*SCREENS[0]), *SCREEN_SIZE)
        page.key("Delete", 46)
        cleared = page.shot().crop(*screen)
        browser.key("Enter", "NumpadEnter", key_code=13, text="\r", keypad=True)
        check(page.shot(1).crop(*screen) != cleared, "the keypad's Enter starts a run")
        page.key("Delete", 46)

        def close_box(window):
            return (window[0] + HELP_CLOSE_BOX[0], window[1] + HELP_CLOSE_BOX[1])

        closings = [
            (HELP, "Escape", lambda window: page.key("Escape", 27)),
            (HELP, "Alt+Q", lambda window: page.key("q", 81, modifiers=ALT)),
            (HELP, "a click on Quitter",
             lambda window: browser.click(window[0] + HELP_QUITTER[0], window[1] + HELP_QUITTER[1])),
            (HELP, "a click on the close box", lambda window: browser.click(*close_box(window))),
            (HELP, "a tap on the close box", lambda window: tap(browser, close_box(window))),
            (ANATOMY, "Escape", lambda window: page.key("Escape", 27)),
            (ANATOMY, "Alt+Q", lambda window: page.key("q", 81, modifiers=ALT)),
            (ANATOMY, "a click on Quitter",
             lambda window: browser.click(window[0] + ANATOMY_QUITTER[0], window[1] + ANATOMY_QUITTER[1])),
            (ABOUT, "Enter", lambda window: page.key("Enter", 13, text="\r")),
            (ABOUT, "a click on OK", lambda window: browser.click(window[0] + ABOUT_OK[0], window[1] + ABOUT_OK[1])),
        ]
        # Each opens just after Delete, whose words for screen readers the program says once back in its
        # loop: on a busy machine, after the window has opened.
        for (name, keys), closing, close in closings:
            what = f"{name}, closed by {closing}"
            page.key("Delete", 46)
            window = opened(keys)
            stayed = tabbing(0, SHIFT)
            still = page.window(0.5)
            check(all(stayed) and still == window and window[2:] != WINDOW,
                  f"{what}: Tab and Shift+Tab leave the keyboard in the program ({stayed}) and the window up: {still}")
            close(window)
            back_and_listening(what)

        # Alt alone highlights the first item of each menu bar, as on the desktop; Escape leaves it.
        # F10 opens the first menu.
        for name, keys in [("the experiment window", []), HELP, ANATOMY]:
            window = opened(keys)
            bar = (window[0] + HELP_BAR[0], window[1] + HELP_BAR[1], 56, 20) if name == HELP[0] else (*window[:2], 56, 20)
            resting = page.shot().crop(*bar)
            alt_alone(browser)
            lit = page.shot().crop(*bar)
            page.key("Escape", 27)
            check(lit != resting and page.shot().crop(*bar) == resting,
                  f"{name}: Alt alone highlights its menu bar's first item, Escape leaves it")
            if name != "the experiment window":
                page.key("Escape", 27)
                page.wait_window(WINDOW)
        closed_menu = page.shot()
        page.key("F10", 121)
        menu = (ORIGIN[0], ORIGIN[1] + 20, 150, 60)
        check(page.shot().crop(*menu) != closed_menu.crop(*menu), "F10 opens the Fichier menu")
        page.key("Escape", 27)
        page.key("Escape", 27)
        check(page.shot().crop(*menu) == closed_menu.crop(*menu), "Escape closes it")
        back_and_listening("F10 then Escape twice")
        # A menu opened by a click closes by Escape twice (the first leaves Fichier lit) or by a click on the
        # black page, and leaves the keyboard in the program.
        menu_closings = [("Escape twice", lambda: [page.key("Escape", 27) for _ in range(2)]),
                         ("a click on the black page", lambda: browser.click(40, 40))]
        for closing, close in menu_closings:
            browser.click(ORIGIN[0] + 13, ORIGIN[1] + 10)
            shown = page.shot().crop(*menu)
            close()
            check(shown != closed_menu.crop(*menu) and page.shot().crop(*menu) == closed_menu.crop(*menu),
                  f"a click on Fichier opens its menu, {closing} closes it")
            back_and_listening(f"the menu opened by a click, closed by {closing}")

        # Each cursor holds while the pointer goes on moving over its control, a hint showing meanwhile.
        cursors = [
            ("screen 1", at(474, 54), "crosshair"),
            ("screen 3", at(530, 320), "crosshair"),
            ("the neuron's nucleus", at(260, 160), "crosshair"),
            ("the Quitter button", at(144, 372), "n-resize"),
            ("the scroll bar", at(60, 104), "n-resize"),
            ("the backdrop", (40, 40), "not-allowed"),
        ]
        for name, (x, y), expected in cursors:
            seen = []
            for step in range(10):
                browser.mouse("mouseMoved", x + step, y + step % 3)
                browser.pump(0.25)
                seen.append(cursor(browser, x + step, y + step % 3))
            check(seen == [expected] * len(seen), f"over {name}, the {expected} cursor holds: {seen}")

        # The help window moves by its title bar, with the mouse or a finger, and shows centred again. Its
        # title bar shows the arrow, as a native one does, whatever the pointer came from.
        for pointer in ("mouse", "finger"):
            window = opened([HELP[1][0]])
            title = (window[0] + HELP_TITLE[0], window[1] + HELP_TITLE[1])
            if pointer == "mouse":
                seen = []
                for start in ((40, 40), (window[0] + 200, window[1] + 150)):  # the backdrop, the help text
                    browser.mouse("mouseMoved", *start)
                    browser.mouse("mouseMoved", *title)
                    browser.pump(0.3)
                    seen.append(cursor(browser, *title))
                check(seen == ["default", "default"], f"the help window's title bar shows the arrow: {seen}")
            drag(browser, pointer, title, (title[0] - 120, title[1] + 60))
            moved = page.window(1)
            check(moved == (window[0] - 120, window[1] + 60, *window[2:]),
                  f"the help window moves by its title bar with the {pointer}: {window} to {moved}")
            page.key("Escape", 27)
            page.wait_window(WINDOW)
            again = opened([HELP[1][0]])
            check(again == window, f"moved with the {pointer}, the help window shows centred again: {again}")
            page.key("Escape", 27)
            page.wait_window(WINDOW)

        # A finger: a tap works a button, and leaves no button raised and no hint behind.
        browser.mouse("mouseMoved", 40, 40)
        resting = page.shot(1)
        tap(browser, at(73, 348))
        check(page.shot(3) == resting, "a tap on Effacer les écrans leaves no button raised and no hint behind")
        tap(browser, at(33, 372))
        help_window = page.window(1)
        check(help_window[2:] != WINDOW, f"a tap on the Aide button opens the help window: {help_window}")
        page.key("Escape", 27)
        page.wait_window(WINDOW)
        check(page.shot(3) == resting, "back from the help window, the Aide button is flat and shows no hint")

        # The readout follows a finger over a screen, as it follows the mouse.
        readout = (CLIENT[0] + 520, CLIENT[1] + 120, 130, 20)
        readings = []
        touch(browser, "touchStart", at(474, 54))
        for x in (500, 560, 620):
            touch(browser, "touchMove", at(x, 40 + x // 20))
            readings.append(page.shot(0.3).crop(*readout))
        touch(browser, "touchEnd")
        check(readings[0] != readings[1] != readings[2], "the readout follows a finger over a screen")

        errors = browser.page_errors()
        check(errors == [], f"no page error: {errors}")
    finally:
        browser.close()
        server.close()
    return result(check, folder)


if __name__ == "__main__":
    sys.exit(main())
