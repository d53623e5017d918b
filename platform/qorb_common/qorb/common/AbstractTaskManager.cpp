/*
 * Keeps track of asynchronous tasks, reports whether some are still pending, and cancels or awaits
 * them before shutdown. Managers form a tree: queries and cancellation go down to the children,
 * update signals go up to the parent. The state sits in a shared Private that the tasks' end
 * callbacks reference weakly, so a callback arriving after the manager is gone does nothing. Each
 * Private guards its lists with its own mutex, which is released before children are visited.
 */
#include "qorb/common/AbstractTaskManager.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/DelegateConnection.h"
#include "qorb/common/TaskManagerNotifier.h"
#include "qorb/common/WorkerBlockScope.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QSemaphore>
#include <QThread>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace qorb::common {

namespace {

struct Entry
{
    std::weak_ptr<AsyncTask> task;
    bool countsAsPending = true;
    ManagedTaskBehaviour behaviour = CancelOnExit;
    // The task's run and activity when registered: a task registered before
    // its start is pending until that start has run and ended.
    quint64 runAtAdd = 0;
    bool activeAtAdd = false;
    DelegateConnection connection;
};

using TaskList = std::vector<std::pair<std::shared_ptr<AsyncTask>, ManagedTaskBehaviour>>;

} // namespace

struct AbstractTaskManager::Private
{
    std::shared_ptr<AsyncTaskService> service;
    ExitPolicy policy;
    TaskManagerNotifier* notifier;
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    std::vector<std::weak_ptr<Private>> children;
    std::weak_ptr<Private> parent;

    static bool isPending(const Entry& entry)
    {
        const auto task = entry.task.lock();
        if (!task)
            return false;
        // A task added idle at run 4 stays pending while currentRun() is 4; once the number has
        // moved on, only isRunning() counts. A task added while running is pending just until it
        // stops.
        return task->isRunning() || (!entry.activeAtAdd && task->currentRun() == entry.runAtAdd);
    }

    // Hands out strong references, so callers can recurse without the mutex while the children's
    // state stays alive.
    std::vector<std::shared_ptr<Private>> liveChildren() const
    {
        std::vector<std::shared_ptr<Private>> result;
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& child : children) {
            if (auto alive = child.lock())
                result.push_back(std::move(alive));
        }
        return result;
    }

    bool hasPending() const
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (std::any_of(entries.begin(), entries.end(),
                            [](const Entry& entry) { return entry.countsAsPending && isPending(entry); }))
                return true;
        }
        const auto kids = liveChildren();
        return std::any_of(kids.begin(), kids.end(), [](const auto& child) { return child->hasPending(); });
    }

    // Own tasks come first, then those of the children, recursively. Tasks added with
    // countsAsPending false are included, so they are cancelled or awaited too.
    void collect(TaskList& tasks) const
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (const auto& entry : entries) {
                if (auto task = entry.task.lock())
                    tasks.emplace_back(std::move(task), entry.behaviour);
            }
        }
        for (const auto& child : liveChildren())
            child->collect(tasks);
    }

    // Drops what no longer needs tracking; called on the main thread.
    void prune()
    {
        // Finished entries are moved out under the lock and disconnected after it, so disconnect()
        // does not run with the mutex held.
        std::vector<Entry> done;
        {
            std::lock_guard<std::mutex> lock(mutex);
            const auto split = std::stable_partition(entries.begin(), entries.end(), isPending);
            std::move(split, entries.end(), std::back_inserter(done));
            entries.erase(split, entries.end());
        }
        for (auto& entry : done)
            entry.connection.disconnect();
    }

    void taskEnded()
    {
        // Pruning comes first, so listeners are told after the list has been brought up to date.
        prune();
        if (notifier)
            emit notifier->tasksUpdated();
    }

    void waitFor(AsyncTask& task) const
    {
        if (!task.isRunning())
            return;
        DelegateConnection connection;
        if (QThread::currentThread() == service->getMainThread()) {
            // Blocking the main thread would stop its event handling, so a nested loop runs until
            // the task ends, with user input held back.
            QEventLoop loop;
            task.onEnded([&loop](std::shared_ptr<AsyncTask>, bool) { loop.quit(); }, true, &connection);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        } else {
            // The callback shares ownership of the semaphore, so it stays valid even if release()
            // is still returning when this function leaves.
            const auto ended = std::make_shared<QSemaphore>();
            task.onEnded([ended](std::shared_ptr<AsyncTask>, bool) { ended->release(); }, false, &connection);
            WorkerBlockScope lend;
            ended->acquire();
        }
        connection.disconnect();
    }
};

