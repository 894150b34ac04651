/*
 * The widget's own width is the progress, and each change is also announced to accessibility
 * clients.
 */
#include "progressshape.h"

#include <QAccessible>

ProgressShape::ProgressShape(QWidget *parent) : Shape(parent) {}

int ProgressShape::percent() const { return m_frameWidth > 0 ? width() * 100 / m_frameWidth : 0; }

void ProgressShape::setProgress(int width)
{
    // Resized first, since percent() reads the width.
    resize(width, height());
    QAccessibleValueChangeEvent event(this, percent());
    QAccessible::updateAccessibility(&event);
}
