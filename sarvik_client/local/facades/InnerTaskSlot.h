#pragma once

#include <QString>

#include <memory>
#include <mutex>

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::backend {
class CancellableWrites;
}

namespace sarvik::local {

// The backend's task of one facade call: written by the task body on a
// worker, read by the cancellation, time-out and termination relays on
// whatever thread the task framework reports them; and the call's writes,
// which a give-up of the caller's task gives up for good: a task given up is
// not run again.
class InnerTaskSlot
{
public:
    explicit InnerTaskSlot(const QString& described);

    const std::shared_ptr<backend::CancellableWrites>& writes() const { return _writes; }
    void set(std::shared_ptr<qorb::common::AsyncTask> task);
    void clear();
    // Nothing happens while no task is stored.
    void cancel();
    void terminate();

private:
    std::shared_ptr<qorb::common::AsyncTask> get();

    const std::shared_ptr<backend::CancellableWrites> _writes;
    std::mutex _mutex;
    std::shared_ptr<qorb::common::AsyncTask> _task;
};

} // namespace sarvik::local
