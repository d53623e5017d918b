/*
 * Takes the operator through modal dialogs for each transfer and builds the matching task at the
 * users service. The user import is driven by an ImportFlow, which calls back into the check, run
 * and confirm steps supplied here. The export and the photo import go to the task registry from
 * here, and the photo import also attaches its own handlers to tell the operator how it ended. The
 * caller context is read when a request is made, not stored beforehand.
 */
#include "users/private/UsersImportExport.h"

#include "ClientLogging.h"

#include "helpers/ImportExportHelper.h"
#include "text/ModalMessageBox.h"
#include "pages/PageBase.h"
#include "session/FileDialogHandler.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "session/ITaskRegistry.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/ImportError.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/common/ui/IExportFormatSelectorDialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QFileInfo>

namespace sarvik::client {

namespace {

using Codes = common::ImportExportErrorCodes;

// The first critical finding of the check, in the order the operator is told.
QString criticalImportMessage(const common::ImportError& result)
{
    // A free function has no tr() of its own; going through UsersImportExport keeps these texts in
    // that class's translation context.
    const QList<QPair<Codes, QString>> messages{
        {Codes::NoEndOfDocument, UsersImportExport::tr("Can't find the end of the document")},
        {Codes::DuplicatedItem, UsersImportExport::tr("There are duplicated numbers in the Id column")},
        {Codes::DuplicatedEmailAddress,
         UsersImportExport::tr("Tried to import a user with an e-mail address that is already used by another user.")},
        {Codes::DuplicatedExternalId,
         UsersImportExport::tr("There are duplicated external ids in the external id column")},
        {Codes::DuplicatedColumn, UsersImportExport::tr("The first name or the last name column is duplicated!")},
        {Codes::MoreThenOneCreatorColumns, UsersImportExport::tr("There are more than one Id columns!")},
        {Codes::MandatoryColumnMissing, UsersImportExport::tr("The First name and Last name columns are mandatory")},
    };
    return ImportExportHelper::criticalImportMessage(result, messages);
}

} // namespace

// The parameter is already moved from when the flow is built, so this->services is read instead.
// That works because services is declared before flow and members are initialised in declaration
// order; swapping the two declarations would read an unconstructed member. importSteps() also runs
// during construction, which is fine as long as it only captures this and calls no service itself.
UsersImportExport::UsersImportExport(PageBase& page, Services services)
    : QObject(&page), page(page), services(std::move(services)),
      flow(new ImportFlow(page, this->services.mainWindow, this->services.taskRegistry,
                          this->services.fileDialogHandler, importSteps()))
{
    Q_ASSERT(this->services.users && this->services.authContext);
    // Makes the flow a child of this object, so that it is destroyed along with the object its
    // steps point to.
    flow->setParent(this);
    connect(flow, &ImportFlow::failed, this, &UsersImportExport::importFailed);
}

UsersImportExport::~UsersImportExport() = default;

void UsersImportExport::exportUsers(common::IExportFormatSelectorDialog* dialog,
                                    const std::function<QList<int>()>& userIds)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("Export users"));
    dialog->setMessage(tr("All users matching the current filter will be exported to an Excel document. Select data "
                          "formatting for the fields."));
    window->setModal(true);
    if (window->exec() != QDialog::Accepted)
        return;
    const common::ExportFormats formats = dialog->getFormat();

    const common::XlsxExportTheme theme{QStringLiteral("Porvane"), QStringLiteral("#5473B5"),
                                        QCoreApplication::organizationName()};
    // The ids are asked for only now, after the selector was accepted: they describe the users at
    // this moment, and a cancelled selector never computes them.
    const auto task = services.users->exportUsers(userIds(), formats, theme, services.authContext->getCallerContext());
    const QString path = services.fileDialogHandler->getSaveFileName(&page, QStringLiteral("xlsx"), QString());
    ImportExportHelper::exportToXlsxInBackground(&page, services.taskRegistry, task, path);
}

