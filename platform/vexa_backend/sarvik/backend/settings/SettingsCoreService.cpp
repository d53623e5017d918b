/*
 * Runs reads and writes of system settings, operator preferences and saved filters as tasks on the
 * task service, and tells of changes in two ways. Changed settings go out through the valueChanged
 * signal, filtered against a map of the values last told. Preference and filter changes go to
 * registered callbacks, each with a snapshot of what it last heard, so a hub signal only causes a
 * fresh read and a comparison. The shared state behind this outlives the service where a task or
 * handler still holds it, and it has to be owned by a shared pointer before it subscribes.
 */
#include "sarvik/backend/settings/SettingsCoreService.h"

#include "sarvik/backend/store/changes/ChangeFeed.h"
#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/devices/ControllerCodeSettings.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/devices/DeviceCommands.h"
#include "sarvik/backend/store/MaskedSettings.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/sessions/ListenerRegistry.h"
#include "sarvik/backend/settings/private/OperatorPreferences.h"
#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/settings/SavedFilterStore.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/settings/private/SystemDefaultsCheck.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/db/AdminPreferences.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SettingsData.h"
#include "sarvik/db/ViewPreference.h"

#include <QUuid>

#include <algorithm>
#include <mutex>

namespace sarvik::backend {

using common::APIException;
using common::CallerContext;
using db::EntityType;
using db::RelationType;
using Hub = EntitySignalHub;
using Preferences = SettingsCoreService::Preferences;
using FilterChange = SettingsCoreService::FilterChange;
using Filters = QList<std::shared_ptr<db::SavedFilter>>;

namespace {

// Stored records by id and content; new ones by content only.
bool sameRecord(const std::shared_ptr<db::Entity>& a, const std::shared_ptr<db::Entity>& b)
{
    // Two missing records count as the same, a missing and a present one as different. This lets a
    // preference that is absent both before and after pass as unchanged.
    if (!a || !b)
        return !a && !b;
    // The id is compared only when both are stored. A stored and an unstored record differ even
    // with equal fields, so the first save of a default record is noticed as a change.
    if (a->isPersistent() != b->isPersistent() || (a->isPersistent() && a->getId() != b->getId()))
        return false;
    return a->fieldsEqual(*b);
}

template <typename T>
bool sameRecords(const QList<std::shared_ptr<T>>& a, const QList<std::shared_ptr<T>>& b)
{
    // Order counts: the same records in another order are a change. The four-iterator form also
    // compares lengths, so a shorter list is never read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return sameRecord(x, y); });
}

// Compares the pair of single records first, then the list of view preferences in order; one
// difference anywhere makes the whole set changed, since a listener is sent the set as a whole.
bool samePreferences(const Preferences& a, const Preferences& b)
{
    return sameRecord(a.first.first, b.first.first) && sameRecord(a.first.second, b.first.second)
        && sameRecords(a.second, b.second);
}

// Clones the record itself, so that a later change through the original pointer does not reach the
// copy. Null stays null, which the comparisons above accept.
template <typename T>
std::shared_ptr<T> copyOf(const std::shared_ptr<T>& record)
{
    return record ? record->cloneConcrete() : nullptr;
}

// A listener's receiver may change what it got; what was delivered is kept apart.
Preferences copyOf(const Preferences& preferences)
{
    Preferences copy{{copyOf(preferences.first.first), copyOf(preferences.first.second)}, {}};
    for (const auto& view : preferences.second)
        copy.second << copyOf(view);
    return copy;
}

Filters copyOf(const Filters& filters)
{
    Filters copy;
    for (const auto& filter : filters)
        copy << copyOf(filter);
    return copy;
}

// A type without filters gets no key here. Readers therefore use value(type), which gives an empty
// list for a missing key, and have to look at the keys of both maps to notice a type that became
// empty.
QMap<db::SavedFilterFilterType, Filters> byType(const Filters& filters)
{
    QMap<db::SavedFilterFilterType, Filters> grouped;
    for (const auto& filter : filters)
        grouped[filter->getFilterType()] << filter;
    return grouped;
}

} // namespace

// Shared with the hub's handlers and the callbacks' clean-ups, which may
// outlive the service.
struct SettingsCoreService::State : std::enable_shared_from_this<State>
{
    // What one listener last heard, and whose it is.
    template <typename T>
    struct Watch
    {
        // The context and the operator's id are set before the watch enters a registry and are
        // only read afterwards, so they need no lock. The context is checked again at each notice,
        // as the session may have ended since.
        CallerContext context;
        int adminId = 0;
        // Guards last only. It is released before the callback is called, so a slow receiver does
        // not hold it.
        std::mutex mutex;
        T last;
    };
    using PreferenceWatch = std::shared_ptr<Watch<Preferences>>;
    using FilterWatch = std::shared_ptr<Watch<QMap<db::SavedFilterFilterType, Filters>>>;

