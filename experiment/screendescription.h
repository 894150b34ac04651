#pragma once

#include "traces.h"

#include <QString>

#include <cstdint>
#include <vector>

// What one oscilloscope screen holds since it was last cleared, told in words for screen readers: how
// many recordings lie on it, at which levels, and what the latest one shows. It reads the traces that
// were drawn and the levels they were drawn at, and keeps no more than it needs to tell them.
class ScreenDescription
{
public:
    // channel: 1, 2 or 3, as the screen's title numbers it.
    explicit ScreenDescription(int channel);

    void clear();
    void addRecording(int level, const TTrace &trace);
    QString text() const;
    // The latest recording in one short sentence, for the end of a run: "Voie numéro 3 : 5 potentiels
    // d'action, sommet 27 millivolts."
    QString summary() const;
    int recordings() const { return m_count; }

private:
    // What the latest trace shows, in samples and mV; 0 for a part it does not have.
    struct Reading {
        std::int32_t rest = 0;
        int receptorFirst = 0, receptorLast = 0; // samples away from rest before the first spike
        std::int32_t receptorPeak = 0;
        std::vector<int> spikeOnsets;
        std::int32_t spikeTop = 0;
    };
    Reading read() const;

    static constexpr std::size_t LevelsListed = 5; // more recordings are only counted

    QString latestInWords() const;
    bool sameAsAtCeiling() const;

    int m_channel;
    int m_count = 0;
    std::vector<int> m_levels; // the first LevelsListed levels, in the order drawn
    int m_latestLevel = 0;
    TTrace m_latest;
};
