#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/EntityChange.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/RelationChange.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QAbstractItemView;

namespace qorb::common {
class AbstractTaskManager;
class AsyncTask;
} // namespace qorb::common

namespace sarvik::common {
class IEntitySignalService;
class ISettingsService;
} // namespace sarvik::common

namespace sarvik::client {
class ComponentLifecycle;
}

namespace sarvik::client::core {

class IFilterCacheClientService;
struct FilterLoadData;

// Reloads a component when what it shows changes elsewhere, the component's own saves included, and on every full
// reload (changes were missed). The component says what it follows; the subscriptions end with the helper, which the
// component's lifecycle owns, and start before the first read (listenThenRead), so that a change made while the
// component loads is either in the data read or noticed. A notice starts a reload after the delay; notices that come
// while it waits or runs leave one more. A notice that comes before the component is built, or while it is being
// edited, leaves one reload pending, run once it is built or the editing has ended (saved or reverted). Every reload of
// the component, its own revert included, counts as running. A widget without a lifecycle of its own (a strip inside a
// page or a panel) makes one with its task manager and tells it when it is built. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT ReloadOnChange : public QObject, public sarvik::common::CallbackHolder
{
    Q_OBJECT

public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
    // Starts the component's reload, e.g. its revert, whose task the lifecycle hands to running(); or runs a task
    // of its own through runInBackground.
    using Reload = std::function<void()>;
    using Failed = std::function<void(const TaskPtr&)>;
    // Whether a notice of these ids concerns the component; it may also note what the notice means.
    using IdFilter = std::function<bool(const QList<int>&)>;
    using PairFilter = std::function<bool(const QList<QPair<int, int>>&)>;
    // Each replaced link with its replacement.
    using ReplacedFilter = std::function<bool(const QList<QPair<QPair<int, int>, QPair<int, int>>>&)>;

    static constexpr int DefaultDelayMs = 200;

    // Made through ComponentLifecycle::reloadOnChange; waits while the lifecycle's editor bar is open.
    ReloadOnChange(ComponentLifecycle& lifecycle, sarvik::common::IEntitySignalService& entitySignals, Reload reload);
    // For a widget without a lifecycle: its reloads run under its task manager, it calls built() once it is built,
    // and nothing waits for an editing unless setEditing says so.
    ReloadOnChange(qorb::common::AbstractTaskManager& tasks, sarvik::common::IEntitySignalService& entitySignals,
                   Reload reload, QObject* parent);
    ~ReloadOnChange() override;

    // What the component follows; declared before the first read.
    ReloadOnChange& follow(const QList<db::EntityType>& types,
                           sarvik::common::EntityChange change = sarvik::common::EntityChange::AnyCompleted);
    ReloadOnChange& follow(db::EntityType type, sarvik::common::EntityChange change, IdFilter filter = {},
                           std::optional<sarvik::common::Predicate> predicate = std::nullopt);
    ReloadOnChange& followRelation(const QList<db::RelationType>& types,
                                   sarvik::common::RelationChange change = sarvik::common::RelationChange::Any);
    ReloadOnChange& followRelation(db::RelationType type, sarvik::common::RelationChange change,
                                   PairFilter filter = {});
    // A link replaced by another (a membership moved).
    ReloadOnChange& followRelationReplaced(db::RelationType type, ReplacedFilter filter = {});
    // Settings changed through the settings service; other keys are no concern of the component.
    ReloadOnChange& followSettings(sarvik::common::ISettingsService& settings, const QList<db::SettingsDataKey>& keys);
    // The filter cache's entities and relations of this load changed, or the cache was read anew.
    ReloadOnChange& followFilterCache(IFilterCacheClientService& cache, const FilterLoadData& load);

    // What a full reload runs, for a component whose reload refreshes only what the notices noted; by default the
    // reload. It waits as the reload does.
    ReloadOnChange& setFullReload(Reload fullReload);
    ReloadOnChange& setDelay(int milliseconds);
    // Told when a reload failed; the next notice reloads again.
    ReloadOnChange& onFailed(Failed failed);
    // While it says yes, notices wait; by default while the lifecycle's editor bar is open, if there is one. A
    // component with an editing of its own calls editingEnded when it ends.
    ReloadOnChange& setEditing(std::function<bool()> editing);
    // The rows selected in the view (by EntityIdRole) stay selected across a reload while they exist, and the
    // current one current.
    ReloadOnChange& keepSelection(QAbstractItemView* view);

    // The component's first read, once the subscriptions are in place: what its loadData returns.
    TaskPtr listenThenRead(const TaskPtr& read);

    // A change: a reload after the delay, or once the running one, the building or the editing has ended.
    void request();
    // The component's own save ended: its reload starts at once, without the delay, so that no edit begins on what
    // the save left before what it stored is read back.
    void reloadNow();
    // A reload of the component started: notices during it ask for one more once it has ended.
    void running(const TaskPtr& task);
    // Runs the task as the component's reload, under the component's task manager, without an overlay.
    void runInBackground(const TaskPtr& task);
    // Called by the lifecycle once the component is built, and when its editor bar has ended editing.
    void built();
    void editingEnded();

    // Waiting for the delay, running, or with another reload to follow.
    bool isBusy() const;
    bool isPending() const { return pending; }
    // Reloads this helper started.
    int startedCount() const { return started; }

private:
    ReloadOnChange(qorb::common::AbstractTaskManager& tasks, sarvik::common::IEntitySignalService& entitySignals,
                   Reload reload, QObject* parent, std::function<bool()> editorOpen);
    void followFullReload();
    void start();
    void ended(bool success, const TaskPtr& task);
    void subscribe(TaskPtr listen);
    bool waits() const;

    qorb::common::AbstractTaskManager& tasks;
    sarvik::common::IEntitySignalService& entitySignals;
    // The lifecycle's editor bar.
    const std::function<bool()> editorOpen;
    const Reload reload;
    Reload fullReload;
    Failed failed;
    std::function<bool()> editing;
    QPointer<QAbstractItemView> selectionView;
    QList<TaskPtr> listens;
    QTimer delay;
    TaskPtr current;
    bool listening = false;
    bool isBuilt = false;
    bool pending = false;
    bool again = false;
    // A full reload was told and has not started yet.
    bool wantsFull = false;
    int started = 0;
};

} // namespace sarvik::client::core
