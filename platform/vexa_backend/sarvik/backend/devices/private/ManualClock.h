#pragma once

#include "sarvik/backend/devices/SimClock.h"

#include <QList>

#include <mutex>

namespace sarvik::backend {

// Time that stands still until a test moves it. advance() runs the work that
// falls due, in time order and on the calling thread, before it returns.
class ManualClock : public SimClock
{
public:
    explicit ManualClock(const QDateTime& start = QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC));

    QDateTime now() const override;
    void schedule(qint64 delayMs, std::function<void()> fn) override;

    void advance(qint64 ms);

private:
    struct Due
    {
        qint64 at;
        quint64 order; // keeps work due at the same moment in scheduling order
        std::function<void()> fn;
    };

    mutable std::mutex _mutex;
    qint64 _now;
    quint64 _scheduled = 0;
    QList<Due> _due;
};

} // namespace sarvik::backend
