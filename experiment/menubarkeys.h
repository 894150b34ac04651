#pragma once

#include <QObject>
#include <QPointer>

class Announcement;
class QMenuBar;
class QWidget;

// F10 opens a window's first menu, as on the desktops, with its first item current, and tells screen readers
// the menu's name. The menu bar holds the keyboard while its menus are open, as after Alt: from one menu to
// the next, Qt's menu bar hands the keyboard back to the window's focused control while the next menu opens,
// and a screen reader follows the keyboard there. Once an item has run or Escape has left the menu bar, the
// control has the keyboard back.
class MenuBarKeys : public QObject
{
public:
    explicit MenuBarKeys(QMenuBar *menuBar);

    void openFirstMenu();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void giveBackWhenLeft();

    QMenuBar *m_menuBar;
    Announcement *m_announcement;
    QPointer<QWidget> m_control;
};
