#!/usr/bin/env python3
"""A blind student's session with the browser program, judged by what the screen reader speaks: Orca runs,
Chromium runs in a window of its own on the same display, and the checks are on the utterances of Orca's
debug log. The student comes into the program with Tab from the address bar, then by a click: on a page
loaded from the address bar, on a page reloaded while it has the keyboard, after reading the page with
Orca's arrows in browse mode, after Orca's key for the page's top, and with the keyboard left outside the
program in the page. Run under Xvfb with a window manager: orca_browser.py ZIP QT_RELEASE"""
import os
import re
import shutil
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from browser import Browser, Server  # noqa: E402
from desktop import Checks, accessibility_bus, wait_for, xdotool  # noqa: E402
from browser_session import WINDOW  # noqa: E402
from spoken import Orca, not_in_words  # noqa: E402

WIDTH, HEIGHT = 1024, 768
# The page's focus on the program's screen or inside it, where a click gives it (and Qt 6.8 keeps its
# windows, in a shadow root).
IN_PROGRAM = "document.hasFocus() && document.getElementById('ecran').contains(document.activeElement)"
LEVEL_UP = (104, 124)  # the level's scroll bar's right arrow, in the experiment window (its menu bar included)
RUN_END = ("Enregistrement terminé à 7 micromoles par litre. "
           "Voie numéro 1 : potentiel de récepteur, sommet moins 35 millivolts. "
           "Voie numéro 2 : 4 potentiels d'action, sommet 27 millivolts. "
           "Voie numéro 3 : 5 potentiels d'action, sommet 27 millivolts.")
# The help as it opens: on its first line, then again on the line it was left on.
HELP_OPENED = "Aide, texte, Ce module permet l'étude du Velmora en relation avec le stimulus et les"
AGAIN = "Aide, texte, On utilise comme modèle le neurone de l'épithélium olfactif, commode de par son arbre"
check = Checks()


def heard(orca, text, what, seconds=15, exact=False):
    utterances = orca.wait_for(text, seconds, exact)
    check(utterances is not None, f"{what}: {text!r} heard")
    return utterances or []


def page_loaded(orca, what, seconds=60):
    """Orca's word that the page has loaded, "Finished loading Velmora", said as Chromium tells that the page is
    no longer busy. Orca 48 takes that for a repeat of the page's becoming busy when both come within a tenth
    of a second, as they may for a page this small: it drops it (its log says so) and says only "Loading.
    Please wait.", the load being complete by then."""
    deadline = time.time() + seconds
    while (utterances := orca.wait_for("", deadline - time.time())) is not None:
        if "Finished loading Velmora" in utterances[-1]:
            return check(True, f"the page {what}: 'Finished loading Velmora' heard")
        if "Loading.  Please wait." in utterances[-1] and \
                "Ignoring object:state-changed:busy due to multiple instances in short time" in orca.log_text():
            return check(True, f"the page {what}: 'Loading.  Please wait.' heard, the end of the loading "
                         "dropped by Orca as a repeat")
    check(False, f"the page {what}: 'Finished loading Velmora' heard")


def said(utterance):
    """An utterance without the no-break space that the page adds to a sentence said again."""
    return utterance.replace("\u00a0", " ").strip()


def come_in(orca, browser):
    """The student's way into the program: Tab from the address bar, where the browser leaves the keyboard
    after loading a page that the test asked for, until Orca names the program's drawing. The program's first
    sentence, which Orca may say only after its echo of a Tab, is not where the keyboard went."""
    first = said(browser.evaluate("document.getElementById('parole').textContent"))
    for _ in range(8):
        xdotool("key", "Tab")
        orca.wait_for("tab", 10, exact=True)  # Orca's echo of the key, then where the keyboard went
        reached = orca.wait_for("", 10) or [""]
        if said(reached[-1]) == first:
            reached = orca.wait_for("", 10) or [""]
        if reached[-1].startswith("canvas"):
            return browser.wait_for(IN_PROGRAM, 10)
    return False