    // Declared before the stores below because members are initialised in this order: those are
    // built from this member, after the constructor's argument has been moved into it.
    std::shared_ptr<StoreEntityService> store;
    common::AuthorizationChecker::SessionLookup sessions;
    SessionCheck isLive;
    OperatorStore operators;
    SettingsValueStore values;
    OperatorPreferences preferences;
    SavedFilterStore filters;
    const std::shared_ptr<ListenerRegistry<Preferences, PreferenceWatch>> preferenceListeners =
        std::make_shared<ListenerRegistry<Preferences, PreferenceWatch>>();
    const std::shared_ptr<ListenerRegistry<FilterChange, FilterWatch>> filterListeners =
        std::make_shared<ListenerRegistry<FilterChange, FilterWatch>>();
    // One token for each subscription made in subscribe, at positions 0 to 4. A further
    // subscription needs a further token here, or at() goes out of range; the destructor releases
    // whatever the list holds.
    const QList<QUuid> subscriptions{QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid(),
                                     QUuid::createUuid()};
    // Other workstations' settings saves.
    qorb::common::DelegateConnection remoteSaves;
    // The values last told, as stored: by the saving call, the change feed (another workstation's
    // save) or a full reload.
    std::mutex toldMutex;
    QMap<db::SettingsDataKey, QVariant> told;
    // Cleared by the service's destructor; a telling holds the lock.
    std::mutex serviceMutex;
    SettingsCoreService* service = nullptr;

    State(std::shared_ptr<StoreEntityService> s, std::shared_ptr<common::EntityCacheService> cache,
          common::AuthorizationChecker::SessionLookup lookup, SessionCheck check)
        : store(std::move(s)), sessions(std::move(lookup)), isLive(std::move(check)), operators(store),
          values(store, std::move(cache)), preferences(store), filters(store)
    {
    }

    // The handlers hold only weak pointers, so one that fires from here on finds no state and does
    // nothing. The subscriptions are still removed so that the hub and the feed do not keep dead
    // handlers.
    ~State()
    {
        remoteSaves.disconnect();
        if (Hub* hub = store->hub()) {
            for (const QUuid& token : subscriptions)
                hub->unsubscribe(token);
        }
    }

    // The id of the operator of the context's live session.
    int operatorOf(const CallerContext& context) const
    {
        // An empty lookup, a context without a session and a name without an operator record all
        // end in the same refusal. Callers rely on the exception instead of testing the id, so
        // call this before anything is read or written for the operator.
        const auto name = sessions ? sessions(context) : std::nullopt;
        const auto admin = name ? operators.findByName(*name) : nullptr;
        if (!admin)
            throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
        return admin->getId();
    }

    // Reads the system's card display format along with the operator's records. If that setting
    // has no value, the empty QVariant turns into 0.
    Preferences preferencesOf(int adminId) const
    {
        const auto key = db::SettingsDataKey::DefaultCardDisplayFormat;
        return preferences.read(adminId, values.read({key}).value(key).toInt());
    }

