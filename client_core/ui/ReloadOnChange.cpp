/*
 * Turns change notices into reloads of a component, merging those that come close together. Each
 * accepted notice ends in request, which notes it as pending while the component is unbuilt or
 * being edited, as again while a reload runs, and otherwise starts the delay whose end calls
 * start. A task handed to running counts as the reload in progress, and its end asks once more if
 * again was set. Subscriptions wait in listens until listenThenRead or built starts them; built
 * must be called, as requests before it only wait.
 */
#include "ui/ReloadOnChange.h"

#include "CoreLogging.h"
#include "session/FilterLoadData.h"
#include "session/IFilterCacheClientService.h"
#include "ui/ComponentLifecycle.h"
#include "widgets/RowSelection.h"

#include "qorb/common/AbstractTaskManager.h"
#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ISettingsService.h"

#include <QAbstractItemView>
#include <QDebug>

#include <utility>

namespace sarvik::client::core {

namespace {

using common::ConstantPredicate;

} // namespace

// The lifecycle is captured by reference and asked by waits() when no editing callback is set, so
// it must outlive this object.
ReloadOnChange::ReloadOnChange(ComponentLifecycle& lifecycle, common::IEntitySignalService& entitySignals,
                               Reload reload)
    : ReloadOnChange(lifecycle.taskManager(), entitySignals, std::move(reload), nullptr,
                     [&lifecycle] { return lifecycle.isEditorOpen(); })
{
}

ReloadOnChange::ReloadOnChange(qorb::common::AbstractTaskManager& tasks, common::IEntitySignalService& entitySignals,
                               Reload reload, QObject* parent)
    : ReloadOnChange(tasks, entitySignals, std::move(reload), parent, {})
{
}

ReloadOnChange::ReloadOnChange(qorb::common::AbstractTaskManager& tasks, common::IEntitySignalService& entitySignals,
                               Reload reload, QObject* parent, std::function<bool()> editorOpen)
    : QObject(parent), CallbackHolder(true), tasks(tasks), entitySignals(entitySignals),
      editorOpen(std::move(editorOpen)), reload(std::move(reload))
{
    Q_ASSERT(this->reload);
    // request leaves a running timer alone, so a burst gives one reload. With setDelay(300),
    // notices at 0, 100 and 250 ms lead to one start at 300 ms.
    delay.setSingleShot(true);
    delay.setInterval(DefaultDelayMs);
    connect(&delay, &QTimer::timeout, this, &ReloadOnChange::start);
    followFullReload();
}

ReloadOnChange::~ReloadOnChange() = default;

ReloadOnChange& ReloadOnChange::follow(const QList<db::EntityType>& types, common::EntityChange change)
{
    const auto noticed = common::Callback<QMap<db::EntityType, QList<int>>>::create(
        this, [this](const QMap<db::EntityType, QList<int>>&) { request(); }, provideContext());
    subscribe(entitySignals.listenMultipleEntities(noticed, types, change));
    return *this;
}

ReloadOnChange& ReloadOnChange::follow(db::EntityType type, common::EntityChange change, IdFilter filter,
                                       std::optional<common::Predicate> predicate)
{
    const auto noticed = common::Callback<QList<int>>::create(
        this,
        [this, filter = std::move(filter)](const QList<int>& ids) {
            // No filter accepts every notice. A filter looking for id 7 drops {3, 5} and lets {5,
            // 7} through.
            if (!filter || filter(ids))
                request();
        },
        provideContext());
    subscribe(entitySignals.listenEntities(noticed, type, predicate.value_or(ConstantPredicate::All), change));
    return *this;
}

ReloadOnChange& ReloadOnChange::followRelation(const QList<db::RelationType>& types, common::RelationChange change)
{
    const auto noticed = common::Callback<QMap<db::RelationType, QList<QPair<int, int>>>>::create(
        this, [this](const QMap<db::RelationType, QList<QPair<int, int>>>&) { request(); }, provideContext());
    subscribe(entitySignals.listenMultipleRelations(noticed, types, change));
    return *this;
}

ReloadOnChange& ReloadOnChange::followRelation(db::RelationType type, common::RelationChange change, PairFilter filter)
{
    const auto noticed = common::Callback<QList<QPair<int, int>>>::create(
        this,
        [this, filter = std::move(filter)](const QList<QPair<int, int>>& pairs) {
            if (!filter || filter(pairs))
                request();
        },
        provideContext());
    subscribe(entitySignals.listenRelation(noticed, type, ConstantPredicate::All, change));
    return *this;
}

ReloadOnChange& ReloadOnChange::followRelationReplaced(db::RelationType type, ReplacedFilter filter)
{
    const auto noticed = common::Callback<QList<QPair<QPair<int, int>, QPair<int, int>>>>::create(
        this,
        [this, filter = std::move(filter)](const QList<QPair<QPair<int, int>, QPair<int, int>>>& replaced) {
            if (!filter || filter(replaced))
                request();
        },
        provideContext());
    subscribe(entitySignals.listenRelationChanged(noticed, type, ConstantPredicate::All));
    return *this;
}

ReloadOnChange& ReloadOnChange::followSettings(common::ISettingsService& settings,
                                               const QList<db::SettingsDataKey>& keys)
{
    // A plain signal connection, live at once rather than with listens; a change before built is
    // kept in pending.
    connect(settings.getMeta(), &common::details::ISettingsServiceMeta::valueChanged, this,
            [this, keys](db::SettingsDataKey key, const QVariant&) {
                if (keys.contains(key))
                    request();
            });
    return *this;
}

ReloadOnChange& ReloadOnChange::followFilterCache(IFilterCacheClientService& cache, const FilterLoadData& load)
{
    const auto noticed = common::Callback<void>::create(
        this, [this] { request(); }, provideContext());
    subscribe(cache.listenChangeCallback(noticed, load));
    return *this;
}

// Whatever the component follows, a full reload concerns it: its filters are not asked.
void ReloadOnChange::followFullReload()
{
    const auto noticed = common::Callback<void>::create(
        this,
        [this] {
            // Stays set through waiting and delay until start consumes it.
            wantsFull = true;
            request();
        },
        provideContext());
    subscribe(entitySignals.listenFullReload(noticed));
}

ReloadOnChange& ReloadOnChange::setFullReload(Reload callback)
{
    fullReload = std::move(callback);
    return *this;
}

ReloadOnChange& ReloadOnChange::setDelay(int milliseconds)
{
    delay.setInterval(milliseconds);
    return *this;
}

ReloadOnChange& ReloadOnChange::onFailed(Failed callback)
{
    failed = std::move(callback);
    return *this;
}

ReloadOnChange& ReloadOnChange::setEditing(std::function<bool()> callback)
{
    // Once set, this replaces the editorOpen check instead of adding to it.
    editing = std::move(callback);
    return *this;
}

ReloadOnChange& ReloadOnChange::keepSelection(QAbstractItemView* view)
{
    selectionView = view;
    return *this;
}

// A subscription declared after the first read listens at once.
void ReloadOnChange::subscribe(TaskPtr listen)
{
    if (listening)
        listen->runUnmanaged();
    else
        listens << std::move(listen);
}

ReloadOnChange::TaskPtr ReloadOnChange::listenThenRead(const TaskPtr& read)
{
    listening = true;
    const QList<TaskPtr> now = std::exchange(listens, {});
    if (now.isEmpty())
        return read;
    const auto service = tasks.getTaskService();
    // The subscriptions come before the read, so a change between the two is noticed; one during
    // the first read becomes pending and built picks it up.
    return service->createSequence({service->createParallel(now), read});
}

void ReloadOnChange::built()
{
    // Set first, since waits() holds back every request until then.
    isBuilt = true;
    if (!listening) {
        // The component read without listening first: what changed meanwhile is read again.
        qCWarning(lcPorvaneCore) << "ReloadOnChange: the component was built before it listened; it reloads once.";
        listening = true;
        for (const TaskPtr& listen : std::exchange(listens, {}))
            listen->runUnmanaged();
        pending = true;
    }
    if (std::exchange(pending, false))
        request();
}

void ReloadOnChange::editingEnded()
{
    // The order matters: while something still waits, pending is not cleared.
    if (!waits() && std::exchange(pending, false))
        request();
}

bool ReloadOnChange::waits() const
{
    if (!isBuilt)
        return true;
    if (editing)
        return editing();
    return editorOpen && editorOpen();
}

void ReloadOnChange::request()
{
    // The cases exclude one another: a change during editing is held for editingEnded, one during
    // a reload for its end. With the delay already counting, nothing needs doing.
    if (waits())
        pending = true;
    else if (current)
        again = true;
    else if (!delay.isActive())
        delay.start();
}

void ReloadOnChange::reloadNow()
{
    // Skips the delay but not the checks in start: during editing or a running reload the call is
    // only noted.
    delay.stop();
    start();
}

bool ReloadOnChange::isBusy() const
{
    // A change held in pending does not count as busy.
    return current || again || delay.isActive();
}

void ReloadOnChange::start()
{
    // Checked again because an editor may have opened during the delay.
    if (waits()) {
        pending = true;
        return;
    }
    if (current) {
        again = true;
        return;
    }
    ++started;
    // The flag is cleared even without a fullReload callback, in which case reload serves for
    // both.
    if (std::exchange(wantsFull, false) && fullReload)
        fullReload();
    else
        reload();
}

void ReloadOnChange::running(const TaskPtr& task)
{
    // Passing the same task twice would add a second end handler.
    if (!task || task == current)
        return;
    current = task;
    // What was noticed before this reload is in what it reads.
    again = false;
    pending = false;
    delay.stop();
    // Taken now, as the reload may replace the rows; given back after success only.
    const RowSelection kept(selectionView);
    task->onEnded(this, [this, kept](const TaskPtr& ended_, bool success) {
        // A newer task has taken over: the older one's end must neither restore the selection nor
        // clear current.
        if (ended_ != current)
            return;
        if (success)
            kept.restore(selectionView);
        ended(success, ended_);
    });
}

void ReloadOnChange::runInBackground(const TaskPtr& task)
{
    tasks.addManagedTaskBase(task, true, qorb::common::CancelOnExit);
    // Registers the end handler before the task starts, so even a quick end is seen.
    running(task);
    task->runUnmanaged();
}

void ReloadOnChange::ended(bool success, const TaskPtr& task)
{
    // Cleared first: request would otherwise see a running reload and only set again.
    current.reset();
    // An unsuccessful end in a state other than Failed is not reported.
    if (!success && failed && task->getState() == qorb::common::AsyncTask::Failed)
        failed(task);
    if (std::exchange(again, false))
        request();
}

} // namespace sarvik::client::core
