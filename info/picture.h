#pragma once

#include <QIcon>
#include <QLabel>

// A label that shows one of the program's pictures at the density of the screen it is on, again when its
// window moves to a screen of another density. A QLabel would enlarge the pixmap it was given, blurred.
class Picture : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)

public:
    using QLabel::QLabel;

    QString picture() const { return m_name; }
    // The picture's name, as PictureIcon takes it.
    void setPicture(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QIcon m_picture;
};
