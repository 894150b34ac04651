#!/usr/bin/env python3
"""What Windows' task bar and Alt+Tab list of the program, seen in the X window states that Wine gives its
windows: one entry, "Velmora", with the program's icon, whichever window of the program is up, and never
the backdrop; the entry's commands reach the window up. The help window has a fixed border with the close
box only. Run under Xvfb with a window manager (under-xvfb.sh --wm): window_lists.py WINE-RUN PREFIX VELMORA.exe"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from desktop import Checks, focused, key, shown, wait_for, windows  # noqa: E402

BACKDROP = "Kestrum : ecran noir"
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 1, 2  # Motif's flags, then its function and decoration bits
MWM_FUNC_MOVE, MWM_FUNC_CLOSE = 4, 32
MWM_DECOR_RESIZEH, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 4, 32, 64
check = Checks()


def prop(window, name):
    where = ["-root"] if window == "root" else ["-id", window]
    return subprocess.run(["xprop", *where, name], capture_output=True, text=True).stdout


def managed_windows():
    """The window manager's client windows: id, title, whether left out of task bars, its icons."""
    clients = prop("root", "_NET_CLIENT_LIST")
    ids = clients.split("#")[-1].replace(",", " ").split() if "#" in clients else []
    found = []
    for window in ids:
        name = prop(window, "WM_NAME").partition("=")[2].strip().strip('"')
        skipped = "_NET_WM_STATE_SKIP_TASKBAR" in prop(window, "_NET_WM_STATE")
        icons = prop(window, "_NET_WM_ICON")
        icon = icons.partition("=")[2] if "Icon (" in icons else None
        found.append((window, name, skipped, icon))
    return found


def listed():
    """The titles that a task bar lists, each with whether its icon is the program's: the one Qt gives the
    program's own windows."""
    found = managed_windows()
    program_icons = {icon for _, name, skipped, icon in found if skipped and icon}
    return [(name, icon in program_icons) for _, name, skipped, icon in found if not skipped]


def window_of(title):
    return next((w for w, name, _, _ in managed_windows() if name == title), None)


def entry():
    return next((w for w, name, skipped, _ in managed_windows() if name == "Velmora" and not skipped), None)


def main():
    wine_run, prefix, program = sys.argv[1:4]
    velmora = subprocess.Popen([wine_run, prefix, program])
    try:
        follow()
        try:
            check(velmora.wait(20) == 0, "the program ends with exit code 0")
        except subprocess.TimeoutExpired:
            check(False, "the program ends")
    finally:
        if velmora.poll() is None:
            velmora.kill()
        subprocess.run(["env", f"WINEPREFIX={prefix}", "wineserver", "-k"], capture_output=True)
    return check.result()


def follow():
    check(wait_for(lambda: focused("Velmora"), 60), "the experiment window shows, with the keyboard")
    check(wait_for(lambda: listed() == [("Velmora", True)], 5), f"one entry, Velmora, with the program's icon: {listed()}")
    backdrop = [skipped for _, name, skipped, _ in managed_windows() if name == BACKDROP]
    check(backdrop == [True], "the backdrop is left out of task bars")

    # Each information window, opened by its keys, leaves the one entry as it was.
    visits = [(["F1"], "Aide", "Escape"), (["alt+i", "Down", "Right", "Return"], "FormSchema", "Escape"),
              (["alt+i", "Up", "Return"], "A propos", "Return")]
    for keys, title, closing in visits:
        key(*keys)
        check(wait_for(lambda: shown(title), 5), f"{title} shows")
        check(wait_for(lambda: listed() == [("Velmora", True)], 5), f"with {title} up, one entry: {listed()}")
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