    // Cannot run in the constructor: shared_from_this needs the finished shared pointer. Without a
    // hub it returns before the change feed is connected too, so then only the service's own calls
    // to tell emit anything.
    void subscribe()
    {
        Hub* hub = store->hub();
        if (!hub)
            return;
        // A strong pointer in the handlers would keep the state alive through its own
        // subscriptions, and its destructor, which ends them, would never run.
        const std::weak_ptr<State> weak = shared_from_this();
        // What changed and for whom is ignored. Each signal makes the notifier read again for its
        // listeners, and the comparison with their snapshots keeps the unaffected ones quiet.
        const auto onPreferences = [weak](int, auto, const auto&) {
            if (const auto state = weak.lock())
                state->notifyPreferences();
        };
        const auto onFilters = [weak](int, auto, const auto&) {
            if (const auto state = weak.lock())
                state->notifyFilters();
        };
        // Bit flags joined into one mask. The relation kinds are watched as well because linking a
        // record to an operator, or moving it, changes what that operator's read returns without
        // changing the record.
        const int entityKinds = Hub::Persisted | Hub::Updated | Hub::Removed;
        const int relationKinds = Hub::Linked | Hub::Unlinked | Hub::Moved;
        // The system's card display format stands in for a missing preference.
        hub->subscribeEntities(subscriptions.at(0),
                               {EntityType::AdminPreferences, EntityType::DashboardSettings, EntityType::ViewPreference,
                                EntityType::SettingsData},
                               common::ConstantPredicate::All, entityKinds, onPreferences);
        hub->subscribeRelations(subscriptions.at(1),
                                {RelationType::AdminPreferencesAdminRelation,
                                 RelationType::DashboardSettingsAdminRelation,
                                 RelationType::ViewPreferenceAdminRelation},
                                common::ConstantPredicate::All, relationKinds, onPreferences);
        hub->subscribeEntities(subscriptions.at(2), {EntityType::SavedFilter}, common::ConstantPredicate::All,
                               entityKinds, onFilters);
        hub->subscribeRelations(subscriptions.at(3), {RelationType::SavedFilterAdminRelation},
                                common::ConstantPredicate::All, relationKinds, onFilters);
        remoteSaves = store->changeFeed().onRemoteCommit([weak](const QList<ChangeRecord>& commit) {
            if (const auto state = weak.lock())
                state->savedElsewhere(commit);
        });
        // A full reload names no single change, so every known key is read and compared with what
        // was told, and both kinds of listener are checked.
        hub->subscribeReload(subscriptions.at(4), [weak] {
            if (const auto state = weak.lock()) {
                state->tell(state->values.read(db::getAllSettingsDataKeyValues()));
                state->notifyPreferences();
                state->notifyFilters();
            }
        });
    }

    // On the feed's thread.
    void savedElsewhere(const QList<ChangeRecord>& commit)
    {
        for (const ChangeRecord& record : commit) {
            // Only settings rows that were added or changed pass. A removed row is skipped, so it
            // emits nothing here.
            if (record.family != ChangeLog::EntityFamily || record.type != int(EntityType::SettingsData)
                || !(record.kind & (Hub::Persisted | Hub::Updated)))
                continue;
            // The record carries ids only as far as this code uses it; the values come from the
            // rows as they are now. If a row was saved twice in quick succession, the later value
            // may be told on the first record and the second then stays silent.
            SettingsValueStore::Values stored;
            for (const auto& entity :
                 store->getManyById(EntityType::SettingsData, record.ids, common::EntityQueryMethod::Current)) {
                const auto row = std::static_pointer_cast<db::SettingsData>(entity);
                stored.insert(row->getKey(), SettingsValueStore::decode(row->getKey(), row->getValue()));
            }
            // A key's first row replaces its default: a row that holds the default changes nothing.
            if (record.kind & Hub::Persisted) {
                // Example: a key never told has the default 5. Its first row holding 5 is compared
                // with the 5 put in here and stays silent, while a first row holding 7 is emitted.
                // A key already told keeps its entry. The lock ends with this block because tell
                // takes the same non-recursive mutex.
                std::lock_guard<std::mutex> lock(toldMutex);
                for (const auto key : stored.keys()) {
                    if (!told.contains(key))
                        told.insert(key, SettingsValueStore::decode(key, std::nullopt));
                }
            }
            tell(stored);
        }
    }

