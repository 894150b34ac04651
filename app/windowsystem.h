#pragma once

// What the program builds differently for each system it runs on (X11 and Wayland desktops, Windows, a web
// browser): the one source file whose code differs between them, with xwaylandframes.cpp beside it on Linux
// for AfterCompositorFrames.

#include <functional>

class QWidget;

// The window system the program runs on, where Qt leaves a choice: X11, through XWayland on a Wayland
// desktop. There the program's own placement and stacking of its windows hold, as on an X11 desktop;
// a Wayland client can neither place its windows nor bring back one that was minimised. Returns the
// Qt arguments that ask for it, or none where the user named a platform in QT_QPA_PLATFORM (Qt's own
// variable), where there is no X display, or on a system without X11.
const char *const *PreferredPlatformArguments();

// Keeps the backdrop out of the desktop's task bars, pagers and window lists, where the window system lets a
// program ask (X11 window managers that follow the EWMH conventions). On Windows the program then gets one
// entry of its own in the task bar and Alt+Tab, named after it, which brings back the window up. Call
// before the window first shows.
void LeaveOutOfWindowLists(QWidget *window);

// Ends the process, with exit code 0, once the program's last window has closed, where the platform's
// event loop never hands control back to the program's entry (a web browser's: the page then says that the
// program has ended). Elsewhere the event loop returns as usual and this does nothing.
void EndWhenLastWindowCloses();

// Runs then once the compositor between the program and the screen has activated the window, which is
// painted once more then, and drawn a few frames of it since, where one stands there and tells it (X11
// through XWayland on a Wayland desktop); elsewhere at once. Weston raises a full-screen window above the
// windows it owns once more with its first picture after the one it was mapped with, a frame later: a window
// shown above the backdrop before then ends below it.
void AfterCompositorFrames(QWidget *window, std::function<void()> then);
