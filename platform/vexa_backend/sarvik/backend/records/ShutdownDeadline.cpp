#include "sarvik/backend/records/ShutdownDeadline.h"

#include <QtGlobal>

namespace sarvik::backend {

void ShutdownDeadline::set(QDeadlineTimer deadline)
{
    _deadline = deadline.deadline();
}

int ShutdownDeadline::boundMs(int timeoutMs, qint64 reserveMs) const
{
    const qint64 at = _deadline;
    if (at == None)
        return timeoutMs;
    QDeadlineTimer end;
    end.setDeadline(at);
    return int(qBound<qint64>(0, end.remainingTime() - reserveMs, timeoutMs));
}

} // namespace sarvik::backend
