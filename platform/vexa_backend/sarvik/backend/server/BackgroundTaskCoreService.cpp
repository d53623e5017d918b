/*
 * Keeps a table of running work by name and announces when each run starts and ends. start()
 * enters the name, announces it and runs the work; the work's end handler calls finish(), which
 * removes the name, wakes the waiters and announces the end. The table and the signal target live
 * in a shared State, so queries and waits can go on without the service. One mutex guards the
 * table and another the signalling, and the two are never held together.
 */
#include "sarvik/backend/server/BackgroundTaskCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/common/APIException.h"

#include "qorb/common/WorkerBlockScope.h"

#include <QMap>

#include <condition_variable>
#include <mutex>

namespace sarvik::backend {

using common::APIException;
using common::AutomatedReportTask;

// Shared with the runs' end handlers, which may outlive the service.
struct BackgroundTaskCoreService::State
{
    std::mutex mutex;
    std::condition_variable ended;
    QMap<QString, AutomatedReportTask> running;

    // Held while announcing, so that the service cannot go meanwhile.
    std::mutex announceMutex;
    // Null once the service is being destroyed; announcements then do nothing.
    common::details::IBackgroundTaskServiceMeta* meta = nullptr;

    // The signals are emitted with announceMutex held, and that mutex is not recursive. A directly
    // connected slot must therefore not call start() or destroy the service.
    void announce(const AutomatedReportTask& report, bool started, int count)
    {
        std::lock_guard<std::mutex> lock(announceMutex);
        if (!meta)
            return;
        if (started)
            emit meta->automatedReportStarted(report);
        else
            emit meta->automatedReportEnded(report);
        emit meta->automatedReportsChanged(count);
    }

    void finish(const AutomatedReportTask& report)
    {
        int count = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            running.remove(report.name_);
            // Counted under the same lock as the removal, so the number fits this end: with two
            // runs, the first to end reports 1.
            count = running.size();
        }
        ended.notify_all();
        announce(report, false, count);
    }

    bool isRunning(const QString& name)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return running.contains(name);
    }
};

BackgroundTaskCoreService::BackgroundTaskCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService)
    : BackgroundTaskServiceBase(std::move(taskService)), _state(std::make_shared<State>())
{
    _state->meta = getMeta();
}

BackgroundTaskCoreService::~BackgroundTaskCoreService()
{
    // Waits for an announcement in progress to finish; a later one finds meta null and returns.
    std::lock_guard<std::mutex> lock(_state->announceMutex);
    _state->meta = nullptr;
}

void BackgroundTaskCoreService::start(const AutomatedReportTask& report, std::shared_ptr<qorb::common::AsyncTask> work)
{
    int count = 0;
    {
        // Looking up and inserting under one lock keeps two callers from both starting the same
        // name. The exception goes straight to the caller, before anything is announced.
        std::lock_guard<std::mutex> lock(_state->mutex);
        if (_state->running.contains(report.name_))
            throw APIException(APIException::InvalidOperation,
                               QStringLiteral("\"%1\" is running already.").arg(report.name_));
        _state->running.insert(report.name_, report);
        count = _state->running.size();
    }
    // Announced before the work runs, so the start signal comes ahead of the end signal even for
    // very short work.
    _state->announce(report, true, count);
    // Registered before the work is started, so that its end can't be missed. The weak pointer
    // keeps the handler from prolonging the life of State.
    work->onEnded(
        [weak = std::weak_ptr<State>(_state), report](std::shared_ptr<qorb::common::AsyncTask>, bool) {
            if (const auto state = weak.lock())
                state->finish(report);
        },
        false);
    work->runUnmanaged();
}

std::shared_ptr<qorb::common::AsyncTask> BackgroundTaskCoreService::getBackgroundTask(QString name,
                                                                                      common::CallerContext)
{
    return _taskService->createTask([state = _state, name](std::shared_ptr<qorb::common::AsyncTask> task) {
        // Waiting for work that does not exist must not look like its success.
        if (!state->isRunning(name))
            throw APIException(APIException::ResourceNotAvailable,
                               QStringLiteral("No background task is named \"%1\".").arg(name));
        qorb::common::WorkerBlockScope blocking;
        // The wait releases the mutex, which finish() needs to remove the name. Cancelling doesn't
        // notify the condition, so the loop looks again at least about every 100 ms.
        std::unique_lock<std::mutex> lock(state->mutex);
        // A cancelled wait ends without waiting for the work.
        while (state->running.contains(name) && !task->isCancelRequested())
            state->ended.wait_for(lock, std::chrono::milliseconds(100));
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QList<QString>>>
BackgroundTaskCoreService::getBackgroundTaskList(common::CallerContext)
{
    return makeCoreFunction<QList<QString>>(*_taskService, [state = _state] {
        std::lock_guard<std::mutex> lock(state->mutex);
        // QMap keeps its keys in order, which is what sorts the names.
        return state->running.keys();
    });
}

std::shared_ptr<qorb::common::AsyncFunction<bool>>
BackgroundTaskCoreService::isBackgroundTaskInProgress(common::CallerContext)
{
    return makeCoreFunction<bool>(*_taskService, [state = _state] {
        std::lock_guard<std::mutex> lock(state->mutex);
        return !state->running.isEmpty();
    });
}

} // namespace sarvik::backend
