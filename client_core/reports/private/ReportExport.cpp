/*
 * Takes a report from the choice of a target to a running export task, or opens it in a window
 * instead. For a file or folder, chooseTarget supplies the path that start then needs; openWindow
 * needs no path. The provider creates the task and later saves its files, while the continuations
 * attached here tie its end to the main window, if that still exists.
 */
#include "reports/private/ReportExport.h"

#include "CoreLogging.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ImportExportHelper.h"
#include "reports/ReportType.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "session/TaskAction.h"
#include "text/ModalMessageBox.h"
#include "ui/PageContainerWidget.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/WorktimeDataFetcher.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/SavedFilter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sarvik::client {

namespace {

constexpr int ExportPriority = -10;

} // namespace

ReportExport::ReportExport(Services services) : services(std::move(services)) {}

// False when no path was chosen or the file can't be opened; path is overwritten in both cases,
// and is empty in the first.
bool ReportExport::chooseTarget(common::FileResult::FileType type, const std::shared_ptr<db::SavedFilter>& report,
                                QString& path)
{
    const QString proposed = report ? report->getName() : QStringLiteral("ReportName");
    path = services.fileDialogHandler->getSaveFileName(type, services.dialog, proposed);
    if (path.isEmpty())
        return false;
    if (type == common::FileResult::FileType::Folder) {
        QDir().mkpath(path);
        return true;
    }
    return probeTarget(path);
}

bool ReportExport::probeTarget(const QString& path)
{
    QFile probe(path);
    const bool existed = probe.exists();
    // Append keeps the content of an existing file, which WriteOnly alone would truncate.
    if (probe.open(existed ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly)) {
        probe.close();
        // The open has just created this file, so it is removed again; one that existed before
        // stays.
        if (!existed)
            probe.remove();
        return true;
    }
    ModalMessageBox::ask(services.dialog, QMessageBox::Warning, tr("Error"),
                         tr("Unable to open the selected file. Try another location or file."), QMessageBox::Ok);
    return false;
}

// True once the task is registered, which says nothing yet about the export's result.
bool ReportExport::start(const std::shared_ptr<IReportProvider>& provider, const common::WorktimeReportParams& params,
                         const common::ExportFormats& formats, const QString& path)
{
    IReportProvider::ExportTask task;
    try {
        // A provider may refuse the parameters by throwing; the text of the exception goes to the
        // operator.
        task = provider->getExportTask(params, formats, services.authContext);
    } catch (const std::exception& error) {
        services.showProblem(QString::fromUtf8(error.what()));
        return false;
    }
    if (!task)
        return false;
    // Held weakly, so that a waiting export doesn't keep the main window alive.
    const std::weak_ptr<core::IMainWindow> window = services.mainWindow;
    const auto handler = services.fileDialogHandler;
    // The lambdas capture copies and not this, because the task can finish after this object is
    // gone.
    task->onFinished(
        [provider, window, handler, params, formats, path](QList<common::FileResult> files) {
            const auto main = window.lock();
            try {
                // With the main window closed, the finished files are not saved.
                if (main)
                    provider->save(main, handler, params, formats, files, path);
            } catch (const std::exception& error) {
                // Caught here so that a failed save doesn't throw into the code that runs the
                // continuation.
                qCWarning(lcPorvaneCore) << "Report not saved:" << error.what();
            }
        },
        true);
    task->onFailed(
        [provider, window, path](std::shared_ptr<qorb::common::AsyncTask> failed) {
            if (const auto main = window.lock())
                provider->onFailed(failed, main, path);
        },
        true);
    // Cancelling needs no window, only the path whose file is to be removed.
    task->onCanceled([path](std::shared_ptr<qorb::common::AsyncTask>) { ImportExportHelper::removeSavedFile(path); },
                     true);
    // Registered last, when all three continuations are in place.
    services.taskRegistry->addTask(
        task, tr("Export: %1").arg(QFileInfo(path).fileName()), tr("Use the folder icon to open the exported file"),
        tr("The task did not finish properly, please try again!"), tr("Report is being generated."),
        {core::TaskAction::openFileAction(path), core::TaskAction::openFileLocationAction(path)}, true, true,
        ExportPriority);
    return true;
}

bool ReportExport::openWindow(const std::shared_ptr<IReportProvider>& provider,
                              const common::WorktimeReportParams& params, const common::ExportFormats& formats)
{
    const auto fetcher = std::make_shared<common::WorktimeDataFetcher>(services.attendanceService, params, formats,
                                                                       services.authContext->getCallerContext());
    auto entities = std::make_shared<EntityManager>();
    entities->setAsOwnerOfEntities(true);
    // Stays null when createReportWindow throws, so a throw and a missing window end in the same
    // message; the log has the reason for a throw.
    PageContainerWidget* window = nullptr;
    try {
        window = ReportType(provider->reportType()).createReportWindow(fetcher, entities);
    } catch (const std::exception& error) {
        qCWarning(lcPorvaneCore) << "Report window not opened:" << error.what();
    }
    if (!window) {
        ModalMessageBox::ask(services.dialog, QMessageBox::Warning, tr("Report"),
                             tr("This report cannot be shown: no report window is installed for it."), QMessageBox::Ok);
        return false;
    }
    window->show();
    return true;
}

} // namespace sarvik::client
