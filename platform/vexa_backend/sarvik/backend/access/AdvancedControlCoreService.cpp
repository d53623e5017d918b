/*
 * Serves the interlock, anti-passback, multicard and bag-check pages by wrapping each request in a
 * task or function made on the inherited task service, whose body builds a short-lived store
 * object over the shared entity store. Saves, activations and the location reset resolve the
 * caller's session first, so a call without one ends in AccessDeniedException before anything is
 * written. The anti-passback, multicard and bag-check reads take their caller from
 * InvocationContext and sanitise the result for that operator. The bodies capture this, so the
 * service must outlive the tasks it hands out.
 */
#include "sarvik/backend/access/AdvancedControlCoreService.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/access/private/AntiPassbackStore.h"
#include "sarvik/backend/visitors/BagcheckStore.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/access/private/InterlockStore.h"
#include "sarvik/backend/store/InvocationContext.h"
#include "sarvik/backend/access/private/MulticardStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/db/AccessZone.h"

namespace sarvik::backend {

using DataSetPtr = std::shared_ptr<common::DataSet>;

AdvancedControlCoreService::AdvancedControlCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                       std::shared_ptr<StoreEntityService> store,
                                                       std::shared_ptr<common::EntityCacheService> entityCache,
                                                       common::AuthorizationChecker::SessionLookup sessions)
    : AdvancedControlAPIServiceBase(std::move(taskService)), _store(std::move(store)),
      _entityCache(std::move(entityCache)), _sessions(std::move(sessions))
{
}

AdvancedControlCoreService::~AdvancedControlCoreService() = default;

// An unset lookup and a lookup that finds no user end in the same AuthenticationRequired
// exception, so a service built without a session lookup refuses each call that needs an operator.
QString AdvancedControlCoreService::operatorName(const common::CallerContext& context) const
{
    const auto userName = _sessions ? _sessions(context) : std::nullopt;
    if (!userName)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return *userName;
}

// Without a caller the result is null, and so it is when the service has no entity cache. A caller
// who has no live session gets the exception of operatorName, not null.
std::shared_ptr<db::Administrator>
AdvancedControlCoreService::reader(const std::optional<common::CallerContext>& caller) const
{
    if (!caller)
        return nullptr;
    const QString name = operatorName(*caller);
    return _entityCache ? _entityCache->getAdministrator(name) : nullptr;
}

// -- interlock --

std::shared_ptr<qorb::common::AsyncFunction<DataSetPtr>> AdvancedControlCoreService::getDataForInterlockPage()
{
    return makeCoreFunction<DataSetPtr>(*_taskService, [this] { return InterlockStore(_store).read(); });
}

std::shared_ptr<qorb::common::AsyncTask>
AdvancedControlCoreService::saveDataForInterlockPage(DataSetPtr changes, common::CallerContext context)
{
    // The shared pointer and the context are captured by value, so both stay valid until the body
    // has run, whatever the requester does with its own. operatorName is evaluated as a
    // constructor argument, hence before save: a dead session throws while the changes are still
    // untouched.
    return makeCoreTask(*_taskService, [this, changes, context] {
        InterlockStore(_store, context, operatorName(context)).save(changes);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
AdvancedControlCoreService::activateAllInterlockConfigs(bool activate, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, activate, context] {
        // The name is dropped on purpose of the call: it is there for its exception, which keeps
        // activateAll from running for a caller without a live session.
        operatorName(context);
        InterlockStore(_store).activateAll(activate);
    });
}

// -- anti-passback --

std::shared_ptr<qorb::common::AsyncFunction<DataSetPtr>> AdvancedControlCoreService::getDataForAntiPassbackPage()
{
    // The capture asks for the caller while this method runs. The body may run when another
    // invocation, or none, is current, so the question must not move inside it.
    return makeCoreFunction<DataSetPtr>(*_taskService, [this, caller = InvocationContext::caller()] {
        // Just read for this caller: sanitised in place, without a copy.
        auto data = AntiPassbackStore(_store).read();
        // Working in place holds only while the set belongs to this call alone. Should read() ever
        // hand out a shared set, what is cut for one caller would be missing for the next.
        APIDataSanitizer::sanitizeDataSet(*data, reader(caller));
        return data;
    });
}

std::shared_ptr<qorb::common::AsyncTask>
AdvancedControlCoreService::saveDataForAntipassbackPage(DataSetPtr changes, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        AntiPassbackStore(_store, context, operatorName(context)).save(changes);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
AdvancedControlCoreService::activateAllAntipassbackAreas(bool activate, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, activate, context] {
        operatorName(context);
        AntiPassbackStore(_store).activateAll(activate);
    });
}

