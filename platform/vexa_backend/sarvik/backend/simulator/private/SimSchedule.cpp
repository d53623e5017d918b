/*
 * Passes time and delayed work through to a shared clock, tying each job to the schedule's own
 * lifetime.
 */
#include "sarvik/backend/simulator/private/SimSchedule.h"

#include "sarvik/backend/devices/SimClock.h"

namespace sarvik::backend {

SimSchedule::SimSchedule(std::shared_ptr<SimClock> clock) : _clock(std::move(clock)) {}

QDateTime SimSchedule::now() const
{
    return _clock->now();
}

void SimSchedule::later(qint64 delayMs, std::function<void()> fn) const
{
    // A captured shared pointer would keep the token alive itself.
    _clock->schedule(delayMs, [alive = std::weak_ptr<void>(_alive), fn = std::move(fn)] {
        if (alive.lock())
            fn();
    });
}

} // namespace sarvik::backend
