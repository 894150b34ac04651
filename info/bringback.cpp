#include "bringback.h"

#include <QEvent>
#include <QWidget>

void BringBack(QWidget *window)
{
    window->showNormal();
    window->raise();
    window->activateWindow();
}

void BringBackIfMinimised(QWidget *window, const QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && window->isMinimized())
        QMetaObject::invokeMethod(window, [window] { BringBack(window); }, Qt::QueuedConnection);
}
