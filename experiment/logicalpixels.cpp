#include "logicalpixels.h"

#include <QPainter>
#include <QPalette>

qreal PenCentreOffset(const QPainter &painter)
{
    return painter.device()->devicePixelRatioF() > 1 ? 0.5 : 0.0;
}

void DrawOutline(QPainter &painter, const QRect &rect, const QColor &colour)
{
    QPen pen(colour, 1);
    pen.setCosmetic(false); // one logical pixel wide
    pen.setJoinStyle(Qt::MiterJoin); // square corners: a bevel leaves the corner's outer device pixels out
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal centre = PenCentreOffset(painter);
    painter.drawRect(QRectF(rect.x() + centre, rect.y() + centre, rect.width() - 1, rect.height() - 1));
}

// A row or a column of logical pixels, from first to last, the pen moved by centre.
static void DrawRun(QPainter &painter, QPoint first, QPoint last, QPointF centre)
{
    painter.drawLine(QPointF(first) + centre, QPointF(last) + centre);
}

void DrawShadePanel(QPainter &painter, const QRect &rect, const QPalette &palette, bool sunken, int lineWidth)
{
    QPen pen(sunken ? palette.dark().color() : palette.light().color(), 1);
    pen.setCapStyle(Qt::SquareCap); // a run's end pixels whole
    painter.setPen(pen);
    const int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    // Read once: in a browser each reading of the display's density asks the page.
    const qreal offset = PenCentreOffset(painter);
    const QPointF centre(offset, offset);
    for (int i = 0; i < lineWidth; ++i) {
        DrawRun(painter, { left, top + i }, { right - 1 - i, top + i }, centre);
        DrawRun(painter, { left + i, top }, { left + i, bottom - 1 - i }, centre);
    }
    pen.setColor(sunken ? palette.light().color() : palette.dark().color());
    painter.setPen(pen);
    for (int i = 0; i < lineWidth; ++i) {
        DrawRun(painter, { left + i, bottom - i }, { right, bottom - i }, centre);
        DrawRun(painter, { right - i, top + i }, { right - i, bottom }, centre);
    }
}
