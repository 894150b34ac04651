/*
 * Forwards Qt's accessibility activation state to a callback held for the watch's lifetime.
 */
#include "screenreader.h"

bool ScreenReaderMayGoUnseen() { return VELMORA_SCREEN_READER_MAY_GO_UNSEEN; } // set by the build

ScreenReaderWatch::ScreenReaderWatch(QObject *owner, std::function<void(bool)> adapt)
    : QObject(owner), m_adapt(std::move(adapt))
{
    QAccessible::installActivationObserver(this);
    m_adapt(QAccessible::isActive());
}

// Qt keeps a plain pointer to the observer, which must not outlive it.
ScreenReaderWatch::~ScreenReaderWatch() { QAccessible::removeActivationObserver(this); }

void ScreenReaderWatch::accessibilityActiveChanged(bool active) { m_adapt(active); }
