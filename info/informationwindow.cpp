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
    }
    QDialog::setVisible(visible);
}

void InformationWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    BringBackIfMinimised(this, event);
}
