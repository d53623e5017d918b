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
    // timeout (and never less than 0); the timeout while there is none.
    int boundMs(qint64 reserveMs = 0) const;
    // The same as a deadline from now.
    QDeadlineTimer deadline(qint64 reserveMs = 0) const;
    int timeoutMs() const { return _timeoutMs; }

private:
    static constexpr qint64 None = std::numeric_limits<qint64>::max();
    const int _timeoutMs;
    std::atomic<qint64> _deadline{None}; // QDeadlineTimer::deadline()
};

} // namespace sarvik::backend
