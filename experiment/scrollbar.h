#pragma once

#include <QScrollBar>

// A scroll bar whose Left and Right keys step it toward its minimum and its maximum.
// QScrollBar inverts its controls so that the mouse wheel scrolls content the right way; in Qt 6 that
// inversion also turns the Left and Right keys around, so Right lowers the value and does nothing at the
// minimum. Up, Down, the page keys, Home and End already go the usual way.
class ScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit ScrollBar(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