std::shared_ptr<qorb::common::AsyncTask> AdvancedControlCoreService::resetAllLocations(common::CallerContext context)
{
    // The order is session check, stored reset, then callback. If resetLocations throws, the
    // callback is skipped, so the controllers are not told to forget locations that the store
    // still holds. An exception from the callback leaves the body after the reset was stored and
    // does not undo it.
    return makeCoreTask(*_taskService, [this, context] {
        operatorName(context);
        AntiPassbackStore(_store).resetLocations();
        // The callback is optional: with none set, only the stored locations are reset.
        if (_locationReset)
            _locationReset();
    });
}

// -- multicard --

std::shared_ptr<qorb::common::AsyncFunction<DataSetPtr>> AdvancedControlCoreService::getDataForMulticardPage()
{
    return makeCoreFunction<DataSetPtr>(*_taskService, [this, caller = InvocationContext::caller()] {
        // Just read for this caller: sanitised in place, without a copy.
        auto data = MulticardStore(_store).read();
        // reader runs after the data was read, so a caller whose session has ended gets the
        // exception in place of the set just loaded.
        APIDataSanitizer::sanitizeDataSet(*data, reader(caller));
        return data;
    });
}

std::shared_ptr<qorb::common::AsyncTask>
AdvancedControlCoreService::saveDataForMulticardPage(DataSetPtr changes, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        MulticardStore(_store, context, operatorName(context)).save(changes);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
AdvancedControlCoreService::activateAllMulticardConfigs(bool activate, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, activate, context] {
        operatorName(context);
        MulticardStore(_store).activateAll(activate);
    });
}

// -- bag check --

std::shared_ptr<qorb::common::AsyncFunction<DataSetPtr>> AdvancedControlCoreService::getDataForBagcheckPage()
{
    return makeCoreFunction<DataSetPtr>(*_taskService, [this, caller = InvocationContext::caller()] {
        // Just read for this caller: sanitised in place, without a copy.
        auto data = BagcheckStore(_store).read();
        APIDataSanitizer::sanitizeDataSet(*data, reader(caller));
        return data;
    });
}

std::shared_ptr<qorb::common::AsyncTask>
AdvancedControlCoreService::saveDataForBagcheckPage(DataSetPtr changes, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        // Only the save hands the context and the operator's name to the store object; the read
        // and the activation build it from the store alone.
        BagcheckStore(_store, context, operatorName(context)).save(changes);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
AdvancedControlCoreService::activateAllBagcheckConfigs(bool activate, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, activate, context] {
        operatorName(context);
        BagcheckStore(_store).activateAll(activate);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QSet<std::shared_ptr<db::AccessZone>>>>
AdvancedControlCoreService::getAvailableZonesForGlobalFunctions()
{
    // The set tells zones apart by pointer, not by id, so two objects of the same zone would both
    // stay in it. The cast is unchecked and holds because getAll is asked for access zones alone.
    return makeCoreFunction<QSet<std::shared_ptr<db::AccessZone>>>(*_taskService, [this] {
        QSet<std::shared_ptr<db::AccessZone>> zones;
        for (const auto& zone :
             StoreEntityService::cloned(_store->getAll(db::EntityType::AccessZone, common::EntityQueryMethod::Current)))
            zones << std::static_pointer_cast<db::AccessZone>(zone);
        return zones;
    });
}

} // namespace sarvik::backend
