#include "sarvik/backend/devices/RealTimeClock.h"

#include <QObject>
#include <QTimer>

#include <limits>

namespace sarvik::backend {

RealTimeClock::RealTimeClock(qint64 skewMs) : _context(std::make_unique<QObject>()), _skewMs(skewMs) {}

RealTimeClock::~RealTimeClock() = default;

qint64 RealTimeClock::localMs() const
{
    return QDateTime::currentMSecsSinceEpoch() + _skewMs;
}

QDateTime RealTimeClock::now() const
{
    return QDateTime::fromMSecsSinceEpoch(localMs() + _offsetMs, Qt::UTC);
}

void RealTimeClock::follow(const Reference& reference)
{
    // The reference's reading counts as taken halfway through asking for it.
    const qint64 before = localMs();
    const std::optional<QDateTime> theirs = reference ? reference() : std::nullopt;
    const qint64 after = localMs();
    _offsetMs = theirs ? theirs->toMSecsSinceEpoch() - (before + after) / 2 : 0;
}

void RealTimeClock::schedule(qint64 delayMs, std::function<void()> fn)
{
    const int delay = int(qBound<qint64>(0, delayMs, std::numeric_limits<int>::max()));
    // Queued through the context's thread, so the timer lives there too.
    QMetaObject::invokeMethod(
        _context.get(),
        [context = _context.get(), delay, fn = std::move(fn)] { QTimer::singleShot(delay, context, fn); },
        Qt::QueuedConnection);
}

} // namespace sarvik::backend
