#include "login/DatabasePostgreSQLStage.h"

#include "ui_DatabasePostgreSQLStage.h"

#include "helpers/uihelper.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/ThreadHelper.h"
#include "sarvik/common/DatabaseConnectionData.h"
#include "sarvik/common/DatabaseConnectionStore.h"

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
void DatabasePostgreSQLStage::setPassword(const QString& password) { ui->lineEdit_3->setText(password); }
QString DatabasePostgreSQLStage::getDatabaseName() const { return ui->lineEdit_4->text(); }
void DatabasePostgreSQLStage::setDatabaseName(const QString& databaseName) { ui->lineEdit_4->setText(databaseName); }
// clang-format on

void DatabasePostgreSQLStage::onPageEnter()
{
    ui->connectionOKLabel->hide();
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> DatabasePostgreSQLStage::getAsyncValidationTask()
{
    common::DatabaseConnectionData data;
    data.type_ = common::DatabaseType::PostgreSQL;
    data.path_ = getHost();
    data.port_ = getPort();
    data.username_ = getUsername();
    data.password_ = getPassword();
    data.databaseName_ = getDatabaseName();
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
