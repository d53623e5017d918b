#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/ManagedTaskBehaviour.h"
#include "sarvik/common/ui/IUIComponentBase.h"

#include <QList>
#include <QPair>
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

class ComponentLifecycle;
class ValidatedBase;

namespace core {
class IAdminPreferenceCache;
class IAuthContext;
class IClientHookRegistry;
class IFilterCacheClientService;
class IMainWindow;
class ISettingsCache;
class SessionServiceBundle;
} // namespace core

// The common base of every page, tab, dialog and dockable widget: what the
// operator sees, and what becomes of the component and the main window,
// when its load, save or lock task fails; and, as the final overrider of the
// interface every component shares, its changed flag, kept by its
// ComponentLifecycle and announced on its own signal object.
class PORVANE_CLIENT_CORE_EXPORT UIComponentBase : public virtual sarvik::common::IUIComponentBase
{
public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

    // Key of the boolean setting of whether the program's editors upload
    // right after saving; the base itself does not read it.
    static const QString ImmediateUploadSettingsKey;

    // The lifecycle is the component's own member, not yet made: it is used only once the component is. A component
    // that validates gives its validated part; without one its changes are never invalid.
    UIComponentBase(const std::shared_ptr<core::SessionServiceBundle>& session, ComponentLifecycle& lifecycle,
                    ValidatedBase* validated);
    // Without a lifecycle: reports task failures only; the changed flag must not be used.
    explicit UIComponentBase(std::shared_ptr<core::IMainWindow> mainWindow);
    UIComponentBase(const UIComponentBase&);
    UIComponentBase& operator=(const UIComponentBase&);
    ~UIComponentBase() override;

    // IChangeTracker
    bool hasChanges() const override;
    bool hasInvalidChanges() override;
    void notifyChanged() override;
    void clearChanged() override;

    // Once the program ends unasked: names the component in the log when it holds unsaved changes, which then go, a
    // save of them still running or failed included; one that still runs (its own, or its host's) is not waited for,
    // and the component is named once it has ended, as stored or as discarded. A component is named once; a host whose
    // changes are only those of a component it holds, named already (hostedNamed), says nothing more. True when it
    // was named or left to its save.
    bool logChangesDiscardedByEnd(bool hostedNamed = false);
    // The same for every component within the window, those a component holds before it, once the focused field's
    // edit is finished: what is still being typed counts among the changes.
    static void logChangesDiscardedByEndWithin(QWidget& window);
    // The saves running within the window, each with its component's description: what a close answered with Save
    // waits for.
    static QList<QPair<TaskPtr, QString>> savesRunningWithin(QWidget& window);
    // Names the component where the log says that its unsaved changes went.
    virtual QString describedForLog() const;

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
    // The lifecycle's widget.
    virtual QWidget* uiComponentWidget();
    // Whether a failed load deletes the component; only dialogs go.
    virtual bool deleteAfterError() const;

protected:
    // Names the operators holding the locks when a lock request was refused.
    virtual std::function<void(TaskPtr)> onFailedLockHandler();

    // Hands a failure of the task to handleLoadDataFailure or
    // handleSaveDataFailure while the component's widget lives; a failed
    // save is logged with its reason.
    void reportLoadFailure(const TaskPtr& task);
    void reportSaveFailure(const TaskPtr& task);
    static TaskPtr requireTask(TaskPtr task, const char* what);
    // The text, and on a line of its own the server's reason when the
    // failed task carries one (for another operator's lock: who edits the
    // record; for a refused call: why).
    static QString withFailureReason(const QString& text, const TaskPtr& failed);
    // Registers the task with the manager and starts it under a waiting
    // overlay over the target (the main window when null), which lives as
    // long as the task holds it.
    void runManaged(qorb::common::AbstractTaskManager& manager, const TaskPtr& task, QWidget* overlayTarget,
                    qorb::common::ManagedTaskBehaviour behaviour) const;
    // Makes the component's window the active one and gives the component the focus.
    void focusWindow();
    // " of " and the description of the component whose widget holds this one's; empty when none does.
    QString ofItsHost() const;

    std::shared_ptr<core::IMainWindow> mainWindow;
    std::shared_ptr<core::IFilterCacheClientService> filterCacheClientService;
    // The session's services the component was made with.
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    std::shared_ptr<core::IClientHookRegistry> hookRegistry;

private:
    // The save of a component holding this one's widget, while it runs: it carries this one's changes too.
    TaskPtr hostsSaveInFlight() const;

    ComponentLifecycle* componentLifecycle = nullptr;
    ValidatedBase* validated = nullptr;
    bool namedAsDiscarded = false;

    // Runs its tasks (runManaged), reports their failures (report*Failure), cancels mainWindow's deferred action.
    friend class ComponentLifecycle;
};

} // namespace sarvik::client
