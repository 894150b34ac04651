#pragma once

class QWidget;

// Keeps a window out of the desktop's task bars, pagers and window lists, where the window system lets a
// program ask (X11 window managers that follow the EWMH conventions). Call before the window first shows.
void LeaveOutOfWindowLists(QWidget *window);
