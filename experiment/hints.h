#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// The hints of a window's controls as the program's users know them: a hint shows half a second after
// the pointer enters its control, hides two and a half seconds later, and does not come back until the
// pointer has left that control. Qt's own wait longer, stay about ten seconds and come back; a hint that
// stays would hide the cursor readout while the student measures.
class Hints : public QObject
{
    Q_OBJECT

public:
    // Takes over the hints of every control of window that has one.
    explicit Hints(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show();

    static constexpr int ShowAfterMs = 500;
    static constexpr int HideAfterMs = 2500;

    QTimer m_wait;
    QPointer<QWidget> m_control; // the control the pointer is over
    bool m_shown = false;        // its hint has shown since the pointer entered it
};
