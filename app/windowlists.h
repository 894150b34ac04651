#pragma once

class QWidget;

// Keeps the backdrop out of the desktop's task bars, pagers and window lists, where the window system lets a
// program ask (X11 window managers that follow the EWMH conventions). On Windows the program then gets one
// entry of its own in the task bar and Alt+Tab, named after it, which brings back the window up. Call
// before the window first shows.
void LeaveOutOfWindowLists(QWidget *window);

// Ends the process, with exit code 0, once the program's last window has closed, where the platform's
// event loop never hands control back to the program's entry (a web browser's: the page then says that the
// program has ended). Elsewhere the event loop returns as usual and this does nothing.
void EndWhenLastWindowCloses();
