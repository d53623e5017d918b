/*
 * Stands between a caller and a real attendance service: each override hands its arguments
 * unchanged to the one service it was built with and returns the very task that service made, so
 * what the task later yields or reports comes from there.
 */
#pragma once

// An attendance service that passes every call on to another; a test
// overrides the calls it watches or holds.

#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/dto/FileResult.h"

#include <memory>

namespace fixtures {

// An override in a derived class is seen only by callers holding this object: when the service
// behind calls one of its own methods, it dispatches on itself and does not come back through
// here. A pure virtual method added to the interface needs its forward here too, or this class
// becomes abstract.
class ForwardingAttendance : public sarvik::common::IAttendanceAPIService
{
public:
    using Fn = qorb::common::AsyncTask;
    // Already includes the shared pointer, unlike Fn, which the signatures below wrap themselves.
    template <typename T>
    using Result = std::shared_ptr<qorb::common::AsyncFunction<T>>;
    using DataSetPtr = std::shared_ptr<sarvik::common::DataSet>;
    using Context = sarvik::common::CallerContext;
    using Params = sarvik::common::WorktimeReportParams;
    using Types = QList<sarvik::db::SavedFilterFilterType>;

    // The service must not be null, as the forwards dereference it without a check. The parameter
    // hides the member of its name, so it is the parameter that is moved from.
    explicit ForwardingAttendance(std::shared_ptr<sarvik::common::IAttendanceAPIService> real) : real(std::move(real))
    {
    }

    std::shared_ptr<Fn> saveActivityCode(int id, DataSetPtr changes, Context context) override
    {
        return real->saveActivityCode(id, changes, context);
    }
    Result<DataSetPtr> getActivityCodeData(Context context) override { return real->getActivityCodeData(context); }
    Result<DataSetPtr> getDataForAutomatedReportDialog(Types types, Context context) override
    {
        return real->getDataForAutomatedReportDialog(types, context);
    }
    std::shared_ptr<Fn> saveDataForAutomatedReportDialog(DataSetPtr changes, Context context) override
    {
        return real->saveDataForAutomatedReportDialog(changes, context);
    }
    Result<QPair<QString, bool>> validateSavePath(QString pattern, Context context) override
    {
        return real->validateSavePath(pattern, context);
    }
    Result<DataSetPtr> getWorkShiftTabData(Context context) override { return real->getWorkShiftTabData(context); }
    Result<QMap<QDate, QMap<int, int>>> guessWorkShifts(Params params, Context context) override
    {
        return real->guessWorkShifts(params, context);
    }
    std::shared_ptr<Fn> saveWorkShiftTabData(DataSetPtr changes, Context context) override
    {
        return real->saveWorkShiftTabData(changes, context);
    }
    Result<QList<sarvik::common::FileResult>> exportReport(Params params, sarvik::common::ExportFormats formats,
                                                           Context context) override
    {
        return real->exportReport(params, formats, context);
    }
    // The context comes first here, while getDataForAutomatedReportDialog takes the types first.
    Result<QPair<DataSetPtr, QList<int>>> loadSavedReports(Context context, Types types) override
    {
        return real->loadSavedReports(context, types);
    }
    std::shared_ptr<Fn> persistSavedReports(DataSetPtr changes, Context context) override
    {
        return real->persistSavedReports(changes, context);
    }
    // The three id lists share one type, as do the two flags and the two numbers, so a swapped
    // pair would still compile; keep the order of the declaration.
    Result<QPair<DataSetPtr, int>> getShiftData(QDate start, QDate end, QList<int> departmentIds,
                                                bool withoutDepartment, QList<int> userIds, QList<int> profileIds,
                                                bool withoutProfile, int limit, int offset, Context context) override
    {
        return real->getShiftData(start, end, departmentIds, withoutDepartment, userIds, profileIds, withoutProfile,
                                  limit, offset, context);
    }

protected:
    // Protected so that an override can let a call go on to the service once it has watched or
    // held it.
    std::shared_ptr<sarvik::common::IAttendanceAPIService> real;
};

} // namespace fixtures
