#pragma once

#include "sarvik/backend/SimClock.h"

#include <memory>

class QObject;

namespace sarvik::backend {

// The wall clock. Scheduled work runs from the event loop of the thread that
// constructed the clock.
class RealTimeClock : public SimClock
{
public:
    RealTimeClock();
    ~RealTimeClock() override;

    QDateTime now() const override;
    void schedule(qint64 delayMs, std::function<void()> fn) override;

private:
    std::unique_ptr<QObject> _context;
};

} // namespace sarvik::backend
