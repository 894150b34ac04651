#include "menubarkeys.h"

#include "announcement.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

MenuBarKeys::MenuBarKeys(QMenuBar *menuBar)
    : QObject(menuBar), m_menuBar(menuBar), m_announcement(new Announcement(menuBar->window()))
{
    auto *f10 = new QAction(this);
    f10->setShortcut(Qt::Key_F10);
    menuBar->window()->addAction(f10);
    connect(f10, &QAction::triggered, this, &MenuBarKeys::openFirstMenu);
    connect(menuBar, &QMenuBar::triggered, this, &MenuBarKeys::giveBackWhenLeft, Qt::QueuedConnection);
    menuBar->installEventFilter(this);
}

void MenuBarKeys::openFirstMenu()
{
    QAction *first = m_menuBar->actions().value(0);
    if (!first || !first->menu())
        return;
    if (m_menuBar->window()->focusWidget() != m_menuBar) {
        m_control = m_menuBar->window()->focusWidget();
        m_menuBar->setFocus(Qt::MenuBarFocusReason);
    }
    // Screen readers name a menu's items, not the menu: its name is said first, and then the item that
    // has the keyboard.
    m_announcement->say(QStringLiteral("Menu ") + first->iconText());
    m_menuBar->setActiveAction(first);
    first->menu()->setActiveAction(first->menu()->actions().value(0));
}

bool MenuBarKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        QMetaObject::invokeMethod(this, &MenuBarKeys::giveBackWhenLeft, Qt::QueuedConnection);
    // A menu that opens, or another window, takes the keyboard for a while; anything else is the student
    // going elsewhere, with the mouse or a key.
    const Qt::FocusReason reason =
        event->type() == QEvent::FocusOut ? static_cast<QFocusEvent *>(event)->reason() : Qt::PopupFocusReason;
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        m_control = nullptr;
    return QObject::eventFilter(watched, event);
}

// Qt's menu bar keeps the keyboard when it is left, unless the walk began with Alt.
void MenuBarKeys::giveBackWhenLeft()
{
    if (!m_control || QApplication::activePopupWidget() || m_menuBar->activeAction() ||
        m_menuBar->window()->focusWidget() != m_menuBar)
        return;
    m_control->setFocus(Qt::MenuBarFocusReason);
    m_control = nullptr;
}
