#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::client::core {

class TaskAction;

// One background task as the session's task registry holds it: its texts,
// its actions and the last progress it reported.
class PORVANE_CLIENT_CORE_EXPORT TaskEntry
{
public:
    // Follows the task's start, progress and successful end from now on.
    TaskEntry(std::shared_ptr<qorb::common::AsyncTask> task, QString taskName, QString taskInfoSuccess,
              QString taskInfoFailure, QString taskInfoProgress, QList<std::shared_ptr<TaskAction>> actions,
              bool cancellable);

    const std::shared_ptr<qorb::common::AsyncTask>& getTask() const { return task; }
    const QString& getTaskName() const { return taskName; }
    void setTaskName(const QString& value) { taskName = value; }
    const QString& getTaskInfoSuccess() const { return taskInfoSuccess; }
    void setTaskInfoSuccess(const QString& value) { taskInfoSuccess = value; }
    const QString& getTaskInfoFailure() const { return taskInfoFailure; }
    void setTaskInfoFailure(const QString& value) { taskInfoFailure = value; }
    const QString& getTaskInfoProgress() const { return taskInfoProgress; }
    void setTaskInfoProgress(const QString& value) { taskInfoProgress = value; }
    const QList<std::shared_ptr<TaskAction>>& getActions() const { return actions; }
    void setActions(const QList<std::shared_ptr<TaskAction>>& value) { actions = value; }
    bool getCancellable() const { return cancellable; }
    void setCancellable(bool value) { cancellable = value; }
    // In percent.
    int getCurrentProgress() const { return *currentProgress; }
    bool getCountsInAggregation() const { return countsInAggregation; }
    void setCountsInAggregation(bool value) { countsInAggregation = value; }

    // Neither ended nor terminated; a task not started yet counts as running.
    bool isRunning() const;
    bool isSuccessful() const;
    bool isFailed() const;
    // The progress text while running, else the success or the failure text.
    QString getTaskInfo() const;

private:
    std::shared_ptr<qorb::common::AsyncTask> task;
    QString taskName;
    QString taskInfoSuccess;
    QString taskInfoFailure;
    QString taskInfoProgress;
    QList<std::shared_ptr<TaskAction>> actions;
    bool cancellable;
    // Shared with the handlers on the task, which hold no reference to the
    // entry: the entry holds the task, so they would keep each other alive.
    std::shared_ptr<int> currentProgress;
    bool countsInAggregation = true;
};

} // namespace sarvik::client::core

Q_DECLARE_METATYPE(std::shared_ptr<sarvik::client::core::TaskEntry>)
