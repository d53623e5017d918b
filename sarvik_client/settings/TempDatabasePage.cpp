/*
 * Shows which database is in use and runs its backup, or a restore into a new database, as
 * asynchronous tasks. The loaded connection lands in node, and initUi reads it there to choose
 * between the SQLite and PostgreSQL widgets, so loading has to finish before the UI is built.
 * Access level, database type, the tools check and a running task all feed showActions, the one
 * place that switches the buttons on or off. Both actions ask for a file first, block the buttons
 * while their task runs and report the outcome in a modal box.
 */
#include "settings/TempDatabasePage.h"

#include "ui_TempDatabasePage.h"

#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IDatabaseControlService.h"
#include "sarvik/common/Privilege.h"

#include <QFileInfo>

namespace sarvik::client {

using common::DatabaseType;

TempDatabasePage::TempDatabasePage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                   std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   std::shared_ptr<common::IDatabaseControlService> databaseControl,
                                   std::shared_ptr<core::IFileDialogHandler> fileDialogs,
                                   const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::TempDatabasePage),
      databaseControl(std::move(databaseControl)), fileDialogs(std::move(fileDialogs))
{
    // The parameters share the members' names and were already moved from, so the check has to go
    // through this->.
    Q_ASSERT(this->databaseControl);
    signalObject(); // installs the database page's own signal object
    // Empty matches neither supported type, so showActions keeps the buttons off if no connection
    // gets loaded.
    node.type_ = DatabaseType::Empty;
    if (!authContext->requirePrivilege(common::Privilege::of<common::IDatabasePage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

TempDatabasePage::~TempDatabasePage()
{
    // Frees only the struct of pointers; the widgets are children of the page and go with it.
    delete ui;
}

PageBase::TaskPtr TempDatabasePage::loadData()
{
    const auto connection = databaseControl->getDatabaseConnection();
    // Connected before the task is handed out, as it is not started here; on a failure node keeps
    // its Empty type.
    connection->onFinished(this, [this](common::DatabaseNode loaded) { node = loaded; });
    return connection;
}

void TempDatabasePage::updateToolBar() {}

db::SavedPage TempDatabasePage::serializeImpl()
{
    return db::SavedPage();
}

void TempDatabasePage::initModels() {}

void TempDatabasePage::initToolBar() {}

QHBoxLayout* TempDatabasePage::getToolbarLayout()
{
    return nullptr;
}

void TempDatabasePage::initUi(const db::SavedPage&)
{
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->titleLabel, ui->backupLabel, ui->restoreLabel}, "dialog-header",
                               QStringLiteral("h1"));
    connect(ui->backupButton, &QPushButton::clicked, this, &TempDatabasePage::backUp);
    connect(ui->restoreButton, &QPushButton::clicked, this, &TempDatabasePage::restore);
    showConnection();
    // Comes after setupUi because it calls showActions at once, which gives the buttons and the
    // reason label their first state.
    checkTools();
}

// The actions wait for the backend's word on its tools.
void TempDatabasePage::checkTools()
{
    // Any non-empty text counts as a problem, so this one keeps the buttons off until the answer
    // replaces it.
    toolsProblem = tr("Checking the backup tools...");
    showActions();
    const auto tools = databaseControl->getBackupUnavailableReason();
    tools->onFinished(this, [this](QString reason) {
        // An empty reason means the tools can be used and lifts the block; other text is shown to
        // the operator as it came.
        toolsProblem = reason;
        showActions();
    });
    tools->onFailed(this, [this](TaskPtr failed) {
        toolsProblem = withFailureReason(tr("The backup tools could not be checked."), failed);
        showActions();
    });
    tools->runManaged(this);
}

// Hides the other database type's widgets and never shows them again, so it counts on node keeping
// its type afterwards. With an Empty node nothing is hidden.
void TempDatabasePage::showConnection()
{
    ui->connnameLabel->setText(node.name_);
    if (node.type_ == DatabaseType::SQLite3) {
        ui->dbtypeLabel->setText(tr("SQLite"));
        ui->dbLabel->setText(node.path_);
        ui->backupPostgre->hide();
        ui->restorePostgre->hide();
    } else if (node.type_ == DatabaseType::PostgreSQL) {
        ui->dbtypeLabel->setText(tr("PostgreSQL"));
        // The placeholders are swapped on purpose: path_ "db1" and databaseName_ "main" give "main
        // (on server: db1)".
        ui->dbLabel->setText(tr("%2 (on server: %1)").arg(node.path_, node.databaseName_));
        ui->backupSQLiteLocal->hide();
        ui->restoreSQLiteLocal->hide();
    }
}

bool TempDatabasePage::isPostgres() const
{
    return node.type_ == DatabaseType::PostgreSQL;
}

// The first reason that applies wins: missing full access, then an unsupported type, then the
// tools. Someone with read access therefore sees the page but is told about access, even when the
// tools are missing too.
void TempDatabasePage::showActions()
{
    QString reason;
    if (!authContext->requirePrivilege(common::Privilege::of<common::IDatabasePage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess))
        reason = tr("Backup and restore need full access to the database page.");
    else if (node.type_ != DatabaseType::SQLite3 && !isPostgres())
        reason = tr("Only SQLite and PostgreSQL databases can be backed up here.");
    else if (!toolsProblem.isEmpty())
        reason = toolsProblem;
    // A running task switches the buttons off without giving a reason: with reason empty and busy
    // true, usable is false and the reason label stays hidden.
    const bool usable = reason.isEmpty() && !busy;
    ui->backupButton->setEnabled(usable);
    ui->restoreButton->setEnabled(usable);
    ui->newDatabaseLabel->setVisible(isPostgres());
    ui->newDatabaseEdit->setVisible(isPostgres());
    ui->newDatabaseEdit->setEnabled(usable);
    ui->toolsReasonLabel->setText(reason);
    ui->toolsReasonLabel->setVisible(!reason.isEmpty());
}

// Goes through showActions instead of enabling the buttons itself, so the end of a task cannot
// switch on what access, type or tools rule out.
void TempDatabasePage::setBusy(bool running)
{
    busy = running;
    showActions();
}

void TempDatabasePage::tell(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    // Plain text keeps a path or a failure reason containing "<" from being read as markup.
    ModalMessageBox::exec({icon, this, title, text, QMessageBox::Ok, QMessageBox::Ok, {}, {}, Qt::PlainText});
}

void TempDatabasePage::backUp()
{
    const QString filter = isPostgres() ? tr("PostgreSQL backup (*.backup)") : tr("SQLite database (*.db3 *.sqlite)");
    const QString target =
        fileDialogs->getSaveFileName(this, tr("Back up database"), QString(), filter, nullptr, QFileDialog::Options());
    // An empty name means the dialog was cancelled; nothing has been changed yet.
    if (target.isEmpty())
        return;
    setBusy(true);
    const auto task = databaseControl->backupDatabase(target, authContext->getCallerContext());
    // The path is captured by value because the handler runs after backUp has returned.
    task->onFinished(this, [this, target](TaskPtr) {
        // Cleared before the box opens, since exec returns only when the box is closed and the
        // buttons would stay off behind it.
        setBusy(false);
        tell(QMessageBox::Information, tr("Backup"), tr("The database was backed up to %1.").arg(target));
    });
    task->onFailed(this, [this](TaskPtr failed) {
        setBusy(false);
        tell(QMessageBox::Warning, tr("Backup"), withFailureReason(tr("The database could not be backed up."), failed));
    });
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

void TempDatabasePage::restore()
{
    // Stays blank for SQLite, where the operator names no target; the node that comes back tells
    // the path of the new file.
    common::DatabaseNode wanted;
    if (isPostgres()) {
        wanted.databaseName_ = ui->newDatabaseEdit->text().trimmed();
        // The name was trimmed first, so one made of spaces counts as missing, and the operator
        // hears of it before picking a file.
        if (wanted.databaseName_.isEmpty()) {
            tell(QMessageBox::Warning, tr("Restore"), tr("Enter the name of the new database first."));
            return;
        }
    }
    const QString filter = isPostgres() ? tr("PostgreSQL backup (*.backup)") : tr("SQLite database (*.db3 *.sqlite)");
    const QString source =
        fileDialogs->getOpenFileName(this, tr("Restore database"), QString(), filter, nullptr, QFileDialog::Options());
    if (source.isEmpty())
        return;
    // Both values go into a single arg call, so a file name that itself contains "%2" is not
    // filled in with the database name.
    const QString question = isPostgres()
        ? tr("Restore %1 into the new database %2? The database in use stays unchanged.")
              .arg(QFileInfo(source).fileName(), wanted.databaseName_)
        : tr("Restore %1 into a new database file? The database in use stays unchanged.")
              .arg(QFileInfo(source).fileName());
    // No is the default button, so a hasty Enter does not start the restore.
    if (ModalMessageBox::exec({QMessageBox::Question,
                               this,
                               tr("Restore"),
                               question,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No,
                               {},
                               {},
                               Qt::PlainText})
        != QMessageBox::Yes)
        return;
    setBusy(true);
    const auto task = databaseControl->restoreDatabaseCopy(source, wanted, authContext->getCallerContext());
    // The result describes the new connection and is only reported; node stays as it is, as the
    // page goes on showing the database in use.
    task->onFinished(this, [this](common::DatabaseNode made) {
        setBusy(false);
        tell(QMessageBox::Information, tr("Restore"),
             tr("The backup was restored into the new connection \"%1\" (%2). Log out and choose it to log in.")
                 .arg(made.name_, made.type_ == DatabaseType::PostgreSQL ? made.databaseName_ : made.path_));
    });
    task->onFailed(this, [this](TaskPtr failed) {
        setBusy(false);
        tell(QMessageBox::Warning, tr("Restore"), withFailureReason(tr("The backup could not be restored."), failed));
    });
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

} // namespace sarvik::client
