#include "traces.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t RestingPotential = -70; // mV
constexpr int LevelCeiling = 10;
constexpr int ReceptorOnset = 100;          // first sample of the receptor potential
constexpr int ReceptorBaseLength = 200;     // samples at level 0
constexpr int ReceptorLengthPerLevel = 30;  // extra samples per level
constexpr int AmplitudePerLevel = 5;        // mV
constexpr double Channel2Attenuation = 1.5;
constexpr int SpikeThreshold = 3;           // levels above this fire
constexpr int FirstSpikeSample = 180;
constexpr int Channel2ResetFrom = 190;      // channel 2 rests from here when the neuron fires
constexpr int AdaptationEvery = 20;         // loop samples between period increments
constexpr std::int32_t Channel2Ceiling = 27; // mV

constexpr int SpikeLength = 30;
constexpr std::array<int, SpikeLength> SpikeShape = {2,  4,  8,  16, 28, 30, 53, 63, 65, 56, 40, 16, 10, 3,  0,
                                                     -1, -2, -3, -3, -3, -4, -4, -4, -3, -3, -2, -1, 0,  0,  0};

// The waveform as added to the membrane potential: each entry times 3, divided by 2 toward zero.
constexpr std::array<std::int32_t, SpikeLength> SpikeDisplacement = [] {
    std::array<std::int32_t, SpikeLength> d{};
    for (std::size_t j = 0; j < SpikeLength; ++j)
        d[j] = SpikeShape[j] * 3 / 2;
    return d;
}();

// Starting distance between spikes, in loop samples, for levels 4..10.
constexpr std::array<int, 7> SpikePeriod = {200, 100, 70, 50, 40, 30, 25};
constexpr int SpikePeriodFirstLevel = 4;

constexpr double Pi = 3.14159265358979323846;

// Nearest integer, halves to the even neighbour, for |x| < 2^51: adding and taking away 1.5 x 2^52 leaves
// no fraction bits, so the sum is rounded by the default floating-point rounding mode, which is exactly
// that; it spares a library call per sample.
std::int32_t roundHalfEven(double x)
{
    constexpr double shifter = 6755399441055744.0;
    const double sum = x + shifter;
    return static_cast<std::int32_t>(sum - shifter);
}

// One action potential on channels 2 and 3, on the samples after sample i. On channel 2 it adds to what
// is there, capped; on channel 3 it replaces it, so a later spike overwrites an earlier one.
void AddSpike(TTraceSet &t, int i)
{
    for (int j = 1; j <= SpikeLength; ++j) {
        const std::int32_t d = SpikeDisplacement[static_cast<std::size_t>(j - 1)];
        std::int32_t &v2 = t.Voie2[i + j];
        v2 += d;
        if (v2 > Channel2Ceiling)
            v2 = Channel2Ceiling;
        t.Voie3[i + j] = RestingPotential + d;
    }
}

} // namespace

TTraceSet ComputeTraces(int level)
{
    const int n = level > LevelCeiling ? LevelCeiling : level;
    // 64-bit so that every int level gives the exact length; for very negative levels it is negative
    // and no loop below runs.
    const std::int64_t L = std::int64_t{n} * ReceptorLengthPerLevel + ReceptorBaseLength;
    const std::int64_t A = std::int64_t{n} * AmplitudePerLevel;

    TTraceSet t{TTrace(RestingPotential), TTrace(RestingPotential), TTrace(RestingPotential)};

    // When the neuron fires, channel 2 keeps the weakened half-wave only before sample 190 and rests from
    // there to the end of the half-wave, under the spikes: those samples keep their resting value.
    const bool fires = n > SpikeThreshold;
    const std::int64_t lastWeakened = fires ? Channel2ResetFrom - 1 : ReceptorOnset + L;
    // Every half-wave sample of every level stays more than 1e-9 away from a half-integer, so taking pi / L
    // once rather than dividing at each sample changes no rounded value.
    const double phaseStep = Pi / static_cast<double>(L);
    for (std::int64_t i = ReceptorOnset; i <= ReceptorOnset + L; ++i) {
        const double phi = static_cast<double>(i - ReceptorOnset) * phaseStep;
        const double wave = static_cast<double>(A) * std::sin(phi);
        t.Voie1[static_cast<int>(i)] += roundHalfEven(wave);
        if (i <= lastWeakened)
            t.Voie2[static_cast<int>(i)] += roundHalfEven(wave / Channel2Attenuation);
    }

    if (!fires)
        return t;

    // The spike loop runs over the samples i = 180 + k, k from 0, up to L. The period grows by one at
    // every multiple of 20 of k, before the test, and a spike follows sample i when k is a multiple of
    // the period: within each block of 20 the period is fixed and the spikes fall on its multiples.
    int period = SpikePeriod[static_cast<std::size_t>(n - SpikePeriodFirstLevel)];
    const int lastK = static_cast<int>(L) - FirstSpikeSample;
    for (int blockStart = 0; blockStart <= lastK; blockStart += AdaptationEvery) {
        ++period;
        const int blockEnd = std::min(blockStart + AdaptationEvery - 1, lastK);
        for (int k = (blockStart + period - 1) / period * period; k <= blockEnd; k += period)
            AddSpike(t, FirstSpikeSample + k);
    }
    return t;
}
