/*
 * Manages a component's data and edit state: a store of entities with its snapshot, a changed
 * flag, the editor bar, the leave blockers and the last save. The load, save and revert calls
 * attach their continuations to a task and then hand it to the component to run. A successful save
 * or revert ends in settle, which brings snapshot, flag and editor bar back in step. Leaving goes
 * through the blockers or doAfterSaveOrDiscard, both of which lead back to the save and revert
 * functions the component supplied.
 */
#include "ui/ComponentLifecycle.h"

#include "changecheck/ChangeTrackerLeaveBlocker.h"
#include "entitymanager/EntityManager.h"
#include "locks/LockManager.h"
#include "session/IMainWindow.h"
#include "session/SessionServiceBundle.h"
#include "text/AsyncMessageBox.h"
#include "ui/ReloadOnChange.h"
#include "ui/SaveOrDiscardQuestion.h"
#include "ui/UIComponentBase.h"
#include "widgets/EditorComponent.h"

#include "qorb/common/AbstractTaskManager.h"
#include "qorb/common/AsyncTask.h"
#include "sarvik/common/ui/IChangeTracker.h"
#include "sarvik/common/ui/ILeaveBlocker.h"
#include "sarvik/common/ui/details/IChangeTrackerMeta.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace sarvik::client {

// The store is constructed from the snapshot, so snapshot must be declared before store in the
// class: members are initialized in declaration order, whatever the order written here.
ComponentLifecycle::ComponentLifecycle(UIComponentBase& component, QWidget& widget,
                                       qorb::common::AbstractTaskManager& tasks,
                                       std::shared_ptr<core::SessionServiceBundle> session)
    : component(component), widget(widget), tasks(tasks), services(std::move(session)),
      snapshot(std::make_shared<EntityManager>()), store(std::make_shared<EntityManager>(snapshot)), reloadHold(widget)
{
    Q_ASSERT(services);
    store->setAsOwnerOfEntities(true);
}

ComponentLifecycle::~ComponentLifecycle() = default;

const core::SessionServiceBundle& ComponentLifecycle::session() const
{
    return *services;
}

LockServices ComponentLifecycle::lockServices() const
{
    // The callback holds the main window weakly, so these services do not prolong its life; once
    // the window is gone, it answers false.
    return {tasks.getTaskService(), services->authContext(), services->resourceLockService(),
            services->serverControlService(), [window = std::weak_ptr<core::IMainWindow>(services->mainWindow())] {
                const auto alive = window.lock();
                return alive && alive->isForceClosing();
            }};
}

const std::shared_ptr<EntityManager>& ComponentLifecycle::entityManager() const
{
    return store;
}

const std::shared_ptr<EntityManager>& ComponentLifecycle::snapshotEntityManager() const
{
    return snapshot;
}

void ComponentLifecycle::renewSnapshot()
{
    store->snapshotRelations();
}

bool ComponentLifecycle::hasChanges() const
{
    // Either source is enough: clearing the flag does not make this false while the function given
    // to trackChangesBy still reports changes.
    return changed || (pendingChanges && pendingChanges());
}

void ComponentLifecycle::trackChangesBy(std::function<bool()> pending)
{
    pendingChanges = std::move(pending);
}

void ComponentLifecycle::setChanged(bool value, sarvik::common::details::IChangeTrackerMeta* signalObject)
{
    // Setting the same value again stays silent: two calls with true emit one signal. Changes that
    // only pendingChanges knows of emit nothing here.
    if (changed == value)
        return;
    // Stored before the signal, so that a slot asking hasChanges gets the new state.
    changed = value;
    emit signalObject->hasChangesUpdated(value);
}

void ComponentLifecycle::registerLeaveBlocker(sarvik::common::ILeaveBlocker* blocker)
{
    Q_ASSERT(blocker);
    leaveBlockers.append(blocker);
    // Queued: the blocker leaves the list on a later turn, not while it is being destroyed.
    QObject::connect(
        blocker->getLeaveBlockerLifecycleObject(), &QObject::destroyed, &widget,
        [this, blocker] { leaveBlockers.removeAll(blocker); }, Qt::QueuedConnection);
}

bool ComponentLifecycle::leaveAllowed() const
{
    // Stops at the first blocker that refuses, so those registered after it are not asked. With no
    // blockers, leaving is allowed.
    return std::all_of(leaveBlockers.cbegin(), leaveBlockers.cend(),
                       [](sarvik::common::ILeaveBlocker* blocker) { return blocker->isLeaveAllowed(); });
}

