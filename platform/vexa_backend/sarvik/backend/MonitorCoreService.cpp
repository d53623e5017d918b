/*
 * Answers the alerts manager's data request: the arguments are packed into a request, and a task
 * checks the caller's session before AlertsDataReader reads from the store. The task uses this
 * service's members, so the service must outlive it.
 */
#include "sarvik/backend/MonitorCoreService.h"

#include "sarvik/backend/AlertsDataReader.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"

namespace sarvik::backend {

MonitorCoreService::MonitorCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                       std::shared_ptr<StoreEntityService> store,
                                       common::AuthorizationChecker::SessionLookup sessions)
    : MonitorAPIServiceBase(std::move(taskService)), _store(std::move(store)), _sessions(std::move(sessions))
{
}

MonitorCoreService::~MonitorCoreService() = default;

std::shared_ptr<qorb::common::AsyncFunction<common::AlertsManagerData>> MonitorCoreService::getDataForAlertsManager(
    common::CallerContext context, std::optional<int> monitorProfileId, QList<int> eventIds, bool flag,
    QDateTime from, QDateTime)
{
    AlertsDataReader::Request request{eventIds, flag, monitorProfileId, from};
    return makeCoreFunction<common::AlertsManagerData>(*_taskService, [this, context, request] {
        // Without a session lookup everyone is refused. The check is made when the task runs, so a
        // session that ended while it was queued no longer counts.
        if (!_sessions || !_sessions(context))
            throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
        return AlertsDataReader(*_store).read(request);
    });
}

} // namespace sarvik::backend
