/*
 * Keeps the list of background tasks and passes their events on as signals. addTask wraps a task
 * in an entry, hooks the signals to the task's events and starts it on request; removeTask takes
 * it out again. Both also settle which entries count in the average, so getAverageProgress follows
 * the choice made at the last change of the list. Callbacks reach the registry through
 * weak_from_this, so a shared pointer must hold it before initialize or addTask is called.
 */
#include "session/TaskRegistry.h"

#include "session/IAuthContext.h"
#include "session/TaskEntry.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/IBackgroundTaskService.h"

#include <algorithm>
#include <cmath>

namespace sarvik::client::core {

using qorb::common::AsyncTask;

// The base class gets its copy of the service before the member initialiser moves the parameter
// away.
TaskRegistry::TaskRegistry(std::shared_ptr<qorb::common::AsyncTaskService> asyncTaskService,
                           std::shared_ptr<sarvik::common::IBackgroundTaskService> backgroundTaskService,
                           std::shared_ptr<IAuthContext> authContext)
    : TaskManager(asyncTaskService), CallbackHolder(true), asyncTaskService(std::move(asyncTaskService)),
      backgroundTaskService(std::move(backgroundTaskService)), authContext(std::move(authContext))
{
}

TaskRegistry::~TaskRegistry() = default;

void TaskRegistry::initialize()
{
    Q_ASSERT(backgroundTaskService && authContext);
    // Connected before the query below starts, so a change that arrives while the query runs is
    // not missed.
    connect(backgroundTaskService->getMeta(),
            &sarvik::common::details::IBackgroundTaskServiceMeta::automatedReportsChanged, this,
            [this](int count) { emit signalObject()->automatedReportStateChanged(count > 0); });
    const auto query = backgroundTaskService->isBackgroundTaskInProgress(authContext->getCallerContext());
    query->onFinished(
        [registry = weak_from_this()](bool generating) {
            if (const auto self = registry.lock())
                emit self->signalObject()->automatedReportStateChanged(generating);
        },
        true);
    query->runManaged(this);
}

std::shared_ptr<TaskEntry> TaskRegistry::addTask(std::shared_ptr<AsyncTask> task, const QString& taskName,
                                                 const QString& taskInfoSuccess, const QString& taskInfoFailure,
                                                 const QString& taskInfoProgress,
                                                 const QList<std::shared_ptr<TaskAction>>& actions, bool cancellable,
                                                 bool run, std::optional<AsyncTask::Priority> priority)
{
    Q_ASSERT_X(!weak_from_this().expired(), "TaskRegistry::addTask", "the registry must be held by a shared pointer");
    // Runs before the new entry is appended, which therefore counts by default, while tasks that
    // have ended drop out. With one task ended, one at 40 and a new one at 0, the average becomes
    // 20.
    recomputeAggregation();
    auto entry = std::make_shared<TaskEntry>(task, taskName, taskInfoSuccess, taskInfoFailure, taskInfoProgress,
                                             actions, cancellable);
    tasks.append(entry);

    // Weak on both sides: the task may outlive the session, and the entry
    // holds the task.
    const auto announce = [registry = weak_from_this(), weakEntry = std::weak_ptr<TaskEntry>(entry)] {
        // Once an entry is removed and nobody else holds it, the task's later events are no longer
        // announced.
        const auto self = registry.lock();
        const auto held = weakEntry.lock();
        if (self && held)
            emit self->signalObject()->taskUpdated(held, held->getCurrentProgress());
    };
    task->onStarted([announce](std::shared_ptr<AsyncTask>) { announce(); }, true);
    task->onTerminated([announce](std::shared_ptr<AsyncTask>) { announce(); }, true);
    task->onEnded([announce](std::shared_ptr<AsyncTask>, bool) { announce(); }, true);
    task->onProgress([announce](std::shared_ptr<AsyncTask>, int) { announce(); }, true);

    // Started only after the handlers are in place, so that they catch its start. Without run, the
    // priority is not used.
    if (run)
        task->runManaged(this, priority);
    emit signalObject()->taskAdded(entry);
    return entry;
}

void TaskRegistry::removeTask(std::shared_ptr<TaskEntry> entry)
{
    Q_ASSERT(entry);
    // Matched by task and not by entry, so another entry for the same task also finds it. The
    // signal below is sent even when nothing matched.
    const auto held = std::find_if(tasks.begin(), tasks.end(), [&entry](const std::shared_ptr<TaskEntry>& candidate) {
        return candidate->getTask() == entry->getTask();
    });
    if (held != tasks.end())
        tasks.erase(held);
    recomputeAggregation();
    emit signalObject()->taskRemoved(entry);
}

QList<std::shared_ptr<TaskEntry>> TaskRegistry::getTasks()
{
    return tasks;
}

QMap<QString, std::shared_ptr<TaskEntry>> TaskRegistry::getAutomatedReportTasks()
{
    return automatedReportTasks;
}

int TaskRegistry::count() const
{
    return tasks.size();
}

int TaskRegistry::countInProgressTasks() const
{
    return int(std::count_if(tasks.begin(), tasks.end(),
                             [](const std::shared_ptr<TaskEntry>& entry) { return entry->isRunning(); }));
}

int TaskRegistry::getAverageProgress() const
{
    int counted = 0;
    int sum = 0;
    for (const auto& entry : tasks) {
        if (!entry->getCountsInAggregation())
            continue;
        ++counted;
        const auto& task = entry->getTask();
        // An ended task counts as 100 even if it failed and its own number stopped lower. Entries
        // at 100, 40 and 35 give 175 / 3, rounded to 58.
        sum += task->isEnded() || task->isTerminated() ? 100 : entry->getCurrentProgress();
    }
    // With nothing to count the result is 100, which also avoids dividing by zero.
    return counted == 0 ? 100 : int(std::lround(float(sum) / float(counted)));
}

qorb::common::TaskManager<qorb::common::CancellableOnly>& TaskRegistry::taskManager()
{
    return *this;
}

// A task that ends after this call goes on counting, as 100, until the next task is added or
// removed, so the average does not fall back when one of several tasks ends.
void TaskRegistry::recomputeAggregation()
{
    for (const auto& entry : tasks)
        entry->setCountsInAggregation(entry->isRunning());
}

} // namespace sarvik::client::core
