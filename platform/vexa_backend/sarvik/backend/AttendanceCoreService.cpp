/*
 * Offers reading and saving the work shift tab as asynchronous tasks around WorkShiftTabStore. The
 * caller's session is checked inside the task, when it runs, so a session that ended while the
 * task waited no longer counts. The lambdas copy the store and the session lookup instead of
 * capturing this.
 */
#include "sarvik/backend/AttendanceCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/OperatorStore.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/backend/WorkShiftTabStore.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"

namespace sarvik::backend {

AttendanceCoreService::AttendanceCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                             std::shared_ptr<StoreEntityService> store,
                                             common::AuthorizationChecker::SessionLookup sessions)
    : AttendanceAPIServiceBase(std::move(taskService)), _store(std::move(store)), _sessions(std::move(sessions))
{
}

AttendanceCoreService::~AttendanceCoreService() = default;

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
AttendanceCoreService::getWorkShiftTabData(common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [store = _store, sessions = _sessions, context] {
            return WorkShiftTabStore::read(*store, OperatorStore(store).requireLive(sessions, context));
        });
}

std::shared_ptr<qorb::common::AsyncTask>
AttendanceCoreService::saveWorkShiftTabData(std::shared_ptr<common::DataSet> changes, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [store = _store, sessions = _sessions, changes, context] {
        // Has to come first: the save needs the operator it returns, both as the saver and to look
        // up the privileges handed along.
        const auto saver = OperatorStore(store).requireLive(sessions, context);
        WorkShiftTabStore::save(*store, saver, OperatorStore(store).privilegesOf(*saver), changes);
    });
}

} // namespace sarvik::backend
