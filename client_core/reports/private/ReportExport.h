#pragma once

#include "reports/IReportProvider.h"

#include "sarvik/common/dto/FileResult.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

class QWidget;

namespace sarvik::common {
class IAttendanceAPIService;
struct ExportFormats;
struct WorktimeReportParams;
} // namespace sarvik::common

namespace sarvik::db {
class SavedFilter;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class IAuthContext;
class IFileDialogHandler;
class IMainWindow;
class ITaskRegistry;
} // namespace core

// The report dialog's export: the target the operator chooses, the export
// task in the task registry, whose continuations hold copies of what they
// need and so outlive the dialog, and the window of a report read on
// screen. Its texts are the dialog's and translate in the dialog's context.
class ReportExport
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::ReportDialog)

public:
    struct Services
    {
        // Parents the file dialog and the questions.
        QWidget* dialog;
        std::shared_ptr<common::IAttendanceAPIService> attendanceService;
        std::shared_ptr<core::IAuthContext> authContext;
        std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
        std::shared_ptr<core::ITaskRegistry> taskRegistry;
        // Saves the finished export, if it is still open then.
        std::shared_ptr<core::IMainWindow> mainWindow;
        // Tells the operator why an export did not start.
        std::function<void(const QString& text)> showProblem;
    };

    explicit ReportExport(Services services);

    // The chosen path into path, proposed under the report's name; a folder
    // is made, a file only probed.
    bool chooseTarget(common::FileResult::FileType type, const std::shared_ptr<db::SavedFilter>& report, QString& path);
    // Only whether the path can be written: an existing file keeps its
    // content until the export replaces it, and no empty file is left behind.
    bool probeTarget(const QString& path);
    bool start(const std::shared_ptr<IReportProvider>& provider, const common::WorktimeReportParams& params,
               const common::ExportFormats& formats, const QString& path);
    // The window outlives the dialog: it reads its data through its fetcher,
    // in an entity manager of its own.
    bool openWindow(const std::shared_ptr<IReportProvider>& provider, const common::WorktimeReportParams& params,
                    const common::ExportFormats& formats);

private:
    const Services services;
};

} // namespace sarvik::client
