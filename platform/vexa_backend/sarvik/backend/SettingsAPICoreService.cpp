/*
 * Serves the state of the device sockets and the saved filters of the calling operator. Socket
 * changes in the gateway are passed on as a meta signal for as long as the service lives. The
 * filter calls run as tasks that first turn the caller's context into an Administrator record and
 * then work through a SavedFilterStore for that record's id. The tasks capture the shared members
 * they need rather than the service itself.
 */
#include "sarvik/backend/SettingsAPICoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/DeviceGateway.h"
#include "sarvik/backend/OperatorStore.h"
#include "sarvik/backend/SavedFilterStore.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminRelation.h"

namespace sarvik::backend {

namespace {

// The record of the operator of the context's live session.
std::shared_ptr<db::Administrator> requireOperator(const common::AuthorizationChecker::SessionLookup& sessions,
                                                   const std::shared_ptr<StoreEntityService>& store,
                                                   const common::CallerContext& context)
{
    // A missing session lookup, a context without a live session and a session name with no
    // operator record all end in the same AuthenticationRequired error. A missing lookup thus
    // refuses everyone instead of letting the name in the context count.
    const auto name = sessions ? sessions(context) : std::nullopt;
    const auto admin = name ? OperatorStore(store).findByName(*name) : nullptr;
    if (!admin)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return admin;
}

} // namespace

SettingsAPICoreService::SettingsAPICoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                               std::shared_ptr<DeviceGateway> devices,
                                               std::shared_ptr<StoreEntityService> store,
                                               common::AuthorizationChecker::SessionLookup sessions)
    : SettingsAPIServiceBase(std::move(taskService)), _devices(std::move(devices)), _store(std::move(store)),
      _sessions(std::move(sessions))
{
    // The handler holds the meta object and not the service, so it does not touch the service's
    // own members when a socket changes.
    _socketsChanged = _devices->onServerSocketsChanged([meta = getMeta()] { emit meta->serverSocketErrorChanged(); });
}

SettingsAPICoreService::~SettingsAPICoreService()
{
    // Ends the forwarding before the members are destroyed.
    _socketsChanged.disconnect();
}

std::shared_ptr<qorb::common::AsyncFunction<QList<unsigned short>>> SettingsAPICoreService::isServerSocketListening()
{
    // Despite the method's name, the answer lists the sockets that failed, so a caller must read
    // an empty list as success.
    return makeCoreFunction<QList<unsigned short>>(*_taskService,
                                                   [devices = _devices] { return devices->failedServerSockets(); });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
SettingsAPICoreService::getDataForManageFiltersDialog(std::optional<db::SavedFilterFilterType> filterType,
                                                      common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [store = _store, sessions = _sessions, filterType, context] {
            // The operator is looked up when the task runs, so a session that ended after the call
            // was made is refused here.
            const auto admin = requireOperator(sessions, store, context);
            auto set = std::make_shared<common::DataSet>();
            // The operator's record goes in first and as a clone, so that the relations below have
            // their administrator in the set. An operator without filters gets a set with this
            // record alone.
            set->addEntities({admin->cloneConcrete()});
            common::DataSet::EntitySet filters;
            common::DataSet::RelationSet owners;
            for (const auto& filter : SavedFilterStore(store).read(admin->getId(), filterType)) {
                filters << filter;
                // The relations are built afresh from the ids, filter first and operator second:
                // filters 4 and 9 of operator 2 give the pairs 4, 2 and 9, 2.
                owners << common::RelationWithKeys(std::make_shared<db::SavedFilterAdminRelation>(), filter->getId(),
                                                   admin->getId());
            }
            set->addEntities(filters);
            set->addRelations(owners);
            return set;
        });
}

std::shared_ptr<qorb::common::AsyncTask>
SettingsAPICoreService::saveDataForManageFiltersDialog(std::shared_ptr<common::DataSet> changes,
                                                       common::CallerContext context)
{
    // The operator's id comes from the caller's session and not from the submitted set, so the set
    // cannot name another operator to act for.
    return makeCoreTask(*_taskService, [store = _store, sessions = _sessions, changes, context] {
        SavedFilterStore(store).applyChanges(requireOperator(sessions, store, context)->getId(), changes);
    });
}

} // namespace sarvik::backend
