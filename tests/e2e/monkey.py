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

from desktop import accessibility_bus, application, client_origin, focused, save_failure, screen_colours, shown, \
    wait_for, windows, xdotool

TITLES = ("Velmora", "Aide", "FormSchema", "A propos")   # the experiment window and the three others
BACKDROP = "Kestrum : ecran noir"
LEVEL = re.compile(r"^(\d+) micromoles? par litre$")
LIME, YELLOW = (0, 255, 0), (255, 255, 0)
SCREEN1 = (424, 24, 209, 89)  # where screen 1 lies in the client area, and its size

# Keys the program knows and some it does not. Alt+F4 and Alt+Q (the quit button's letter) would end
# the session: quitting has its own tests.
# The menus' own letters are walked as a whole (menu_walk), so that no stray key is left to a menu bar
# that could move on to Fichier and its Quitter.
KEYS = ["Return", "KP_Enter", "Delete", "F1", "F5", "Escape", "Tab", "space", "Left", "Right", "Up",
        "Down", "Prior", "Next", "Home", "End", "plus", "minus", "KP_Add", "KP_Subtract", "a", "x", "e",
        "alt+a", "ctrl+c"]
# The keypad's Enter is left to the screen reader: the session runs with the accessibility bridge on.
# Return starts a run, which clears the screens first when asked to; F5 draws one over them.
RUN_KEYS = {"Return": "start", "F5": "draw"}

# Points of the experiment window's client area (x, y): controls, screens, neuron regions.
LIGHTNING = (96, 216)
CONTROLS = [LIGHTNING, (100, 348), (20, 320), (50, 372), (12, 104), (108, 104), (60, 104), (150, 160)]
MENU_TITLES = [(30, -10), (90, -10), (150, -10), (200, -10)]  # Fichier, Expérience, Ecran, Aide


def mapped_titles():
    return {title for title in TITLES + (BACKDROP,) if windows(title)}


def trace_top(origin):
    """The top row of the traces that screen 1 shows, or None when it shows none."""
    x, y, width, height = SCREEN1
    colours = screen_colours(origin[0] + x, origin[1] + y, width, height)
    return next((row for row in range(height) if YELLOW in colours[row * width:(row + 1) * width]), None)


def bar_full(origin):
    """Whether the progress bar is full: lime inside its frame, from the column after its left edge to the
    one before its right edge."""
    return screen_colours(origin[0] + 17, origin[1] + 264, 167, 1) == [LIME] * 167


def peak_row(level):
    """The row of screen 1 where the receptor potential of a run at that level peaks: 5 mV a level above rest,
    at most 10 levels, on a screen of -100 to 100 mV."""
    return (70 - 5 * min(level, 10)) * SCREEN1[3] // 200 + SCREEN1[3] // 2


def stimulus(app):
    """The level the label shows, the scroll bar's position and whether "Effacer l'écran à chaque fois" is
    ticked, read through the accessibility tree."""
    label, position, clearing = None, None, None
    stack = [app]
    while stack:
        node = stack.pop()
        try:
            role, name = node.getRole(), node.name
            if role == pyatspi.ROLE_LABEL and LEVEL.match(name or ""):
                label = int(LEVEL.match(name).group(1))
            elif role == pyatspi.ROLE_SPIN_BUTTON:  # the scroll bar, told as a spin box
                position = int(node.queryValue().currentValue)
            elif role == pyatspi.ROLE_CHECK_BOX:
                clearing = node.getState().contains(pyatspi.STATE_CHECKED)
            stack.extend(child for child in node if child is not None)
        except Exception:  # a node that went away while walking
            continue
    return label, position, clearing


class Monkey:
    def __init__(self, program, seed):
        self.random = random.Random(seed)
        self.program = subprocess.Popen([program], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        self.ran = None  # "start" or "draw" after a run, see RUN_KEYS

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
        self.ran = "start" if which == 1 and keys == ["Return"] else None
        return f"menu {which}: {keys}"

    def step(self):
        """One random action; returns a description for the log. A run is looked for after it only where the
        experiment window had the keyboard: over an information window the same keys and clicks start none."""
        experiment_up = focused("Velmora")
        self.ran = None
        action = self.random_action()
        if not experiment_up:
            self.ran = None
        return action

    def random_action(self):
        kind = self.random.choice(["key", "key", "key", "click", "screen", "neuron", "drag", "menu",
                                   "backdrop", "fast runs"])
        if kind == "key":
            key = self.random.choice(KEYS)
            xdotool("key", key)
            self.ran = RUN_KEYS.get(key)
            return f"key {key}"
        if kind == "click":
            point = self.random.choice(CONTROLS)
            self.click(point)
            self.ran = "start" if point == LIGHTNING else None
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
        self.ran = "start"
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

        label, position, clearing = wait_for(level_read, 2.0) or (None, None, None)
        if label is None or not 0 <= label <= 15 or label != position:
            return f"level label {label}, scroll bar {position}"
        if self.ran and shown("Velmora"):
            origin = client_origin()
            # The run drew its level's trace, alone where the screens were cleared first, otherwise over the
            # others, which may peak higher; and the progress bar is full.
            alone = clearing and self.ran == "start"
            def drawn():
                top = trace_top(origin)
                return bar_full(origin) and top is not None and \
                    (top == peak_row(label) if alone else top <= peak_row(label))
            if origin and not wait_for(drawn, 3.0):
                return (f"after a run at {label} µmol/l (screens cleared first: {alone}), screen 1's traces "
                        f"top at row {trace_top(origin)} for a peak at row {peak_row(label)}; progress bar full: "
                        f"{bar_full(origin)}")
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
