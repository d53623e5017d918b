/*
 * Keeps at most one reload going: request starts a single-shot delay, its timeout makes the task
 * and hands it to run, and ended starts the delay again if requests came meanwhile.
 */
#include "ui/CoalescedReload.h"

#include "qorb/common/AsyncTask.h"

namespace sarvik::client::core {

CoalescedReload::CoalescedReload(QObject* owner, Make make, Run run, Failed failed, int delayMs)
    : QObject(owner), make(std::move(make)), run(std::move(run)), failed(std::move(failed))
{
    Q_ASSERT(this->make && this->run);
    delay.setSingleShot(true);
    delay.setInterval(delayMs);
    connect(&delay, &QTimer::timeout, this, &CoalescedReload::start);
}

void CoalescedReload::request()
{
    if (running)
        again = true;
    else if (!delay.isActive())
        delay.start();
}

bool CoalescedReload::isBusy() const
{
    return running || delay.isActive();
}

void CoalescedReload::start()
{
    const TaskPtr task = make();
    // Without a task nothing counts as running, so the next request starts the delay afresh.
    if (!task)
        return;
    // Set before run, so that a task ending inside run does not leave the flag stuck at true.
    running = true;
    again = false;
    ++started;
    task->onEnded(this, [this](const TaskPtr& ended_, bool success) { ended(success, ended_); });
    run(task);
}

void CoalescedReload::ended(bool success, const TaskPtr& task)
{
    running = false;
    if (!success && failed)
        failed(task);
    if (again) {
        again = false;
        delay.start();
    }
}

} // namespace sarvik::client::core