void UsersImportExport::importUsers(common::IExportFormatSelectorDialog* dialog)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("Import users"));
    window->setModal(true);
    if (window->exec() != QDialog::Accepted)
        return;
    // Read while the dialog still exists, since the lambda below runs after its destruction and
    // needs a copy. The import waits for that destruction, so a dialog that is merely hidden after
    // being accepted never starts it. The queued call runs from the event loop, and is dropped if
    // this object goes first.
    const common::ExportFormats formats = dialog->getFormat();
    // What follows may open the selector again: it goes on once this one is gone.
    connect(
        window, &QObject::destroyed, this, [this, formats] { flow->start(formats); }, Qt::QueuedConnection);
}

ImportFlow::Steps UsersImportExport::importSteps()
{
    ImportFlow::Steps steps;
    // The steps keep only this and reach the services through it on each call, so the check and
    // the later import each fetch the caller context current at that time.
    steps.check = [this](const QByteArray& content, const common::ExportFormats& formats) {
        return services.users->canImportUsers(content, formats, services.authContext->getCallerContext());
    };
    steps.run = [this](const QByteArray& content, const common::ExportFormats& formats) {
        return services.users->importUsers(content, formats, services.authContext->getCallerContext());
    };
    steps.criticalMessage = &criticalImportMessage;
    steps.confirm = [this](const common::ImportError& result) { return confirmImport(result); };
    steps.succeeded = tr("Users successfully imported.");
    steps.running = tr("Users are being imported.");
    return steps;
}

