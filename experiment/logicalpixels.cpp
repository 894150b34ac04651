#include "logicalpixels.h"

#include <QPainter>

qreal PenCentreOffset(const QPainter &painter) { return painter.device()->devicePixelRatioF() > 1 ? 0.5 : 0.0; }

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
