#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/AsyncTask.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace sarvik::client::core {

// A button offered on a background task's row: what it does, its tool tip,
// the style name that picks its icon, and the task states it shows in.
class PORVANE_CLIENT_CORE_EXPORT TaskAction
{
public:
    using State = qorb::common::AsyncTask::State;

    TaskAction(std::function<void()> action, QString actionName, QString actionStyleName, bool whenFinished,
               bool whenFailedOrCancelled, bool whenRunning);

    // Opens the file with the desktop's handler once the task finished.
    static std::shared_ptr<TaskAction> openFileAction(const QString& path);
    // Opens the file's folder the same way.
    static std::shared_ptr<TaskAction> openFileLocationAction(const QString& path);

    const std::function<void()>& getAction() const { return action; }
    const QString& getActionName() const { return actionName; }
    void setActionName(const QString& name) { actionName = name; }
    const QString& getActionStyleName() const { return actionStyleName; }
    void setActionStyleName(const QString& name) { actionStyleName = name; }
    const QList<State>& getStates() const { return states; }
    void setStates(const QList<State>& value) { states = value; }

private:
    std::function<void()> action;
    QString actionName;
    QString actionStyleName;
    QList<State> states;
};

} // namespace sarvik::client::core
