#pragma once

#include "reports/IReportProvider.h"

#include "sarvik/common/dto/FileResult.h"

#include <QCoreApplication>

#include <memory>

namespace sarvik::common {
struct ExportFormats;
struct WorktimeReportParams;
} // namespace sarvik::common

namespace sarvik::client {

class ReportDialog;

// The report dialog's export: the target the operator chooses, the export
// task in the task registry, whose continuations hold copies of what they
// need and so outlive the dialog, and the window of a report read on
// screen. Its texts are the dialog's and translate in the dialog's context.
class ReportExport
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::ReportDialog)

public:
    explicit ReportExport(ReportDialog& dialog);

    // The path into saveFilePath; a folder is made, a file only probed.
    bool chooseTarget(common::FileResult::FileType type);
    // Only whether the path can be written: an existing file keeps its
    // content until the export replaces it, and no empty file is left behind.
    bool probeTarget();
    bool start(const std::shared_ptr<IReportProvider>& provider, const common::WorktimeReportParams& params,
               const common::ExportFormats& formats);
    // The window outlives the dialog: it reads its data through its fetcher,
    // in an entity manager of its own.
    bool openWindow(const std::shared_ptr<IReportProvider>& provider, const common::WorktimeReportParams& params,
                    const common::ExportFormats& formats);

private:
    ReportDialog& d;
};

} // namespace sarvik::client
