#pragma once

#include <QDateTime>

#include <functional>

namespace sarvik::backend {

// "Now" for every time the backend reads (sessions, lock-outs, reset tokens,
// lock expiry, validity of historic records), in UTC. The runtime hands one
// clock to all of its parts; tests hand in a clock they move themselves.
using BackendClock = std::function<QDateTime()>;

// This machine's clock, for a store used without a runtime.
inline BackendClock systemClock()
{
    return [] { return QDateTime::currentDateTimeUtc(); };
}

} // namespace sarvik::backend
