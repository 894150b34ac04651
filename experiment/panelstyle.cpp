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

// The window's layout puts its client area in place at once rather than by an animation: even of no
// length, one would cost the window's first showing an animation and a timer.
int PanelStyle::styleHint(
    StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returnData) const
{
    if (hint == SH_Widget_Animation_Duration)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