    // Emits valueChanged for the values that differ from those last told, or for all of them: the
    // changes this workstation's save made, which the store compared.
    void tell(const SettingsValueStore::Values& current, bool onlyUntold = true)
    {
        // Works in two steps, so that the two mutexes are not held together: the values to emit
        // are chosen and recorded under toldMutex, then emitted under serviceMutex.
        SettingsValueStore::Values changed;
        {
            std::lock_guard<std::mutex> lock(toldMutex);
            for (auto it = current.begin(); it != current.end(); ++it) {
                const auto last = told.constFind(it.key());
                // Example: with 3 last told, a 3 is skipped and a 4 passes. With onlyUntold false
                // the 3 passes too. A key that was never told passes in both cases.
                if (onlyUntold && last != told.constEnd() && *last == it.value())
                    continue;
                // Recorded before masking, so two values that look alike once masked are still
                // told apart. It is recorded even if the service turns out to be gone below.
                told.insert(it.key(), it.value());
                changed.insert(it.key(), it.value());
            }
        }
        // Held through the emits, which makes the service's destructor wait until they end. A slot
        // that runs directly inside the emit must therefore not destroy the service or lead back
        // into tell, as the mutex is not recursive.
        std::lock_guard<std::mutex> lock(serviceMutex);
        if (!service)
            return;
        for (auto it = changed.begin(); it != changed.end(); ++it)
            emit service->getMeta()->valueChanged(it.key(), MaskedSettings::masked(it.key(), it.value()));
    }

    // Both the callback and the session must be live. Without a session check nobody is heard. A
    // listener that fails is only passed over here, and its snapshot stays as it was.
    bool isHeard(const std::shared_ptr<common::ICallback>& callback, const CallerContext& context) const
    {
        return ListenerCallback::isLive(callback) && isLive && isLive(context);
    }

    // On the hub's thread, which may wait for the deliveries.
    void notifyPreferences()
    {
        for (const auto& [callback, watch] : preferenceListeners->entries()) {
            if (!isHeard(callback, watch->context))
                continue;
            // Read before the lock is taken, so the watch is locked only for the comparison and
            // the replacement of its snapshot.
            const Preferences current = preferencesOf(watch->adminId);
            {
                std::lock_guard<std::mutex> lock(watch->mutex);
                if (samePreferences(current, watch->last))
                    continue;
                watch->last = copyOf(current);
            }
            // Called outside the lock with the set just read. The snapshot is already replaced, so
            // a signal that brings no further change does not send it again.
            callback->call(current);
        }
    }

    // Each changed type with all of the operator's filters of that type.
    void notifyFilters()
    {
        for (const auto& [callback, watch] : filterListeners->entries()) {
            if (!isHeard(callback, watch->context))
                continue;
            // Reads the operator's filters of every type at once, because the signal does not say
            // here which type it concerned.
            const auto current = byType(filters.read(watch->adminId, std::nullopt));
            QList<FilterChange> changes;
            {
                std::lock_guard<std::mutex> lock(watch->mutex);
                // Takes the types of both sides so that a type whose last filter was removed is
                // still reported. Example: last heard A:[f1], B:[f2] and now B:[f2] gives A, B, B,
                // reduced to A, B; A is sent with an empty list and B is not sent.
                auto types = watch->last.keys() + current.keys();
                // Sorting has to come first, since unique drops only equal neighbours.
                std::sort(types.begin(), types.end());
                types.erase(std::unique(types.begin(), types.end()), types.end());
                for (const auto type : types) {
                    if (!sameRecords(current.value(type), watch->last.value(type)))
                        changes << FilterChange(type, current.value(type));
                }
                // Rebuilt from nothing so that types without filters disappear from the snapshot.
                // Copies are kept because the lists in changes share their records with current
                // and go to the receiver.
                watch->last.clear();
                for (auto it = current.begin(); it != current.end(); ++it)
                    watch->last.insert(it.key(), copyOf(it.value()));
            }
            // One call for each changed type, made after the lock is released.
            for (const auto& change : changes)
                callback->call(change);
        }
    }
};

SettingsCoreService::SettingsCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                         std::shared_ptr<StoreEntityService> store,
                                         std::shared_ptr<common::EntityCacheService> entityCache,
                                         common::AuthorizationChecker::SessionLookup sessions, SessionCheck isLive)
    : SettingsServiceBase(std::move(taskService)),
      _state(std::make_shared<State>(std::move(store), std::move(entityCache), std::move(sessions), std::move(isLive)))
{
    // Set before subscribing, since a handler may run as soon as it is subscribed and tell emits
    // nothing while the pointer is null.
    _state->service = this;
    _state->subscribe();
}

