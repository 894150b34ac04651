#!/usr/bin/env python3
"""What Windows' task bar and Alt+Tab list of the program, seen in the X window states that Wine gives its
windows: one entry, "Velmora", with velmora.exe's own icon, whichever window of the program is up, and never
the backdrop; the entry's commands reach the window up. The help window has a fixed border with the close
box only. Run under Xvfb with a window manager (under-xvfb.sh --wm): window_lists.py WINE-RUN PREFIX VELMORA.exe"""
import os
import subprocess
import sys
import tempfile

from Xlib import Xatom, display

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from desktop import Checks, focused, key, shown, wait_for, windows  # noqa: E402

BACKDROP = "Kestrum : ecran noir"
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 1, 2  # Motif's flags, then its function and decoration bits
MWM_FUNC_MOVE, MWM_FUNC_CLOSE = 4, 32
MWM_DECOR_RESIZEH, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 4, 32, 64
LARGE_ICON = 32  # the window's large icon, which Alt+Tab shows (the small one is for its title bar)
check = Checks()


def prop(window, name):
    where = ["-root"] if window == "root" else ["-id", window]
    return subprocess.run(["xprop", *where, name], capture_output=True, text=True).stdout


def exe_icon(program, size):
    """The picture of that size in the exe's icon resource, one ARGB value a pixel as _NET_WM_ICON has it."""
    with tempfile.TemporaryDirectory() as folder:
        ico = os.path.join(folder, "program.ico")
        with open(ico, "wb") as out:
            subprocess.run(["wrestool", "-x", "-t", "14", program], stdout=out, check=True)
        subprocess.run(["icotool", "-x", "-w", str(size), "-o", folder, ico], check=True)
        png = next(os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".png"))
        rgba = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout
    return [rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2] for i in range(0, len(rgba), 4)]


def icon_of(window, size):
    """The window's icon of that size in _NET_WM_ICON (width, height, then the pixels, for each size)."""
    x = display.Display()
    try:
        icons = x.create_resource_object("window", int(window, 16)).get_full_property(
            x.intern_atom("_NET_WM_ICON"), Xatom.CARDINAL)
        values = list(icons.value) if icons else []
    finally:
        x.close()
    while len(values) > 2:
        width, height, values = values[0], values[1], values[2:]
        if (width, height) == (size, size):
            return values[:width * height]
        values = values[width * height:]
    return None


def managed_windows():
    """The window manager's client windows: id, title, whether left out of task bars, its large icon."""
    clients = prop("root", "_NET_CLIENT_LIST")
    ids = clients.split("#")[-1].replace(",", " ").split() if "#" in clients else []
    found = []
    for window in ids:
        name = prop(window, "WM_NAME").partition("=")[2].strip().strip('"')
        skipped = "_NET_WM_STATE_SKIP_TASKBAR" in prop(window, "_NET_WM_STATE")
        found.append((window, name, skipped, icon_of(window, LARGE_ICON)))
    return found


def listed(program_icon):
    """The titles that a task bar lists, each with whether its icon is the exe's own."""
    return [(name, icon == program_icon) for _, name, skipped, icon in managed_windows() if not skipped]


def window_of(title):
    return next((w for w, name, _, _ in managed_windows() if name == title), None)


def entry():
    return next((w for w, name, skipped, _ in managed_windows() if name == "Velmora" and not skipped), None)


def main():
    wine_run, prefix, program = sys.argv[1:4]
    velmora = subprocess.Popen([wine_run, prefix, program])
    try:
        follow(exe_icon(program, LARGE_ICON))
        try:
            check(velmora.wait(20) == 0, "the program ends with exit code 0")
        except subprocess.TimeoutExpired:
            check(False, "the program ends")
    finally:
        if velmora.poll() is None:
            velmora.kill()
        subprocess.run(["env", f"WINEPREFIX={prefix}", "wineserver", "-k"], capture_output=True)
    return check.result()


def follow(program_icon):
    check(wait_for(lambda: focused("Velmora"), 60), "the experiment window shows, with the keyboard")
    check(wait_for(lambda: listed(program_icon) == [("Velmora", True)], 5),
          f"one entry, Velmora, with the exe's icon: {listed(program_icon)}")
    backdrop = [skipped for _, name, skipped, _ in managed_windows() if name == BACKDROP]
    check(backdrop == [True], "the backdrop is left out of task bars")

    # Each information window, opened by its keys, leaves the one entry as it was.
    visits = [(["F1"], "Aide", "Escape"), (["alt+i", "Down", "Right", "Return"], "FormSchema", "Escape"),
              (["alt+i", "Up", "Return"], "A propos", "Return")]
    for keys, title, closing in visits:
        key(*keys)
        check(wait_for(lambda: shown(title), 5), f"{title} shows")
        check(wait_for(lambda: listed(program_icon) == [("Velmora", True)], 5),
              f"with {title} up, one entry: {listed(program_icon)}")
        key(closing)
        check(wait_for(lambda: shown("Velmora") and focused("Velmora"), 5), f"back from {title}, with the keyboard")

    key("F1")
    check(wait_for(lambda: shown("Aide"), 5), "the help window shows")
    help_window = window_of("Aide")
    hints = [int(v, 16) for v in prop(help_window, "_MOTIF_WM_HINTS").partition("=")[2].split(",")] \
        if help_window else []
    check(len(hints) >= 3 and hints[0] & MWM_HINTS_FUNCTIONS and hints[1] == MWM_FUNC_MOVE | MWM_FUNC_CLOSE,
          f"the help window can be moved and closed only (Motif hints {hints})")
    check(len(hints) >= 3 and hints[0] & MWM_HINTS_DECORATIONS
          and not hints[2] & (MWM_DECOR_RESIZEH | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
          f"the help window's frame has no resize handles, minimise or maximise box (Motif hints {hints})")
    geometry = subprocess.run(["xwininfo", "-id", help_window or "-root"], capture_output=True, text=True).stdout
    size = [int(line.split(":")[1]) for line in geometry.splitlines() if line.strip().startswith(("Width", "Height"))]
    # The help text's 536 x 329 under the window's menu bar, 20 pixels high as on every platform.
    check(size == [536, 329 + 20], f"the help window's client area: {size}")

    # A task bar's click activates the entry; the window up gets the keyboard back.
    subprocess.run(["xdotool", "windowactivate", entry()])
    check(wait_for(lambda: subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True)
                   .stdout.strip() == str(int(window_of("Aide"), 16)), 5), "the entry hands the focus to the help window")
    # The task bar's close closes the window up, as its own close box does: the help window, then the program.
    subprocess.run(["wmctrl", "-i", "-c", entry()])
    check(wait_for(lambda: not windows("Aide") and shown("Velmora"), 5), "closing the entry closes the help window")
    subprocess.run(["wmctrl", "-i", "-c", entry()])


if __name__ == "__main__":
    sys.exit(main())
