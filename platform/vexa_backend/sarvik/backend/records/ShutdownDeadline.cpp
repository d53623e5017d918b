#include "sarvik/backend/records/ShutdownDeadline.h"

#include <QtGlobal>

namespace sarvik::backend {

ShutdownDeadline::ShutdownDeadline(int timeoutMs) : _timeoutMs(timeoutMs) {}

void ShutdownDeadline::set(QDeadlineTimer deadline)
{
    _deadline = deadline.deadline();
}

bool ShutdownDeadline::isSet() const
{
    return _deadline != None;
}

int ShutdownDeadline::boundMs(qint64 reserveMs) const
{
    const qint64 at = _deadline;
    if (at == None)
        return _timeoutMs;
    QDeadlineTimer end;
    end.setDeadline(at);
    return int(qBound<qint64>(0, end.remainingTime() - reserveMs, _timeoutMs));
}

QDeadlineTimer ShutdownDeadline::deadline(qint64 reserveMs) const
{
    return QDeadlineTimer(boundMs(reserveMs));
}

} // namespace sarvik::backend
