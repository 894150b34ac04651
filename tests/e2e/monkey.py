#!/usr/bin/env python3
"""A random session on the real program: seeded keys, clicks, drags and menu walks, with the program's
promises checked from outside after every step (X windows for what is shown, the accessibility tree
for what the labels say, the screen's pixels for the progress bar).

    monkey.py PROGRAM --seed N (--steps N | --seconds S)

Run it on an X display inside a D-Bus session (tests/e2e/under-xvfb.sh gives both). Prints the seed, so that a failing
session can be replayed with the same --seed and --steps."""
import argparse
import os
import random
import re
import subprocess
import sys
import time

import pyatspi

from desktop import accessibility_bus, application, client_origin, save_failure, shown, wait_for, windows, xdotool

TITLES = ("Velmora", "Aide", "FormSchema", "A propos")   # the experiment window and the three others
BACKDROP = "Kestrum : ecran noir"
LEVEL = re.compile(r"^(\d+) µmol/l$")
LIME = bytes((0, 255, 0))

# Keys the program knows and some it does not. Alt+F4 and Alt+Q (the quit button's letter) would end
# the session: quitting has its own tests.
# The menus' own letters are walked as a whole (menu_walk), so that no stray key is left to a menu bar
# that could move on to Fichier and its Quitter.
KEYS = ["Return", "KP_Enter", "Delete", "F1", "F5", "Escape", "Tab", "space", "Left", "Right", "Up",
        "Down", "Prior", "Next", "Home", "End", "plus", "minus", "KP_Add", "KP_Subtract", "a", "x", "e",
        "alt+a", "ctrl+c"]
# The keypad's Enter is left to the screen reader: the session runs with the accessibility bridge on.
RUN_KEYS = {"Return", "F5"}

# Points of the experiment window's client area (x, y): controls, screens, neuron regions.
LIGHTNING = (96, 216)
CONTROLS = [LIGHTNING, (100, 348), (20, 320), (50, 372), (12, 104), (108, 104), (60, 104), (150, 160)]
MENU_TITLES = [(30, -10), (90, -10), (150, -10), (200, -10)]  # Fichier, Expérience, Ecran, Aide


def mapped_titles():
    return {title for title in TITLES + (BACKDROP,) if windows(title)}


def screen_pixels(x, y, width, height):
    return subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8",
                           "rgb:-"], capture_output=True).stdout


def stimulus(app):
    """The level the label shows and the scroll bar's position, read through the accessibility tree."""
    label, position = None, None
    stack = [app]
    while stack:
        node = stack.pop()
        try:
            role, name = node.getRole(), node.name
            if role == pyatspi.ROLE_LABEL and LEVEL.match(name or ""):
                label = int(LEVEL.match(name).group(1))
            elif role == pyatspi.ROLE_SPIN_BUTTON:  # the scroll bar, told as a spin box
                position = int(node.queryValue().currentValue)
            stack.extend(child for child in node if child is not None)
        except Exception:  # a node that went away while walking
            continue
    return label, position


