#pragma once

#include <QDateTime>

#include <functional>

namespace sarvik::backend {

// "Now" for the backend's time limits (sessions, lock-outs, reset tokens), in
// UTC; tests hand in a clock they move themselves.
using BackendClock = std::function<QDateTime()>;

inline BackendClock systemClock()
{
    return [] { return QDateTime::currentDateTimeUtc(); };
}

} // namespace sarvik::backend
