#pragma once

#include "sarvik/backend/devices/SimClock.h"

#include <atomic>
#include <memory>

class QObject;

namespace sarvik::backend {

// Real time: this machine's clock, or, once it follows a reference (the
// database server several workstations share), the reference's time, kept
// as an offset measured when follow() is called. Scheduled work runs from
// the event loop of the thread that constructed the clock.
class RealTimeClock : public SimClock
{
public:
    // skewMs: how far this machine's clock is off, for tests of a workstation
    // whose clock runs wrong.
    explicit RealTimeClock(qint64 skewMs = 0);
    ~RealTimeClock() override;

    QDateTime now() const override;
    void schedule(qint64 delayMs, std::function<void()> fn) override;
    // An empty reference means this machine's clock again.
    void follow(const Reference& reference) override;

private:
    qint64 localMs() const;

    std::unique_ptr<QObject> _context;
    const qint64 _skewMs;
    std::atomic<qint64> _offsetMs{0};
};

} // namespace sarvik::backend
