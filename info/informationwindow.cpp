#include "informationwindow.h"

#include "bringback.h"
#include "screencentring.h"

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
}

void InformationWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    BringBackIfMinimised(this, event);
}
