/*
 * Pairs a task with its texts and a progress number that handlers on the task keep up to date. The
 * state queries and the text ask the task itself each time, so they need no update.
 */
#include "session/TaskEntry.h"

#include "session/TaskAction.h"

#include "qorb/common/AsyncTask.h"

namespace sarvik::client::core {

using qorb::common::AsyncTask;

// The parameter has been moved from by the time the progress is read, hence this->task. That works
// because task is declared before currentProgress and so is initialised first.
TaskEntry::TaskEntry(std::shared_ptr<AsyncTask> task, QString taskName, QString taskInfoSuccess,
                     QString taskInfoFailure, QString taskInfoProgress, QList<std::shared_ptr<TaskAction>> actions,
                     bool cancellable)
    : task(std::move(task)), taskName(std::move(taskName)), taskInfoSuccess(std::move(taskInfoSuccess)),
      taskInfoFailure(std::move(taskInfoFailure)), taskInfoProgress(std::move(taskInfoProgress)),
      actions(std::move(actions)), cancellable(cancellable),
      currentProgress(std::make_shared<int>(this->task->getProgress()))
{
    // On the main thread, before any handler registered later on the task,
    // so that those read the progress of the same event.
    this->task->onStarted([progress = currentProgress](std::shared_ptr<AsyncTask>) { *progress = 0; }, true);
    this->task->onEnded(
        [progress = currentProgress](std::shared_ptr<AsyncTask>, bool success) {
            // A task that ends without success keeps the last progress it reported.
            if (success)
                *progress = 100;
        },
        true);
    this->task->onProgress(
        [progress = currentProgress](std::shared_ptr<AsyncTask>, int percent) { *progress = percent; }, true);
}

bool TaskEntry::isRunning() const
{
    return !task->isEnded() && !task->isTerminated();
}

bool TaskEntry::isSuccessful() const
{
    return task->isFinished();
}

bool TaskEntry::isFailed() const
{
    return !task->isFinished() && (task->isEnded() || task->isTerminated());
}

QString TaskEntry::getTaskInfo() const
{
    // Asked first, so that a task which has not finished yet is not given the failure text.
    if (isRunning())
        return taskInfoProgress;
    return isSuccessful() ? taskInfoSuccess : taskInfoFailure;
}

} // namespace sarvik::client::core
