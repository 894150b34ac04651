#include "scopescreen.h"

#include "logicalpixels.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

ScopeScreen::ScopeScreen(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// At the screen's density: drawn in the screen's own pixels, scaled, so that a high-density display shows
// lines as sharp as its pixels allow.
void ScopeScreen::makeBitmap(qreal ratio)
{
    if (m_keptLines > KeptLines) {
        m_bitmap = m_bitmap.scaled(size() * ratio);
        m_bitmap.setDevicePixelRatio(ratio);
        return;
    }
    m_bitmap = QImage(size() * ratio, QImage::Format_RGB32);
    m_bitmap.setDevicePixelRatio(ratio);
    m_bitmap.fill(Qt::white);
    for (const Stroke &stroke : m_drawn)
        paint(m_bitmap, stroke);
}

void ScopeScreen::draw(Stroke stroke)
{
    // Whatever a fill of the whole screen covers is gone for good: it need not be kept.
    if (stroke.lines.isEmpty() && stroke.filled.contains(rect())) {
        m_drawn.clear();
        m_keptLines = 0;
    }
    if (m_bitmap.isNull())
        makeBitmap(devicePixelRatioF());
    paint(m_bitmap, stroke);
    m_keptLines += stroke.lines.size();
    if (m_keptLines > KeptLines)
        m_drawn = {};
    else
        m_drawn.push_back(std::move(stroke));
}

void ScopeScreen::paint(QImage &bitmap, const Stroke &stroke)
{
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (stroke.lines.isEmpty()) {
        painter.fillRect(stroke.filled, stroke.colour);
        return;
    }
    // One logical pixel wide: two device pixels on a screen of twice the density, on the device pixels
    // of the logical ones the lines pass through.
    QPen pen(stroke.colour, 1);
    pen.setCosmetic(false);
    painter.setPen(pen);
    const qreal centre = PenCentreOffset(painter);
    painter.translate(centre, centre);
    painter.drawLines(stroke.lines);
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

// The dotted frame that shows where the keyboard is: every other pixel of the ring just inside the edge,
// inverting what it crosses, so that it shows over the background and the traces alike.
static void PaintFocusFrame(QPainter &painter, const QRect &edge)
{
    const QRect ring = edge.adjusted(1, 1, -1, -1);
    QList<QRect> dots;
    QPoint at = ring.topLeft();
    const auto walk = [&](QPoint step, int count) {
        for (int i = 0; i < count; ++i, at += step)
            if ((at.x() + at.y()) % 2 == 0)
                dots.append(QRect(at, QSize(1, 1)));
    };
    walk({1, 0}, ring.width() - 1);
    walk({0, 1}, ring.height() - 1);
    walk({-1, 0}, ring.width() - 1);
    walk({0, -1}, ring.height() - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawRects(dots);
}

void ScopeScreen::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_bitmap.isNull()) {
        painter.fillRect(event->rect(), palette().window());
    } else {
        // At the density of what the screen is painted on: the widget may still tell the old one while its
        // window paints at the new (Qt 6.4 in a browser).
        const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
        if (m_bitmap.devicePixelRatio() != ratio)
            makeBitmap(ratio);
        painter.drawImage(0, 0, m_bitmap);
    }
    if (hasFocus())
        PaintFocusFrame(painter, rect());
}

void ScopeScreen::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    emit mouseMoved(p.x(), p.y());
}
