#pragma once

#include "screendescription.h"

#include <QObject>
#include <QString>

#include <array>

class Announcement;
class ScopeScreen;
class TTrace;

// What screen readers are told of the three screens: each screen's description, and a sentence announced
// when the screens are cleared or a run ends, both once the screens show what was drawn: after the
// running handler, as the screens show their drawing.
class ScreensSpoken : public QObject
{
public:
    // The screens of channels 1, 2 and 3; the announcements are made in the widget given.
    ScreensSpoken(const std::array<ScopeScreen *, 3> &screens, QWidget *window);

    void cleared(ScopeScreen *screen);
    void recorded(ScopeScreen *screen, int level, const TTrace &trace);
    // The sentence for what was just done: the screens cleared, or a run ended at that level.
    void announceClearing();
    void announceRunEnd(int level);
    // Forgets the sentence not yet spoken.
    void keepSilent() { m_pending.clear(); }

private:
    ScreenDescription &of(ScopeScreen *screen);
    void tellWhenIdle(const QString &announcement);

    std::array<ScopeScreen *, 3> m_screens;
    std::array<ScreenDescription, 3> m_descriptions{ScreenDescription(1), ScreenDescription(2),
                                                    ScreenDescription(3)};
    Announcement *m_announcement;
    QString m_pending;
    bool m_queued = false;
};
