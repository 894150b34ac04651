#include "picture.h"

#include "pictureicon.h"

#include <QPainter>
#include <QStyle>

void Picture::setPicture(const QString &name)
{
    m_name = name;
    m_picture = PictureIcon(name);
    // The label holds the picture too: its size and, for screen readers, that it shows a picture.
    setPixmap(m_picture.pixmap(m_picture.availableSizes().value(0), devicePixelRatioF()));
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap shown = m_picture.pixmap(m_picture.availableSizes().value(0), devicePixelRatioF(), mode);
    style()->drawItemPixmap(&painter, contentsRect(), int(alignment()), shown);
}
