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
    // The item's frame and highlight as the base style draws them. Its caption too, in the colour that
    // style gives it, but beside the picture: centred on the part of the item right of the picture, and
    // clipped to the caption so that nothing else is drawn twice.
    QStyleOptionMenuItem frame = *item;
    frame.text.clear();
    frame.icon = QIcon();
    QProxyStyle::drawControl(element, &frame, painter, widget);

    // The bar's own font, which the base style draws the caption in: the option's font is the action's.
    const int textWidth = item->fontMetrics.horizontalAdvance(QString(item->text).remove('&'));
    const int left = item->rect.x() + (item->rect.width() - IconSize - Gap - textWidth) / 2;
    const QRect iconRect(left, item->rect.y() + (item->rect.height() - IconSize) / 2, IconSize, IconSize);
    const QRect textRect(iconRect.right() + 1 + Gap, item->rect.y() + 1, textWidth, item->rect.height() - 2);
    QStyleOptionMenuItem caption = *item;
    caption.icon = QIcon();
    caption.rect = item->rect.adjusted(IconSize + Gap, 0, 0, 0);
    painter->save();
    painter->setClipRect(textRect.adjusted(-Gap / 2, 0, Gap / 2, 0), Qt::IntersectClip);
    QProxyStyle::drawControl(element, &caption, painter, widget);
    painter->restore();

    const QIcon::Mode mode = item->state & State_Enabled ? QIcon::Normal : QIcon::Disabled;
    item->icon.paint(painter, iconRect, Qt::AlignCenter, mode);
}

QSize MenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                     const QWidget *widget) const
{
    if (type == CT_MenuBar)
        return QSize(QProxyStyle::sizeFromContents(type, option, size, widget).width(), BarHeight);
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type != CT_MenuBarItem || !item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    QSize result;
    if (item->icon.isNull()) {
        result = QProxyStyle::sizeFromContents(type, option, size, widget);
    } else {
        QStyleOptionMenuItem textOnly = *item;
        textOnly.icon = QIcon();
        const QSize textSize = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
        result = QProxyStyle::sizeFromContents(type, &textOnly, textSize, widget);
        result.rwidth() += IconSize + Gap;
    }
    result.setHeight(itemHeight(widget));
    return result;
}

// The items fill the bar but for its frame and margins.
int MenuBarStyle::itemHeight(const QWidget *bar) const
{
    const int frame = pixelMetric(PM_MenuBarPanelWidth, nullptr, bar);
    const int margin = pixelMetric(PM_MenuBarVMargin, nullptr, bar);
    return BarHeight - 2 * (frame + margin) - styleHint(SH_MainWindow_SpaceBelowMenuBar, nullptr, bar);
}
