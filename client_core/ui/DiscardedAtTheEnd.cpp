/*
 * Logs what becomes of unsaved changes as the program ends, and lets the end wait a bounded time
 * for saves still running. nameOutcome notes a save in a list guarded by a mutex and logs its
 * result when it ends; awaitSaves waits for the saves noted by then, so it has to be called after
 * them.
 */
#include "ui/DiscardedAtTheEnd.h"

#include "CoreLogging.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/WorkerBlockScope.h"

#include <QSemaphore>

#include <algorithm>
#include <mutex>
#include <vector>

namespace sarvik::client {

namespace {

// The saves left running, while they run.
std::mutex leftMutex;
// Weak pointers, so that the list keeps no finished save alive.
std::vector<std::weak_ptr<qorb::common::AsyncTask>> left;

} // namespace

void DiscardedAtTheEnd::name(const QString& described)
{
    qCWarning(lcPorvaneCore).noquote()
        << QStringLiteral("The program ends: the unsaved changes of %1 are discarded.").arg(described);
}

void DiscardedAtTheEnd::nameStored(const QString& described)
{
    qCInfo(lcPorvaneCore).noquote() << QStringLiteral("The program ends: the changes of %1 are stored.").arg(described);
}

void DiscardedAtTheEnd::nameOutcome(const TaskPtr& save, const QString& described)
{
    if (!save) {
        name(described);
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(leftMutex);
        left.push_back(save);
    }
    // On the thread where the save ends: the end's last turns may never reach the main thread's queue.
    save->onEnded(
        [described](const TaskPtr&, bool stored) {
            if (!stored)
                name(described);
            else
                nameStored(described);
        },
        false);
}

DiscardedAtTheEnd::TaskPtr DiscardedAtTheEnd::awaitSaves(qorb::common::AsyncTaskService& tasks,
                                                         std::chrono::milliseconds bound)
{
    std::vector<TaskPtr> running;
    {
        const std::lock_guard<std::mutex> guard(leftMutex);
        // The list is emptied and refilled with the saves still running, so ended ones do not pile
        // up and a later call can wait for the rest again.
        for (const auto& each : std::exchange(left, {})) {
            if (const TaskPtr save = each.lock(); save && !save->isEnded())
                running.push_back(save);
        }
        for (const TaskPtr& save : running)
            left.push_back(save);
    }
    if (running.empty())
        return nullptr;
    // Shared with the callbacks, since a save may end after the bound has passed and the waiting
    // task is gone.
    const auto ended = std::make_shared<QSemaphore>();
    for (const TaskPtr& save : running)
        save->onEnded([ended](const TaskPtr&, bool) { ended->release(); }, false);
    const int count = int(running.size());
    return tasks.createTask([ended, count, bound](const TaskPtr&) {
        const qorb::common::WorkerBlockScope lend;
        // Each save releases one permit, so three running saves need three; running out of time is
        // logged and the task still ends normally.
        if (!ended->tryAcquire(count, int(bound.count())))
            qCWarning(lcPorvaneCore).noquote()
                << QStringLiteral("A screen's save still runs after %1 ms; the session ends without waiting longer.")
                       .arg(bound.count());
    });
}

} // namespace sarvik::client
