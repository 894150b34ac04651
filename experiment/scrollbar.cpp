#include "scrollbar.h"

#include "logicalpixels.h"

#include <QKeyEvent>
#include <QPainter>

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

void ScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    // A frame in the selection colour, plain to see at a glance: the styles' own focus frames are faint
    // or drawn only after Tab.
    QPainter painter(this);
    DrawOutline(painter, rect(), palette().color(QPalette::Highlight));
}