// The unknown columns told, the unknown ids asked about, then the counts.
bool UsersImportExport::confirmImport(const common::ImportError& result)
{
    // Counted once here because the number is needed twice: for the question about these users and
    // for the total of created users at the end.
    const int unknownIds = result.findErrors(Codes::CreatorFoundNonexistantEntity).size();
    const QList<common::ImportErrorErrors> unknownColumns = result.getErrorsByCode(Codes::UnknownColumn);
    // Unknown columns are only told; the import goes on to the next question whatever the operator
    // does with this box.
    if (!unknownColumns.isEmpty()) {
        QString columns;
        for (const auto& column : unknownColumns)
            columns += column.InvalidValue_ + QLatin1Char('\t')
                + ImportExportHelper::rc2AnNotation(column.row_, column.column_) + QLatin1Char('\n');
        ModalMessageBox::Request warning{QMessageBox::Information, &page, tr("Import warning"),
                                         tr("The following column names were not recognized:\n%1").arg(columns)};
        warning.textFormat = Qt::PlainText; // the file's own headers
        ModalMessageBox::exec(warning);
    }
    // Going on means that these rows create users instead of updating them. Any answer but Yes
    // ends the confirmation before the counts are shown.
    if (unknownIds > 0) {
        const QString text =
            tr("There are some (%1) users in the import file with and ID that does not exists in the database. Some of "
               "the faulty cells:\n\n")
                .arg(unknownIds)
            + ImportExportHelper::cellList(result, Codes::CreatorFoundNonexistantEntity) + QStringLiteral("\n\n")
            + tr("Are you sure you wanted to create these users instead of updating them?");
        if (ModalMessageBox::ask(&page, QMessageBox::Warning, tr("Import warning"), text,
                                 QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return false;
    }
    // Rows with unknown ids are added to the new users: with 10 updates, 3 creations and 2 unknown
    // ids the operator reads 10 updated and 5 created. Only Ok lets the import run.
    return ModalMessageBox::ask(&page, QMessageBox::Information, tr("Import"),
                                tr("%1 Users will be updated and %2 users will be created.")
                                    .arg(result.updateCount_)
                                    .arg(result.createCount_ + unknownIds),
                                QMessageBox::Ok | QMessageBox::Cancel)
        == QMessageBox::Ok;
}

// Photo import

void UsersImportExport::importPhotos()
{
    const QString path = services.fileDialogHandler->getOpenFileName(
        &page, QStringLiteral("Import photos from zip file"), core::FileDialogHandler::documentsFolder(),
        QStringLiteral("*.zip"), nullptr, {});
    // An empty path means that the file dialog was cancelled.
    if (path.isEmpty())
        return;
    if (ModalMessageBox::ask(
            &page, QMessageBox::Question, tr("Import users"),
            tr("In the selected ZIP file all JPG and PNG images with filename matching exactly one user's display name "
               "will be imported. If more filenames are matching the same username, only the first image will be "
               "imported."),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        != QMessageBox::Ok)
        return;
    qCDebug(lcSarvikClient).noquote() << "\nImport photos from: " << path << "\n";
    // The whole archive is read into memory before a task exists. Without content the import ends
    // here, with no message from this method.
    const std::optional<QByteArray> archive = ImportExportHelper::readImportFile(&page, path);
    if (!archive)
        return;

    const auto task = services.users->importPhotos(*archive, services.authContext->getCallerContext());
    // Both run only while the page lives: the import itself goes on in the task list.
    task->onFinished(this, [this](QMap<QString, QList<QString>> unused) { onPhotoImportFinished(unused); });
    task->onFailed(this, [this](TaskPtr failed) { onPhotoImportFailed(failed); });
    services.taskRegistry->addTask(task, tr("Import: %1").arg(QFileInfo(path).fileName()),
                                   tr("Photos successfully imported."), tr("Error occurred during importing."),
                                   tr("Photos are being imported."), {}, true, true, std::nullopt);
}

void UsersImportExport::onPhotoImportFinished(const QMap<QString, QList<QString>>& unused)
{
    // The map goes from a reason to the names of the images it kept out, so an empty one means
    // that none was left over.
    if (unused.isEmpty()) {
        ModalMessageBox::ask(&page, QMessageBox::Information, tr("Import completed"),
                             tr("Photos successfully imported."), QMessageBox::Ok);
    } else {
        // This list, not the map's key order, sets the order of the text, and it decides which
        // reasons are named at all: a new reason needs an entry here. NoUser with a.jpg and b.jpg
        // gives "User not found for the image: a.jpg, b.jpg."
        const QList<QPair<QString, QString>> sections{
            {QStringLiteral("NoUser"), tr("\nUser not found for the image: ")},
            {QStringLiteral("MultipleUsers"), tr("\nMultiple users matches the images: ")},
            {QStringLiteral("MultipleImages"), tr("\nDuplicated images: ")},
            {QStringLiteral("ImageFileError"), tr("\nCorrupted image files: ")},
        };
        QString text = tr("There were some images which can't be matched to users.");
        for (const auto& section : sections) {
            if (unused.contains(section.first))
                text += section.second + QStringList(unused.value(section.first)).join(QStringLiteral(", "))
                    + QLatin1Char('.');
        }
        ModalMessageBox::ask(&page, QMessageBox::Warning, tr("Unmatched images"), text, QMessageBox::Ok);
    }
    // Reached from both branches, since unmatched images do not mean that the others were left
    // out. It runs after the message box has been closed.
    page.revert();
}

void UsersImportExport::onPhotoImportFailed(const TaskPtr& task)
{
    const auto failure = common::APIException::extractFromExceptionPtrWithDetails(task->getStoredException());
    QString title = tr("Unexpected error");
    QString text = tr("There were some errors during importing the images.");
    // Two failures share this code and are told apart by the exact wording of their detail. If the
    // service's wording changes, the general title and text set above are shown instead.
    if (failure && failure->first == common::APIException::ResourceNotAvailable.first) {
        if (failure->second.second == QLatin1String("Can't open temp dir!")) {
            title = tr("Resource not available");
            text = tr("Can't create temporary directory on the server!");
        } else if (failure->second.second == QLatin1String("Can't extract zip file!")) {
            title = tr("Resource not available");
            text = tr("Can't extract the zip file!");
        }
    }
    // Unlike a finished import, a failed one leaves the page as it is, without a revert.
    ModalMessageBox::ask(&page, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

} // namespace sarvik::client
