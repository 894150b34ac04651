#!/usr/bin/env python3
"""A student who cannot see the screens follows a recording through the accessibility interface: each
screen describes what it shows, the end of a run is announced once after the screens have changed, the
scroll bar speaks its value with its unit (told as a spin box), and the progress bar is a progress bar.
Run under Xvfb: recording_spoken.py VELMORA"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from desktop import Checks, accessibility_bus, application, key, wait_for, windows

SCREEN = "Ecran d'oscilloscope (voie numéro {})"
check = Checks()


class Listener:
    """The description and value changes the program sends, and the notifications it shows, in the order
    they arrive."""

    def __init__(self):
        self.heard = []
        for kind in ("object:property-change:accessible-description", "object:property-change:accessible-value",
                     "object:state-changed:showing"):
            pyatspi.Registry.registerEventListener(self.on_event, kind)

    def on_event(self, event):
        source = event.source
        try:
            if event.type.startswith("object:state-changed:showing"):
                if event.detail1 and source.getRole() == pyatspi.ROLE_NOTIFICATION:
                    self.heard.append(("notification", source.name, ""))
                return
            self.heard.append((event.type.split(":")[-1], source.name, source.description))
        except Exception:  # the object went away
            pass

    def pump(self, seconds):
        """Lets the events of the next few seconds arrive; returns them and forgets them."""
        deadline = time.time() + seconds
        context = GLib.MainContext.default()
        while time.time() < deadline:
            context.iteration(False)
            time.sleep(0.01)
        heard, self.heard = self.heard, []
        return heard


def find(node, name, role=None):
    stack = [node]
    while stack:
        current = stack.pop()
        try:
            if current.name == name and (role is None or current.getRole() == role):
                return current
            stack.extend(child for child in current if child is not None)
        except Exception:
            continue
    return None


def descriptions(app):
    return [find(app, SCREEN.format(n)).description for n in (1, 2, 3)]


def run_ends(heard):
    return [name for kind, name, d in heard if kind == "notification" and name.startswith("Enregistrement")]


def main():
    with accessibility_bus():
        program = subprocess.Popen([sys.argv[1]], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        try:
            follow()
        finally:
            program.kill()
            program.wait()
    return check.result()


def follow():
    app = wait_for(application, 10)
    check(app is not None and wait_for(lambda: windows("Velmora"), 10), "the program is on the bus")
    if app is None:
        return
    listener = Listener()
    listener.pump(1.0)
    check(descriptions(app) == [f"Voie numéro {n} : écran "
                                f"effacé." for n in (1, 2, 3)], "screens cleared at start")

    # Seven steps of the scroll bar: seven value changes, each one once, with the unit.
    key(*["Right"] * 7)
    values = [h for h in listener.pump(1.0) if h[0] == "accessible-value" and h[1] == "Intensité du stimulus"]
    check(len(values) == 7, f"one value change a step ({len(values)} for 7)")
    bar = find(app, "Intensité du stimulus", pyatspi.ROLE_SPIN_BUTTON)
    check(bar.queryText().getText(0, -1) == "7 micromoles par "
                                            "litre", "the scroll bar's value text reads 7 micromoles par "
                                                     "litre")
    check(int(bar.queryValue().currentValue) == 7, "its value is 7")
    labels = [target.name for relation in bar.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
    check(any(name.startswith("Intensité du stimulus "
                              "=") for name in labels), "labelled by the stimulus title")

    key("Return")
    heard = listener.pump(2.0)
    ends = run_ends(heard)
    check(len(ends) == 1 and ends[0].startswith("Enregistrement terminé à 7 micromoles par litre. Voie "
                                                "numéro 1 :"),
          f"the run's end announced once: {ends}")
    order = [name for kind, name, d in heard if kind in ("accessible-description", "notification")]
    check(order and order[-1] in ends and {SCREEN.format(n) for n in (1, 2, 3)} <= set(order[:-1]),
          "announced after the three screens changed")
    now = descriptions(app)
    check(now[0] == "Voie numéro 1, 1 enregistrement à 7 micromoles par litre : repos à moins 70 millivolts "
                    "; potentiel de récepteur de 10 à 51 millisecondes, "
                    "sommet moins 35 millivolts.", "screen 1 at 7 micromoles par litre: " + now[0])
    check(now[2] == "Voie numéro 3, 1 enregistrement à 7 micromoles par litre : repos à moins 70 millivolts "
                    "; 5 potentiels d'action entre 18 et "
                    "36 millisecondes, sommet 27 "
                    "millivolts.", "screen 3 at 7 micromoles par litre: " + now[2])

    progress = find(app, "Progression de l'enregistrement")
    check(progress is not None and progress.getRole() == pyatspi.ROLE_PROGRESS_BAR, "the progress bar's role")
    value = progress.queryValue()
    check((value.minimumValue, value.maximumValue, value.currentValue) == (0, 100, 100),
          "the progress bar at 100 of 0..100 after the run")

    key("Home", "Return")
    listener.pump(2.0)
    check(descriptions(app)[1] == "Voie numéro 2, 1 enregistrement à 0 micromole par litre : repos à moins "
                                  "70 millivolts, aucune réponse.",
          "screen 2 at 0 micromole par litre")
    key("Delete")
    listener.pump(1.0)
    check(descriptions(app) == [f"Voie numéro {n} : écran "
                                f"effacé." for n in (1, 2, 3)], "screens cleared by Delete")

    # Two runs piled up with F5, the same level each time: each end is announced.
    key("End", "F5", "F5")
    heard = listener.pump(2.0)
    check(len(run_ends(heard)) == 2, f"two runs, two announcements ({len(run_ends(heard))})")
    check(descriptions(app)[0].startswith("Voie numéro 1, 2 enregistrements superposés, à 15 et 15 "
                                          "micromoles par litre ; le dernier, "
                                          "à 15 micromoles par litre (identique à 10 micromoles par litre) "
                                          ":"), "two runs piled up on screen 1")
    for panel in ("Démarrer l'expérience", "Commandes"):
        check(find(app, panel, pyatspi.ROLE_PANEL) is not None, f"the panel {panel} is named")


if __name__ == "__main__":
    sys.exit(main())
