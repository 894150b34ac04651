/*
 * Draws a box from two stored colours, each setter scheduling a repaint.
 */
#include "shape.h"

#include "logicalpixels.h"

#include <QPainter>

Shape::Shape(QWidget *parent) : QWidget(parent)
{
    // Qt erases nothing beforehand, so paintEvent has to cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Shape::setBrushColor(const QColor &color)
{
    m_brush = color;
    update();
}

void Shape::setPenColor(const QColor &color)
{
    m_pen = color;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_brush);
    DrawOutline(painter, rect(), m_pen);
}
