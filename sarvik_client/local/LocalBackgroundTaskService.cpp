#include "local/LocalBackgroundTaskService.h"

namespace sarvik::local {

using namespace sarvik::common;

LocalBackgroundTaskService::~LocalBackgroundTaskService() = default;

TaskPtr LocalBackgroundTaskService::getBackgroundTask(QString name, CallerContext context)
{
    return serve<BackgroundTaskService_GetBackgroundTask>(std::move(name), std::move(context));
}

FunctionPtr<QList<QString>> LocalBackgroundTaskService::getBackgroundTaskList(CallerContext context)
{
    return serve<BackgroundTaskService_GetBackgroundTaskList>(std::move(context));
}

FunctionPtr<bool> LocalBackgroundTaskService::isBackgroundTaskInProgress(CallerContext context)
{
    return serve<BackgroundTaskService_IsBackgroundTaskInProgress>(std::move(context));
}

} // namespace sarvik::local
