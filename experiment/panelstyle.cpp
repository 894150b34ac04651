#include "panelstyle.h"

#include "logicalpixels.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QStyleOptionFrame>

PanelStyle::PanelStyle(QObject *parent)
    : QProxyStyle(QApplication::style()->name())
{
    setParent(parent);
}

void PanelStyle::drawControl(
    ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    const bool sunken = option->state & State_Sunken;
    if (element != CE_ShapedFrame || !frame || frame->frameShape != QFrame::Panel
        || !(sunken || (option->state & State_Raised))) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    DrawShadePanel(*painter, frame->rect, frame->palette, sunken, frame->lineWidth);
    painter->restore();
}
