#pragma once

#include "sarvik/backend/BackgroundTaskServiceBase.h"

namespace sarvik::backend {

// The backend's background work. None exists yet: the list is empty, nothing
// is in progress, a named task is not found, and the automated-report
// signals are never emitted.
class BackgroundTaskCoreService : public BackgroundTaskServiceBase
{
public:
    explicit BackgroundTaskCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService);
    ~BackgroundTaskCoreService() override;

    // Fails with APIException(ResourceNotAvailable): nothing runs under any name.
    std::shared_ptr<qorb::common::AsyncTask> getBackgroundTask(QString name, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<QList<QString>>> getBackgroundTaskList(
        common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<bool>> isBackgroundTaskInProgress(
        common::CallerContext context) override;
};

} // namespace sarvik::backend
