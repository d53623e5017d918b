#include "settings/PasswordDialog.h"

#include "ui_PasswordDialog.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "settings/DeviceCommandRows.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ITerminalAPIService.h"
#include "sarvik/common/details/ISettingsAPIServiceMeta.h"
#include "sarvik/common/details/ITerminalAPIServiceMeta.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QCryptographicHash>
#include <QPushButton>
#include <QTimer>

namespace sarvik::client {

PasswordDialog::PasswordDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                               std::shared_ptr<common::ISettingsService> settingsService,
                               std::shared_ptr<common::ISettingsAPIService> settingsApi,
                               std::shared_ptr<common::ITerminalAPIService> terminalApi)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), settingsService(std::move(settingsService)),
      settingsApi(std::move(settingsApi)), terminalApi(std::move(terminalApi)), ui(new Ui::PasswordDialog())
{
    Q_ASSERT(this->settingsApi && this->terminalApi);
    signalObject();
}

PasswordDialog::~PasswordDialog()
{
    delete ui;
}

DialogBase::TaskPtr PasswordDialog::loadData()
{
    const auto task = settingsApi->getDataForControllersPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

void PasswordDialog::initUi()
{
    ui->setupUi(this);
    rows = std::make_unique<DeviceCommandRows>(
        entityManager, QStringList{tr("Name"), tr("Type"), tr("Serial"), tr("Status")},
        DeviceCommandRows::Texts{tr("Idle"), tr("Sending password..."), tr("Password set"), tr("Failed: Timeout")},
        this);
    uihelper::initializeTable(ui->tableView, rows->model(), false);
    ui->tableView->setTableName(QStringLiteral("PasswordDialog"), {1.0f, 1.0f, 1.0f, 0.7f}, true);
    mainWindow->registerSizeableTable(ui->tableView);
    uihelper::setStyleProperty(ui->saveButton, "highlight", QStringLiteral("default"), true);

    connect(ui->saveButton, &QPushButton::clicked, this, &PasswordDialog::onStartButtonClicked);
    connect(settingsApi->getMeta(), &common::details::ISettingsAPIServiceMeta::passwordSet, this,
            &PasswordDialog::onAcuPasswordSet);
    connect(terminalApi->getMeta(), &common::details::ITerminalAPIServiceMeta::passwordSet, this,
            &PasswordDialog::onTerminalPasswordSet);
    connect(ui->noPasswordRadio, &QRadioButton::toggled, this, &PasswordDialog::onRadioButtonToggled);
    connect(ui->passwordRadio, &QRadioButton::toggled, this, &PasswordDialog::onRadioButtonToggled);

    // Only whether there is a password: the cache never holds the digest.
    const auto key = db::SettingsDataKey::ControllerPasswordDigest;
    const bool hasPassword = settingsCache->hasKey(key) && !settingsCache->getValue(key).toString().isEmpty();
    (hasPassword ? ui->passwordRadio : ui->noPasswordRadio)->setChecked(true);
    onRadioButtonToggled(hasPassword);
}

void PasswordDialog::onRadioButtonToggled(bool)
{
    ui->passwordEdit->setEnabled(!ui->noPasswordRadio->isChecked());
}

void PasswordDialog::onStartButtonClicked()
{
    QByteArray digest = QCryptographicHash::hash(QByteArray(), QCryptographicHash::Md5);
    if (ui->passwordRadio->isChecked()) {
        if (ui->passwordEdit->text().length() < MinimumLength) {
            ui->errorLabel->setText(tr("Password is too short"));
            return;
        }
        digest = QCryptographicHash::hash(ui->passwordEdit->text().toUtf8(), QCryptographicHash::Md5);
        ui->passwordEdit->clear();
    }
    ui->errorLabel->setText(QStringLiteral(" "));
    send(digest);
}

// The backend stores the digest itself once every device was sent it.
void PasswordDialog::send(const QByteArray& digest)
{
    const quint64 sent = rows->markSending();
    QTimer::singleShot(TimeoutMs, this, [this, sent] { rows->expire(sent); });
    const auto task = settingsApi->setDevicePassword(digest, authContext->getCallerContext());
    task->onFinished(this, [this](const TaskPtr&) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Settings updated"),
                               tr("New controllers will use this password. Please check existing controllers' "
                                  "status. If there are failures, you may need to reset and upload the affected "
                                  "controllers."),
                               QMessageBox::Ok, QMessageBox::NoButton});
    });
    task->onFailed(this, [this](const TaskPtr&) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Error"), tr("Unable to set password."), QMessageBox::Ok,
                               QMessageBox::NoButton});
    });
    addManagedTaskBase(task, true, qorb::common::WaitOnExit);
    task->runUnmanaged();
}

void PasswordDialog::onAcuPasswordSet(int acuId)
{
    rows->confirm(db::EntityType::ACU, acuId);
}

void PasswordDialog::onTerminalPasswordSet(int terminalId)
{
    rows->confirm(db::EntityType::WorktimeTerminal, terminalId);
}

} // namespace sarvik::client