def to_browse_mode(orca):
    """Orca+A, which gives the keys back to Orca."""
    xdotool("key", "Insert+a")
    heard(orca, "Browse mode", "Orca+A, to browse mode")


def by_tab(orca, browser):
    # The student comes in once Orca has said that the page is there, and the program has started (it has
    # said where its keyboard is, in the page).
    page_loaded(orca, "loaded")
    check(browser.wait_for("document.getElementById('parole').textContent.includes('Intensité du stimulus')"),
          "the program tells the page where its keyboard is")
    check(come_in(orca, browser), "the keyboard is in the program after Tab from the address bar")
    # The student presses a key once Orca has said where the keyboard went, as a key pressed sooner is
    # Orca's own.
    heard(orca, "Focus mode", "Orca leaves every key to the program")
    for level in range(1, 8):
        xdotool("key", "Right")
        heard(orca, f"{level} micromole{'s' if level > 1 else ''} par litre", "the level on every step")

    xdotool("key", "Return")
    utterances = heard(orca, "Enregistrement terminé", "the end of the run")
    end = said(utterances[-1]) if utterances else ""
    check(end == RUN_END, f"the run's end with the three screens' summary: {end!r}")
    check(browser.evaluate(IN_PROGRAM), "the keyboard stays in the program")
    xdotool("key", "F1")
    utterances = heard(orca, "Ce module permet", "the help, once F1 is pressed")
    after_run = utterances[:-1]
    check(not any("Enregistrement terminé" in u or "Intensité du stimulus" in u for u in after_run),
          f"the run's end said once, and the focus heard nowhere else meanwhile: {after_run}")
    for line in ("potentiels d'actions.", "vide", "On utilise comme modèle le neurone"):
        xdotool("key", "Down")
        heard(orca, line, "the help, line by line")
    xdotool("key", "Escape")
    heard(orca, "Intensité du stimulus", "back from the help, on the level")
    # Opened again, the help has the keyboard on its text as before, its caret on the line it was left on.
    xdotool("key", "F1")
    heard(orca, AGAIN, "the help opened again, on the line it was left on")
    xdotool("key", "Up")
    heard(orca, "vide", "the help opened again, line by line")
    xdotool("key", "Escape")
    heard(orca, "Intensité du stimulus", "back from the help again, on the level")
    # Tab on from the check box to the screens, each read in full, and back.
    xdotool("key", "Tab")
    heard(orca, "Effacer l'écran à chaque fois", "Tab, to the check box")
    xdotool("key", "Tab")
    utterances = heard(orca, "Ecran d'oscilloscope (voie numéro 1)", "Tab on, to the first screen")
    described = [u for u in utterances if "Voie numéro 1, 1 enregistrement à 7 micromoles par litre" in u]
    check(bool(described), f"the first screen read with what it holds: {utterances[-1:]}")
    for _ in range(2):
        xdotool("key", "shift+Tab")
    heard(orca, "Intensité du stimulus", "Shift+Tab twice, back on the level")

    for turn in ("once", "again"):
        xdotool("key", "Delete")
        cleared = heard(orca, "Écrans effacés.", f"Delete, {turn}")
        check(bool(cleared) and said(cleared[-1]) == "Écrans effacés.", f"the clearing said {turn}: {cleared[-1:]}")
    # Looking for the page's buttons, as Orca's browse mode offers (B), the student meets none of Qt's own.
    to_browse_mode(orca)
    xdotool("key", "b")
    heard(orca, "No more buttons.", "no button on the page")
    # Nothing of Qt's own opt-in button (English) or of its mirror of the widgets reaches the student: each
    # sentence of the program is heard as often as the program said it, from the page alone.
    english = [u for u in orca.spoken if "Screen Reader" in u]
    check(not english, f"Qt's own button, in English, never heard: {english}")
    times = {**{f"{level} micromole{'s' if level > 1 else ''} par litre": 1 for level in range(1, 8)},
             RUN_END: 1, HELP_OPENED: 1, AGAIN: 1, "Écrans effacés.": 2}
    heard_times = {sentence: [said(u) for u in orca.spoken].count(sentence) for sentence in times}
    check(heard_times == times, f"each of the program's sentences heard as often as said: {heard_times}")


