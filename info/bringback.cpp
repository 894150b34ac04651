#include "bringback.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

void BringBack(QWidget *window)
{
    if (OnWayland()) {
        // A Wayland client can neither un-minimise nor raise its window; it can map it anew, and the
        // compositor shows a window it maps, in front.
        window->hide();
        window->show();
        return;
    }
    window->showNormal();
    window->raise();
    ActivateShownWindow(window);
}

void BringBackIfMinimised(QWidget *window, const QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && window->isMinimized())
        QMetaObject::invokeMethod(window, [window] { BringBack(window); }, Qt::QueuedConnection);
}

bool OnWayland() { return QGuiApplication::platformName().startsWith("wayland"); }

void ActivateShownWindow(QWidget *window)
{
    if (!OnWayland())
        window->activateWindow();
}
