/*
 * Gives the current time in UTC and runs delayed work through single-shot timers tied to a context
 * object, so destroying the clock drops work that has not fired yet.
 */
#include "sarvik/backend/RealTimeClock.h"

#include <QObject>
#include <QTimer>

#include <limits>

namespace sarvik::backend {

RealTimeClock::RealTimeClock() : _context(std::make_unique<QObject>()) {}

RealTimeClock::~RealTimeClock() = default;

QDateTime RealTimeClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

void RealTimeClock::schedule(qint64 delayMs, std::function<void()> fn)
{
    // QTimer takes an int here, so the delay is clamped: -5 becomes 0, and anything above
    // 2147483647 ms, about 24.8 days, becomes that limit.
    const int delay = int(qBound<qint64>(0, delayMs, std::numeric_limits<int>::max()));
    // Queued through the context's thread, so the timer lives there too.
    QMetaObject::invokeMethod(
        _context.get(),
        [context = _context.get(), delay, fn = std::move(fn)] { QTimer::singleShot(delay, context, fn); },
        Qt::QueuedConnection);
}

} // namespace sarvik::backend
