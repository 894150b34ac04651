#pragma once

#include <QAccessible>
#include <QObject>

#include <functional>

// Whether the program may be read by a screen reader that it is never told of: a web page cannot know
// whether one reads it, so the browser program is always ready for one (its accessibility on from the
// start), and whatever it does for one must show nothing to a student who has none.
bool ScreenReaderMayGoUnseen();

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
