#pragma once

#include "porvane_client_core_export.h"

#include <condition_variable>
#include <mutex>

namespace sarvik::client::core {

// The first load of a session cache: a read before the load began is a
// programming error, a read during it waits until the load has ended. The
// load ends however its task ends, so that no reader waits for ever.
class PORVANE_CLIENT_CORE_EXPORT FirstLoadGate
{
public:
    // The text thrown at a read before the load, e.g. "Uninitialized X called".
    explicit FirstLoadGate(const char* uninitializedMessage);
    FirstLoadGate(const FirstLoadGate&) = delete;
    FirstLoadGate& operator=(const FirstLoadGate&) = delete;

    void begin();
    // Wakes every waiter; later reads answer at once.
    void finish();
    // Throws std::runtime_error before begin; blocks until finish.
    void wait() const;
    bool isFinished() const;

private:
    const char* const uninitializedMessage;
    mutable std::mutex lock;
    mutable std::condition_variable condition;
    bool initializing = false;
    bool initialized = false;
};

} // namespace sarvik::client::core