def page_origin(browser):
    """Where the page's top left corner lies on the screen, as the pointer moved over the page tells it."""
    browser.evaluate("addEventListener('mousemove', (e) => {"
                     " window.pageOrigin = [e.screenX - e.clientX, e.screenY - e.clientY]; }, {once: true})")
    for x in (WIDTH // 2, WIDTH // 2 + 10):
        xdotool("mousemove", str(x), str(HEIGHT // 2))
    return browser.wait_for("window.pageOrigin", 10)


def loaded_anew(orca, browser, load, words, what):
    """Loads the page again (load), and waits until Orca has said one of the words it says as it takes the new
    page, and the new page runs the program (the browser tells the screen reader that the page has loaded
    before it tells it of a click)."""
    document = browser.evaluate("performance.timeOrigin")
    load()
    check(orca.wait_for(words, 15) is not None, f"the page {what}: one of {words} heard")
    check(browser.wait_for(f"performance.timeOrigin != {document} && document.readyState == 'complete' && "
                           "document.getElementById('parole').textContent.includes('Intensité du stimulus')"),
          f"the page {what}: a new page runs the program")


def from_address_bar(orca, browser, url, what):
    """Orca, once the keyboard is in the browser's own bar, is in browse mode for the next page, and hears
    the program say where its keyboard is."""
    xdotool("key", "ctrl+l")
    heard(orca, "Address and search bar", "Ctrl+L, to the address bar")
    loaded_anew(orca, browser, lambda: browser.send("Page.navigate", url=url), ("Finished loading Velmora",), what)
    heard(orca, "Intensité du stimulus", f"the page {what}: the program tells where its keyboard is")


def reloaded_with_the_keyboard(orca, browser, url, what):
    """The page reloaded with the keyboard in it: as the new page gives the program the keyboard, Orca goes to
    browse mode, or stays in focus mode, as it happens. Orca 43 says that the page is loading; Orca 48 that it
    has loaded or that it is in browse mode. Either then mostly reads the page from the top, and the student
    clicks once it has read it: while it reads, Orca takes no focus for its focus mode (its log says so). The
    log tells when that reading starts and ends; Orca starts it, if at all, before it takes in that the page
    has loaded (it did not once the new page had given the program the keyboard first)."""
    since = orca.log_size()
    loaded_anew(orca, browser, lambda: browser.evaluate("setTimeout(() => location.reload())"),
                ("Loading", "Finished loading Velmora", "Browse mode"), what)

    def read_through_or_not_at_all():
        text = orca.log_text(since)
        start = text.find("WEB: Doing SayAll")
        if start < 0:
            return "Dequeued document:load-complete" in text
        return "WEB: textLines complete" in text[start:]
    check(wait_for(read_through_or_not_at_all, 30), f"the page {what}: Orca reads it from the top to its end, "
          "or not at all")


def read_in_browse_mode(orca, browser, url, what):
    """Orca+A, then the arrows, which Orca keeps for its reading: none reaches the page. Orca's caret, the
    page's selection, ends in the live region, which holds the program's last sentence: Orca takes it for a
    line of its own above the program's places or for the start of theirs, as it happens, and a line up or
    a character back brings the caret there."""
    browser.evaluate("window.keys = []; addEventListener('keydown', (e) => keys.push(e.key), true)")
    to_browse_mode(orca)
    for name in ("Up", "Down", "Down", "Left"):
        xdotool("key", name)
    xdotool("key", "shift")  # a key of no use to either, past the arrows: Orca has handled them once it is seen
    orca.wait_for("shift", 10)
    check(browser.evaluate("keys.filter((key) => key.startsWith('Arrow')).length") == 0,
          "in browse mode, Orca keeps the arrows for its reading")
    check(browser.evaluate("document.getElementById('parole').contains(getSelection().anchorNode)"),
          "Orca's reading leaves its caret in the live region")


def at_the_top(orca, browser, url, what):
    """Orca+A, then Orca's key for the page's top, Ctrl+Home: Orca's caret, the page's selection, goes to the
    live region, the page's first line, and Orca reads the program's last sentence there, a level. Chromium
    tells Orca of that caret after the reading: the click waits until Orca has taken it in, as a student's
    would come well after it (Orca 48 handles a key after its echo of the next one, so no key can mark it)."""
    to_browse_mode(orca)
    since = orca.log_size()
    xdotool("key", "ctrl+Home")
    heard(orca, "micromole par litre", "Orca+A, then Ctrl+Home: Orca reads the page's first line, the live region")

    def caret_taken_in():
        log = orca.log_text(since)
        read = re.search(r"SPEECH OUTPUT: '[^']*micromole par litre", log)
        return read is not None and "Dequeued object:text-caret-moved" in log[read.end():]
    check(wait_for(caret_taken_in, 10), "Orca takes in the caret that its key for the page's top moved")
    check(browser.evaluate("document.getElementById('parole').contains(getSelection().anchorNode)"),
          "Orca's key for the page's top puts its caret in the live region")


def left_in_the_page(orca, browser, url, what):
    """Orca+A, then the keyboard and Orca's caret, the page's selection, out of the program in the page, as
    Orca's reading with the arrows leaves them at times: the keyboard on the page's body, the caret in the
    live region. Moved there through DevTools, as the arrows take them there only now and then."""
    to_browse_mode(orca)
    browser.evaluate("document.activeElement.blur(); getSelection().collapse(document.getElementById('parole'), 0)")
    check(browser.evaluate("document.activeElement == document.body"), "the keyboard is on the page's body")


def mouse_presses(orca):
    """How many presses of the mouse's first button Orca has heard of, from the desktop (its log names each)."""
    return orca.log_text().count("EVENT MANAGER: mouse:button:1p for")


def click(orca, x, y):
    """A click at (x, y) on the screen, the button held, as a hand holds it, until Orca has heard of the press.
    The desktop's accessibility registry finds which button is down by asking the X server as it hears that
    the buttons changed: xdotool's own click is over within a millisecond, and on two busy cores the registry
    found the button up again, so that Orca never heard of the click."""
    pressed = mouse_presses(orca)
    xdotool("mousemove", str(x), str(y), "mousedown", "1")
    check(wait_for(lambda: mouse_presses(orca) > pressed, 10), "Orca hears of the mouse's press")
    xdotool("mouseup", "1")


def by_click(orca, browser, url, qt_release):
    """Each way the student may come to the program before clicking into it, each followed by the same
    click, on the level's arrow, with no key of Orca's own pressed: every key then reaches the program. Where
    Orca was in browse mode, it says "Focus mode" for the focus that the click gives; the level the click
    sets is heard too. Orca 48 stays in browse mode for a click after one of its reading keys: the help's
    window, opened with F1, then puts it in focus mode. The click after reading with the arrows is one of them
    on Qt 6.4's page only."""
    origin = page_origin(browser)
    check(origin is not None, "the page tells where it lies on the screen")
    if origin is None:
        return
    # Each way, and what puts Orca in focus mode after the click: the click, F1, or nothing (it stays there).
    ways = [(from_address_bar, "loaded from the address bar", "click"),
            (reloaded_with_the_keyboard, "reloaded with the keyboard in it", None)]
    if qt_release < (6, 6):
        ways.append((read_in_browse_mode, "after reading it in browse mode", "click"))
    else:
        check.skip("a click after reading the page in browse mode", "in Qt 6.8's page, Orca 48's arrows reach the "
                   "window's canvas or the places inside it, where Orca may switch to focus mode by itself, and the "
                   "arrows after that reach the program or take the caret out again, as it happens: no reading "
                   "ends in the same place twice")
    ways.append((at_the_top, "after going to its top in browse mode", "F1" if Orca.release() >= 48 else "click"))
    ways.append((left_in_the_page, "with the keyboard and Orca's caret left in it", "click"))
    for before, what, to_focus_mode in ways:
        before(orca, browser, url, what)
        x, y = browser.evaluate(f"[(innerWidth - {WINDOW[0]}) / 2 + {LEVEL_UP[0]},"
                                f" (innerHeight - {WINDOW[1]}) / 2 + {LEVEL_UP[1]}]")
        clicked = orca.spoken_so_far()
        click(orca, origin[0] + round(x), origin[1] + round(y))
        utterances = heard(orca, "Focus mode", f"a click on the page {what}: Orca leaves every key to the "
                           "program") if to_focus_mode == "click" else []
        # The program's sentence, not Orca's reading of the live region's line that holds it ("... litre.").
        if "1 micromole par litre" not in map(said, utterances):
            heard(orca, "1 micromole par litre", f"a click on the level's arrow on the page {what}", exact=True)
        check(browser.wait_for(IN_PROGRAM, 10), f"a click on the page {what}: the keyboard is in the program")
        if to_focus_mode == "F1":
            # Orca 48 judges the focus that a click gives by its last key, not by its last input ("Not using
            # focus mode due to caret nav settings", its log says), and reads the place's line in browse mode,
            # keeping the arrows. The help's window, a new focus, puts it in focus mode, as the README tells.
            xdotool("key", "F1")
            heard(orca, "Focus mode", f"a click on the page {what}, then F1: Orca leaves every key to the program")
            heard(orca, "Ce module permet", f"a click on the page {what}, then F1")
            xdotool("key", "Escape")
            heard(orca, "Intensité du stimulus", f"a click on the page {what}, then F1 and Escape")
            clicked = orca.read_up_to
        for name, text in (("Right", "2 micromoles par litre"), ("F1", "Ce module permet"),
                           ("Escape", "Intensité du stimulus"), ("Left", "1 micromole par litre"),
                           ("Left", "0 micromole par litre")):
            xdotool("key", name)
            heard(orca, text, f"a click on the page {what}, then {name}")
        # The place's word once, where Orca reads the whole line (the live region and both places) for a
        # caret it takes for the click's.
        since = [said(u) for u in orca.spoken[clicked:]]
        check(sum(u in ("statusbar.", "Velmora.") for u in since) <= 1 and "Browse mode" not in since,
              f"after a click on the page {what}, Orca reads the place that has the keyboard alone, not the page's "
              f"line, and stays in focus mode: {since}")


def spoken_in_words(orca):
    wrong = not_in_words([said(u) for u in orca.spoken if "micromole" in u or "Voie" in u])
    check(not wrong, "the program's sentences heard in words, none spelled out: " + "; ".join(wrong))


def main():
    zip_path, qt_release = sys.argv[1], tuple(map(int, sys.argv[2].split(".")[:2]))
    folder = tempfile.mkdtemp(prefix="velmora-orca-web-")
    zipfile.ZipFile(zip_path).extractall(folder)
    orca = Orca()
    with accessibility_bus():
        try:
            started = orca.start() is not None
            check(started, "Orca starts")
            if not started:
                return check.result()
            server = Server(os.path.join(folder, "velmora"))
            # Chromium tells screen readers of its pages only when accessibility is on as it starts.
            browser = Browser(WIDTH, HEIGHT, desktop=dict(orca.env, ACCESSIBILITY_ENABLED="1"))
            try:
                browser.send("Page.navigate", url=server.url)
                check(browser.wait_for("document.getElementById('ecran').style.display == 'block'", 60),
                      "the page starts the program")
                by_tab(orca, browser)
                by_click(orca, browser, server.url, qt_release)
                spoken_in_words(orca)
            finally:
                browser.close()
                server.close()
                print("Orca spoke:", *orca.spoken, sep="\n    ")
        finally:
            orca.stop()
            shutil.rmtree(folder, ignore_errors=True)
    return check.result()


if __name__ == "__main__":
    sys.exit(main())
