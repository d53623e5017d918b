/*
 * Turns the shared end time into the milliseconds a wait may still take; set stores the times in
 * atomics, from which the other methods work out what is left at each call.
 */
#include "sarvik/backend/records/ShutdownDeadline.h"

#include "sarvik/common/DeadlineJoin.h"

#include <QtGlobal>

namespace sarvik::backend {

ShutdownDeadline::ShutdownDeadline(int timeoutMs) : _timeoutMs(timeoutMs) {}

void ShutdownDeadline::set(QDeadlineTimer deadline)
{
    // The end begins once; a deadline told again leaves its start as it was.
    qint64 none = None;
    _setAt.compare_exchange_strong(none, QDeadlineTimer::current().deadline());
    _deadline = deadline.deadline();
}

bool ShutdownDeadline::isSet() const
{
    // A QDeadlineTimer that never expires has the same value as None, so it counts as not set.
    return _deadline != None;
}

int ShutdownDeadline::boundMs(qint64 reserveMs) const
{
    const qint64 at = _deadline;
    qint64 left = _timeoutMs;
    if (at != None) {
        QDeadlineTimer end;
        end.setDeadline(at);
        left = common::DeadlineJoin::msLeft(end);
    }
    // With a timeout of 5000, 3000 left and 1000 reserved give 2000; 500 left give 0.
    return int(qBound<qint64>(0, left - reserveMs, _timeoutMs));
}

QDeadlineTimer ShutdownDeadline::deadline(qint64 reserveMs) const
{
    return QDeadlineTimer(boundMs(reserveMs));
}

QDeadlineTimer ShutdownDeadline::lastWaitsBy() const
{
    return deadline(isSet() ? common::ProgramEnd::ExitMs : 0);
}

qint64 ShutdownDeadline::msSinceSet() const
{
    const qint64 at = _setAt;
    return at == None ? -1 : QDeadlineTimer::current().deadline() - at;
}

} // namespace sarvik::backend
