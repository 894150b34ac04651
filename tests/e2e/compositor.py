"""A Wayland desktop's compositor as the student meets it, read and driven from outside (under
under-compositor.sh): the windows it shows, topmost first, with their frames as it places them; the keys it
takes; the attention requests and notifications it shows."""
import json
import os
import re
import subprocess
import tempfile
import time

from gi.repository import Gio, GLib

SCREEN = (1280, 800)
KEYSYMS = {"F1": 0xFFBE, "F4": 0xFFC1, "Alt": 0xFFE9, "q": 0x71}


class Window:
    def __init__(self, title, x, y, width, height, focused=None, minimisable=None, maximisable=None, decorated=None,
                 x11=None):
        self.title, self.x, self.y, self.width, self.height, self.focused = title, x, y, width, height, focused
        self.minimisable, self.maximisable, self.decorated, self.x11 = minimisable, maximisable, decorated, x11

    def centred(self, slack=0):
        """Its frame in the middle of the screen, as the program centres it: (screen - frame) div 2; within
        slack pixels where the compositor centres it its own way."""
        return (abs(self.x - (SCREEN[0] - self.width) // 2) <= slack and
                abs(self.y - (SCREEN[1] - self.height) // 2) <= slack)

    def covers_screen(self):
        return (self.x, self.y, self.width, self.height) == (0, 0, *SCREEN)

    def __repr__(self):
        return f"{self.title!r} {self.width}x{self.height}+{self.x}+{self.y}"


def session_bus():
    return Gio.bus_get_sync(Gio.BusType.SESSION, None)


def call(name, path, interface, method, arguments=None, reply=None):
    return session_bus().call_sync(name, path, interface, method, arguments,
                                   GLib.VariantType(reply) if reply else None,
                                   Gio.DBusCallFlags.NONE, 10000, None)


class GnomeShell:
    """gnome-shell, through its Eval interface (the test's session mode turns on its unsafe mode), with a
    virtual keyboard of the shell's own: its keys go through the shell's key handling, as a real keyboard's
    do (mutter's remote-desktop keyboard does the same, but its sessions need a screen-cast stack)."""

    def __init__(self):
        # The shell starts in its overview, as after a log-in; the student leaves it for the desktop.
        self.evaluate("Main.overview.hide(); true")
        while self.evaluate("Main.overview.visible || Main.overview.animationInProgress"):
            time.sleep(0.1)
        self.evaluate("global.velmoraAttention = []; for (const signal of ['window-demands-attention', "
                      "'window-marked-urgent']) global.display.connect(signal, (display, window) => "
                      "global.velmoraAttention.push(window.get_title())); true")
        self.sources_at_start = self.notification_sources()
        self.evaluate("const Clutter = imports.gi.Clutter; global.velmoraKeyboard = Clutter.get_default_backend()"
                      ".get_default_seat().create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE); true")

    def evaluate(self, script):
        ok, result = call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                          GLib.Variant("(s)", (script,)), "(bs)").unpack()
        if not ok:
            raise RuntimeError(f"gnome-shell would not evaluate {script!r}: {result}")
        return json.loads(result) if result else None

    def windows(self):
        listed = self.evaluate(
            "JSON.stringify(global.get_window_actors().map(actor => actor.meta_window)"
            ".filter(w => w.get_title() !== 'gnome-shell' && !w.minimized).map(w => { const r = w.get_frame_rect(); "
            "return [w.get_title(), r.x, r.y, r.width, r.height, w.has_focus(), w.can_minimize(), w.can_maximize(), "
            "w.decorated, w.get_client_type() === 1]; }).reverse())")
        return [Window(*values) for values in json.loads(listed)]

    def press(self, *chord):
        """The keys of a chord held down in order and let go in reverse, as a student presses Alt+F4."""
        for name in chord:
            self._key(name, True)
        for name in reversed(chord):
            self._key(name, False)
        time.sleep(0.3)

    def _key(self, name, down):
        state = "PRESSED" if down else "RELEASED"
        self.evaluate(f"global.velmoraKeyboard.notify_keyval(imports.gi.GLib.get_monotonic_time(), {KEYSYMS[name]}, "
                      f"imports.gi.Clutter.KeyState.{state}); true")

    def minimise(self, title):
        """Minimises the window of that title, as the shell's Super+H or a task bar does."""
        self.evaluate(f"global.get_window_actors().map(a => a.meta_window).filter(w => w.get_title() === "
                      f"{json.dumps(title)}).forEach(w => w.minimize()); true")

    def panel_above(self, title):
        return None  # the shell's top bar is not looked at

    def notification_sources(self):
        return json.loads(self.evaluate("JSON.stringify(Main.messageTray.getSources().map(s => s.title))"))

    def attention(self):
        """Every attention request and new notification since the start, by the window or source title."""
        raised = json.loads(self.evaluate("JSON.stringify(global.velmoraAttention)"))
        sources = self.notification_sources()
        for title in self.sources_at_start:
            if title in sources:
                sources.remove(title)
        return raised + sources


class KWin:
    """kwin_wayland, through a KWin script that prints the window list into its log, and its global
    shortcuts; the keys of the program itself go to XWayland's keyboard."""

    def __init__(self):
        self.count = 0

    def windows(self):
        listed = self.run("JSON.stringify(workspace.clientList().filter(c => !c.minimized && c.caption !== '')"
                          ".sort((a, b) => b.stackingOrder - a.stackingOrder).map(c => [c.caption, c.frameGeometry.x, "
                          "c.frameGeometry.y, c.frameGeometry.width, c.frameGeometry.height, c.active, c.minimizable, "
                          "c.maximizable, !c.noBorder]))")
        return [Window(*values) for values in json.loads(listed)]

    def minimise(self, title):
        """Minimises the window of that title, as KWin's Meta+PgDown or the task manager does."""
        self.run(f"workspace.clientList().filter(c => c.caption === {json.dumps(title)}).map(c => "
                 "{ c.minimized = true; return c.caption; }).join()")

    def run(self, expression):
        """What a KWin script prints of that expression, through KWin's log."""
        self.count += 1
        marker = f"VELMORA-SCRIPT-{self.count}"
        script = f"print('{marker} ' + ({expression}));\n"
        with tempfile.NamedTemporaryFile("w", suffix=".js", delete=False) as file:
            file.write(script)
        name = f"velmora-test-{self.count}"
        call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript",
             GLib.Variant("(ss)", (file.name, name)), "(i)")
        call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "start")
        line = None
        deadline = time.time() + 5
        while line is None and time.time() < deadline:
            with open(os.environ["COMPOSITOR_LOG"], errors="replace") as log:
                line = next((l for l in log if marker in l), None)
            time.sleep(0.05)
        call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "unloadScript", GLib.Variant("(s)", (name,)))
        os.unlink(file.name)
        if line is None:
            raise RuntimeError(f"kwin printed nothing of {expression}")
        return line.split(marker, 1)[1].strip()

    def press(self, *chord):
        if chord == ("Alt", "F4"):
            # KWin's own close-window shortcut, Alt+F4 by default, as its global shortcuts run it.
            call("org.kde.kglobalaccel", "/component/kwin", "org.kde.kglobalaccel.Component", "invokeShortcut",
                 GLib.Variant("(s)", ("Window Close",)))
        else:
            subprocess.run(["xdotool", "key", "+".join(chord)], check=True)
        time.sleep(0.3)

    def panel_above(self, title):
        return None  # no panel runs

    def attention(self):
        """The windows that ask for attention now (KWin then flashes their task-bar entries)."""
        return json.loads(self.run("JSON.stringify(workspace.clientList().filter(c => c.demandsAttention)"
                                   ".map(c => c.caption))"))


