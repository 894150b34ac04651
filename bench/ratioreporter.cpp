/*
 * Keeps one time per benchmark beside the usual console output, then judges each figure against
 * its floor. ReportRuns fills m_times during the run and PrintRatios reads it through Nanoseconds,
 * so the benchmarks must run before the ratios are printed.
 */
#include "ratioreporter.h"

#include <cstdio>
#include <vector>

void InitializeInterleaved(int argc, char **argv)
{
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char *> arguments(argv, argv + argc);
    // Placed ahead of the caller's flags: they are read in order, so the same flag on the command
    // line wins.
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
}

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // With repetitions, the median stands for the figure.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
            continue;
        m_times[run.run_name.function_name] = run.GetAdjustedRealTime(); // nanoseconds: the default unit
    }
}

double RatioReporter::Nanoseconds(const std::string &name) const
{
    const auto found = m_times.find(name);
    return found == m_times.end() ? 0.0 : found->second;
}

bool RatioReporter::PrintRatios() const
{
    bool met = true;
    std::printf("\n%-28s %14s %14s %8s %8s\n", "figure", "time", "floor", "ratio", "goal");
    for (const Pair &pair : m_pairs) {
        const double figure = Nanoseconds(pair.figure);
        const double floor = Nanoseconds(pair.floor);
        // A floor that is missing or zero gives ratio 0 without dividing, and the test below then
        // counts the pair as missed.
        const double ratio = floor > 0 ? figure / floor : 0;
        const bool ok = floor > 0 && ratio <= pair.goal;
        met = met && ok;
        std::printf("%-28s %11.0f ns %11.0f ns %8.2f %7s%.2f %s\n", pair.figure.c_str(), figure, floor, ratio,
                    "<= ", pair.goal, ok ? "met" : "MISSED");
    }
    return met;
}
