#pragma once

#include <QProxyStyle>

// Shaded panel frames, raised or sunken, drawn on the device pixels of their logical pixels at any display
// density, whichever Qt draws them; everything else as the system's style draws it, but for no animation
// of the window's layout.
class PanelStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit PanelStyle(QObject *parent);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
        QStyleHintReturn *returnData = nullptr) const override;
};
