#pragma once

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class QModelIndex;
class QNetworkAccessManager;
class QNetworkReply;
class QSslError;
class QWidget;

namespace qorb::common {
class AsyncTask;
class AsyncTaskService;
} // namespace qorb::common

namespace sarvik::client::core {

class IAuthContext;
class IFileDialogHandler;
class ITaskRegistry;

// The event list's clip downloads: the clip menu of a row, the directory
// question, the download task and its certificate rules. Its texts are the
// page's and translate in the page's context.
class EventListRecordings
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::core::AbstractEventListPage)

public:
    struct Services
    {
        std::shared_ptr<qorb::common::AsyncTaskService> taskService;
        std::shared_ptr<IAuthContext> authContext;
        std::shared_ptr<ITaskRegistry> taskRegistry;
        std::shared_ptr<IFileDialogHandler> fileDialogHandler;
    };

    // The page parents the menu and the questions and outlives the downloads' continuations.
    EventListRecordings(QWidget* page, QNetworkAccessManager* networkManager, Services services);

    // The clips of the row the operator may view; the picked one is downloaded.
    void chooseClip(const QModelIndex& index, const QList<int>& viewableCameraIds, const QSet<int>& deletedVideos);
    void startVideoDownload(int recordingId, const QString& fileName);
    std::shared_ptr<qorb::common::AsyncTask> createVideoDownloadTask(const QString& url, const QString& filePath);
    static void handleDownloadSslError(QNetworkReply* reply, const QList<QSslError>& errors);
    void openDialogAfterVideoDownload(const QString& filePath);

private:
    QWidget* page;
    QNetworkAccessManager* networkManager;
    Services services;
};

} // namespace sarvik::client::core
