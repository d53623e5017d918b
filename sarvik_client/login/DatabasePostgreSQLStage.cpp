#include "login/DatabasePostgreSQLStage.h"

#include "ui_DatabasePostgreSQLStage.h"

#include "helpers/uihelper.h"
#include "validation/CustomValidationRule.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/ThreadHelper.h"
#include "sarvik/common/DatabaseConnectionStore.h"
#include "sarvik/common/SecretStore.h"

#include <QCoreApplication>
#include <QPointer>

namespace sarvik::client {

DatabasePostgreSQLStage::DatabasePostgreSQLStage(
    std::shared_ptr<qorb::common::AsyncTaskService> service,
    qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager, QLabel* validationLabel)
    : WizardPageBase(service, parentManager, validationLabel, {}), ui(new Ui::DatabasePostgreSQLStage),
      taskService(std::move(service))
{
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->hostLabel, ui->portLabel, ui->pgusernameLabel, ui->pgpwdLabel, ui->pgdbLabel},
                               "dialog-header", QStringLiteral("h3"));
    ui->connectionOKLabel->hide();
    connect(ui->testConnectionButton, &QPushButton::clicked, this, &DatabasePostgreSQLStage::testConnection);
    // Any change, typed, pasted or set by a screen reader.
    connect(ui->lineEdit_3, &QLineEdit::textChanged, this, [this] {
        if (!showingSaved)
            saved.reset();
    });
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &DatabasePostgreSQLStage::onAccountEdited);
    connect(ui->lineEdit_2, &QLineEdit::textChanged, this, &DatabasePostgreSQLStage::onAccountEdited);
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->lineEdit_3, [this] { return !saved || isSavedAccount(); },
        tr("The password must be typed again for another server or user name."), false, 0));
}

DatabasePostgreSQLStage::~DatabasePostgreSQLStage()
{
    delete ui;
}

// clang-format off
QString DatabasePostgreSQLStage::getHost() const { return ui->lineEdit->text(); }
void DatabasePostgreSQLStage::setHost(const QString& host) { ui->lineEdit->setText(host); }
int DatabasePostgreSQLStage::getPort() const { return ui->spinBox->value(); }
void DatabasePostgreSQLStage::setPort(int port) { ui->spinBox->setValue(port); }
QString DatabasePostgreSQLStage::getUsername() const { return ui->lineEdit_2->text(); }
void DatabasePostgreSQLStage::setUsername(const QString& username) { ui->lineEdit_2->setText(username); }
QString DatabasePostgreSQLStage::getPassword() const { return ui->lineEdit_3->text(); }
QString DatabasePostgreSQLStage::getDatabaseName() const { return ui->lineEdit_4->text(); }
void DatabasePostgreSQLStage::setDatabaseName(const QString& databaseName) { ui->lineEdit_4->setText(databaseName); }
// clang-format on

void DatabasePostgreSQLStage::setPassword(const QString& password)
{
    showingSaved = true;
    ui->lineEdit_3->setText(password);
    showingSaved = false;
    saved.reset();
    if (!password.isEmpty())
        saved = SavedPassword{getHost(), getUsername(), password};
}

bool DatabasePostgreSQLStage::isSavedAccount() const
{
    return saved && common::SecretStore::isSameAccount(getHost(), getUsername(), saved->host, saved->user);
}

// The saved password is never in the field while another account is named.
void DatabasePostgreSQLStage::onAccountEdited()
{
    if (!saved)
        return;
    showingSaved = true;
    ui->lineEdit_3->setText(isSavedAccount() ? saved->password : QString());
    showingSaved = false;
}

common::DatabaseConnectionData DatabasePostgreSQLStage::getConnectionData() const
{
    common::DatabaseConnectionData data;
    data.type_ = common::DatabaseType::PostgreSQL;
    data.path_ = getHost();
    data.port_ = getPort();
    data.username_ = getUsername();
    data.password_ = getPassword();
    data.databaseName_ = getDatabaseName();
    return data;
}

void DatabasePostgreSQLStage::onPageEnter()
{
    ui->connectionOKLabel->hide();
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> DatabasePostgreSQLStage::getAsyncValidationTask()
{
    const common::DatabaseConnectionData data = getConnectionData();
    QPointer<QLabel> label = getValidationLabel();
    const QString failure = tr("Cannot connect to database");
    return taskService->createFunction<bool>([data, label, failure](auto task) {
        const bool connected = common::DatabaseConnectionStore::testDatabaseConnection(data);
        // Blocking, so the label is current before anyone reads the result.
        qorb::common::ThreadHelper::dispatchToThread(
            QCoreApplication::instance()->thread(),
            [label, connected, failure] {
                if (!label)
                    return;
                label->setText(connected ? QString() : failure);
                if (!connected)
                    label->show();
            },
            true);
        task->setResult(connected);
    });
}

void DatabasePostgreSQLStage::testConnection()
{
    const auto task = getAsyncValidationTask();
    QLabel* okLabel = ui->connectionOKLabel;
    task->onFinished(okLabel, [okLabel](bool connected) { okLabel->setVisible(connected); });
    task->onFailed(okLabel, [okLabel](const std::shared_ptr<qorb::common::AsyncTask>&) { okLabel->hide(); });
    task->addMaintainedObject(
        makeOverlaySpinnerOn(this, true, QCoreApplication::translate("QObject", "Please wait..."), false), true);
    addManagedTaskBase(task, true, qorb::common::ManagedTaskBehaviour::CancelOnExit);
    task->runUnmanaged();
}

} // namespace sarvik::client
