/*
 * Entering a control starts a single-shot timer whose timeout shows the hint at the cursor;
 * leaving it cancels both. Only controls that already have a hint at construction are watched.
 */
#include "hints.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

Hints::Hints(QWidget *window) : QObject(window)
{
    m_wait.setSingleShot(true);
    m_wait.setInterval(ShowAfterMs);
    connect(&m_wait, &QTimer::timeout, this, &Hints::show);
    for (QWidget *control : window->findChildren<QWidget *>())
        if (!control->toolTip().isEmpty())
            control->installEventFilter(this);
}

bool Hints::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_control = static_cast<QWidget *>(watched);
        m_shown = false;
        m_wait.start();
        break;
    case QEvent::Leave:
        // A late leave from an earlier control must not cancel the wait of the one entered since.
        if (watched == m_control) {
            m_wait.stop();
            m_control = nullptr;
            QToolTip::hideText();
        }
        break;
    case QEvent::ToolTip:
        return true; // Qt's own showing, timed its way
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void Hints::show()
{
    // During the wait the control may have been destroyed, which nulls the QPointer, or hidden.
    if (!m_control || m_shown || !m_control->isVisible())
        return;
    m_shown = true;
    QToolTip::showText(QCursor::pos(), m_control->toolTip(), m_control, {}, HideAfterMs);
}
