/*
 * Turns the clips of an event row into files on disk. A clip picked in the menu leads to the
 * directory dialog, whose loop ends with a usable target path or with no download at all. The
 * download then runs as a registered task, and its continuation completes the task entry's text
 * and offers to open the file. The certificate handling stands apart from this path: it is static
 * and takes its mode from the current database connection.
 */
#include "pages/EventListRecordings.h"

#include "helpers/ImportExportHelper.h"
#include "text/ModalMessageBox.h"
#include "models/EventCellDisplay.h"
#include "recordings/DownloadSslPolicy.h"
#include "recordings/EventRecordingChoices.h"
#include "recordings/RecordingDownload.h"
#include "recordings/RecordingEndpoint.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "session/ITaskRegistry.h"
#include "session/TaskAction.h"
#include "session/TaskEntry.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/dto/DatabaseNode.h"

#include <QAction>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QNetworkReply>
#include <QSettings>
#include <QSslError>
#include <QStandardPaths>

namespace sarvik::client::core {

// The page and the network manager are kept as plain pointers and are not owned here; the services
// are shared.
EventListRecordings::EventListRecordings(QWidget* page, QNetworkAccessManager* networkManager, Services services)
    : page(page), networkManager(networkManager), services(std::move(services))
{
}

void EventListRecordings::chooseClip(const QModelIndex& index, const QList<int>& viewableCameraIds,
                                     const QSet<int>& deletedVideos)
{
    const RecordingEndpoint endpoint = RecordingEndpoint::current();
    const auto entries = EventRecordingChoices::clipEntries(index.data(EventCellDisplay::RecordingsRole),
                                                            viewableCameraIds, deletedVideos, endpoint.isAvailable());
    QMenu menu(page);
    menu.setObjectName(QStringLiteral("videoMenu"));
    menu.setProperty("recordings", QStringLiteral("clips"));
    // With clips to list but no endpoint, a disabled first line gives the reason. An empty list
    // gets no such line.
    if (!endpoint.isAvailable() && !entries.isEmpty()) {
        menu.addAction(tr("Clips cannot be downloaded: %1").arg(endpoint.unavailableReason()))->setEnabled(false);
        menu.addSeparator();
    }
    // Leads from the action that exec returns back to its clip.
    QHash<QAction*, EventRecordingChoices::ClipEntry> chosen;
    for (const auto& entry : entries) {
        QAction* action = menu.addAction(entry.text);
        action->setEnabled(entry.enabled);
        chosen.insert(action, entry);
    }
    // The download starts once the menu is closed, not from inside its loop.
    QAction* picked = menu.exec(QCursor::pos());
    // Closing the menu without a choice gives a null action, which is not a key of the hash, so
    // nothing starts.
    if (chosen.contains(picked))
        startVideoDownload(chosen.value(picked).id, chosen.value(picked).fileName);
}

// Ends without a task when the dialog is cancelled, the file name is unusable or no endpoint is
// available.
void EventListRecordings::startVideoDownload(int recordingId, const QString& fileName)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const auto& settings = common::DatabaseHelper::settings;
    QString start =
        settings ? settings->value(QStringLiteral("LastVideoDownloadPath"), documents).toString() : documents;
    const QFileInfo remembered(start);
    // The remembered directory may have been removed or become read-only since; the dialog then
    // opens in the documents folder.
    if (!remembered.exists() || !remembered.isDir() || !remembered.isWritable())
        start = documents;
    QString directory;
    std::optional<QString> target;
    // Answering No to the overwrite question leads back to the directory dialog, not out of the
    // download.
    for (;;) {
        directory = services.fileDialogHandler->getExistingDirectory(page, tr("Save video to directory"), start,
                                                                     QFileDialog::ShowDirsOnly);
        // An empty directory counts as a cancelled dialog: the remembered path stays as it was.
        if (directory.isEmpty())
            return;
        // The server's name for the file is cut to its base name: it stays in the directory.
        target = RecordingDownload::targetPath(directory, fileName);
        if (!target) {
            ModalMessageBox::ask(page, QMessageBox::Warning, tr("Video download"),
                                 tr("The recording's file name cannot be used."));
            return;
        }
        if (!QFileInfo::exists(*target))
            break;
        // Taken from the target path, so the question names the file that would really be
        // replaced.
        const QString shown = QFileInfo(*target).fileName();
        ModalMessageBox::Request question{
            QMessageBox::Question, page, tr("File already exists"),
            tr("'%1' already exists in the selected directory. Are you sure you want to overwrite it?").arg(shown),
            QMessageBox::Yes | QMessageBox::No};
        question.textFormat = Qt::PlainText; // a typed file name
        if (ModalMessageBox::exec(question) == QMessageBox::Yes)
            break;
    }
    // Stored before the endpoint is asked for, so the choice is kept even if the download cannot
    // start.
    if (settings)
        settings->setValue(QStringLiteral("LastVideoDownloadPath"), directory);
    // The dialogs may have been open for a while, so the endpoint is read afresh and not handed on
    // from the menu.
    const RecordingEndpoint endpoint = RecordingEndpoint::current();
    if (!endpoint.isAvailable())
        return;
    const QString path = *target;
    const auto task = createVideoDownloadTask(endpoint.clipUrl(recordingId).toString(), path);
    const QString success = tr("Use the document icon to open the downloaded video");
    const auto entry = services.taskRegistry->addTask(
        task, tr("Downloading: %1").arg(QFileInfo(path).fileName()), success,
        tr("The task did not finish properly, please try again!"), tr("Video is being downloaded."),
        {TaskAction::openFileAction(path), TaskAction::openFileLocationAction(path)}, true, true, -10);
    // The entry holds the task: held weakly here, or the two would keep each other.
    const std::weak_ptr<TaskEntry> held = entry;
    // The continuation uses this object, which must therefore live as long as it can run. The path
    // and the text are captured by value, as the locals are gone by then.
    task->onFinished(page, [this, path, held, success](std::shared_ptr<qorb::common::AsyncTask> done) {
        // The certificate errors let pass stay on the task's entry.
        const auto entry = held.lock();
        // A description is added as a second line below the success text. Without one, or once the
        // entry is gone, the text stays as registered and the dialog still opens.
        if (entry && !done->getDescription().isEmpty())
            entry->setTaskInfoSuccess(success + QLatin1Char('\n') + done->getDescription());
        openDialogAfterVideoDownload(path);
    });
}

