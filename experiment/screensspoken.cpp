#include "screensspoken.h"

#include "announcement.h"
#include "scopescreen.h"
#include "spokenwords.h"

#include <utility>

ScreensSpoken::ScreensSpoken(const std::array<ScopeScreen *, 3> &screens, QWidget *window)
    : QObject(window), m_screens(screens), m_announcement(new Announcement(window))
{
}

ScreenDescription &ScreensSpoken::of(ScopeScreen *screen)
{
    return m_descriptions[screen == m_screens[0] ? 0 : screen == m_screens[1] ? 1 : 2];
}

void ScreensSpoken::cleared(ScopeScreen *screen) { of(screen).clear(); }

void ScreensSpoken::recorded(ScopeScreen *screen, int level, const TTrace &trace)
{
    of(screen).addRecording(level, trace);
}

void ScreensSpoken::announceClearing() { tellWhenIdle("Écrans effacés."); }

// The level, whether the run lies over earlier ones, and one short sentence a screen.
void ScreensSpoken::announceRunEnd(int level)
{
    QString end = "Enregistrement terminé à " + Spoken(level, Unit::MicromolesPerLitre);
    const int piled = m_descriptions[0].recordings();
    if (piled > 1)
        end += QString(", %1 enregistrements superposés").arg(piled);
    end += '.';
    for (const ScreenDescription &description : m_descriptions)
        end += ' ' + description.summary();
    tellWhenIdle(end);
}

// A screen whose words are unchanged sends nothing. The announcement is spoken once however many commands
// ran before the screens showed them: the latest tells what the screens hold (a run's own clearing is not
// news). The same sentence twice is spoken twice.
void ScreensSpoken::tellWhenIdle(const QString &announcement)
{
    m_pending = announcement;
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_queued = false;
            for (std::size_t i = 0; i < m_screens.size(); ++i) {
                const QString text = m_descriptions[i].text();
                if (m_screens[i]->accessibleDescription() != text)
                    m_screens[i]->setAccessibleDescription(text);
            }
            if (!m_pending.isEmpty())
                m_announcement->say(std::exchange(m_pending, QString()));
        },
        Qt::QueuedConnection);
}
