/*
 * Keeps a time in milliseconds and a list of pending work behind one mutex; advance() moves the
 * time to each item's due moment before running it, so the work reads that moment from now().
 */
#include "sarvik/backend/devices/private/ManualClock.h"

#include <algorithm>
#include <tuple>

namespace sarvik::backend {

ManualClock::ManualClock(const QDateTime& start) : _now(start.toMSecsSinceEpoch()) {}

QDateTime ManualClock::now() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return QDateTime::fromMSecsSinceEpoch(_now, Qt::UTC);
}

void ManualClock::schedule(qint64 delayMs, std::function<void()> fn)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _due.append({_now + std::max<qint64>(0, delayMs), _scheduled++, std::move(fn)});
}

void ManualClock::advance(qint64 ms)
{
    std::unique_lock<std::mutex> lock(_mutex);
    const qint64 target = _now + std::max<qint64>(0, ms);
    // The earliest item is sought anew each round because work may add more: in advance(100), an
    // item due after 50 can schedule another 30 later, which runs at 80.
    for (;;) {
        const auto next = std::min_element(_due.begin(), _due.end(), [](const Due& a, const Due& b) {
            return std::tie(a.at, a.order) < std::tie(b.at, b.order);
        });
        if (next == _due.end() || next->at > target)
            break;
        Due due = std::move(*next);
        _due.erase(next);
        _now = due.at;
        // Unlocked: the work may read the time or schedule more work.
        lock.unlock();
        due.fn();
        lock.lock();
    }
    _now = target;
}

} // namespace sarvik::backend
