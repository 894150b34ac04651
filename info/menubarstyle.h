#pragma once

#include <QProxyStyle>

// Menu bar items that show their picture and their caption side by side, where Qt's styles show one or
// the other; and the item reached from the keyboard highlighted, where some styles only highlight an
// open menu.
class MenuBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit MenuBarStyle(QObject *parent);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;

private:
    static constexpr int IconSize = 16;
    static constexpr int Gap = 4;
};
