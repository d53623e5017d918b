#pragma once

#include "sarvik/common/ProgramEnd.h"

#include <QDeadlineTimer>

#include <atomic>
#include <limits>

namespace sarvik::backend {

// The deadline by which the program's end is to be over, shared by the
// runtime's waits as it closes the database and as it ends; none until the
// end begins. Each wait takes at most the timeout, also before the end. Any
// thread.
class ShutdownDeadline
{
public:
    explicit ShutdownDeadline(int timeoutMs = common::ProgramEnd::BoundMs);

    void set(QDeadlineTimer deadline);
    bool isSet() const;
    // Milliseconds from now to the deadline less reserveMs, at most the
    // timeout (and never less than 0); while there is none, the deadline is
    // the timeout from now.
    int boundMs(qint64 reserveMs = 0) const;
    // The same as a deadline from now.
    QDeadlineTimer deadline(qint64 reserveMs = 0) const;
    // By when the backend's last waits are over: during the end, what the
    // program needs after them is left (ProgramEnd::ExitMs).
    QDeadlineTimer lastWaitsBy() const;
    // Milliseconds since the end began (the deadline was first set); -1
    // before.
    qint64 msSinceSet() const;
    int timeoutMs() const { return _timeoutMs; }

private:
    static constexpr qint64 None = std::numeric_limits<qint64>::max();
    const int _timeoutMs;
    std::atomic<qint64> _deadline{None}; // QDeadlineTimer::deadline()
    std::atomic<qint64> _setAt{None}; // the same clock's now when first set
};

} // namespace sarvik::backend
