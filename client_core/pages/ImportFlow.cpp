#include "pages/ImportFlow.h"

#include "helpers/ImportExportHelper.h"
#include "text/ModalMessageBox.h"
#include "pages/PageBase.h"
#include "session/FileDialogHandler.h"
#include "session/IFileDialogHandler.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AsyncFunction.h"

#include <QFileInfo>

#include <utility>

namespace sarvik::client {

ImportFlow::ImportFlow(PageBase& page, std::shared_ptr<core::IMainWindow> mainWindow,
                       std::shared_ptr<core::ITaskRegistry> taskRegistry,
                       std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, Steps steps)
    : QObject(&page), page(page), mainWindow(std::move(mainWindow)), taskRegistry(std::move(taskRegistry)),
      fileDialogHandler(std::move(fileDialogHandler)), steps(std::move(steps))
{
    Q_ASSERT(this->mainWindow);
    Q_ASSERT(this->steps.check && this->steps.run && this->steps.criticalMessage && this->steps.confirm);
}

ImportFlow::~ImportFlow() = default;

void ImportFlow::start(const common::ExportFormats& formats)
{
    const QString path =
        fileDialogHandler->getOpenFileName(&page, tr("Open Excel Document"), core::FileDialogHandler::documentsFolder(),
                                           QStringLiteral("*.xlsx"), nullptr, {});
    if (path.isEmpty())
        return;
    const std::optional<QByteArray> content = ImportExportHelper::readImportFile(&page, path, steps.maxBytes);
    if (!content) {
        emit failed();
        return;
    }
    Check check;
    check.formats = formats;
    check.content = *content;
    check.fileName = QFileInfo(path).fileName();

    const auto task = steps.check(check.content, check.formats);
    task->onFinished(this, [this, check](common::ImportError result) mutable {
        check.result = std::move(result);
        onChecked(check);
    });
    // A check that cannot run is no silent end of the import.
    if (steps.checkFailed) {
        task->onFailed(this, [this](TaskPtr refused) {
            ModalMessageBox::ask(&page, QMessageBox::Warning, tr("Import error"), steps.checkFailed(refused),
                                 QMessageBox::Ok);
        });
    }
    task->addMaintainedObject(makeOverlaySpinnerOnMainWindow(*mainWindow, true, tr("Please wait..."), false), true);
    task->runManaged(page.taskManager());
}

void ImportFlow::onChecked(const Check& check)
{
    const common::ImportError& result = check.result;
    Check settled = check;
    settled.formats.language = ImportExportHelper::handleLanguageError(check.formats.language, result.language_, &page);
    if (settled.formats.language == common::ImportError::notDetected) {
        emit failed();
        return;
    }
    if (result.hasCriticalError()) {
        ModalMessageBox::ask(&page, QMessageBox::Warning, tr("Import error"), steps.criticalMessage(result),
                             QMessageBox::Ok);
        emit failed();
        return;
    }
    if (steps.confirm(result))
        run(settled);
}

void ImportFlow::run(const Check& check)
{
    const auto task = steps.run(check.content, check.formats);
    // The import outlives the page in the task list; a closed page is not reloaded.
    task->onEnded(this, [this](TaskPtr, bool) { page.revert(); });
    taskRegistry->addTask(task, tr("Import: %1").arg(check.fileName), steps.succeeded,
                          tr("Error occurred during importing."), steps.running, {}, true, true, std::nullopt);
}

} // namespace sarvik::client