SettingsCoreService::~SettingsCoreService()
{
    // Waits for an emit in progress. Once the pointer is null, a later tell from a handler still
    // records its values but stops before emitting.
    std::lock_guard<std::mutex> lock(_state->serviceMutex);
    _state->service = nullptr;
}

void SettingsCoreService::tellStored(const QMap<db::SettingsDataKey, QVariant>& values)
{
    // False skips the comparison: the caller vouches that these values changed, so each is emitted
    // even if it equals the one last told.
    _state->tell(values, false);
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<db::SettingsDataKey, QVariant>>>
SettingsCoreService::getValues(QList<db::SettingsDataKey> keys)
{
    // Captures the shared state instead of the service, so the read does not depend on the
    // service's lifetime. Values are masked before they leave.
    return makeCoreFunction<QMap<db::SettingsDataKey, QVariant>>(
        *_taskService, [state = _state, keys] { return MaskedSettings::masked(state->values.read(keys)); });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsCoreService::setValues(QMap<db::SettingsDataKey, QVariant> values,
                                                                        CallerContext context, bool)
{
    return makeCoreTask(*_taskService, [this, values, context] {
        // Called for its exception only: a caller without a live session is refused before the
        // values are looked at. The checks after it come before the write, so one that throws
        // leaves the store untouched.
        _state->operatorOf(context);
        ControllerCodeSettings::check(values, _state->values);
        SystemDefaultsCheck::check(values);
        DeviceCommands::refuseDigestWrite(values);
        // Tells what the write returned rather than what was asked for. Example: after a save of
        // 7, told holds 7, so a later reload that reads 7 again emits nothing.
        _state->tell(_state->values.write(values), false);
    });
}

// Common path of the single-preference setters below. The edit runs later, inside the task, so the
// setters capture their argument by value. Listeners are not called from here; they hear of the
// change through the hub's signals.
std::shared_ptr<qorb::common::AsyncTask>
SettingsCoreService::editPreferences(const CallerContext& context, std::function<void(db::AdminPreferences&)> edit)
{
    return makeCoreTask(*_taskService, [state = _state, context, edit = std::move(edit)] {
        state->preferences.edit(state->operatorOf(context), edit);
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsCoreService::setLanguage(QString language, CallerContext context)
{
    return editPreferences(context, [language](db::AdminPreferences& p) { p.setLanguage(language); });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsCoreService::setDefaultDisplayFormat(int cardDisplayFormat,
                                                                                      CallerContext context)
{
    return editPreferences(context,
                           [cardDisplayFormat](db::AdminPreferences& p) { p.setCardDisplayFormat(cardDisplayFormat); });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsCoreService::setDefaultReaderId(int readerId, CallerContext context)
{
    return editPreferences(context, [readerId](db::AdminPreferences& p) { p.setDefaultReaderId(readerId); });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsCoreService::setDefaultManualFormat(int manualFormat,
                                                                                     CallerContext context)
{
    return editPreferences(context,
                           [manualFormat](db::AdminPreferences& p) { p.setDefaultManualFormat(manualFormat); });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsCoreService::setDefaultReaderIsManual(bool isManual,
                                                                                       CallerContext context)
{
    return editPreferences(context, [isManual](db::AdminPreferences& p) { p.setDefaultReaderIsManual(isManual); });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsCoreService::setManualShown(bool shown, CallerContext context)
{
    return editPreferences(context, [shown](db::AdminPreferences& p) { p.setManualShown(shown); });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsCoreService::setImportFormats(db::ImportExportFormats formats,
                                                                               CallerContext context)
{
    return editPreferences(context, [formats](db::AdminPreferences& p) { p.setImportFormats(formats); });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsCoreService::setExportFormats(db::ImportExportFormats formats,
                                                                               CallerContext context)
{
    return editPreferences(context, [formats](db::AdminPreferences& p) { p.setExportFormats(formats); });
}

std::shared_ptr<qorb::common::AsyncFunction<Preferences>>
SettingsCoreService::getAdminPreferences(CallerContext context)
{
    return makeCoreFunction<Preferences>(
        *_taskService, [state = _state, context] { return state->preferencesOf(state->operatorOf(context)); });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsCoreService::listenToPreferenceChanges(CallerContext context,
                                               std::shared_ptr<common::Callback<Preferences>> callback)
{
    // Registering does not call the callback: it hears the first change after the state read here.
    // The operator is resolved once and kept, so the watch stays with that operator.
    return makeCoreTask(*_taskService, [state = _state, context, callback] {
        auto watch = std::make_shared<State::Watch<Preferences>>();
        watch->context = context;
        // Comes before the test for a callback, so a caller without a live session gets the
        // refusal even when no callback was given.
        watch->adminId = state->operatorOf(context);
        if (!callback)
            return;
        // The snapshot has to be complete before the watch is added. A notice that found it empty
        // would take the existing preferences for a change and send them.
        watch->last = state->preferencesOf(watch->adminId);
        state->preferenceListeners->add(callback, watch);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsCoreService::setAdminViewPreference(CallerContext context, QString view,
                                            db::ViewPreferencePreferenceType preferenceType, QString preference)
{
    return makeCoreTask(*_taskService, [state = _state, context, view, preferenceType, preference] {
        // The session is checked before the arguments, so a caller without one learns nothing
        // about whether the input was valid.
        const int adminId = state->operatorOf(context);
        if (view.isEmpty())
            throw APIException(APIException::InvalidData, QStringLiteral("A view preference needs its view."));
        state->preferences.setViewPreference(adminId, view, preferenceType, preference);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsCoreService::setAdminDashboardSettings(CallerContext context,
                                               std::shared_ptr<db::DashboardSettings> dashboardSettings)
{
    return makeCoreTask(*_taskService, [state = _state, context, dashboardSettings] {
        const int adminId = state->operatorOf(context);
        // The record is dereferenced below, so null is refused as invalid data, after the session
        // check.
        if (!dashboardSettings)
            throw APIException(APIException::InvalidData, QStringLiteral("No dashboard settings were given."));
        state->preferences.setDashboard(adminId, *dashboardSettings);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<Filters>>
SettingsCoreService::getSavedFilters(CallerContext context, std::optional<db::SavedFilterFilterType> filterType)
{
    // Without a type, the operator's filters of all types are returned in one list; the notifier
    // reads them in the same way before grouping them.
    return makeCoreFunction<Filters>(*_taskService, [state = _state, context, filterType] {
        return state->filters.read(state->operatorOf(context), filterType);
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsCoreService::saveFilter(std::shared_ptr<db::SavedFilter> filter,
                                                                         CallerContext context)
{
    return makeCoreTask(*_taskService, [state = _state, filter, context] {
        const int adminId = state->operatorOf(context);
        // A null filter is refused before it is dereferenced. The operator comes from the session
        // and not from the filter, so the store is told who is saving whatever the record says.
        if (!filter)
            throw APIException(APIException::InvalidData, QStringLiteral("No filter was given."));
        state->filters.save(adminId, *filter);
    });
}

std::shared_ptr<qorb::common::AsyncTask> SettingsCoreService::removeSavedFilters(QList<int> filterIds,
                                                                                 CallerContext context)
{
    return makeCoreTask(*_taskService, [state = _state, filterIds, context] {
        // The ids go to the store along with the session's operator, so the removal is asked for
        // in that operator's name. Listeners hear of it through the hub.
        state->filters.remove(state->operatorOf(context), filterIds);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsCoreService::listenToSavedFilterChanges(CallerContext context,
                                                std::shared_ptr<common::Callback<FilterChange>> callback)
{
    return makeCoreTask(*_taskService, [state = _state, context, callback] {
        auto watch = std::make_shared<State::Watch<QMap<db::SavedFilterFilterType, Filters>>>();
        watch->context = context;
        watch->adminId = state->operatorOf(context);
        if (!callback)
            return;
        // Grouped by type like the notifier's own reading, since the two maps are compared type by
        // type. As with preferences, the snapshot is filled before the watch is added, or the
        // existing filters would be sent as changes.
        watch->last = byType(state->filters.read(watch->adminId, std::nullopt));
        state->filterListeners->add(callback, watch);
    });
}

} // namespace sarvik::backend
