/*
 * Runs the worktime operations as asynchronous tasks: each overridden call packs its arguments
 * into a lambda, hands that to the task service and returns the task at once. Inside the lambda
 * the caller's session is checked first, and only then does one of the attendance stores or report
 * helpers do the work. The lambdas capture copies of the store pointer, the session lookup and the
 * arguments, never the service itself, so a task does not depend on this object still existing
 * when it runs. The exception is the report run for a given operator, which works directly in the
 * calling thread and looks up no session.
 */
#include "sarvik/backend/attendance/AttendanceCoreService.h"

#include "sarvik/backend/attendance/private/ActivityCodeStore.h"
#include "sarvik/backend/attendance/private/AutomatedReportStore.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/attendance/private/SavePathResolver.h"
#include "sarvik/backend/attendance/private/SavedReportStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/attendance/private/WorkShiftGuesser.h"
#include "sarvik/backend/attendance/private/WorkShiftTabStore.h"
#include "sarvik/backend/attendance/private/WorktimeReportExport.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/Administrator.h"

namespace sarvik::backend {

// The task service is moved into the base, so later code has to use the base's _taskService and
// not the emptied parameter. The report folder function starts out empty until setReportFolder is
// called.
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
            // requireLive is an argument of read, so it finishes before read is entered; if it
            // throws, nothing is read. The check happens when the task runs, not when it is
            // requested, so a session that ends in between is judged by its state at the run.
            return WorkShiftTabStore::read(*store, OperatorStore(store).requireLive(sessions, context));
        });
}

