#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QPalette;

// One-pixel lines on the device pixels of their logical pixels, at any display density.
// Qt draws a one-pixel pen on the pixel of its coordinate, but centres a wider one on the coordinate, half
// a logical pixel up and left of it. Above 100 % the pen is moved half a logical pixel right and down, so
// that it goes through the middle of its logical pixels and covers exactly their device pixels.

// How far to move a one-pixel pen on a painter: 0.5 above 100 %, none at 100 %.
qreal PenCentreOffset(const QPainter &painter);

// A one-pixel outline on the edge pixels of rect, all four sides.
void DrawOutline(QPainter &painter, const QRect &rect, const QColor &colour);

// A panel's bevel, lineWidth logical pixels deep inside rect: dark above and left, light below and right
// when sunken, the other way round when raised; the pixels of Qt's own shaded panel at 100 %. Qt's panel
// is drawn on other device pixels from one version to the next above 100 %.
void DrawShadePanel(
    QPainter &painter, const QRect &rect, const QPalette &palette, bool sunken, int lineWidth);
