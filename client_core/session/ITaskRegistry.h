#pragma once

#include "porvane_client_core_export.h"
#include "session/ITypedClientCoreService.h"
#include "session/details/ITaskRegistryMeta.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/TaskManager.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace sarvik::client::core {

class TaskAction;
class TaskEntry;

// The session's background tasks that the operator follows and acts on
// (exports, reports, controller initialisations), and whether the backend
// is generating automated reports. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT ITaskRegistry
    : public ITypedClientCoreService<ITaskRegistry, details::ITaskRegistryMeta>
{
public:
    ~ITaskRegistry() override;

    // Follows the backend's automated reports; once, after log-in.
    virtual void initialize() = 0;
    // Holds the task, and with run starts it under the registry's manager.
    virtual std::shared_ptr<TaskEntry> addTask(std::shared_ptr<qorb::common::AsyncTask> task, const QString& taskName,
                                               const QString& taskInfoSuccess, const QString& taskInfoFailure,
                                               const QString& taskInfoProgress,
                                               const QList<std::shared_ptr<TaskAction>>& actions, bool cancellable,
                                               bool run, std::optional<qorb::common::AsyncTask::Priority> priority) = 0;
    // Drops the first entry of the same task; announces the given entry in any case.
    virtual void removeTask(std::shared_ptr<TaskEntry> entry) = 0;
    virtual QList<std::shared_ptr<TaskEntry>> getTasks() = 0;
    virtual QMap<QString, std::shared_ptr<TaskEntry>> getAutomatedReportTasks() = 0;
    virtual int count() const = 0;
    virtual int countInProgressTasks() const = 0;
    // In percent; 100 when no entry counts.
    virtual int getAverageProgress() const = 0;
    virtual qorb::common::TaskManager<qorb::common::CancellableOnly>& taskManager() = 0;
};

} // namespace sarvik::client::core
