#include "screendescription.h"

#include "spokenwords.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int LevelCeiling = 10; // levels above it draw what it draws

// Sample i is drawn at i x 0.1 ms of the sweep, before the screen's shift; told to the nearest ms.
int milliseconds(int sample) { return (sample + 5) / 10; }

// An action potential starts where the trace climbs by at least MinimumRise mV on each of three samples in a
// row, after not climbing so: steeper than any receptor potential, and than the return from the dip that
// follows a spike. A spike that starts before the previous one has fallen counts where the trace drops
// back and climbs again.
constexpr int MinimumRise = 2;

bool climbs(const TTrace &trace, int i) { return trace[i] - trace[i - 1] >= MinimumRise; }

std::vector<int> spikeOnsets(const TTrace &trace)
{
    std::vector<int> onsets;
    for (int i = TTrace::First + 2; i + 2 <= TTrace::Last; ++i)
        if (climbs(trace, i) && climbs(trace, i + 1) && climbs(trace, i + 2) && !climbs(trace, i - 1))
            onsets.push_back(i);
    return onsets;
}

// The sample furthest from rest among first..last.
std::int32_t extreme(const TTrace &trace, int first, int last, std::int32_t rest)
{
    std::int32_t value = trace[first];
    for (int i = first; i <= last; ++i)
        if (std::abs(trace[i] - rest) > std::abs(value - rest))
            value = trace[i];
    return value;
}

// "3, 5 et 7 micromoles par litre": the unit agrees with the largest level.
QString levelsInWords(const std::vector<int> &levels)
{
    QString words;
    int largest = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i > 0)
            words += i + 1 == levels.size() ? " et " : ", ";
        words += SpokenNumber(levels[i]);
        largest = std::max(largest, levels[i]);
    }
    return words + ' ' + SpokenUnit(Unit::MicromolesPerLitre, largest);
}

QString millivolts(std::int32_t value) { return Spoken(value, Unit::Millivolts); }

} // namespace

ScreenDescription::ScreenDescription(int channel) : m_channel(channel) {}

void ScreenDescription::clear()
{
    m_count = 0;
    m_levels.clear();
}

void ScreenDescription::addRecording(int level, const TTrace &trace)
{
    ++m_count;
    if (m_levels.size() < LevelsListed)
        m_levels.push_back(level);
    m_latestLevel = level;
    m_latest = trace;
}

QString ScreenDescription::text() const
{
    const QString title = SpokenChannel(m_channel);
    if (m_count == 0)
        return title + " : écran effacé.";
    QString latest = Spoken(m_latestLevel, Unit::MicromolesPerLitre);
    if (sameAsAtCeiling())
        latest += QString(" (identique à %1)").arg(Spoken(LevelCeiling, Unit::MicromolesPerLitre));
    if (m_count == 1)
        return QString("%1, 1 enregistrement à %2 : %3.").arg(title, latest, latestInWords());
    QString pile = QString("%1, %2 enregistrements superposés").arg(title).arg(m_count);
    if (static_cast<std::size_t>(m_count) <= LevelsListed)
        pile += ", à " + levelsInWords(m_levels);
    return QString("%1 ; le dernier, à %2 : %3.").arg(pile, latest, latestInWords());
}

// Above the ceiling only where the trace drawn is the one the ceiling draws.
bool ScreenDescription::sameAsAtCeiling() const
{
    if (m_latestLevel <= LevelCeiling)
        return false;
    const TTraceSet atCeiling = ComputeTraces(LevelCeiling);
    const TTrace *channels[] = {&atCeiling.Voie1, &atCeiling.Voie2, &atCeiling.Voie3};
    return m_channel >= 1 && m_channel <= 3 && *channels[m_channel - 1] == m_latest;
}

ScreenDescription::Reading ScreenDescription::read() const
{
    const TTrace &trace = m_latest;
    Reading reading;
    reading.rest = trace[TTrace::First];
    reading.spikeOnsets = spikeOnsets(trace);

    // The receptor potential: away from rest before the first action potential, if any.
    const int before = reading.spikeOnsets.empty() ? TTrace::Last : reading.spikeOnsets.front() - 1;
    for (int i = TTrace::First; i <= before; ++i) {
        if (trace[i] != reading.rest) {
            reading.receptorFirst = reading.receptorFirst ? reading.receptorFirst : i;
            reading.receptorLast = i;
        }
    }
    if (reading.receptorFirst)
        reading.receptorPeak = extreme(trace, reading.receptorFirst, reading.receptorLast, reading.rest);

    if (!reading.spikeOnsets.empty()) {
        reading.spikeTop = trace[reading.spikeOnsets.front()];
        for (int i = reading.spikeOnsets.front(); i <= TTrace::Last; ++i)
            reading.spikeTop = std::max(reading.spikeTop, trace[i]);
    }
    return reading;
}

QString ScreenDescription::latestInWords() const
{
    const Reading reading = read();
    const std::vector<int> &onsets = reading.spikeOnsets;
    QString words = "repos à " + millivolts(reading.rest);
    if (reading.receptorFirst)
        words += QString(" ; potentiel de récepteur de %1 à %2, sommet %3")
                     .arg(milliseconds(reading.receptorFirst))
                     .arg(Spoken(milliseconds(reading.receptorLast), Unit::Milliseconds),
                          millivolts(reading.receptorPeak));
    if (!onsets.empty()) {
        if (onsets.size() == 1)
            words += " ; 1 potentiel d'action à " + Spoken(milliseconds(onsets.front()), Unit::Milliseconds);
        else
            words += QString(" ; %1 potentiels d'action entre %2 et %3")
                         .arg(onsets.size())
                         .arg(milliseconds(onsets.front()))
                         .arg(Spoken(milliseconds(onsets.back()), Unit::Milliseconds));
        words += ", sommet " + millivolts(reading.spikeTop);
    }
    if (!reading.receptorFirst && onsets.empty())
        words += ", aucune réponse";
    return words;
}

// The action potentials where there are any, as they are what the channel carries on; else the receptor
// potential.
QString ScreenDescription::summary() const
{
    const QString title = SpokenChannel(m_channel) + " : ";
    if (m_count == 0)
        return title + "écran effacé.";
    const Reading reading = read();
    const std::size_t spikes = reading.spikeOnsets.size();
    if (spikes == 1)
        return title + "1 potentiel d'action, sommet " + millivolts(reading.spikeTop) + '.';
    if (spikes > 1)
        return title + QString("%1 potentiels d'action, sommet %2.").arg(spikes).arg(millivolts(reading.spikeTop));
    if (reading.receptorFirst)
        return title + "potentiel de récepteur, sommet " + millivolts(reading.receptorPeak) + '.';
    return title + "aucune réponse.";
}
