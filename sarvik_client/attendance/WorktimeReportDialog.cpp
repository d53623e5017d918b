/*
 * Fixes one choice of the general report dialog, its batch export mode, and leaves all other
 * behaviour to ReportDialog.
 */
#include "attendance/WorktimeReportDialog.h"

namespace sarvik::client {

// The caller's shared pointers are moved on to the base, and this class keeps none itself; args
// goes through unchanged.
WorktimeReportDialog::WorktimeReportDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                           std::shared_ptr<core::ITaskRegistry> taskRegistry,
                                           std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                           const QMap<QString, QVariant>& args)
    : ReportDialog(std::move(bundle), std::move(taskService), std::move(attendanceService), std::move(taskRegistry),
                   std::move(fileDialogHandler), common::IReportDialog::BatchExport, args)
{
}

WorktimeReportDialog::~WorktimeReportDialog() = default;

} // namespace sarvik::client
