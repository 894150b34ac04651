#include "announcement.h"

#include <QEvent>

Announcement::Announcement(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
    // Shown only to speak, never with the window: screen readers would say it again each time the window
    // shows.
    hide();
    parent->window()->installEventFilter(this);
}

bool Announcement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched == window())
        hide();
    return QWidget::eventFilter(watched, event);
}

// Screen readers speak a notification when it shows: it hides first, so that the same sentence twice is
// spoken twice. Made visible, not shown: a browser's Qt shows every widget full screen, and activates its
// window, which hands the keyboard to the experiment window even while an information window has stepped
// in front of it (a sentence still to be said as F1 comes), and every key then went nowhere.
void Announcement::say(const QString &sentence)
{
    hide();
    setAccessibleName(sentence);
    setVisible(true);
}
