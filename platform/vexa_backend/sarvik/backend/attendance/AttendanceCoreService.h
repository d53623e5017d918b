#pragma once

#include "sarvik/backend/AttendanceAPIServiceBase.h"
#include "sarvik/common/AuthorizationChecker.h"

#include <functional>
#include <memory>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The worktime service over the store, for callers with a live session: the
// work-shift tab's base data, shift-data pages and calendar save
// (WorkShiftTabStore), its detected shifts (WorkShiftGuesser) and the
// activity-code dialog's data and save (ActivityCodeStore), the worktime
// reports (WorktimeReportExport), the saved reports (SavedReportStore), the
// automated report rules (AutomatedReportStore) and their save paths
// (SavePathResolver). The other
// operations stay the base's.
class AttendanceCoreService : public AttendanceAPIServiceBase
{
public:
    AttendanceCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                          std::shared_ptr<StoreEntityService> store,
                          common::AuthorizationChecker::SessionLookup sessions);
    ~AttendanceCoreService() override;

    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getWorkShiftTabData(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> saveWorkShiftTabData(std::shared_ptr<common::DataSet> changes,
                                                                  common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getActivityCodeData(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> saveActivityCode(int activityCodeId,
                                                              std::shared_ptr<common::DataSet> changes,
                                                              common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<QMap<QDate, QMap<int, int>>>>
    guessWorkShifts(common::WorktimeReportParams params, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<QList<common::FileResult>>>
    exportReport(common::WorktimeReportParams params, common::ExportFormats formats,
                 common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<QPair<std::shared_ptr<common::DataSet>, int>>>
    getShiftData(QDate start, QDate end, QList<int> departmentIds, bool includeWithoutDepartment, QList<int> userIds,
                 QList<int> profileIds, bool includeWithoutProfile, int limit, int offset,
                 common::CallerContext context) override;

    // -- saved and automated reports --
    std::shared_ptr<qorb::common::AsyncFunction<QPair<std::shared_ptr<common::DataSet>, QList<int>>>>
    loadSavedReports(common::CallerContext context, QList<db::SavedFilterFilterType> filterTypes) override;
    std::shared_ptr<qorb::common::AsyncTask> persistSavedReports(std::shared_ptr<common::DataSet> changes,
                                                                 common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForAutomatedReportDialog(QList<db::SavedFilterFilterType> filterTypes,
                                    common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForAutomatedReportDialog(std::shared_ptr<common::DataSet> changes,
                                                                              common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<QPair<QString, bool>>>
    validateSavePath(QString savePathPattern, common::CallerContext context) override;
    // Where the automated reports are saved (the setting); none: nothing is.
    void setReportFolder(std::function<QString()> folder);
    // The files of a report made with the operator's access, for the
    // automated reports: the users he does not read are left out.
    QList<common::FileResult> reportFilesFor(const std::shared_ptr<db::Administrator>& owner,
                                             const common::WorktimeReportParams& params,
                                             const common::ExportFormats& formats);

private:
    std::shared_ptr<StoreEntityService> _store;
    common::AuthorizationChecker::SessionLookup _sessions;
    std::function<QString()> _reportFolder;
};

} // namespace sarvik::backend
