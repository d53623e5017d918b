#include "upload/UploadDelayedDialog.h"

#include "ui_UploadDelayedDialog.h"

#include "upload/UploadErrorText.h"

#include "text/AsyncMessageBox.h"
#include "helpers/ClientClock.h"
#include "session/IAuthContext.h"
#include "validation/CustomValidationRule.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IUploadPage.h"

#include <algorithm>

namespace sarvik::client {

namespace {

QDateTime startOfMinute(const QDateTime& time)
{
    return time.addMSecs(-(time.time().second() * 1000 + time.time().msec()));
}

} // namespace

UploadDelayedDialog::UploadDelayedDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                         std::shared_ptr<common::IUploadAPIService> uploadService)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), uploadService(std::move(uploadService)),
      ui(new Ui::UploadDelayedDialog)
{
    Q_ASSERT(this->uploadService);
    signalObject();
}

UploadDelayedDialog::~UploadDelayedDialog()
{
    delete ui;
}

DialogBase::TaskPtr UploadDelayedDialog::loadData()
{
    const auto task = uploadService->getUploadSchedule();
    task->onFinished(this, [this](QDateTime when) { scheduledTime = when; });
    return task;
}

// The schedule is one value the backend replaces; there is nothing to lock.
void UploadDelayedDialog::addLocks() {}

bool UploadDelayedDialog::mayChange() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IUploadPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

void UploadDelayedDialog::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->hide();
    const QDateTime now = ClientClock::now();
    ui->uploadDate->setDateTime(now);
    ui->uploadDate->setMinimumDateTime(now);
    ui->currentUploadSettingsWidget->setVisible(!scheduledTime.isNull());
    ui->currentDateSettingsLabel->setText(scheduledTime.toString(common::DateTimeFormats::defaultDateTimeFormat));
    connect(ui->cancelCurrentUpload, &QPushButton::clicked, this, &UploadDelayedDialog::cancelCurrentUpload);

    // The field's minimum holds only while the dialog is fresh: an upload
    // due in the past would run at once, unlike what was asked. The field
    // shows minutes, so the current minute still counts as now.
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->uploadDate, [this] { return ui->uploadDate->dateTime() >= startOfMinute(ClientClock::now()); },
        tr("The chosen upload time has passed. Choose a later one."), false, 0));

    if (!mayChange()) {
        ui->uploadDate->setEnabled(false);
        ui->cancelCurrentUpload->hide();
        showOnlyCancelButton();
    }
}

void UploadDelayedDialog::cancelCurrentUpload()
{
    ui->currentUploadSettingsWidget->hide();
    const TaskPtr task = uploadService->scheduleUpload(QDateTime(), authContext->getCallerContext());
    // Under the "Please wait..." overlay of the managed run. The schedule
    // still stands when the cancel failed: show it again.
    task->onFailed(this, [this](TaskPtr failed) {
        ui->currentUploadSettingsWidget->show();
        showCancelFailure(failed);
    });
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

void UploadDelayedDialog::showCancelFailure(const TaskPtr& task)
{
    AsyncMessageBox::warning(this, tr("Cannot cancel the scheduled upload"),
                             uploadErrorText(task->getStoredException()), QMessageBox::Ok, QMessageBox::NoButton);
}

DialogBase::TaskPtr UploadDelayedDialog::persist()
{
    // A time of the current minute that has just passed means now; the
    // backend refuses what lies before its clock.
    const QDateTime when = std::max(ui->uploadDate->dateTime(), ClientClock::now());
    return uploadService->scheduleUpload(when, authContext->getCallerContext());
}

QLabel* UploadDelayedDialog::getValidationLabel()
{
    return ui->validationLabel;
}

} // namespace sarvik::client