void ComponentLifecycle::registerChangeBlocker(std::function<void()> save, std::function<void()> revert)
{
    auto* blocker = new ChangeTrackerLeaveBlocker(&widget, &component);
    // An open editor bar leaves edit mode through its own buttons.
    QObject::connect(blocker, &ChangeTrackerLeaveBlocker::saveRequested, &widget, [this, save = std::move(save)] {
        // Decided when the signal comes, not at registration, so the editor bar may be registered
        // later or be closed by then.
        if (isEditorOpen())
            editor->onSaveClicked();
        else
            save();
    });
    QObject::connect(blocker, &ChangeTrackerLeaveBlocker::revertRequested, &widget, [this, revert = std::move(revert)] {
        // Comes before either way of reverting, so that a save still running is given up before
        // the old data are fetched.
        giveUpRunningSave();
        if (isEditorOpen())
            editor->onRevertClicked();
        else
            revert();
    });
    registerLeaveBlocker(blocker);
}

void ComponentLifecycle::registerEditorComponent(EditorComponent* component, std::function<void()> save,
                                                 std::function<void()> revert)
{
    Q_ASSERT(component);
    editor = component;
    // A bar its owner gave other services keeps them.
    if (!component->getLockManager())
        component->setLockServices(lockServices());
    QObject::connect(component, &EditorComponent::saveRequested, &widget, std::move(save));
    QObject::connect(component, &EditorComponent::revertRequested, &widget, std::move(revert));
    // Without a tracker of its own, the component counts as changed while it edits.
    QObject::connect(component, &EditorComponent::editingStarted, &widget, [this] {
        // Looked up when editing starts, so trackChangesBy may still be called after the bar is
        // registered. The parameter hides the member of the same name, hence this->component.
        if (!pendingChanges)
            this->component.notifyChanged();
    });
    QObject::connect(component, &EditorComponent::editingFinished, &widget, [this] {
        // Clears the flag before the change reloads hear that editing ended, so they find it
        // already reset.
        this->component.clearChanged();
        if (changeReloads)
            changeReloads->editingEnded();
    });
}

EditorComponent* ComponentLifecycle::editorComponent() const
{
    return editor;
}

bool ComponentLifecycle::isEditorOpen() const
{
    return editor && editor->isEditorOpen();
}

// Returns true when the action has run or was handed to a revert or an accepted save, and false
// when it will not run. With the editor closed it runs at once. With the editor open and nothing
// changed, it goes to revert. With changes the operator decides: Save gives what save returns,
// Discard gives true, and any other answer gives false and leaves everything as it is.
bool ComponentLifecycle::doAfterSaveOrDiscard(std::function<void()> action,
                                              const std::function<bool(TaskContinuation)>& save,
                                              const std::function<void(TaskContinuation)>& revert)
{
    if (!isEditorOpen()) {
        action();
        return true;
    }
    // Moves the action away, so this has to stay below the branch that calls it directly. The task
    // is ignored because the action needs only the moment, not the result.
    const auto runAction = [action = std::move(action)](TaskPtr) { action(); };
    if (!component.hasChanges()) {
        revert(runAction);
        return true;
    }
    switch (SaveOrDiscardQuestion::ask(&widget)) {
    case QMessageBox::Save:
        // A refused save never runs the action: the caller must know.
        return save(runAction);
    case QMessageBox::Discard:
        giveUpRunningSave();
        revert(runAction);
        return true;
    default:
        return false;
    }
}

// No task is involved here, so no continuation will report the outcome: the editor bar and the
// main window are told directly.
void ComponentLifecycle::saveRefused()
{
    if (editor)
        editor->onValidateFailed();
    component.mainWindow->cancelDeferredPageAction();
}

// Lets a caller wait for the save already under way instead of starting another. On false neither
// continuation has been attached, and the caller has to start its own save; a last save that has
// failed also gives false, as it no longer runs.
bool ComponentLifecycle::joinRunningSave(TaskContinuation finished, TaskContinuation failed) const
{
    if (!lastSave || !lastSave->isRunning())
        return false;
    whenFinished(lastSave, std::move(finished));
    whenFailed(lastSave, std::move(failed));
    return true;
}

core::ReloadOnChange& ComponentLifecycle::reloadOnChange(sarvik::common::IEntitySignalService& entitySignals,
                                                         std::function<void()> reload)
{
    // One per component: a second call would destroy the object to which the first returned a
    // reference.
    Q_ASSERT(!changeReloads);
    changeReloads = std::make_unique<core::ReloadOnChange>(*this, entitySignals, std::move(reload));
    // Found among the widget's children; destroyed with the lifecycle, before the widget.
    changeReloads->setParent(&widget);
    return *changeReloads;
}

void ComponentLifecycle::built()
{
    wasBuilt = true;
    // Change reloads set up after this call do not receive it; wasBuilt still records that it
    // happened.
    if (changeReloads)
        changeReloads->built();
}

