#pragma once

#include <memory>
#include <mutex>

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::local {

// The backend's task of one facade call: written by the task body on a
// worker, read by the cancellation, time-out and termination relays on
// whatever thread the task framework reports them.
class InnerTaskSlot
{
public:
    void set(std::shared_ptr<qorb::common::AsyncTask> task);
    void clear();
    // Nothing happens while no task is stored.
    void cancel();
    void terminate();

private:
    std::shared_ptr<qorb::common::AsyncTask> get();

    std::mutex _mutex;
    std::shared_ptr<qorb::common::AsyncTask> _task;
};

} // namespace sarvik::local
