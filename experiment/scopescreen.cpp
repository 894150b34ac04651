#include "scopescreen.h"

#include <QMouseEvent>
#include <QPainter>

ScopeScreen::ScopeScreen(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// At the screen's density: drawn in the screen's own pixels, scaled, so that a high-density display shows
// lines as sharp as its pixels allow.
QImage &ScopeScreen::drawingBitmap()
{
    if (m_bitmap.isNull()) {
        const qreal ratio = devicePixelRatioF();
        m_bitmap = QImage(size() * ratio, QImage::Format_RGB32);
        m_bitmap.setDevicePixelRatio(ratio);
        m_bitmap.fill(Qt::white);
    }
    return m_bitmap;
}

// A recording run draws all three screens and repaints the progress bar synchronously in between; a
// synchronous repaint flushes every pending update of the window, so the screens would show half a run.
// Queuing the update behind the running handler shows the three screens together once the run returns.
void ScopeScreen::showDrawingWhenIdle()
{
    if (m_showQueued)
        return;
    m_showQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_showQueued = false;
            update();
        },
        Qt::QueuedConnection);
}

void ScopeScreen::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_bitmap.isNull())
        painter.fillRect(event->rect(), palette().window());
    else
        painter.drawImage(0, 0, m_bitmap);
}

void ScopeScreen::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    emit mouseMoved(p.x(), p.y());
}