void ComponentLifecycle::whenFinished(const TaskPtr& task, TaskContinuation continuation) const
{
    // An empty continuation is not attached, so callers can pass on optional ones unchecked.
    if (continuation)
        task->onFinished(&widget, std::move(continuation));
}

void ComponentLifecycle::whenFailed(const TaskPtr& task, TaskContinuation continuation) const
{
    if (continuation)
        task->onFailed(&widget, std::move(continuation));
}

void ComponentLifecycle::giveUpRunningSave() const
{
    if (!lastSave || !lastSave->isRunning())
        return;
    lastSave->giveUp();
    // A given-up save that still finishes had begun its commit.
    whenFinished(lastSave, [this](TaskPtr) { tellStoredAfterAll(); });
}

void ComponentLifecycle::tellStoredAfterAll() const
{
    // Once the program ends nobody is there to be told: the end's log line names the changes stored.
    if (component.mainWindow && component.mainWindow->isForceClosing())
        return;
    // Runs inside the task's finished continuation, which a box waiting for its answer would hold
    // up.
    AsyncMessageBox::information(
        &widget, QCoreApplication::translate("sarvik::client::ComponentLifecycle", "Changes stored"),
        QCoreApplication::translate("sarvik::client::ComponentLifecycle",
                                    "The changes had already been stored when they were discarded."));
}

// After a successful save or reload the component holds what the store holds.
void ComponentLifecycle::settle()
{
    // Forgotten first, so that code reached by the steps below finds no save to join or give up.
    lastSave.reset();
    // Renewed before hasChanges is asked, so that a tracker comparing the store with its snapshot
    // no longer sees the stored edits as changes.
    renewSnapshot();
    if (component.hasChanges())
        component.clearChanged();
    if (editor)
        editor->commit();
}

void ComponentLifecycle::load(const TaskPtr& task, TaskContinuation finished, QWidget* overlayTarget)
{
    // Attached ahead of the caller's continuation, which can then rely on a current snapshot.
    // Unlike save and revert, a load does not settle: the changed flag and the editor bar stay as
    // they are.
    whenFinished(task, [this](TaskPtr) { renewSnapshot(); });
    whenFinished(task, std::move(finished));
    component.reportLoadFailure(task);
    // Started last, when the continuations are in place. A read may be canceled on exit because
    // nothing is lost with it.
    component.runManaged(tasks, task, overlayTarget, qorb::common::CancelOnExit);
}

void ComponentLifecycle::save(const TaskPtr& task, TaskContinuation finished, TaskContinuation failed,
                              QWidget* overlayTarget)
{
    lastSave = task;
    if (editor && editor->getLockManager())
        editor->getLockManager()->writesUnder(task);
    // Attached to success only: after a failed save the changed flag and the edit mode are not
    // reset from here, so the edits can be saved again. The caller's finished continuation comes
    // after it and is meant to find the component settled.
    whenFinished(task, [this](TaskPtr) { settle(); });
    whenFinished(task, std::move(finished));
    component.reportSaveFailure(task);
    whenFailed(task, std::move(failed));
    // A second Save, or an edit, while this one runs would send what it sends again, or be lost by the reload after it.
    reloadHold.holdUntilEnded(task);
    // Exit waits for a save, unlike for the reads, since cutting it off could lose the operator's
    // changes.
    component.runManaged(tasks, task, overlayTarget, qorb::common::WaitOnExit);
}

void ComponentLifecycle::revert(const TaskPtr& task, bool clearStore, TaskContinuation started,
                                TaskContinuation finished, QWidget* overlayTarget)
{
    if (changeReloads)
        changeReloads->running(task);
    if (started)
        task->onStarted(&widget, std::move(started));
    if (clearStore) {
        // Emptied only when the new data are in: a failed reload keeps what
        // the operator saw, and its deletions are judged against it.
        store->replaceOnNextLoad(true);
        // The request to replace is withdrawn however the task ends; left standing after a failure
        // or a cancel, it would make some later load empty the store.
        const auto keep = [this](TaskPtr) { store->replaceOnNextLoad(false); };
        task->onFailed(&widget, keep);
        task->onCanceled(&widget, keep);
        whenFinished(task, keep);
    }
    // Only a successful reload settles; after a failed or canceled one the snapshot is not renewed
    // and the editor bar gets no commit.
    whenFinished(task, [this](TaskPtr) { settle(); });
    whenFinished(task, std::move(finished));
    component.reportLoadFailure(task);
    // Released after the continuations above: the component takes input again once it shows the new data.
    reloadHold.holdUntilEnded(task);
    component.runManaged(tasks, task, overlayTarget, qorb::common::CancelOnExit);
}

} // namespace sarvik::client
