#pragma once

class QEvent;
class QWidget;

// Behind the program's windows there is only the black backdrop: a window that a window manager minimises
// (by a key, from a task bar) would leave the student with nothing to click. These put it back.

// Shows the window again at its own size, in front, with the keyboard.
void BringBack(QWidget *window);

// For a window's changeEvent: brings the window back once a window manager has minimised it, after the
// window manager's change is done.
void BringBackIfMinimised(QWidget *window, const QEvent *event);
