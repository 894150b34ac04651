"""The browser tests' session: one browser through the program's page, step by step, against the Linux
program's screenshots."""
import time

from program_page import (BUTTON, HEIGHT, MENU_BAR, QUIT_BUTTON, WIDTH, Page, centred, cursor,
                          differing_bounds, help_text_walked, hint_look, is_centred, keyboard_in_program)

WINDOW = (640, 414)  # the experiment window: its menu bar and its client area
CLIENT = (WINDOW[0], WINDOW[1] - MENU_BAR)
SCREENS = [(424, 24), (424, 176), (424, 288)]  # in the client area, each 209 x 89
SCREEN_SIZE = (209, 89)
OWN_FILES = {"/", "/qtloader.js", "/velmora.js", "/velmora.wasm"}
ALT, SHIFT = 1, 8  # the DevTools protocol's modifier bits, which every browser's key() takes
# Each information window from the keyboard, how it closes, and its size on the page: narrower than the
# experiment window, so that with the experiment window still up behind it, what is not black on the page
# would not have that size. The help window's is 536 x 329 under its menu bar, with the frame and title bar
# that Qt draws in the page, which differ by Qt release.
HELP = {"6.4": (544, 379)}
VISITS = [
    ("F1 then Escape", [("F1", 112)], ("Escape", 27), HELP),
    ("F1 then Escape again", [("F1", 112)], ("Escape", 27), HELP),
    # The anatomy's picture under its menu bar, and the about box, with no frame.
    ("the anatomy from the Aide menu, Escape",
     [("i", 73, ALT), ("ArrowDown", 40), ("ArrowRight", 39), ("Enter", 13)], ("Escape", 27), (630, 420)),
    ("the about box from the Aide menu, Enter", [("i", 73, ALT), ("ArrowUp", 38), ("Enter", 13)], ("Enter", 13),
     (352, 192)),
]
HELP_QUITTER = (47, 35)  # the help window's Quitter, from the window's corner on the page
# How WebKit refuses a permission query: a TypeError with no words of its own, from the query itself.
ENDED = "Velmora est fermé : rechargez la page pour le relancer."


