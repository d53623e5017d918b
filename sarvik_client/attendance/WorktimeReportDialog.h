#pragma once

#include "reports/ReportDialog.h"

namespace sarvik::client {

// The program's report dialog, opened through IReportDialog: the saved
// reports listed and exported in batches, with the built-in report types
// and those the plug-ins add.
class WorktimeReportDialog : public ReportDialog
{
    Q_OBJECT

public:
    WorktimeReportDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                         std::shared_ptr<core::ITaskRegistry> taskRegistry,
                         std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                         const QMap<QString, QVariant>& args);
    ~WorktimeReportDialog() override;
};

} // namespace sarvik::client