std::shared_ptr<qorb::common::AsyncTask> EventListRecordings::createVideoDownloadTask(const QString& url,
                                                                                      const QString& filePath)
{
    RecordingDownload::Request request;
    request.url = QUrl::fromUserInput(url);
    request.filePath = filePath;
    // The URL comes from the caller, so the endpoint decides whether it may receive the token;
    // otherwise the request is made without one.
    if (RecordingEndpoint::current().sendsTokenTo(request.url))
        request.token = services.authContext->getCallerContext().token.toUtf8();
    return RecordingDownload::create(*services.taskService, networkManager, request);
}

// The mode stays empty without a connection or reply, for a database that is not of the server
// type, and for a foreign host.
void EventListRecordings::handleDownloadSslError(QNetworkReply* reply, const QList<QSslError>& errors)
{
    // The connection's mode speaks for its own server only; any other host gets the strict rules.
    std::optional<common::ConnectionMode> mode;
    const auto connection = common::DatabaseHelper::getCurrentDatabaseConnection();
    // QUrl gives host names in lower case, so a connection path written as Server01 matches just
    // because case is ignored.
    if (connection && reply && connection->type_ == common::DatabaseType::Server
        && reply->url().host().compare(connection->path_, Qt::CaseInsensitive) == 0)
        mode = connection->connectionMode_;
    DownloadSslPolicy::apply(reply, errors, mode);
}

void EventListRecordings::openDialogAfterVideoDownload(const QString& filePath)
{
    ImportExportHelper::showSuccessInformation(
        page, filePath, tr("Video downloaded"),
        tr("Video downloaded succesfully!\nDo you wish to open the file or its location?"));
}

} // namespace sarvik::client::core