class Weston:
    """weston, through its debug scene graph: every view, layer by layer, topmost first; its keyboard is the
    one of the X display that its output window is on (its X11 back end's seat)."""

    VIEW = re.compile(r"View \d+ \(role ([^,]*), PID \d+, surface ID \d+, top-level window '(.*?)'")
    PANEL = re.compile(r"View \d+ \(role [^,]*, PID \d+, surface ID \d+, panel for output ")
    POSITION = re.compile(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")

    def graph(self):
        return subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                              timeout=10).stdout.splitlines()

    def windows(self):
        shown = []
        lines = self.graph()
        for index, line in enumerate(lines):
            view = self.VIEW.search(line)
            if view and "black background surface" not in line:
                position = self.POSITION.search(lines[index + 1])
                x1, y1, x2, y2 = (int(value) for value in position.groups())
                shown.append(Window(view.group(2), x1, y1, x2 - x1, y2 - y1, x11=view.group(1) == "(null)"))
        return shown

    def panel_above(self, title):
        """Whether weston's panel is drawn above the window of that title (the graph lists the topmost first)."""
        lines = self.graph()
        panel = next((i for i, line in enumerate(lines) if self.PANEL.search(line)), None)
        window = next((i for i, line in enumerate(lines) if (view := self.VIEW.search(line)) and
                       view.group(2) == title), None)
        return panel is not None and window is not None and panel < window

    def press(self, *chord):
        subprocess.run(["xdotool", "key", "+".join(chord)], check=True,
                       env=dict(os.environ, DISPLAY=os.environ["COMPOSITOR_SCREEN"]))

    def attention(self):
        return None  # weston shows no attention requests


def connect():
    return {"gnome-shell": GnomeShell, "kwin": KWin, "weston": Weston}[os.environ["COMPOSITOR"]]()
