#pragma once

#include "sarvik/backend/attendance/private/ReportFileWriter.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QDate>
#include <QList>
#include <QPair>

#include <memory>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The attendance service's report export for the store's current caller:
// the users asked (and those of the departments asked), the period, the
// engine's user-days, the report family's tables and their files.
//
// The period is the balance period's when one is given, else the relative
// interval's seen from the backend's today, else from the start date to the
// end date; without an end date a daily report covers its start day and
// the others the rest of the start's month. An operator
// restricted to departments is refused a report naming a user he does not
// read. The file format is the report type's: PDF for the attendance
// registry and the PDF export, CSV for the payroll exports written as CSV,
// a workbook for the others. One document per user, unless the parameters
// ask for one document (the attendance registry: a single page): then the
// users' tables are its sheets, or one merged table.
class WorktimeReportExport
{
public:
    // Throws APIException: NothingToExport when no row matches,
    // InvalidData for a period that is not one, NotSupported for a type no
    // worktime report serves; AccessDeniedException for users he may not read.
    static QList<common::FileResult> run(StoreEntityService& store, const common::WorktimeReportParams& params,
                                         const common::ExportFormats& formats);
    // An automated report, made with its owner's access: the users he does
    // not read are left out rather than refused.
    static QList<common::FileResult> runFor(StoreEntityService& store, const std::shared_ptr<db::Administrator>& owner,
                                            const common::WorktimeReportParams& params,
                                            const common::ExportFormats& formats);

    static ReportFileWriter::Format formatOf(common::ReportTypes type);
    static QPair<QDate, QDate> periodOf(StoreEntityService& store, const common::WorktimeReportParams& params);

private:
    // The users asked and the members of the departments asked.
    static QList<int> usersOf(StoreEntityService& store, const common::WorktimeReportParams& params);
    static QList<common::FileResult> make(StoreEntityService& store, const common::WorktimeReportParams& params,
                                          const QList<int>& users, const common::ExportFormats& formats);
};

} // namespace sarvik::backend