AbstractTaskManager::AbstractTaskManager(std::shared_ptr<AsyncTaskService> service, ExitPolicy policy,
                                         AbstractTaskManager* parent)
    : d(std::make_shared<Private>())
{
    d->service = std::move(service);
    d->policy = policy;
    d->notifier = new TaskManagerNotifier;
    if (parent) {
        d->parent = parent->d;
        {
            std::lock_guard<std::mutex> lock(parent->d->mutex);
            parent->d->children.push_back(d);
        }
        // Chaining signal to signal carries a change in a nested manager up to the root.
        QObject::connect(d->notifier, &TaskManagerNotifier::tasksUpdated, parent->d->notifier,
                         &TaskManagerNotifier::tasksUpdated);
    }
}

AbstractTaskManager::~AbstractTaskManager()
{
    std::vector<Entry> entries;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        entries.swap(d->entries);
    }
    for (auto& entry : entries)
        entry.connection.disconnect();
    // The parent may already be gone, in which case there is no list to leave.
    if (const auto parent = d->parent.lock()) {
        std::lock_guard<std::mutex> lock(parent->mutex);
        auto& siblings = parent->children;
        siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                      [this](const std::weak_ptr<Private>& child) { return child.lock() == d; }),
                       siblings.end());
    }
    delete d->notifier;
    // A callback may still hold this state; taskEnded() tests the pointer for null before
    // emitting.
    d->notifier = nullptr;
}

void AbstractTaskManager::addManagedTaskBase(std::weak_ptr<AsyncTask> task, bool countsAsPending,
                                             ManagedTaskBehaviour behaviour)
{
    // A task that has already expired is ignored without a signal.
    const auto alive = task.lock();
    if (!alive)
        return;
    Entry entry;
    entry.task = std::move(task);
    entry.countsAsPending = countsAsPending;
    entry.behaviour = behaviour;
    // The run number and activity are noted at registration because isPending() compares against
    // them later.
    entry.runAtAdd = alive->currentRun();
    entry.activeAtAdd = alive->isRunning();
    // A strong reference here would let the task's callback keep the manager's state alive.
    std::weak_ptr<Private> weak = d;
    alive->onEnded(
        [weak](std::shared_ptr<AsyncTask>, bool) {
            if (const auto manager = weak.lock())
                manager->taskEnded();
        },
        true, &entry.connection);
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->entries.push_back(std::move(entry));
    }
    // Queued, so listeners hear of the new task from the event loop and not inside this call.
    QMetaObject::invokeMethod(d->notifier, &TaskManagerNotifier::tasksUpdated, Qt::QueuedConnection);
}

bool AbstractTaskManager::hasPendingManagedTask() const
{
    return d->hasPending();
}

TaskManagerNotifier* AbstractTaskManager::tasksUpdated() const
{
    return d->notifier;
}

void AbstractTaskManager::prepareForDeletion(Saves saves)
{
    TaskList tasks;
    d->collect(tasks);
    // This manager's policy also governs the tasks collected from its children, whatever their own
    // policy is.
    const bool cancelEverything = d->policy == ExitPolicy::CancelEverything;
    for (const auto& [task, behaviour] : tasks) {
        if (cancelEverything || behaviour == CancelOnExit)
            task->cancel();
    }
    if (cancelEverything || saves == Saves::LeftRunning)
        return;
    // Waiting starts only after all cancellations are out. Without CancelEverything, a
    // CancelOnExit task is cancelled and a WaitOnExit task is awaited; with LeftRunning the latter
    // simply goes on.
    for (const auto& [task, behaviour] : tasks) {
        if (behaviour == WaitOnExit)
            d->waitFor(*task);
    }
}

void AbstractTaskManager::cancelAll()
{
    // Neither the policy nor the tasks' behaviour matters here, and nothing is awaited.
    TaskList tasks;
    d->collect(tasks);
    for (const auto& entry : tasks)
        entry.first->cancel();
}

std::shared_ptr<AsyncTaskService> AbstractTaskManager::getTaskService() const
{
    return d->service;
}

} // namespace qorb::common