class Monkey:
    def __init__(self, program, seed):
        self.random = random.Random(seed)
        self.program = subprocess.Popen([program], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        self.ran = False

    def click(self, client_point, button="1"):
        origin = client_origin()
        if origin is None:  # an information window is up: click somewhere over the screen
            x, y = self.random.randrange(0, 1024), self.random.randrange(0, 768)
        else:
            x, y = origin[0] + client_point[0], origin[1] + client_point[1]
        xdotool("mousemove", str(x), str(y), "click", button)

    def menu_walk(self):
        """Opens a menu and leaves it: by its letter, which makes its first item current, through an item
        or Escape; by a click on its title, which makes no item current, with Escape."""
        which = self.random.randrange(4)
        if self.random.random() < 0.3:
            self.click(MENU_TITLES[which])
            keys = ["Escape", "Escape"]  # the second one leaves the menu bar too
        else:
            xdotool("key", ["alt+f", "alt+x", "alt+e", "alt+i"][which])
            walks = {
                0: [["Escape", "Escape"]],                          # Fichier holds only Quitter
                1: [["Return"], ["Down", "Return"], ["Up", "Return"], ["Down", "Escape", "Escape"]],
                2: [["Return"], ["Escape", "Escape"]],
                3: [["Return"], ["Down", "Right", "Return"], ["Up", "Return"], ["Down", "Escape", "Escape"]],
            }
            keys = self.random.choice(walks[which])
        for key in keys:
            xdotool("key", key)
        self.ran = which == 1 and keys == ["Return"]
        return f"menu {which}: {keys}"

    def step(self):
        """One random action; returns a description for the log."""
        kind = self.random.choice(["key", "key", "key", "click", "screen", "neuron", "drag", "menu",
                                   "backdrop", "fast runs"])
        if kind == "key":
            key = self.random.choice(KEYS)
            xdotool("key", key)
            self.ran = key in RUN_KEYS
            return f"key {key}"
        if kind == "click":
            point = self.random.choice(CONTROLS)
            self.click(point)
            self.ran = point == LIGHTNING
            return f"click {point}"
        if kind == "screen":
            point = (self.random.randrange(424, 633), self.random.choice([24, 176, 288]) + self.random.randrange(89))
            self.click(point)
            return f"click screen {point}"
        if kind == "neuron":
            point = (self.random.randrange(208, 368), self.random.randrange(0, 394))
            self.click(point, self.random.choice(["1", "3"]))
            xdotool("key", "Escape")  # a context menu, if any
            return f"click neuron {point}"
        if kind == "drag":
            origin = client_origin()
            if origin:
                y = origin[1] + 104
                xdotool("mousemove", str(origin[0] + self.random.randrange(20, 100)), str(y), "mousedown", "1")
                xdotool("mousemove", str(origin[0] + self.random.randrange(0, 130)), str(y), "mouseup", "1")
            return "drag the scroll bar"
        if kind == "menu":
            return self.menu_walk()
        if kind == "backdrop":
            xdotool("mousemove", str(self.random.randrange(0, 150)), str(self.random.randrange(0, 150)), "click", "1")
            return "click the backdrop"
        for _ in range(self.random.randrange(2, 6)):
            self.click(LIGHTNING)
        self.ran = True
        return "fast runs"

    def check(self):
        """The promises, waited for a little since a window may be on its way; returns what is broken."""
        if self.program.poll() is not None:
            return f"the program ended with exit code {self.program.returncode}"
        def one_window_up():
            titles = mapped_titles()
            up = titles & set(TITLES)
            return BACKDROP in titles and len(up) == 1 and shown(up.pop())

        if not wait_for(one_window_up):
            return f"windows mapped: {sorted(mapped_titles())}, shown: {[t for t in TITLES if shown(t)]}"
        app = wait_for(application)
        if app is None:
            return "no accessible application"

        def level_read():
            reading = stimulus(app)
            return reading if reading[0] is not None else None

        label, position = wait_for(level_read, 2.0) or (None, None)
        if label is None or not 0 <= label <= 15 or label != position:
            return f"level label {label}, scroll bar {position}"
        if self.ran and shown("Velmora"):
            origin = client_origin()
            # Inside the frame, from the column after its left edge to the one before its right edge.
            full = lambda: screen_pixels(origin[0] + 17, origin[1] + 264, 167, 1) == LIME * 167
            if origin and not wait_for(full, 3.0):
                return "the progress bar is not full after a run"
        self.ran = False
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--steps", type=int, default=None)
    parser.add_argument("--seconds", type=float, default=None)
    options = parser.parse_args()
    seed = options.seed if options.seed is not None else random.SystemRandom().randrange(2**32)
    print(f"monkey: seed {seed}", flush=True)

    with accessibility_bus():
        return run_session(options, seed)


def run_session(options, seed):
    monkey = Monkey(options.program, seed)
    try:
        if not wait_for(lambda: shown("Velmora"), 30):
            print("FAIL: the program showed no window")
            save_failure()
            return 1
        end = time.time() + options.seconds if options.seconds else None
        steps = 0
        while (options.steps is None or steps < options.steps) and (end is None or time.time() < end):
            action = monkey.step()
            steps += 1
            broken = monkey.check()
            if broken:
                print(f"FAIL at step {steps} ({action}): {broken}")
                save_failure(f"step-{steps}")
                print(f"replay: --seed {seed} --steps {steps}")
                print("0 passed, 1 failed")
                return 1
        print(f"monkey: {steps} steps, seed {seed}, every check held")
        print("1 passed, 0 failed")
        return 0
    finally:
        monkey.program.kill()
        monkey.program.wait()


if __name__ == "__main__":
    sys.exit(main())
