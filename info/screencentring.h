#pragma once

class QWidget;

// Keeps a window centred on its screen, frame included: at ((screen width - window width) div 2,
// (screen height - window height) div 2) every time it shows and whenever the screen changes size. A
// window manager tells the size of the frame it puts round a window only once the window is on the
// screen: the window is placed again then.
void KeepCentredOnScreen(QWidget *window);
