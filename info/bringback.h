#pragma once

class QEvent;
class QWidget;

// Behind the program's windows there is only the black backdrop: a window that a window manager minimises
// (by a key, from a task bar) would leave the student with nothing to click. These put it back.

// Shows the window again at its own size, in front, with the keyboard. On Wayland, where a program is not
// told that its window was minimised, this is what the backdrop does once the compositor activates it.
void BringBack(QWidget *window);

// For a window's changeEvent: brings the window back once a window manager has minimised it, after the
// window manager's change is done.
void BringBackIfMinimised(QWidget *window, const QEvent *event);

// Gives the keyboard to a window just shown, where a program hands it over itself (X11, Windows). On
// Wayland the compositor gives it to the window it maps, and takes a program's own request for an
// attention request ("… is ready", on GNOME): none is made there.
void ActivateShownWindow(QWidget *window);

// Whether the program runs natively on Wayland, where the compositor alone places, raises and activates
// windows.
bool OnWayland();
