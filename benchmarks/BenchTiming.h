#pragma once

// Timing shared by the benchmarks.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace bench {

template <typename F>
qint64 elapsedNs(F&& f)
{
    QElapsedTimer timer;
    timer.start();
    std::forward<F>(f)();
    return timer.nsecsElapsed();
}

template <typename F>
double elapsedMs(F&& f)
{
    return double(elapsedNs(std::forward<F>(f))) / 1e6;
}

// Runs f and keeps in best the shortest time seen over the rounds.
template <typename F>
void keepBest(qint64& best, F&& f)
{
    best = std::min(best, elapsedNs(std::forward<F>(f)));
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Prints each round's ratio, then their median as the held figure.
inline double printMedianRatio(const char* name, const std::vector<double>& ratios)
{
    std::printf("%s rounds:", name);
    for (const double ratio : ratios)
        std::printf(" %.2f", ratio);
    const double held = median(ratios);
    std::printf("\nratio %s %.2f\n", name, held);
    return held;
}

struct Medians
{
    double ours = 0, baseline = 0;
};

// Times ours against the baseline: round 0 warms up and hands its results to
// check, the medians come from the rounds after it.
template <typename Ours, typename Baseline, typename Check>
Medians medianRounds(int rounds, Ours&& ours, Baseline&& baseline, Check&& check)
{
    std::vector<double> ourTimes, theirTimes;
    for (int round = 0; round <= rounds; ++round) {
        const double ourMs = elapsedMs(ours);
        const double theirMs = elapsedMs(baseline);
        if (round == 0) {
            check();
            continue;
        }
        ourTimes.push_back(ourMs);
        theirTimes.push_back(theirMs);
    }
    return {median(ourTimes), median(theirTimes)};
}

} // namespace bench
