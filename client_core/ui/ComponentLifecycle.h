#pragma once

#include "porvane_client_core_export.h"
#include "ui/InputHold.h"

#include <QList>

#include <functional>
#include <memory>

class QWidget;

namespace qorb::common {
class AbstractTaskManager;
class AsyncTask;
} // namespace qorb::common

namespace sarvik::common {
class IEntitySignalService;
class ILeaveBlocker;
namespace details {
class IChangeTrackerMeta;
}
} // namespace sarvik::common

namespace sarvik::client {

class EditorComponent;
class EntityManager;
class UIComponentBase;
struct LockServices;

namespace core {
class ReloadOnChange;
class SessionServiceBundle;
} // namespace core

// What every page, tab, dialog and dockable widget does alike; their bases own one and delegate to it. It holds the
// working store and its snapshot (renewed after every successful load, save and revert, so that deletions and
// relation changes are judged against what the store last held), the changed flag, the leave blockers and the
// editor bar; and the session's services, which the bases hand on to their subclasses. Its tasks report their failures
// through the component and continue on the main thread only while the component's widget lives. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT ComponentLifecycle
{
public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
    using TaskContinuation = std::function<void(TaskPtr)>;

    // The references are the owning component's own parts, the component's change tracker among them; they outlive
    // the lifecycle. The session must be given.
    ComponentLifecycle(UIComponentBase& component, QWidget& widget, qorb::common::AbstractTaskManager& tasks,
                       std::shared_ptr<core::SessionServiceBundle> session);
    ComponentLifecycle(const ComponentLifecycle&) = delete;
    ComponentLifecycle& operator=(const ComponentLifecycle&) = delete;
    ~ComponentLifecycle();

    // The session's services the component was made with.
    const core::SessionServiceBundle& session() const;
    // The component's widget.
    QWidget& ownerWidget() const { return widget; }
    // What the component's lock managers work with: the session's, on the component's task service.
    LockServices lockServices() const;

    const std::shared_ptr<EntityManager>& entityManager() const;
    const std::shared_ptr<EntityManager>& snapshotEntityManager() const;
    // The snapshot becomes a shared copy of the working store.
    void renewSnapshot();

    // The changed flag, or what pending tells when the component gave it.
    bool hasChanges() const;
    // A change of the flag is announced on the component's signal object.
    void setChanged(bool value, sarvik::common::details::IChangeTrackerMeta* signalObject);
    // For a component whose edits are not all flagged: what pending tells counts among its unsaved changes (what its
    // working store or its fields hold unsaved), and the editor bar's edit mode no longer counts as one. Given
    // before the bar starts editing.
    void trackChangesBy(std::function<bool()> pending);

    // Asked by leaveAllowed in registration order; forgotten on a later turn once its lifecycle object is destroyed.
    void registerLeaveBlocker(sarvik::common::ILeaveBlocker* blocker);
    bool leaveAllowed() const;
    // The unsaved-changes question, asked before the component is left; its Save and Discard run save and revert,
    // through the editor bar while that is open. Discard gives up a save still running.
    void registerChangeBlocker(std::function<void()> save, std::function<void()> revert);

    // The bar's Save and Revert run save and revert; its editing switches the changed flag (only its end, for a
    // component that tracks its changes by its store).
    void registerEditorComponent(EditorComponent* editor, std::function<void()> save, std::function<void()> revert);
    EditorComponent* editorComponent() const;
    bool isEditorOpen() const;
    // Runs the action once pending edits of the editor bar are saved or discarded, as the operator chooses: after the
    // component's save (which answers whether it started) or its revert has run the continuation. With the bar open
    // and no changes nothing is asked: the revert ends the editing. False when the action will not run: the operator
    // cancelled, or the save was refused.
    bool doAfterSaveOrDiscard(std::function<void()> action, const std::function<bool(TaskContinuation)>& save,
                              const std::function<void(TaskContinuation)>& revert);
    // A save refused before it started: the bar stays in edit mode, marked, and an action that the main window
    // postponed until this save is dropped.
    void saveRefused();
    // A Save while the component's save runs (the question's, a second press) waits for that save, which carries the
    // same changes, rather than sending them again: finished or failed runs as it ends. False when none runs.
    bool joinRunningSave(TaskContinuation finished, TaskContinuation failed = {}) const;

    // The component's reloads on change, made once, with the reload it runs (its revert, or a task it runs through
    // ReloadOnChange::runInBackground); they end with the lifecycle. Every revert counts as one of its reloads, and
    // it learns here when the component is built and when its editor bar ends editing.
    core::ReloadOnChange& reloadOnChange(sarvik::common::IEntitySignalService& entitySignals,
                                         std::function<void()> reload);
    // Null until reloadOnChange made it.
    core::ReloadOnChange* reloads() const { return changeReloads.get(); }
    // Called by the bases once the component's user interface is built.
    void built();
    bool isBuilt() const { return wasBuilt; }
    qorb::common::AbstractTaskManager& taskManager() const { return tasks; }

    // The one way a component continues a task: on the main thread, only while its widget lives.
    void whenFinished(const TaskPtr& task, TaskContinuation continuation) const;
    void whenFailed(const TaskPtr& task, TaskContinuation continuation) const;

    // Runs the load under an overlay over the target (the main window when null). Once it finished, the snapshot is
    // renewed, then finished runs; a failure goes to the component's handleLoadDataFailure.
    void load(const TaskPtr& task, TaskContinuation finished, QWidget* overlayTarget);
    // Runs the save. Once it finished, the snapshot is renewed, the changed flag cleared and the editor bar
    // committed, then finished runs; a failure goes to handleSaveDataFailure, then to failed, and leaves the changes.
    void save(const TaskPtr& task, TaskContinuation finished, TaskContinuation failed, QWidget* overlayTarget);
    // The last save while it runs, or once it failed, until a save or a reload has finished: the component then holds
    // what the store lacks, even where its changed flag does not tell (a new record's dialog). Null otherwise.
    const TaskPtr& unstoredSave() const { return lastSave; }
    // Runs the reload: started runs when it starts, then with clearStore the working store is emptied; once it
    // finished, as after a save; a failure goes to handleLoadDataFailure. Until it has ended the component's widget
    // takes no input at all (InputHold): nothing is edited or pressed in what the reload is about to replace.
    void revert(const TaskPtr& task, bool clearStore, TaskContinuation started, TaskContinuation finished,
                QWidget* overlayTarget);

private:
    void settle();
    // A discard discards: a save of the changes still running is given up, and stores nothing unless its commit
    // came first, which the operator is then told.
    void giveUpRunningSave() const;
    void tellStoredAfterAll() const;

    UIComponentBase& component;
    QWidget& widget;
    qorb::common::AbstractTaskManager& tasks;
    const std::shared_ptr<core::SessionServiceBundle> services;
    const std::shared_ptr<EntityManager> snapshot;
    const std::shared_ptr<EntityManager> store;
    bool changed = false;
    bool wasBuilt = false;
    std::function<bool()> pendingChanges;
    TaskPtr lastSave;
    QList<sarvik::common::ILeaveBlocker*> leaveBlockers;
    EditorComponent* editor = nullptr;
    std::unique_ptr<core::ReloadOnChange> changeReloads;
    core::InputHold reloadHold;
};

} // namespace sarvik::client
