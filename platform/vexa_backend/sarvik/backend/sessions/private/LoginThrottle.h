#pragma once

#include "sarvik/backend/store/BackendClock.h"

#include <QHash>
#include <QList>
#include <QString>

#include <mutex>

namespace sarvik::backend {

// Slows down password guessing: five failed log-ins of one name within
// fifteen minutes lock that name out for fifteen minutes. Names that belong
// to no operator are counted alike, so a lock-out reveals nothing.
class LoginThrottle
{
public:
    static constexpr int MaxFailures = 5;
    static constexpr qint64 WindowMs = 15LL * 60 * 1000;
    static constexpr qint64 LockMs = 15LL * 60 * 1000;

    explicit LoginThrottle(BackendClock clock);

    // The end of the name's running lock-out; null when there is none.
    QDateTime lockedUntil(const QString& userName);
    // Counts a failure; returns the end of the lock-out it starts, or null.
    QDateTime recordFailure(const QString& userName);
    void recordSuccess(const QString& userName);

private:
    struct Record
    {
        QList<QDateTime> failures;
        QDateTime lockedUntil;
    };
    void forgetOld(const QDateTime& now);

    BackendClock _clock;
    std::mutex _mutex;
    QHash<QString, Record> _records;
};

} // namespace sarvik::backend
