#pragma once

#include <QProxyStyle>

// Menu bar items that show their picture and their caption side by side, where Qt's styles show one or
// the other; the item reached from the keyboard highlighted, where some styles only highlight an open
// menu; and one height for every menu bar, as the system gives its menu bars, whatever their items hold
// and whichever style draws them.
class MenuBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit MenuBarStyle(QObject *parent);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;

    static constexpr int BarHeight = 20;

private:
    int itemHeight(const QWidget *bar) const;

    static constexpr int IconSize = 16;
    static constexpr int Gap = 4;
};
