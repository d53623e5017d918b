#pragma once

#include "porvane_client_core_export.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::client::core {

// Reloads a panel on change notices without flooding it: the first notice
// starts a reload after the delay; notices that come while it waits or runs
// leave one more reload pending, started once the running one has ended, so
// a change made while the data was being read is not lost. A failed reload
// is reported and the next notice reloads again. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT CoalescedReload : public QObject
{
public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
    // Makes the reload task, not yet started.
    using Make = std::function<TaskPtr()>;
    // Starts it, e.g. managed by the panel's task manager.
    using Run = std::function<void(const TaskPtr&)>;
    using Failed = std::function<void(const TaskPtr&)>;

    static constexpr int DefaultDelayMs = 200;

    CoalescedReload(QObject* owner, Make make, Run run, Failed failed, int delayMs = DefaultDelayMs);

    void request();
    // Waiting for the delay, running, or with another reload to follow.
    bool isBusy() const;
    int startedCount() const { return started; }

private:
    void start();
    void ended(bool success, const TaskPtr& task);

    Make make;
    Run run;
    Failed failed;
    QTimer delay;
    bool running = false;
    bool again = false;
    int started = 0;
};

} // namespace sarvik::client::core
