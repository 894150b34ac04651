#pragma once

#include "traces.h"

#include <QString>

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

private:
    static constexpr std::size_t LevelsListed = 5; // more recordings are only counted

    QString latestInWords() const;
    bool sameAsAtCeiling() const;

    int m_channel;
    int m_count = 0;
    std::vector<int> m_levels; // the first LevelsListed levels, in the order drawn
    int m_latestLevel = 0;
    TTrace m_latest;
};
