// The recording model against the same amount of work written plainly.
#include "ratioreporter.h"
#include "traces.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

void ComputeTraces10(benchmark::State &state)
{
    for (auto _ : state) {
        TTraceSet traces = ComputeTraces(10);
        benchmark::DoNotOptimize(traces);
    }
}

// 3000 stores of the resting potential and the 501 sine evaluations of a level-10 half-wave, each stored.
void PlainSinesAndStores(benchmark::State &state)
{
    const double step = 3.14159265358979323846 / 500.0;
    for (auto _ : state) {
        std::array<std::int32_t, 3000> samples;
        samples.fill(-70);
        for (int i = 0; i <= 500; ++i)
            samples[static_cast<std::size_t>(99 + i)] = static_cast<std::int32_t>(50.0 * std::sin(i * step));
        benchmark::DoNotOptimize(samples);
    }
}

} // namespace

BENCHMARK(ComputeTraces10)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(PlainSinesAndStores)->Repetitions(15)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    InitializeInterleaved(argc, argv);
    RatioReporter reporter({{"ComputeTraces10", "PlainSinesAndStores", 1.1}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    return 0;
}
