#pragma once

#include <array>
#include <cassert>
#include <cstdint>

// One recording of an electrode: 1000 samples in mV, sample i at i x 0.1 ms of the 100 ms sweep.
// Indexed 1..1000, as the samples are numbered throughout the model.
class TTrace
{
public:
    static constexpr int First = 1;
    static constexpr int Last = 1000;

    // Every sample at value.
    explicit TTrace(std::int32_t value = 0) { fill(value); }

    std::int32_t &operator[](int i)
    {
        assert(i >= First && i <= Last);
        return m_samples[static_cast<std::size_t>(i - First)];
    }
    std::int32_t operator[](int i) const
    {
        assert(i >= First && i <= Last);
        return m_samples[static_cast<std::size_t>(i - First)];
    }

    void fill(std::int32_t value) { m_samples.fill(value); }

    bool operator==(const TTrace &other) const { return m_samples == other.m_samples; }
    bool operator!=(const TTrace &other) const { return !(*this == other); }

private:
    std::array<std::int32_t, Last - First + 1> m_samples;
};

// The three channels of one run: dendritic tree, axon hillock, axon.
struct TTraceSet
{
    TTrace Voie1;
    TTrace Voie2;
    TTrace Voie3;

    bool operator==(const TTraceSet &o) const { return Voie1 == o.Voie1 && Voie2 == o.Voie2 && Voie3 == o.Voie3; }
    bool operator!=(const TTraceSet &o) const { return !(*this == o); }
};

// The recordings of the olfactory neuron for a stimulus level in umol/l. Pure; defined for every int.
TTraceSet ComputeTraces(int level);
