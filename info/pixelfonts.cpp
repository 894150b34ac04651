/*
 * Turns a dynamic property into a font size, for a window and then its descendants at every depth.
 */
#include "pixelfonts.h"

#include <QWidget>

namespace {
void applyOwn(QWidget *widget)
{
    const QVariant size = widget->property("pixelSize");
    // No such property: the inherited size stays.
    if (!size.isValid())
        return;
    QFont font = widget->font();
    font.setPixelSize(size.toInt());
    widget->setFont(font);
}
} // namespace

void ApplyPixelFontSizes(QWidget *window)
{
    applyOwn(window);
    for (QWidget *child : window->findChildren<QWidget *>()) // each one after its parent
        applyOwn(child);
}
