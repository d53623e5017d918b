#pragma once

#include "porvane_client_core_export.h"
#include "session/ITaskRegistry.h"

#include "sarvik/common/CallbackHolder.h"

#include <QObject>

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class IBackgroundTaskService;
}

namespace sarvik::client::core {

class IAuthContext;

// The session's task registry. Owned by a shared pointer (the session
// scope's); the handlers it leaves on tasks hold it weakly, since a task can
// report after the session ended.
class PORVANE_CLIENT_CORE_EXPORT TaskRegistry : public QObject,
                                                public ITaskRegistry,
                                                public qorb::common::TaskManager<qorb::common::CancellableOnly>,
                                                public sarvik::common::CallbackHolder,
                                                public std::enable_shared_from_this<TaskRegistry>
{
public:
    // Calls none of the services.
    TaskRegistry(std::shared_ptr<qorb::common::AsyncTaskService> asyncTaskService,
                 std::shared_ptr<sarvik::common::IBackgroundTaskService> backgroundTaskService,
                 std::shared_ptr<IAuthContext> authContext);
    ~TaskRegistry() override;

    void initialize() override;
    std::shared_ptr<TaskEntry> addTask(std::shared_ptr<qorb::common::AsyncTask> task, const QString& taskName,
                                       const QString& taskInfoSuccess, const QString& taskInfoFailure,
                                       const QString& taskInfoProgress,
                                       const QList<std::shared_ptr<TaskAction>>& actions, bool cancellable, bool run,
                                       std::optional<qorb::common::AsyncTask::Priority> priority) override;
    void removeTask(std::shared_ptr<TaskEntry> entry) override;
    QList<std::shared_ptr<TaskEntry>> getTasks() override;
    QMap<QString, std::shared_ptr<TaskEntry>> getAutomatedReportTasks() override;
    int count() const override;
    int countInProgressTasks() const override;
    int getAverageProgress() const override;
    qorb::common::TaskManager<qorb::common::CancellableOnly>& taskManager() override;

private:
    // An entry whose task had ended by the last addition or removal no
    // longer takes part in the average progress.
    void recomputeAggregation();

    std::shared_ptr<qorb::common::AsyncTaskService> asyncTaskService;
    std::shared_ptr<sarvik::common::IBackgroundTaskService> backgroundTaskService;
    std::shared_ptr<IAuthContext> authContext;
    QList<std::shared_ptr<TaskEntry>> tasks;
    // Nothing enters it: automated reports are followed only as a state.
    QMap<QString, std::shared_ptr<TaskEntry>> automatedReportTasks;
};

} // namespace sarvik::client::core
