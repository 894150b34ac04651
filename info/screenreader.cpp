#include "screenreader.h"

ScreenReaderWatch::ScreenReaderWatch(QObject *owner, std::function<void(bool)> adapt)
    : QObject(owner), m_adapt(std::move(adapt))
{
    QAccessible::installActivationObserver(this);
    m_adapt(QAccessible::isActive());
}

ScreenReaderWatch::~ScreenReaderWatch() { QAccessible::removeActivationObserver(this); }

void ScreenReaderWatch::accessibilityActiveChanged(bool active) { m_adapt(active); }
