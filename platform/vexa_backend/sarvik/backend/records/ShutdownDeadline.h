#pragma once

#include <QDeadlineTimer>

#include <atomic>
#include <limits>

namespace sarvik::backend {

// The deadline by which the program's end is to be over, shared by the
// runtime's waits as it closes the database and as it ends; none until the
// end begins. Any thread.
class ShutdownDeadline
{
public:
    void set(QDeadlineTimer deadline);
    // Milliseconds from now to the deadline less reserveMs, at most
    // timeoutMs (and never less than 0); timeoutMs while there is none.
    int boundMs(int timeoutMs, qint64 reserveMs = 0) const;

private:
    static constexpr qint64 None = std::numeric_limits<qint64>::max();
    std::atomic<qint64> _deadline{None}; // QDeadlineTimer::deadline()
};

} // namespace sarvik::backend