std::shared_ptr<qorb::common::AsyncTask>
AttendanceCoreService::saveWorkShiftTabData(std::shared_ptr<common::DataSet> changes, common::CallerContext context)
{
    // Capturing changes copies the pointer, not the data set: the task and the caller share one
    // object, so the caller must leave it alone until the task has ended.
    return makeCoreTask(*_taskService, [store = _store, sessions = _sessions, changes, context] {
        const auto saver = OperatorStore(store).requireLive(sessions, context);
        // The privileges are looked up within the task, right after the session check, so the save
        // works with those found at that moment and not with ones from the time of the request.
        WorkShiftTabStore::save(*store, saver, OperatorStore(store).privilegesOf(*saver), changes);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
AttendanceCoreService::getActivityCodeData(common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [store = _store, sessions = _sessions, context] {
            return ActivityCodeStore::read(*store, OperatorStore(store).requireLive(sessions, context));
        });
}

std::shared_ptr<qorb::common::AsyncTask>
AttendanceCoreService::saveActivityCode(int activityCodeId, std::shared_ptr<common::DataSet> changes,
                                        common::CallerContext context)
{
    return makeCoreTask(*_taskService, [store = _store, sessions = _sessions, activityCodeId, changes, context] {
        // Called for the check alone: the operator it returns is not needed, as the save takes
        // just the id and the changes. It has to stay ahead of the save.
        OperatorStore(store).requireLive(sessions, context);
        ActivityCodeStore::save(*store, activityCodeId, changes);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<QDate, QMap<int, int>>>>
AttendanceCoreService::guessWorkShifts(common::WorktimeReportParams params, common::CallerContext context)
{
    using Guesses = WorkShiftGuesser::Guesses;
    // Built with createFunction because the work needs its own task handle to notice a cancel
    // request. The lambda therefore has to set the result itself, where the makeCoreFunction
    // lambdas simply return it.
    return _taskService->createFunction<Guesses>([store = _store, sessions = _sessions, params,
                                                  context](std::shared_ptr<qorb::common::AsyncFunction<Guesses>> task) {
        OperatorStore(store).requireLive(sessions, context);
        // A plain pointer is enough for the callback: the task parameter holds the object until
        // the lambda returns. The guesser may use the callback only during the call, not keep it.
        const auto* running = task.get();
        task->setResult(WorkShiftGuesser::guess(*store, params, [running] { return running->isCancelRequested(); }));
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QPair<std::shared_ptr<common::DataSet>, int>>>
AttendanceCoreService::getShiftData(QDate start, QDate end, QList<int> departmentIds, bool includeWithoutDepartment,
                                    QList<int> userIds, QList<int> profileIds, bool includeWithoutProfile, int limit,
                                    int offset, common::CallerContext context)
{
    // Filled by position. The department, user and profile lists share one type, as do the two
    // flags, so swapping two of them would still compile and filter by the wrong ids.
    const ShiftPageUsers::Filter filter{start,   end,        departmentIds,        includeWithoutDepartment,
                                        userIds, profileIds, includeWithoutProfile};
    return makeCoreFunction<QPair<std::shared_ptr<common::DataSet>, int>>(
        *_taskService, [store = _store, sessions = _sessions, filter, limit, offset, context] {
            return WorkShiftTabStore::readShiftPage(*store, OperatorStore(store).requireLive(sessions, context), filter,
                                                    limit, offset);
        });
}

std::shared_ptr<qorb::common::AsyncFunction<QPair<std::shared_ptr<common::DataSet>, QList<int>>>>
AttendanceCoreService::loadSavedReports(common::CallerContext context, QList<db::SavedFilterFilterType> filterTypes)
{
    // Loaded has to remain the same type as the pair in the declared return type, or the returned
    // function no longer converts.
    return makeCoreFunction<SavedReportStore::Loaded>(
        *_taskService, [store = _store, sessions = _sessions, filterTypes, context] {
            const auto reader = OperatorStore(store).requireLive(sessions, context);
            return SavedReportStore::load(*store, reader, OperatorStore(store).privilegesOf(*reader), filterTypes);
        });
}

std::shared_ptr<qorb::common::AsyncTask>
AttendanceCoreService::persistSavedReports(std::shared_ptr<common::DataSet> changes, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [store = _store, sessions = _sessions, changes, context] {
        const auto saver = OperatorStore(store).requireLive(sessions, context);
        SavedReportStore::persist(*store, saver, OperatorStore(store).privilegesOf(*saver), changes);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
AttendanceCoreService::getDataForAutomatedReportDialog(QList<db::SavedFilterFilterType> filterTypes,
                                                       common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [store = _store, sessions = _sessions, filterTypes, context] {
            const auto reader = OperatorStore(store).requireLive(sessions, context);
            return AutomatedReportStore::read(*store, reader, OperatorStore(store).privilegesOf(*reader), filterTypes);
        });
}

std::shared_ptr<qorb::common::AsyncTask>
AttendanceCoreService::saveDataForAutomatedReportDialog(std::shared_ptr<common::DataSet> changes,
                                                        common::CallerContext context)
{
    return makeCoreTask(*_taskService, [store = _store, sessions = _sessions, changes, context] {
        OperatorStore(store).requireLive(sessions, context);
        AutomatedReportStore::save(*store, changes);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QPair<QString, bool>>>
AttendanceCoreService::validateSavePath(QString savePathPattern, common::CallerContext context)
{
    // The folder function is copied when the task is made, so a later setReportFolder affects only
    // later calls. It is invoked inside the task and must be callable from there.
    return makeCoreFunction<QPair<QString, bool>>(
        *_taskService, [store = _store, sessions = _sessions, folder = _reportFolder, savePathPattern, context] {
            OperatorStore(store).requireLive(sessions, context);
            // With no folder function set, an empty path is passed on. The date comes from the
            // store's clock turned into the backend's local time: 23:30 UTC on 31 March counts as
            // 1 April where local time is UTC+2.
            return SavePathResolver::validate(folder ? folder() : QString(), savePathPattern,
                                              store->now().toLocalTime().date());
        });
}

void AttendanceCoreService::setReportFolder(std::function<QString()> folder)
{
    _reportFolder = std::move(folder);
}

// Blocks until the files are made, and errors reach the caller directly instead of through a task.
// The owner takes the place of a session, so the caller has to supply the right operator.
QList<common::FileResult> AttendanceCoreService::reportFilesFor(const std::shared_ptr<db::Administrator>& owner,
                                                                const common::WorktimeReportParams& params,
                                                                const common::ExportFormats& formats)
{
    return WorktimeReportExport::runFor(*_store, owner, params, formats);
}

std::shared_ptr<qorb::common::AsyncFunction<QList<common::FileResult>>>
AttendanceCoreService::exportReport(common::WorktimeReportParams params, common::ExportFormats formats,
                                    common::CallerContext context)
{
    return makeCoreFunction<QList<common::FileResult>>(
        *_taskService, [store = _store, sessions = _sessions, params, formats, context] {
            OperatorStore(store).requireLive(sessions, context);
            return WorktimeReportExport::run(*store, params, formats);
        });
}

} // namespace sarvik::backend
