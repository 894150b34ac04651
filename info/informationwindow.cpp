#include "informationwindow.h"

#include "bringback.h"

#include <QScreen>

void InformationWindow::setVisible(bool visible)
{
    if (visible && !m_setUp) {
        m_setUp = true;
        SetUp();
        // Centred again whenever the screen changes size: a new resolution, a browser's window resized.
        connect(screen(), &QScreen::geometryChanged, this, &InformationWindow::CentreOnScreen);
    }
    QDialog::setVisible(visible);
}

void InformationWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Before the window is mapped: a dialog would otherwise centre itself on its parent with the size it had
    // before its layout settled. move() places the window's frame, whose size a window manager tells only
    // once the window has been shown; until then the frame is taken to be the window itself.
    adjustSize();
    CentreOnScreen();
}

void InformationWindow::CentreOnScreen()
{
    const QSize frame = frameGeometry().size();
    move(screen()->geometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void InformationWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    BringBackIfMinimised(this, event);
}
