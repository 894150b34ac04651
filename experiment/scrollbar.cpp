#include "scrollbar.h"

#include <QKeyEvent>

ScrollBar::ScrollBar(QWidget *parent) : QScrollBar(parent) {}

void ScrollBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left)
        triggerAction(SliderSingleStepSub);
    else if (event->key() == Qt::Key_Right)
        triggerAction(SliderSingleStepAdd);
    else
        QScrollBar::keyPressEvent(event);
}
