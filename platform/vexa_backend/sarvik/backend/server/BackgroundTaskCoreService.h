#pragma once

#include "sarvik/backend/BackgroundTaskServiceBase.h"
#include "sarvik/common/dto/AutomatedReportTask.h"

namespace sarvik::backend {

// The backend's background work, by name; automated reports are its only
// kind. start() announces each run with automatedReportStarted and its end
// with automatedReportEnded, each followed by automatedReportsChanged with
// the number of runs left.
class BackgroundTaskCoreService : public BackgroundTaskServiceBase
{
public:
    explicit BackgroundTaskCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService);
    ~BackgroundTaskCoreService() override;

    // Runs the work (unmanaged) under the report's name. A name still
    // running is refused with APIException(InvalidOperation) and the work
    // does not start.
    void start(const common::AutomatedReportTask& report, std::shared_ptr<qorb::common::AsyncTask> work);

    // Ends when the named work ends. Fails with
    // APIException(ResourceNotAvailable) when nothing runs under the name.
    std::shared_ptr<qorb::common::AsyncTask> getBackgroundTask(QString name, common::CallerContext context) override;
    // The names of the runs, sorted.
    std::shared_ptr<qorb::common::AsyncFunction<QList<QString>>>
    getBackgroundTaskList(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<bool>>
    isBackgroundTaskInProgress(common::CallerContext context) override;

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace sarvik::backend
