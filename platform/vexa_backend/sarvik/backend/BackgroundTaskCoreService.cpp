/*
 * Answers questions about background tasks with fixed results: an empty list, false, or an
 * exception for a lookup by name. Each method wraps a small body in a task made on the task
 * service handed to the base class, so the lookup's exception is raised in the task's body, not in
 * the method itself. No state is kept and the caller context is ignored.
 */
#include "sarvik/backend/BackgroundTaskCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/common/APIException.h"

namespace sarvik::backend {

BackgroundTaskCoreService::BackgroundTaskCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService)
    : BackgroundTaskServiceBase(std::move(taskService))
{
}

BackgroundTaskCoreService::~BackgroundTaskCoreService() = default;

std::shared_ptr<qorb::common::AsyncTask> BackgroundTaskCoreService::getBackgroundTask(QString name,
                                                                                      common::CallerContext)
{
    // Waiting for work that does not exist must not look like its success.
    return makeCoreTask(*_taskService, [name] {
        throw common::APIException(common::APIException::ResourceNotAvailable,
                                   QStringLiteral("No background task is named \"%1\".").arg(name));
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QList<QString>>> BackgroundTaskCoreService::getBackgroundTaskList(
    common::CallerContext)
{
    return makeCoreFunction<QList<QString>>(*_taskService, [] { return QList<QString>(); });
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> BackgroundTaskCoreService::isBackgroundTaskInProgress(
    common::CallerContext)
{
    return makeCoreFunction<bool>(*_taskService, [] { return false; });
}

} // namespace sarvik::backend
