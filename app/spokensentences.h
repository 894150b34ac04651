#pragma once

#include <QPointer>
#include <QString>

class QAccessibleEvent;
class QAccessibleInterface;
class QWidget;

// What a screen reader says, in French, of what Qt tells it: the control the keyboard reaches (its window's
// title when the window changes, its name, its kind, its value or state, its description), the new value,
// state or line of the focused control, and an announcement as it shows. Where the program runs with no
// screen reader of the system's to hear Qt (a web page), these are the sentences said for it.
class SpokenSentences
{
public:
    // The sentence for that event, or none where a screen reader stays silent.
    QString of(QAccessibleEvent *event);

private:
    QString focused(QAccessibleInterface *control, QWidget *window);

    QWidget *m_window = nullptr; // the window of the last control reached
    QPointer<QObject> m_focus;   // that control, and which of its items
    int m_focusChild = -1;
};
