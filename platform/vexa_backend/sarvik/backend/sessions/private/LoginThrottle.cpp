/*
 * Counts failed log-ins per user name and turns the fifth within the window into a timed lock-out.
 * A failure adds to the name's record, a success deletes it, and lockedUntil only reads it. The
 * table refuses nobody by itself: callers have to ask lockedUntil and act on the answer.
 */
#include "sarvik/backend/sessions/private/LoginThrottle.h"

namespace sarvik::backend {

LoginThrottle::LoginThrottle(BackendClock clock) : _clock(std::move(clock)) {}

QDateTime LoginThrottle::lockedUntil(const QString& userName)
{
    const QDateTime now = _clock();
    std::lock_guard<std::mutex> lock(_mutex);
    const QDateTime until = _records.value(userName).lockedUntil;
    return until.isValid() && now < until ? until : QDateTime();
}

QDateTime LoginThrottle::recordFailure(const QString& userName)
{
    const QDateTime now = _clock();
    std::lock_guard<std::mutex> lock(_mutex);
    // Comes before the reference below is taken, because erasing from the hash could invalidate
    // it.
    forgetOld(now);
    Record& record = _records[userName];
    record.failures.append(now);
    if (record.failures.size() < MaxFailures)
        return {};
    // Counting starts afresh: failures at minutes 0 to 4 lock until minute 19, after which five
    // new ones are needed.
    record.failures.clear();
    record.lockedUntil = now.addMSecs(LockMs);
    return record.lockedUntil;
}

void LoginThrottle::recordSuccess(const QString& userName)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _records.remove(userName);
}

// Keeps the table from growing with every name ever tried.
void LoginThrottle::forgetOld(const QDateTime& now)
{
    for (auto it = _records.begin(); it != _records.end();) {
        auto& failures = it->failures;
        while (!failures.isEmpty() && failures.first().msecsTo(now) > WindowMs)
            failures.removeFirst();
        const bool locked = it->lockedUntil.isValid() && now < it->lockedUntil;
        it = failures.isEmpty() && !locked ? _records.erase(it) : std::next(it);
    }
}

} // namespace sarvik::backend
