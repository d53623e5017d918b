#pragma once

#include "porvane_client_core_export.h"

#include <QDateTime>

#include <functional>

namespace sarvik::client {

// "Now" as the client's screens judge it (assignments in force, the start of
// a new one). Tests replace it; main thread only.
class PORVANE_CLIENT_CORE_EXPORT ClientClock
{
public:
    static QDateTime now();
    // An empty source restores the system clock.
    static void setSource(std::function<QDateTime()> source);
};

} // namespace sarvik::client
