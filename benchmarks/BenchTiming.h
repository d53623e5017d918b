#pragma once

// Timing shared by the benchmarks.

#include <QElapsedTimer>

#include <algorithm>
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

} // namespace bench
