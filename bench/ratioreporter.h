#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the benchmarks as Google Benchmark does, then each figure as a ratio to its floor, both measured
// in the same run: absolute times on a shared machine mean little.
// Initialises Google Benchmark with the repetitions of all benchmarks interleaved at random, so that a
// figure and its floor see the same moments of a noisy machine.
void InitializeInterleaved(int argc, char **argv);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Pair
    {
        std::string figure;
        std::string floor;
        double goal;
    };

    explicit RatioReporter(std::vector<Pair> pairs) : m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run> &runs) override;
    // Prints the ratios; false when one misses its goal.
    bool PrintRatios() const;
    // The figure's time per iteration, in nanoseconds.
    double Nanoseconds(const std::string &name) const;

private:
    std::vector<Pair> m_pairs;
    std::map<std::string, double> m_times;
};
