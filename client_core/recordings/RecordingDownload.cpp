#include "recordings/RecordingDownload.h"

#include "recordings/DownloadSslPolicy.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/ThreadHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace sarvik::client::core {

namespace {

using qorb::common::AsyncTask;

// Shared by the waiting worker and the transfer on the manager's thread.
struct DownloadState
{
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    bool failed = false;
    QStringList notes;
    // Touched on the manager's thread only.
    QPointer<QObject> transfer;

    void end(bool success, const QStringList& ignoredErrors)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            (success ? finished : failed) = true;
            notes = ignoredErrors;
        }
        changed.notify_all();
    }
};

// One reply written into one temporary file; deletes itself when it ends,
// and goes with the network manager.
class Transfer : public QObject
{
public:
    Transfer(std::shared_ptr<DownloadState> state, std::weak_ptr<AsyncTask> task, const QString& filePath, int stallMs,
             QObject* parent)
        : QObject(parent), state(std::move(state)), task(std::move(task)), file(filePath)
    {
        stall.setSingleShot(true);
        stall.setInterval(stallMs);
        connect(&stall, &QTimer::timeout, this, [this] { fail(); });
    }

    // Gone with the network manager (its page closed): the download fails
    // instead of waiting for a reply that no longer exists.
    ~Transfer() override
    {
        if (!done)
            state->end(false, {});
    }

    void start(QNetworkAccessManager* manager, const RecordingDownload::Request& request)
    {
        if (!file.open(QIODevice::WriteOnly)) {
            fail();
            return;
        }
        QNetworkRequest networkRequest(request.url);
        // A redirect could carry the token elsewhere.
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (!request.token.isEmpty() && request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
            networkRequest.setRawHeader("Auth-Token", request.token);
        reply = manager->get(networkRequest);
        connect(reply, &QNetworkReply::readyRead, this, [this] { write(); });
        connect(reply, &QNetworkReply::downloadProgress, this, &Transfer::progress);
        connect(reply, &QNetworkReply::errorOccurred, this, [this] { fail(); });
        connect(reply, &QNetworkReply::finished, this, [this] { complete(); });
        stall.start();
    }

    void fail()
    {
        if (done)
            return;
        done = true;
        if (file.isOpen()) {
            file.cancelWriting();
            file.commit(); // discards the temporary file
        }
        const QStringList ignored = notes();
        release();
        state->end(false, ignored);
    }

private:
    void write()
    {
        stall.start();
        const QByteArray bytes = reply->readAll();
        if (!bytes.isEmpty() && file.write(bytes) != bytes.size())
            fail();
    }

    void progress(qint64 received, qint64 total)
    {
        stall.start();
        if (total <= 0)
            return;
        const int percent = int(qBound<qint64>(0, received * 100 / total, 100));
        if (const auto running = task.lock())
            running->reportProgress(percent);
    }

    void complete()
    {
        if (done)
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool httpOk = !status.isValid() || (status.toInt() >= 200 && status.toInt() < 300);
        if (reply->error() != QNetworkReply::NoError || !httpOk) {
            fail();
            return;
        }
        write();
        if (done || !file.commit()) {
            fail();
            return;
        }
        done = true;
        if (const auto running = task.lock())
            running->reportProgress(100);
        const QStringList ignored = notes();
        release();
        state->end(true, ignored);
    }

    QStringList notes() const { return DownloadSslPolicy::notes(reply); }

    void release()
    {
        stall.stop();
        if (reply) {
            reply->disconnect(this);
            // A reply that reported its error ends by itself.
            if (reply->isRunning() && reply->error() == QNetworkReply::NoError)
                reply->abort();
            reply->deleteLater();
        }
        deleteLater();
    }

    std::shared_ptr<DownloadState> state;
    std::weak_ptr<AsyncTask> task;
    QSaveFile file;
    QPointer<QNetworkReply> reply;
    QTimer stall;
    bool done = false;
};

} // namespace

std::shared_ptr<qorb::common::AsyncTask> RecordingDownload::create(qorb::common::AsyncTaskService& taskService,
                                                                   QNetworkAccessManager* manager,
                                                                   const Request& request)
{
    QPointer<QNetworkAccessManager> network(manager);
    QThread* const networkThread = manager ? manager->thread() : nullptr;
    return taskService.createTask([network, networkThread, request](std::shared_ptr<AsyncTask> task) {
        auto state = std::make_shared<DownloadState>();
        if (!networkThread)
            throw std::runtime_error("Error during download");
        const std::weak_ptr<AsyncTask> weakTask = task;
        qorb::common::ThreadHelper::dispatchToThread(
            networkThread,
            [network, request, state, weakTask] {
                if (!network) {
                    state->end(false, {});
                    return;
                }
                auto* transfer = new Transfer(state, weakTask, request.filePath, request.stallMs, network);
                state->transfer = transfer;
                transfer->start(network, request);
            },
            false);
        std::unique_lock<std::mutex> lock(state->mutex);
        while (!state->finished && !state->failed) {
            if (task->isCancelRequested()) {
                // The transfer ends on its own thread; its outcome is dropped.
                qorb::common::ThreadHelper::dispatchToThread(
                    networkThread,
                    [state] {
                        if (auto* transfer = static_cast<Transfer*>(state->transfer.data()))
                            transfer->fail();
                    },
                    false);
                throw std::runtime_error("Download cancelled");
            }
            state->changed.wait_for(lock, std::chrono::milliseconds(50));
        }
        if (!state->notes.isEmpty())
            task->setDescription(state->notes.join(QLatin1Char('\n')));
        if (state->failed)
            throw std::runtime_error("Error during download");
    });
}

std::optional<QString> RecordingDownload::targetPath(const QString& directory, const QString& serverFileName)
{
    QString name = serverFileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar(0)))
        return std::nullopt;
    return QDir(directory).filePath(name);
}

} // namespace sarvik::client::core
