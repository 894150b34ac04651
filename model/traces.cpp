#include "traces.h"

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
constexpr int Channel2ResetFrom = 190;
constexpr int AdaptationEvery = 20;         // loop samples between period increments
constexpr std::int32_t Channel2Ceiling = 27; // mV

constexpr int SpikeLength = 30;
constexpr std::array<int, SpikeLength> SpikeShape = {2,  4,  8,  16, 28, 30, 53, 63, 65, 56, 40, 16, 10, 3,  0,
                                                     -1, -2, -3, -3, -3, -4, -4, -4, -3, -3, -2, -1, 0,  0,  0};

// Starting distance between spikes, in loop samples, for levels 4..10.
constexpr std::array<int, 7> SpikePeriod = {200, 100, 70, 50, 40, 30, 25};
constexpr int SpikePeriodFirstLevel = 4;

constexpr double Pi = 3.14159265358979323846;

// Nearest integer, halves to the even neighbour (the default floating-point rounding mode).
std::int32_t roundHalfEven(double x) { return static_cast<std::int32_t>(std::nearbyint(x)); }

} // namespace

TTraceSet ComputeTraces(int level)
{
    const int n = level > LevelCeiling ? LevelCeiling : level;
    // 64-bit so that every int level gives the exact length; for very negative levels it is negative
    // and no loop below runs.
    const std::int64_t L = std::int64_t{n} * ReceptorLengthPerLevel + ReceptorBaseLength;
    const std::int64_t A = std::int64_t{n} * AmplitudePerLevel;

    TTraceSet t;
    t.Voie1.fill(RestingPotential);
    t.Voie2.fill(RestingPotential);
    t.Voie3.fill(RestingPotential);

    for (std::int64_t i = ReceptorOnset; i <= ReceptorOnset + L; ++i) {
        const double phi = static_cast<double>(i - ReceptorOnset) * Pi / static_cast<double>(L);
        const double wave = static_cast<double>(A) * std::sin(phi);
        t.Voie1[static_cast<int>(i)] += roundHalfEven(wave);
        t.Voie2[static_cast<int>(i)] += roundHalfEven(wave / Channel2Attenuation);
    }

    if (n <= SpikeThreshold)
        return t;

    for (std::int64_t i = Channel2ResetFrom; i <= ReceptorOnset + L; ++i)
        t.Voie2[static_cast<int>(i)] = RestingPotential;

    int period = SpikePeriod[static_cast<std::size_t>(n - SpikePeriodFirstLevel)];
    int k = -1;
    for (int i = FirstSpikeSample; i <= L; ++i) {
        ++k;
        if (k % AdaptationEvery == 0)
            ++period;
        if (k % period != 0)
            continue;
        for (int j = 1; j <= SpikeLength; ++j) {
            const std::int32_t d = SpikeShape[static_cast<std::size_t>(j - 1)] * 3 / 2;
            std::int32_t &v2 = t.Voie2[i + j];
            v2 += d;
            if (v2 > Channel2Ceiling)
                v2 = Channel2Ceiling;
            t.Voie3[i + j] = RestingPotential + d;
        }
    }
    return t;
}
