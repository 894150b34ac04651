#pragma once

#include <QAccessible>
#include <QObject>

#include <functional>

// Tells its owner whether a screen reader (or another assistive technology) is using the program, at once
// and whenever that changes: a screen reader can start before the program or while it runs.
class ScreenReaderWatch : public QObject, public QAccessible::ActivationObserver
{
public:
    ScreenReaderWatch(QObject *owner, std::function<void(bool running)> adapt);
    ~ScreenReaderWatch() override;

    void accessibilityActiveChanged(bool active) override;

private:
    std::function<void(bool)> m_adapt;
};
