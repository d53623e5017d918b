#include "login/DatabaseSQLiteStage.h"

#include "ui_DatabaseSQLiteStage.h"

#include "ClientLogging.h"
#include "login/DatabasePathProblem.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/FileDialogHandler.h"
#include "session/IFileDialogHandler.h"
#include "validation/CustomValidationRule.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/ThreadHelper.h"
#include "sarvik/common/DatabaseConnectionStore.h"
#include "sarvik/common/OwnerOnlyFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

#include <fcntl.h>
#include <unistd.h>

namespace sarvik::client {

namespace {
const char* const databaseSuffix = ".db3";

void showCritical(QWidget* parent, const QString& title, const QString& text)
{
    ModalMessageBox::exec({QMessageBox::Critical, parent, title, text, QMessageBox::Ok, QMessageBox::NoButton});
}

// A typed path is taken as a chosen one is: an existing file, or a new one in
// a folder that exists and may be written; opening the database creates it.
// A relative path would depend on the folder the program starts in. Why it
// is not, or nothing.
std::optional<QString> pathProblem(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isAbsolute())
        return DatabaseSQLiteStage::tr("The database path %1 is not absolute.").arg(path);
    const QString problem = DatabasePathProblem::of(path);
    if (!problem.isEmpty())
        return problem;
    if (file.exists() && !file.isFile())
        return DatabaseSQLiteStage::tr("%1 is not a file.").arg(QDir::toNativeSeparators(path));
    if (!file.exists() && !QFileInfo(file.absolutePath()).isDir())
        return DatabaseSQLiteStage::tr("The folder %1 does not exist.")
            .arg(QDir::toNativeSeparators(file.absolutePath()));
    return std::nullopt;
}

// Creates the file empty, or empties the one the operator chose to replace;
// a new file is the operator's alone. False when it cannot be written.
bool createEmptyFile(const QString& path)
{
    const int descriptor = common::OwnerOnlyFiles::open(path, O_WRONLY | O_TRUNC);
    if (descriptor < 0)
        return false;
    return ::close(descriptor) == 0;
}
} // namespace

DatabaseSQLiteStage::DatabaseSQLiteStage(
    std::shared_ptr<qorb::common::AsyncTaskService> service,
    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
    qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager, QLabel* validationLabel)
    : WizardPageBase(service, parentManager, validationLabel, {}), ui(new Ui::DatabaseSQLiteStage),
      taskService(std::move(service)), fileDialogHandler(std::move(fileDialogHandler))
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->pathLabel, "dialog-header", QStringLiteral("h3"), true);
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->lineEdit, [this] { return !getDatabasePath().trimmed().isEmpty(); }, tr("No database file selected"), false,
        0));
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->lineEdit, [this] { return pathProblem(getDatabasePath()); }, false, 0));
    connect(ui->createNewButton, &QPushButton::clicked, this, &DatabaseSQLiteStage::createNewDatabase);
    connect(ui->browseButton, &QPushButton::clicked, this, &DatabaseSQLiteStage::browseDatabase);
}

DatabaseSQLiteStage::~DatabaseSQLiteStage()
{
    delete ui;
}

QString DatabaseSQLiteStage::getDatabasePath()
{
    return ui->lineEdit->text();
}

void DatabaseSQLiteStage::setDatabasePath(QString path)
{
    ui->lineEdit->setText(path);
}

common::DatabaseConnectionData DatabaseSQLiteStage::getConnectionData()
{
    common::DatabaseConnectionData data;
    data.type_ = common::DatabaseType::SQLite3;
    data.path_ = getDatabasePath();
    return data;
}

void DatabaseSQLiteStage::onPageEnter() {}

std::shared_ptr<qorb::common::AsyncFunction<bool>> DatabaseSQLiteStage::getAsyncValidationTask()
{
    const common::DatabaseConnectionData data = getConnectionData();
    QPointer<QLabel> label = getValidationLabel();
    const QString notADatabase = tr("The file %1 is not a database.").arg(QDir::toNativeSeparators(data.path_));
    const QString unusable = tr("The database file cannot be opened: %1");
    return taskService->createFunction<bool>([data, label, notADatabase, unusable](auto task) {
        bool noDatabase = false;
        // A file yet to be made is the backend's to create.
        const QString error =
            QFileInfo::exists(data.path_) ? common::DatabaseConnectionStore::openError(data, &noDatabase) : QString();
        if (!error.isEmpty())
            qCInfo(lcSarvikClient).noquote() << "The database file was refused:" << error;
        const QString shown = error.isEmpty() ? QString() : noDatabase ? notADatabase : unusable.arg(error);
        // Blocking, so the label is current before anyone reads the result.
        qorb::common::ThreadHelper::dispatchToThread(
            QCoreApplication::instance()->thread(),
            [label, shown] {
                if (!label)
                    return;
                label->setText(shown);
                if (!shown.isEmpty())
                    label->show();
            },
            true);
        task->setResult(error.isEmpty());
    });
}

void DatabaseSQLiteStage::createNewDatabase()
{
    QString name =
        fileDialogHandler->getSaveFileName(this, tr("Open database"), core::FileDialogHandler::documentsFolder(),
                                           tr("Database Files (*.db3)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (!name.isNull()) {
        if (!name.endsWith(QLatin1String(databaseSuffix)))
            name += QLatin1String(databaseSuffix);
        if (QFileInfo::exists(name)) {
            showCritical(this, tr("File already exists"), tr("This file already exists, please try again."));
            return;
        }
        const QString problem = DatabasePathProblem::of(name);
        if (!problem.isEmpty()) {
            showCritical(this, tr("Database path error"), problem);
            return;
        }
        if (createEmptyFile(name))
            setDatabasePath(name);
        else
            showCritical(this, tr("Cannot write file"),
                         tr("An error occurred while trying to write the selected database file"));
    }
    getValidator()->validate(true);
}

void DatabaseSQLiteStage::browseDatabase()
{
    const QString name =
        fileDialogHandler->getOpenFileName(this, tr("Open database"), core::FileDialogHandler::documentsFolder(),
                                           tr("Database Files (*.db3)"), nullptr, {});
    if (name.isNull())
        return;
    const QString problem = DatabasePathProblem::of(name);
    if (problem.isEmpty())
        setDatabasePath(name);
    else
        showCritical(this, tr("Database path error"), problem);
}

} // namespace sarvik::client
