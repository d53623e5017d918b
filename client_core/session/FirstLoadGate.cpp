#include "session/FirstLoadGate.h"

#include <stdexcept>

namespace sarvik::client::core {

FirstLoadGate::FirstLoadGate(const char* uninitializedMessage) : uninitializedMessage(uninitializedMessage) {}

void FirstLoadGate::begin()
{
    const std::lock_guard<std::mutex> guard(lock);
    initializing = !initialized;
}

void FirstLoadGate::finish()
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        initialized = true;
        initializing = false;
    }
    condition.notify_all();
}

void FirstLoadGate::wait() const
{
    std::unique_lock<std::mutex> guard(lock);
    if (!initialized && !initializing)
        throw std::runtime_error(uninitializedMessage);
    condition.wait(guard, [this] { return initialized; });
}

bool FirstLoadGate::isFinished() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return initialized;
}

} // namespace sarvik::client::core
