#pragma once

#include <QDateTime>

#include <functional>
#include <optional>

namespace sarvik::backend {

// The backend's one clock: every moment the runtime reads (sessions, locks,
// validity of records, simulated reads and delays) comes from here, so tests
// can replace real time with time they move.
class SimClock
{
public:
    // The current time of another clock, e.g. a database server's; empty
    // when there is none to follow.
    using Reference = std::function<std::optional<QDateTime>()>;

    virtual ~SimClock();

    // UTC.
    virtual QDateTime now() const = 0;
    // Runs fn once, delayMs after now; on which thread is the clock's choice.
    virtual void schedule(qint64 delayMs, std::function<void()> fn) = 0;
    // Follows the reference from now on where the clock tells real time;
    // a clock that tests move ignores it.
    virtual void follow(const Reference& reference);
};

} // namespace sarvik::backend
