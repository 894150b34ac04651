#include "informationwindow.h"

#include "bringback.h"
#include "screencentring.h"

#include <QApplication>

InformationWindow::InformationWindow(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    KeepCentredOnScreen(this);
}

void InformationWindow::setVisible(bool visible)
{
    if (visible && !m_setUp) {
        m_setUp = true;
        SetUp();
        // At the size its layout gives it before it is first placed: centred at the size its .ui starts
        // with and grown only as it maps, a window could be left where that smaller size belonged.
        adjustSize();
    }
    QDialog::setVisible(visible);
    // Shown again, a window may be active already, activated while still hidden (by Qt 6.8 in a browser,
    // as the window it replaces hides): none of its controls could take the keyboard then, and none has it.
    // The control that had it takes it back, as activating the shown window gives it.
    if (visible && isActiveWindow() && !QApplication::focusWidget())
        if (QWidget *control = focusWidget())
            control->setFocus(Qt::ActiveWindowFocusReason);
}

void InformationWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    BringBackIfMinimised(this, event);
}
