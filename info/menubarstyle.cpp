#include "menubarstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionMenuItem>

MenuBarStyle::MenuBarStyle(QObject *parent) : QProxyStyle(QApplication::style()->name())
{
    setParent(parent);
}

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget && widget->hasFocus() &&
        !(item->state & State_Sunken)) {
        // Reached from the keyboard (Alt alone): the bar has the focus, and the item shows as if open.
        QStyleOptionMenuItem reached = *item;
        reached.state |= State_Sunken;
        drawControl(element, &reached, painter, widget);
        return;
    }
    if (element != CE_MenuBarItem || !item || item->icon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The item's frame and highlight as the base style draws them, then picture and caption over it.
    QStyleOptionMenuItem frame = *item;
    frame.text.clear();
    frame.icon = QIcon();
    QProxyStyle::drawControl(element, &frame, painter, widget);

    const QIcon::Mode mode = item->state & State_Enabled ? QIcon::Normal : QIcon::Disabled;
    const QFontMetrics metrics(item->font);
    const int textWidth = metrics.horizontalAdvance(QString(item->text).remove('&'));
    const int left = item->rect.x() + (item->rect.width() - IconSize - Gap - textWidth) / 2;
    const QRect iconRect(left, item->rect.y() + (item->rect.height() - IconSize) / 2, IconSize, IconSize);
    item->icon.paint(painter, iconRect, Qt::AlignCenter, mode);
    const QRect textRect(iconRect.right() + 1 + Gap, item->rect.y(), textWidth + 1, item->rect.height());
    drawItemText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, item->palette,
                 item->state & State_Enabled, item->text, QPalette::ButtonText);
}

QSize MenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                     const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type != CT_MenuBarItem || !item || item->icon.isNull())
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    QStyleOptionMenuItem textOnly = *item;
    textOnly.icon = QIcon();
    const QSize textSize = QFontMetrics(item->font).size(Qt::TextShowMnemonic, item->text);
    QSize result = QProxyStyle::sizeFromContents(type, &textOnly, textSize, widget);
    result.rwidth() += IconSize + Gap;
    result.setHeight(qMax(result.height(), IconSize + 4));
    return result;
}
