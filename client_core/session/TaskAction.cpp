/*
 * Builds the buttons for a task's row: the constructor turns three flags into the list of states a
 * button shows in, and two factories make buttons that open a task's file or its folder.
 */
#include "session/TaskAction.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace sarvik::client::core {

using qorb::common::AsyncTask;

TaskAction::TaskAction(std::function<void()> action, QString actionName, QString actionStyleName, bool whenFinished,
                       bool whenFailedOrCancelled, bool whenRunning)
    : action(std::move(action)), actionName(std::move(actionName)), actionStyleName(std::move(actionStyleName))
{
    // The flags are independent and their states add up; with all three false the list stays empty
    // until setStates fills it.
    if (whenFinished)
        states << AsyncTask::Finishing << AsyncTask::Finished;
    if (whenFailedOrCancelled)
        states << AsyncTask::Failing << AsyncTask::Failed << AsyncTask::Rejected << AsyncTask::TimedOut
               << AsyncTask::CanceledBeforeStart << AsyncTask::Canceled << AsyncTask::Terminated;
    if (whenRunning)
        states << AsyncTask::Queued << AsyncTask::Running;
}

std::shared_ptr<TaskAction> TaskAction::openFileAction(const QString& path)
{
    // The path is captured by value, since the action runs long after the caller's string may be
    // gone.
    return std::make_shared<TaskAction>([path] { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
                                        QCoreApplication::translate("TaskActions", "Open file"),
                                        QStringLiteral("OpenFile"), true, false, false);
}

std::shared_ptr<TaskAction> TaskAction::openFileLocationAction(const QString& path)
{
    // Worked out now and not on the click, so a relative path is resolved against the directory
    // current at creation.
    const QString folder = QFileInfo(path).absoluteDir().path();
    return std::make_shared<TaskAction>([folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); },
                                        QCoreApplication::translate("TaskActions", "Open file location"),
                                        QStringLiteral("OpenFileLocation"), true, false, false);
}

} // namespace sarvik::client::core
