#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

namespace sarvik::backend {

class SimClock;

// The clock of one part of the simulator: its time, and the work it asks the
// clock to do later, which does nothing once the part is gone, since the
// clock may outlive it.
class SimSchedule
{
public:
    explicit SimSchedule(std::shared_ptr<SimClock> clock);
    SimSchedule(const SimSchedule&) = delete;
    SimSchedule& operator=(const SimSchedule&) = delete;

    QDateTime now() const;
    void later(qint64 delayMs, std::function<void()> fn) const;

private:
    std::shared_ptr<SimClock> _clock;
    std::shared_ptr<void> _alive = std::make_shared<int>(0);
};

} // namespace sarvik::backend
