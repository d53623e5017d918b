#pragma once

#include <QDateTime>

#include <functional>

namespace sarvik::backend {

// The device simulator's time. Every simulated moment (read times, delays)
// comes from here, so tests can replace real time with time they move.
class SimClock
{
public:
    virtual ~SimClock();

    // UTC.
    virtual QDateTime now() const = 0;
    // Runs fn once, delayMs after now; on which thread is the clock's choice.
    virtual void schedule(qint64 delayMs, std::function<void()> fn) = 0;
};

} // namespace sarvik::backend