class Session:
    """One browser through the program's page, step by step, against the Linux program's screenshots."""

    def __init__(self, kind, qt_release, browser, server, folder, linux, check):
        self.kind, self.qt_release = kind, qt_release
        self.browser, self.server, self.check = browser, server, check
        self.page = Page(browser, folder)
        self.linux, self.linux_hint = linux
        self.origin = centred(WINDOW)
        self.client = (self.origin[0], self.origin[1] + MENU_BAR)  # where the client area lies on the page

    def at(self, x, y):
        """A point of the client area, on the page."""
        return (self.client[0] + x, self.client[1] + y)

    def screens(self, picture, origin):
        return [picture.crop(origin[0] + sx, origin[1] + sy, *SCREEN_SIZE) for sx, sy in SCREENS]

    def start(self):
        browser, check = self.browser, self.check
        browser.resize(WIDTH, HEIGHT)
        browser.navigate(self.server.url)
        started = browser.wait_for("document.getElementById('ecran').style.display == 'block'", 60)
        check(started, "the page starts the program")
        check(browser.evaluate("[document.title, document.documentElement.lang]") == ["Velmora", "fr"],
              "the page is French, titled Velmora")
        check(browser.evaluate("document.querySelector('link[rel=icon]').href.startsWith('data:image/png')"),
              "the page carries the program's icon")
        bounds = self.page.wait_window(WINDOW, 30)
        check(bounds == (*self.origin, *WINDOW), f"the experiment window is centred on the black page: {bounds}")
        self.cleared = self.page.shot()
        check(all(self.cleared.pixel(x, y) == (0, 0, 0) for x, y in [(0, 0), (WIDTH - 1, HEIGHT - 1)]),
              "the page is black around the window")

    def run_at_7(self):
        """Before the pointer has been anywhere near: the Linux program's pixels, screens and all."""
        for _ in range(7):
            self.page.key("ArrowRight", 39)
        self.page.key("Enter", 13, text="\r")
        shot = self.page.shot(1)
        linux = self.linux.bounds_not(0, 0, 0)
        self.check(linux is not None and linux[2:] == WINDOW, f"the Linux window: {linux}")
        linux_client = (linux[0], linux[1] + MENU_BAR)
        pairs = zip(self.screens(shot, self.client), self.screens(self.linux, linux_client))
        for n, (mine, theirs) in enumerate(pairs, 1):
            self.check(mine == theirs, f"screen {n} after Right x7 and Enter is the Linux program's, pixel for "
                       "pixel")
        # As exactly as the screens: the same faces, hinted and anti-aliased alike, in the same palette.
        differing = shot.crop(*self.client, *CLIENT).count_differences(self.linux.crop(*linux_client, *CLIENT))
        self.check(differing == 0,
                   f"the whole client area is the Linux program's, pixel for pixel: {differing} differ")
        self.traces_shot = shot
        self.traces = shot.crop(*self.origin, *WINDOW)
        self.linux_client = linux_client

    def back_with_traces(self, what, traces=None):
        """The experiment window back as it was: by default, as the run at 7 left it."""
        back = self.page.wait_window(WINDOW)
        looks = self.page.shot().crop(*self.origin, *WINDOW)
        self.check(back == (*self.origin, *WINDOW) and looks == (traces or self.traces),
                   f"{what}: the experiment window back with its traces")

    def visits(self):
        """The information windows from the keyboard, as often as one likes: each alone on the black page,
        centred, the experiment window hidden meanwhile and back with its traces."""
        for what, opening, (closing, closing_code), size in VISITS:
            for name, code, *modifiers in opening:
                self.page.key(name, code, modifiers=modifiers[0] if modifiers else 0)
                self.browser.pump(0.2)
            shown = self.page.window(1)
            # The page's pixels that are not black are the one window's: with the experiment window still up
            # behind it, they would reach beyond the window's own size.
            if size is HELP and self.qt_release not in HELP:
                # A frame not measured for this release: the help window's size at least, and narrower than
                # the experiment window.
                fits = shown is not None and 536 <= shown[2] < WINDOW[0] and 349 <= shown[3]
            else:
                size = HELP[self.qt_release] if size is HELP else size
                fits = shown is not None and shown[2:] == size
            self.check(fits and is_centred(shown), f"{what}: its window alone, centred on black: {shown}")
            if "about" in what:
                self.page.key("Escape", 27)
                self.check(self.page.window(0.5) == shown, f"{what}: Escape leaves the about box up")
            self.page.key(closing, closing_code, text="\r" if closing == "Enter" else None)
            self.back_with_traces(what)

    def ready_for_a_screen_reader(self):
        """What the page keeps ready for a screen reader it cannot know of, shown to a student who has none
        as nothing more than a focused control: the help text's caret walked by the arrows draws nothing and
        moves nothing, and Tab from the check box on to the screens shows the screen it reaches framed with
        dots, then back on the level."""
        shots = help_text_walked(self.page, [("ArrowDown", 40)] * 3 + [("End", 35), ("ArrowUp", 38)])
        self.check(all(shot == shots[0] for shot in shots),
                   "the arrows in the help text move nothing and show no caret")
        self.page.key("Escape", 27)
        self.back_with_traces("after the arrows in the help text")
        self.page.key("Tab", 9)
        self.page.key("Tab", 9)
        screen = self.screens(self.page.shot(), self.client)[0]
        traces = self.screens(self.traces_shot, self.client)[0]
        framed = all(screen.pixel(x, y) == tuple(255 - c for c in traces.pixel(x, y))
                     for y in (1, SCREEN_SIZE[1] - 2) for x in range(1, SCREEN_SIZE[0] - 1) if (x + y) % 2 == 0)
        inside = screen.crop(2, 2, SCREEN_SIZE[0] - 4, SCREEN_SIZE[1] - 4)
        self.check(framed and inside == traces.crop(2, 2, SCREEN_SIZE[0] - 4, SCREEN_SIZE[1] - 4),
                   "Tab from the check box frames the first screen with dots and leaves its traces")
        for _ in range(3):
            self.page.key("Tab", 9)
        self.back_with_traces("Tab past the three screens, back on the level")

    def tab_in_help(self):
        """Tab and Shift+Tab inside the help window, as a keyboard-only student presses them: its one text
        keeps the keyboard, so the window stays as it was, and Escape still closes it. Each starts as the
        page starts the program, its focus on the program's screen."""
        for name, modifiers in (("Tab", 0), ("Shift+Tab", SHIFT)):
            self.browser.click(5, 5)  # the backdrop: the page has the browser's keyboard
            self.browser.evaluate("document.getElementById('ecran').focus()")
            traces = self.page.shot().crop(*self.origin, *WINDOW)  # the readout where the pointer left it
            page_focused = self.browser.evaluate("document.hasFocus()")
            self.page.key("F1", 112)
            before = self.page.shot(1)
            help_window = before.bounds_not(0, 0, 0)
            self.page.key("Tab", 9, modifiers=modifiers)
            kept = self.page.shot() == before and keyboard_in_program(self.browser, page_focused)
            self.check(kept, f"{name} inside the help window: the window as it was, the keyboard in the program")
            # A key that the browser gives its own bar never reaches the page, though a driver's does.
            reaches = self.browser.evaluate("document.hasFocus()") == page_focused
            self.page.key("Escape", 27)
            closed = self.page.wait_window(WINDOW, 3) == (*self.origin, *WINDOW)
            self.check(reaches and closed, f"Escape after {name} inside the help window reaches it and closes it")
            if not closed:  # the help window's Quitter closes it, for the rest of the session
                self.browser.click(help_window[0] + HELP_QUITTER[0], help_window[1] + HELP_QUITTER[1])
            self.back_with_traces(f"after {name} inside the help window", traces)

    def resizing(self):
        """A browser's window changes size at will: the running window is centred again each time."""
        self.page.key("F1", 112)
        help_size = self.page.window(1)[2:]
        self.browser.resize(900, 700)
        shown = self.page.window(1)
        self.check(shown[2:] == help_size and is_centred(shown, 900, 700),
                   f"the help window is centred again when the page is resized: {shown}")
        self.page.key("Escape", 27)
        for size in [(900, 700), (1023, 767), (800, 600), (WIDTH, HEIGHT)]:
            self.browser.resize(*size)
            expected = (*centred(WINDOW, *size), *WINDOW)
            bounds = self.page.wait_window_at(expected)
            self.check(bounds == expected,
                       f"at {size[0]} x {size[1]}, the experiment window is centred again: {bounds}")

    def pointer(self):
        """The screens' crosshair, the readout that follows the pointer, Quitter's hint, and over the
        backdrop its forbidden cursor, with nothing left raised in the window."""
        browser, check, page = self.browser, self.check, self.page
        readout = (*self.at(520, 120), 130, 20)
        before = page.shot().crop(*readout)
        over_screen = self.at(SCREENS[0][0] + 100, SCREENS[0][1] + 30)
        browser.move(*over_screen)
        browser.pump(0.3)
        check(cursor(browser, *over_screen) == "crosshair", "a screen shows the crosshair cursor")
        check(page.shot().crop(*readout) != before, "the readout follows the pointer over a screen")
        # From the backdrop, which has no hint, onto Quitter: the button raises at once, its hint a moment
        # later below the pointer, as the Linux program shows it.
        browser.move(5, 5)
        without = page.shot(1)
        quit_button = self.at(*QUIT_BUTTON)
        button = (quit_button[0] + BUTTON[0], quit_button[1] + BUTTON[1], *BUTTON[2:])
        browser.move(*quit_button)
        deadline = time.time() + 3  # it shows after half a second, for two and a half
        while True:
            with_hint = page.shot(0.1)
            hint = differing_bounds(with_hint, without, button)
            if hint or time.time() > deadline:
                break
        linux_button = (self.linux_client[0] + QUIT_BUTTON[0] + BUTTON[0],
                        self.linux_client[1] + QUIT_BUTTON[1] + BUTTON[1], *BUTTON[2:])
        linux_hint = self.linux_hint and differing_bounds(self.linux_hint, self.linux, linux_button)
        check(hint is not None and linux_hint is not None and
              (hint[0] - self.client[0], hint[1] - self.client[1]) ==
              (linux_hint[0] - self.linux_client[0], linux_hint[1] - self.linux_client[1]),
              f"a hint shows over Quitter, below the pointer where the Linux program puts it: {hint}, "
              f"{linux_hint}")
        if hint and linux_hint:
            # Its words in the hint's own colours: the browser program writes them larger than the Linux
            # one, so not in the same pixels.
            mine, theirs = hint_look(with_hint.crop(*hint)), hint_look(self.linux_hint.crop(*linux_hint))
            check(mine[0] == theirs[0] and mine[1] >= theirs[1] // 2,
                  f"the hint is the Linux program's background with words on it: {mine}, {theirs}")
        check(with_hint.crop(*button) != without.crop(*button), "the Quitter button is raised under the pointer")
        browser.move(5, 5)
        backdrop = page.shot(3)
        check(cursor(browser, 5, 5) == "not-allowed", "the backdrop shows the forbidden cursor")
        check(backdrop.crop(*button) == without.crop(*button),
              "the Quitter button is flat again once the pointer left")

    def delete_and_f5(self):
        """Delete clears the screens; F5 draws the run again over them."""
        self.page.key("Delete", 46)
        self.check(self.screens(self.page.shot(), self.client) == self.screens(self.cleared, self.client),
                   "Delete clears the screens")
        self.page.key("F5", 116)
        self.check(self.screens(self.page.shot(), self.client) == self.screens(self.traces_shot, self.client),
                   "F5 draws the run at 7 again")

    def nothing_written(self):
        """Nothing written and nothing asked beyond the program's own files."""
        browser, check, url = self.browser, self.check, self.server.url
        stored = browser.evaluate("""(async () => [document.cookie, localStorage.length, sessionStorage.length,
                                     (await indexedDB.databases()).length, (await caches.keys()).length])()""")
        check(stored == ["", 0, 0, 0, 0], f"no cookie, web storage, database or cache: {stored}")
        cookies = browser.cookies(url)
        check(cookies == [], f"the browser keeps no cookie for the page: {cookies}")
        asked = [u for u in browser.requested_urls() if not u.startswith("data:")]
        check(all(u.startswith(url) for u in asked), f"no request to another server: {asked}")
        requests = set(self.server.requests)
        check(requests == OWN_FILES,
              f"the server was asked for the program's own files and no other: {sorted(requests)}")

    def quit(self):
        """Quitter leaves a black page that says how to start again."""
        self.browser.click(*self.at(*QUIT_BUTTON))
        ended = self.browser.wait_for(f"document.getElementById('message').textContent == {ENDED!r}"
                                      " && document.getElementById('ecran').style.display == 'none'", 10)
        self.check(ended, "Quitter leaves the page saying the program is closed and how to start it again")
        shot = self.page.shot()
        self.check(shot.pixel(0, 0) == (0, 0, 0) and shot.pixel(WIDTH - 1, HEIGHT - 1) == (0, 0, 0),
                   "the page stays black")

    def errors(self):
        errors = self.browser.page_errors()
        self.check(errors == [], f"no page error and no unhandled rejection: {errors}")
