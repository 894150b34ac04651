#include "informationwindow.h"

#include <QScreen>

void InformationWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Before the window is mapped: a dialog would otherwise centre itself on its parent with the size it had
    // before its layout settled.
    adjustSize();
    move(screen()->geometry().center() - rect().center());
}
