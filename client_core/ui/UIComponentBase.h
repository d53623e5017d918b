#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/ManagedTaskBehaviour.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QItemSelectionModel;
class QObject;
class QWidget;

namespace qorb::common {
class AbstractTaskManager;
class AsyncTask;
} // namespace qorb::common

namespace sarvik::db {
class CheckedItemArray;
}

namespace sarvik::client {

namespace core {
class IFilterCacheClientService;
class IMainWindow;
} // namespace core

// The common base of every page, tab, dialog and dockable widget: what the
// operator sees, and what becomes of the component and the main window,
// when its load, save or lock task fails. What else they share is their
// ComponentLifecycle.
class PORVANE_CLIENT_CORE_EXPORT UIComponentBase
{
public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

    // Key of the boolean setting of whether the program's editors upload
    // right after saving; the base itself does not read it.
    static const QString ImmediateUploadSettingsKey;

    explicit UIComponentBase(std::shared_ptr<core::IMainWindow> mainWindow);
    UIComponentBase(const UIComponentBase&);
    UIComponentBase& operator=(const UIComponentBase&);
    virtual ~UIComponentBase();

    // The selected rows of a table as storable items, and back.
    static sarvik::db::CheckedItemArray selectedRowsToArray(const QItemSelectionModel& selection);
    static void selectRowsFromArray(QItemSelectionModel& selection, const sarvik::db::CheckedItemArray& rows);

protected:
    // Reports the failure; pages and tabs then show an error placeholder,
    // dialogs are deleted (deleteAfterError).
    virtual void handleLoadDataFailure(TaskPtr task);
    // Reports the failure; the component stays open with its changes.
    virtual void handleSaveDataFailure(TaskPtr task);

public:
    virtual QWidget* uiComponentWidget() = 0;
    virtual bool deleteAfterError() const = 0;

protected:
    // Names the operators holding the locks when a lock request was refused.
    virtual std::function<void(TaskPtr)> onFailedLockHandler();

    // Hands a failure of the task to handleLoadDataFailure or
    // handleSaveDataFailure while the component's widget lives.
    void reportLoadFailure(const TaskPtr& task);
    void reportSaveFailure(const TaskPtr& task);
    static TaskPtr requireTask(TaskPtr task, const char* what);
    // The text, and on a line of its own the server's reason when the
    // failed task carries one.
    static QString withFailureReason(const QString& text, const TaskPtr& failed);
    // Registers the task with the manager and starts it under a waiting
    // overlay over the target (the main window when null), which lives as
    // long as the task holds it.
    void runManaged(qorb::common::AbstractTaskManager& manager, const TaskPtr& task, QWidget* overlayTarget,
                    qorb::common::ManagedTaskBehaviour behaviour) const;

    std::shared_ptr<core::IMainWindow> mainWindow;
    std::shared_ptr<core::IFilterCacheClientService> filterCacheClientService;

private:
    // Runs the component's tasks and reports their failures through it.
    friend class ComponentLifecycle;
};

} // namespace sarvik::client
