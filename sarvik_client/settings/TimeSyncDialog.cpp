/*
 * Lists the devices and sends them the time as soon as the dialog is built, then follows each row
 * to a confirmation or a timeout. Loading fills entityManager, initUi builds the rows on it and
 * starts the first run itself. From there confirmations arrive as signals of the two services,
 * independent of the request's own task, and a timer closes the run.
 */
#include "settings/TimeSyncDialog.h"

#include "ui_TimeSyncDialog.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "models/EntityModel.h"
#include "session/IMainWindow.h"
#include "settings/DeviceCommandRows.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ITerminalAPIService.h"
#include "sarvik/common/details/ISettingsAPIServiceMeta.h"
#include "sarvik/common/details/ITerminalAPIServiceMeta.h"

#include <QTimer>

namespace sarvik::client {

TimeSyncDialog::TimeSyncDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                               std::shared_ptr<common::ISettingsAPIService> settingsApi,
                               std::shared_ptr<common::ITerminalAPIService> terminalApi)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), settingsApi(std::move(settingsApi)),
      terminalApi(std::move(terminalApi)), ui(new Ui::TimeSyncDialog())
{
    Q_ASSERT(this->settingsApi && this->terminalApi);
    signalObject();
}

TimeSyncDialog::~TimeSyncDialog()
{
    delete ui;
}

DialogBase::TaskPtr TimeSyncDialog::loadData()
{
    const auto task = settingsApi->getDataForControllersPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

void TimeSyncDialog::initUi()
{
    ui->setupUi(this);
    rows = std::make_unique<DeviceCommandRows>(
        entityManager, QStringList{tr("Name"), tr("Type"), tr("Serial"), tr("Status")},
        DeviceCommandRows::Texts{tr("Idle"), tr("Sending time..."), tr("Time set"), tr("Failed: Timeout")}, this);
    uihelper::initializeTable(ui->tableView, rows->model(), false);
    ui->tableView->setTableName(QStringLiteral("TimeSyncDialog"), {1.0f, 1.0f, 1.0f, 0.7f}, true);
    mainWindow->registerSizeableTable(ui->tableView);
    // Both signals are connected before the request goes out, so a device that answers quickly is
    // not missed.
    connect(settingsApi->getMeta(), &common::details::ISettingsAPIServiceMeta::dateTimeSet, this,
            &TimeSyncDialog::onAcuTimeSet);
    connect(terminalApi->getMeta(), &common::details::ITerminalAPIServiceMeta::dateTimeSet, this,
            &TimeSyncDialog::onTerminalTimeSet);
    onStartButtonClicked();
}

void TimeSyncDialog::onStartButtonClicked()
{
    // Rows are marked before the request starts, so a confirmation meets a row that is already
    // waiting.
    const quint64 sent = rows->markSending();
    // The number from markSending goes back to expire, which ties the timer to its own run if
    // another one starts meanwhile. The 3000 ms count from here, not from the request's
    // completion.
    QTimer::singleShot(TimeoutMs, this, [this, sent] { rows->expire(sent); });
    const auto task = settingsApi->syncDevicesTime();
    // Only tells the operator; the rows are left to the timer.
    task->onFailed(this, [this](const TaskPtr&) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Error"), tr("Unable to set the devices' time."),
                               QMessageBox::Ok, QMessageBox::NoButton});
    });
    // Registered with the dialog first and started after that, with the failure handler already in
    // place.
    addManagedTaskBase(task, true, qorb::common::WaitOnExit);
    task->runUnmanaged();
}

void TimeSyncDialog::onAcuTimeSet(int acuId)
{
    // The signal carries a bare number, so the entity type goes along to tell controller 5 from
    // terminal 5.
    rows->confirm(db::EntityType::ACU, acuId);
}

void TimeSyncDialog::onTerminalTimeSet(int terminalId)
{
    rows->confirm(db::EntityType::WorktimeTerminal, terminalId);
}

} // namespace sarvik::client
