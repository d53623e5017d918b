/*
 * Turns stored upload logs, waiting changes and configuration records into the values the
 * dashboard tiles show. Upload data is joined afresh by readUploads for both the newest upload and
 * the full list, while waiting changes are recounted by a background task that compares each
 * result with the previous one. Two atomic flags keep that recount to one at a time without losing
 * a notice, and a mutex guards the last result. Sources and callbacks are plain members read by
 * the task without a lock, so set them before the first pendingMayHaveChanged.
 */
#include "sarvik/backend/monitoring/private/DashboardTileStore.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/server/FirstRunSeed.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/upload/PendingChangeStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/upload/UploadQueue.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/SettingsData.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/UploadLog.h"
#include "sarvik/db/UploadLogMethod.h"
#include "sarvik/db/UploadTransaction.h"

#include <QDebug>

#include <optional>

namespace sarvik::backend {

using common::EntityQueryMethod;
using common::TutorialStep;
using common::TutorialStepState;
using db::EntityType;
using db::RelationType;

namespace {

// Keys of the map that lastUpload returns. State and method are present whenever there is a log;
// user and date only when they are known.
const QString UserKey = QStringLiteral("last_upload_user");
const QString DateKey = QStringLiteral("last_upload_date");
const QString StateKey = QStringLiteral("last_upload_state");
const QString MethodKey = QStringLiteral("last_upload_method");

// Whether the installation's settings differ from the defaults anywhere.
bool settingsChanged(StoreEntityService& store)
{
    // The first value that differs settles the question, so the remaining settings are not looked
    // at.
    for (const auto& entity : store.getAll(EntityType::SettingsData, EntityQueryMethod::Current)) {
        const auto setting = std::static_pointer_cast<db::SettingsData>(entity);
        if (!FirstRunSeed::isFirstValue(setting->getKey(), setting->getValue()))
            return true;
    }
    return false;
}

// Without a predicate this asks whether the type has any current record at all.
bool any(StoreEntityService& store, EntityType type,
         const common::Predicate& predicate = common::ConstantPredicate::All)
{
    return store.getCount(type, predicate, EntityQueryMethod::Current) > 0;
}

} // namespace

// One upload log joined with what its links lead to: the start comes from its transactions, the
// name from its administrator.
struct DashboardTileStore::Upload
{
    db::UploadLogStatus status{};
    db::UploadLogMethod method{};
    QDateTime started; // null before its first controller started
    QString operatorName;
};

DashboardTileStore::DashboardTileStore(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                       std::shared_ptr<StoreEntityService> store)
    : _taskService(std::move(taskService)), _store(std::move(store))
{
}

// Ends both subscriptions, so the announcements stop with this object. The hub can be null, as in
// watch.
DashboardTileStore::~DashboardTileStore()
{
    if (EntitySignalHub* hub = _store->hub()) {
        hub->unsubscribe(_logToken);
        hub->unsubscribe(_relationToken);
    }
}

void DashboardTileStore::setUploadSources(std::shared_ptr<PendingChangeStore> pending,
                                          std::shared_ptr<UploadQueue> queue)
{
    _pending = std::move(pending);
    _queue = std::move(queue);
}

void DashboardTileStore::watch(Announce lastUploadChanged, Announce pendingChanged)
{
    // Stored before the hub is checked, because news of waiting changes comes through
    // pendingMayHaveChanged and needs no hub.
    _pendingChanged = std::move(pendingChanged);
    EntitySignalHub* hub = _store->hub();
    if (!hub)
        return;
    using Hub = EntitySignalHub;
    // The callback captures its own copy of the function and not this object.
    hub->subscribeTypes(_logToken, {EntityType::UploadLog, EntityType::UploadTransaction},
                        Hub::Persisted | Hub::Updated | Hub::Removed,
                        [lastUploadChanged](int, EntityType, const auto&) { lastUploadChanged(); });
    // Links are followed too, since an upload's operator and start are found through them and can
    // change without a commit to the log itself.
    hub->subscribeRelations(_relationToken,
                            {RelationType::UploadLogAdministratorRelation, RelationType::UploadLogTransactionsRelation},
                            common::ConstantPredicate::All, Hub::Linked | Hub::Unlinked | Hub::Moved,
                            [lastUploadChanged](int, RelationType, const auto&) { lastUploadChanged(); });
}

// Joins in memory with one bulk read per entity or relation type instead of queries for each log.
// The map is keyed by log id and therefore sorted by it, which lastUpload relies on to find the
// newest.
QMap<int, DashboardTileStore::Upload> DashboardTileStore::readUploads() const
{
    QMap<int, Upload> uploads;
    for (const auto& entity : _store->getAll(EntityType::UploadLog, EntityQueryMethod::Current)) {
        const auto log = std::static_pointer_cast<db::UploadLog>(entity);
        uploads[log->getId()] = {log->getStatus(), log->getMethod(), {}, {}};
    }
    // Turned round, from transaction to log, because the loop below starts from the transactions.
    QHash<int, int> logOfTransaction;
    for (const auto& link :
         _store->getRelationRecords(RelationType::UploadLogTransactionsRelation, EntityQueryMethod::Current))
        logOfTransaction.insert(link.secondId, link.firstId);
    // Reads with All, unlike the logs, so transactions are not limited to current ones.
    for (const auto& entity :
         _store->getManyById(EntityType::UploadTransaction, logOfTransaction.keys(), EntityQueryMethod::All)) {
        const auto it = uploads.find(logOfTransaction.value(entity->getId()));
        const QDateTime started = std::static_pointer_cast<db::UploadTransaction>(entity)->getStarted();
        // Keeps the earliest valid start among a log's transactions: with 09:05, 09:02 and one not
        // yet started, the upload started at 09:02. If none has started, it stays null.
        // Transactions whose log is not in the map are ignored.
        if (it != uploads.end() && started.isValid() && (it->started.isNull() || started < it->started))
            it->started = started;
    }
    QHash<int, int> operatorOfLog;
    for (const auto& link :
         _store->getRelationRecords(RelationType::UploadLogAdministratorRelation, EntityQueryMethod::All))
        operatorOfLog.insert(link.firstId, link.secondId);
    QHash<int, QString> names;
    // Read with All as well, so an old upload's operator need not be a current administrator to be
    // named.
    for (const auto& entity :
         _store->getManyById(EntityType::Administrator, operatorOfLog.values(), EntityQueryMethod::All))
        names.insert(entity->getId(), std::static_pointer_cast<db::Administrator>(entity)->getUsername());
    // A log without an operator looks up id 0, which finds no name and leaves the text empty;
    // lastUpload then omits the user.
    for (auto it = uploads.begin(); it != uploads.end(); ++it)
        it->operatorName = names.value(operatorOfLog.value(it.key()));
    return uploads;
}

QMap<QString, QVariant> DashboardTileStore::lastUpload() const
{
    const auto uploads = readUploads();
    QMap<QString, QVariant> data;
    // last() must not be called on an empty map, so this check has to come first.
    if (uploads.isEmpty())
        return data;
    const Upload& last = uploads.last(); // the newest log
    if (!last.operatorName.isEmpty())
        data.insert(UserKey, last.operatorName);
    if (last.started.isValid())
        data.insert(DateKey, last.started.toLocalTime());
    data.insert(StateKey, int(last.status));
    data.insert(MethodKey, int(last.method));
    return data;
}

DashboardTileStore::Uploads DashboardTileStore::uploads() const
{
    Uploads result;
    for (const auto& upload : readUploads()) {
        // An upload that has not started has no key to be listed under. Two uploads with exactly
        // the same start share one key, and the one with the higher log id remains.
        if (upload.started.isValid())
            result.insert(upload.started.toLocalTime(), {upload.operatorName, upload.status});
    }
    return result;
}

QMap<QString, QVariant> DashboardTileStore::pendingUploads() const
{
    QMap<QString, QVariant> data;
    // The schedule is added before the controller check, so a planned upload is shown even when no
    // counts are.
    if (const auto planned = _queue ? _queue->schedule() : std::nullopt) {
        data.insert(QStringLiteral("upload_schedule"),
                    planned->when.toLocalTime().toString(common::DateTimeFormats::defaultDateTimeFormat));
    }
    // Without a controller there is nothing to upload to, so nothing is counted.
    if (!_pending || !any(*_store, EntityType::ACU))
        return data;
    int items = 0;
    int controllers = 0;
    // Each element holds one controller's changes. Every non-empty key list counts as one item,
    // whatever its length: lists of 3, 0 and 1 keys add two items and one affected controller.
    for (const auto& changes : _pending->pendingChanges()) {
        int waiting = 0;
        for (const auto& keys : changes) {
            for (const auto& list : keys)
                waiting += list.isEmpty() ? 0 : 1;
        }
        items += waiting;
        controllers += waiting > 0 ? 1 : 0;
    }
    data.insert(QStringLiteral("pending_change_count"), items);
    data.insert(QStringLiteral("affected_acu_count"), controllers);
    return data;
}

DashboardTileStore::StepStates DashboardTileStore::tutorialSteps() const
{
    StoreEntityService& store = *_store;
    // Built-in profiles do not show that the operator has done anything, so they are left out. An
    // unset flag counts as not built in.
    const common::Predicate ownProfiles = common::Predicate(common::Predicate::Equal, db::TimeProfile::IsBuiltIn, false)
        || common::Predicate(common::Predicate::IsNull, db::TimeProfile::IsBuiltIn);
    const bool privileges = any(store, EntityType::AccessPrivilege);
    const QList<QPair<TutorialStep, bool>> done{
        {TutorialStep::GlobalSettings, settingsChanged(store)},
        {TutorialStep::ControllerConfigurations, any(store, EntityType::ACU)},
        {TutorialStep::DoorsAndMaps, any(store, EntityType::Map)},
        {TutorialStep::AccessGroups, any(store, EntityType::AccessGroup)},
        {TutorialStep::UsersAndDepartments, any(store, EntityType::User)},
        {TutorialStep::TimeProfiles, any(store, EntityType::TimeProfile, ownProfiles)},
        {TutorialStep::AccessPrivileges, privileges},
        // Nothing is stored for checking the map: it is done with the privileges.
        {TutorialStep::AccessMap, privileges},
    };
    // Position of the furthest finished step, or -1 when none is. An open step before it was
    // passed over, one after it is still to come.
    int lastDone = -1;
    for (int i = 0; i < done.size(); ++i) {
        if (done.at(i).second)
            lastDone = i;
    }
    StepStates states;
    // Lets only the first open step after lastDone become Current. If steps 1 and 3 of five were
    // done, the states would read Done, Skipped, Done, Current, NotDone. Once privileges exist the
    // final step is done, so any open step is Skipped and none is Current.
    bool currentGiven = false;
    for (int i = 0; i < done.size(); ++i) {
        TutorialStepState state = TutorialStepState::NotDone;
        if (done.at(i).second)
            state = TutorialStepState::Done;
        else if (i < lastDone)
            state = TutorialStepState::Skipped;
        else if (!currentGiven)
            state = TutorialStepState::Current;
        currentGiven = currentGiven || state == TutorialStepState::Current;
        states.append({done.at(i).first, state});
    }
    return states;
}

void DashboardTileStore::pendingMayHaveChanged()
{
    // The request is noted before the running flag is tested. In the other order, a running count
    // could finish in between and the request would be left without a count.
    _countAgain = true;
    if (_counting.exchange(true))
        return; // the running count counts again
    // The task holds only a weak pointer, so waiting in the queue does not keep this object alive;
    // if it is gone by then, the task does nothing. Once running, self keeps it alive until the
    // count ends.
    const std::weak_ptr<DashboardTileStore> weak = weak_from_this();
    makeCoreTask(*_taskService, [weak] {
        if (const auto self = weak.lock())
            self->recount();
    })->runUnmanaged();
}

void DashboardTileStore::recount()
{
    // The flag is cleared before counting, not after, so a notice that arrives during the count
    // causes another round. Many notices during one round cause just one more.
    while (_countAgain.exchange(false)) {
        QMap<QString, QVariant> now;
        try {
            now = pendingUploads();
        } catch (const std::exception& error) {
            qCWarning(lcVexaBackend) << "The pending uploads were not counted:" << error.what();
            // A failed count leaves the last result untouched and tells nothing. The loop goes on
            // only if another notice has come in meanwhile.
            continue;
        }
        bool changed = false;
        {
            const std::lock_guard<std::mutex> lock(_lastMutex);
            // The first successful count is told even when its map is empty, because there is no
            // earlier result to compare it with.
            changed = !_hasLastPending || now != _lastPending;
            _lastPending = now;
            _hasLastPending = true;
        }
        // Called after the lock is released, so the callback does not run while holding the mutex.
        if (changed && _pendingChanged)
            _pendingChanged();
    }
    // The exchange below decides who continues: either this thread takes the flag back and counts
    // again, or a new notice has already set it and started its own task.
    _counting = false;
    // A notice between the loop's end and the flag's reset starts no count.
    if (_countAgain && !_counting.exchange(true))
        recount();
}

} // namespace sarvik::backend
