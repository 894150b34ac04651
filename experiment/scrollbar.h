#pragma once

#include <QLabel>
#include <QPointer>
#include <QScrollBar>

// A scroll bar whose Left and Right keys step it toward its minimum and its maximum.
// QScrollBar inverts its controls so that the mouse wheel scrolls content the right way; in Qt 6 that
// inversion also turns the Left and Right keys around, so Right lowers the value and does nothing at the
// minimum. Up, Down, the page keys, Home and End already go the usual way.
// Its value, told to screen readers, is what the label that shows it tells them. It shows a focus frame
// when it has the keyboard, which Qt's styles draw on no scroll bar.
class ScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit ScrollBar(QWidget *parent = nullptr);

    void setValueLabel(QLabel *label) { m_valueLabel = label; }
    QString valueText() const
    {
        return m_valueLabel ? m_valueLabel->accessibleName() : QString::number(value());
    }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QLabel> m_valueLabel;
};
