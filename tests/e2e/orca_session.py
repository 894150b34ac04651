#!/usr/bin/env python3
"""A blind student's session, judged by what the screen reader speaks: Orca itself runs, and the checks
are on the utterances its debug log records. Run under Xvfb with a window manager:
orca_session.py VELMORA"""
import os
import subprocess
import sys
import time

from desktop import Checks, accessibility_bus, xdotool
from spoken import Orca, not_in_words

check = Checks()
SCREEN3 = "Ecran d'oscilloscope (voie numéro 3)"


def key(name):
    """A key as the student presses it. Qt holds each key until the screen reader has seen it, and hands it
    on to the control that had the keyboard when it came: the session waits on what Orca says before a key
    that depends on the one before."""
    xdotool("key", name)


def main():
    orca = Orca()
    with accessibility_bus():
        try:
            started = orca.start() is not None
            check(started, "Orca starts")
            if not started:
                with open(os.path.join(orca.home, "orca.err")) as errors:
                    print(errors.read()[-2000:])
                return check.result()
            program = subprocess.Popen([sys.argv[1]], env=dict(orca.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
            try:
                session(orca, program)
            finally:
                if program.poll() is None:
                    program.kill()
                program.wait()
                print("Orca spoke:", *orca.spoken, sep="\n    ")
            wrong = not_in_words(orca.spoken)
            check(not wrong, "every sentence heard in words, none spelled out: " + "; ".join(wrong))
        finally:
            orca.stop()
    return check.result()


def orca_version():
    return int(subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout.split()[-1].split(".")[0])


def heard(orca, text, what, seconds=30, exact=False):
    utterances = orca.wait_for(text, seconds, exact)
    check(utterances is not None, f"{what}: {text!r} heard")
    return utterances or []


def announced(utterances, sentence):
    """What was spoken as a notification beginning with sentence, or None. Orca 43 speaks the role and the
    text as one utterance ("notification Écrans effacés."); Orca 48 speaks the role, then the text, without
    its last full stop."""
    start = sentence.rstrip(".")
    for before, utterance in zip([""] + utterances, utterances):
        if utterance.startswith("notification " + start):
            return utterance[len("notification "):]
        if before == "notification" and utterance.startswith(start):
            return utterance
    return None


def spoken_before(orca, text, barrier_key, barrier):
    """Whether Orca spoke something holding text before the barrier, an utterance that barrier_key gives:
    the program handles keys in order, so what a key before it did is spoken before it."""
    key(barrier_key)
    utterances = orca.wait_for(barrier)
    check(utterances is not None, f"{barrier_key}: {barrier!r} heard")
    return any(text in u for u in (utterances or [])[:-1])


def session(orca, program):
    first = heard(orca, "Intensité du stimulus", "the first focus", 60)
    check(bool(first) and "0 micromole par "
                          "litre" in first[-1], f"the level on focus, with its unit: {first[-1:]}")
    check(not any(u.startswith("notification") for u in first), f"nothing announced at start: {first}")
    for level in range(1, 8):
        key("Right")
        heard(orca, f"{level} micromole{'s' if level > 1 else ''} par litre", "the level on every change")

    key("Return")
    end = announced(heard(orca, "Enregistrement terminé à 7 micromoles par litre.", "the end of the run"),
                    "Enregistrement terminé à 7 micromoles par litre.")
    check(end is not None, "the end of the run is spoken as a notification")
    check(end is not None and end.rstrip(".").endswith("Voie numéro 1 : potentiel de récepteur, sommet moins "
                                                       "35 millivolts. "
                                                       "Voie numéro 2 : 4 potentiels d'action, sommet 27 "
                                                       "millivolts. "
                                                       "Voie numéro 3 : 5 potentiels d'action, sommet 27 "
                                                       "millivolts"),
          f"the screens' summary follows: {end}")
    key("F5")
    heard(orca, "Enregistrement terminé à 7 micromoles par litre, 2 enregistrements "
                "superposés.", "a run over the last one")

    # Tab: the check box, then the three screens, each read in full.
    key("Tab")
    heard(orca, "Effacer l'écran à chaque fois check box", "Tab to the check box")
    for n in (1, 2, 3):
        key("Tab")
        heard(orca, f"Ecran d'oscilloscope (voie numéro {n})", f"Tab to screen {n}")
    heard(orca, "Voie numéro 3, 2 enregistrements superposés, à 7 et 7 micromoles par litre ; le dernier, à "
                "7 micromoles par litre : repos à moins 70 millivolts "
                "; 5 potentiels d'action entre 18 et 36 millisecondes, sommet 27 "
                "millivolts.", "screen 3's recording")

    key("Delete")
    check(announced(heard(orca, "Écrans effacés", "Delete"), "Écrans effacés.") is not None,
          "the clearing is spoken as a notification")
    # The keypad's Enter is Orca's "where am I": it names the focused screen, and starts no run. Orca 48
    # answers it from what it read of the screen within the last two seconds: the question waits them out.
    time.sleep(2.1)
    key("KP_Enter")
    heard(orca, "Voie numéro 3 : écran effacé.", "where am I (keypad Enter)")
    check(not spoken_before(orca, "Enregistrement terminé", "Delete", "Écrans effacés."),
          "the keypad Enter starts no run")
    xdotool("keydown", "Insert")
    key("KP_Enter")
    xdotool("keyup", "Insert")
    heard(orca, "Velmora", "the window's title (Orca+keypad Enter)", exact=True)

    # The help text, line by line; Escape closes it and the focus is back on the screen.
    key("F1")
    heard(orca, "Ce module permet l'étude du Velmora", "the help's first line")
    for line in ("potentiels d'actions.", "blank", "On utilise comme modèle le neurone"):
        key("Down")
        heard(orca, line, "the help, line by line")
    key("Escape")
    heard(orca, SCREEN3, "back from the help")

    # The menus, walked from F10: the menu is named, then each item is heard, and the focus stays in the
    # menus until they are left.
    key("F10")
    walk = heard(orca, "Quitter\tAlt+F4", "F10")
    named_first = announced(walk, "Menu Fichier.") is not None
    if not named_first:
        walk += orca.wait_for("Menu Fichier", 5) or []
    check(announced(walk, "Menu Fichier.") is not None, f"F10 names the menu it opens: {walk}")
    # Orca 43 speaks the name and the item in the order they came. Orca 48 handles a focus change before a
    # notification that came first: there the menu's name follows its first item.
    check(named_first or orca_version() >= 48, f"the menu's name before its first item (Orca {orca_version()})")
    for item in ("Démarrer l'expérience\tEntrée", "Effacer\tSuppr", "Obtenir de l'aide\tF1"):
        key("Right")
        walk += heard(orca, item, "Right, to the next menu")
    key("Escape")
    walk += heard(orca, "Aide.", "Escape, back to the menu bar", exact=True)
    key("Escape")
    back = heard(orca, SCREEN3, "the menus left")
    check(not any("Intensité du stimulus" in u or "spin button" in u for u in walk + back[:-1]),
          f"no control heard while a menu is open: {walk}")

    key("alt+F4")
    try:
        code = program.wait(30)
    except subprocess.TimeoutExpired:
        code = None
    check(code == 0, f"Alt+F4 quits with exit code 0 ({code})")


if __name__ == "__main__":
    sys.exit(main())
