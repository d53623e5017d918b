/*
 * Performs one GET as a task, turning Qt's asynchronous reply into a blocking wait on the task's
 * worker. The task works on copies of the address, headers and ignorable errors, so it doesn't
 * touch the downloader once made. A normal end, a cancel request and the deadline all arrive at
 * the same finished signal, after which the error decides between an exception and the body.
 */
#include "login/FileDownloader.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/WorkerBlockScope.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace sarvik::common {

namespace {
// A cancel request is noticed at the next tick, so after about 100 ms at the latest while the loop
// turns.
constexpr int cancelPollMs = 100;

// Ignores the reply's certificate errors only when every one is ignorable.
void handleSslErrors(QNetworkReply* reply, const QList<QSslError>& errors, const QList<QSslError::SslError>& ignorable)
{
    // With only SelfSignedCertificate ignorable, a reply that also reports HostNameMismatch
    // returns here and Qt fails the connection.
    for (const QSslError& error : errors) {
        if (!ignorable.contains(error.error()))
            return;
    }
    reply->ignoreSslErrors(errors);
}
} // namespace

FileDownloader::FileDownloader(std::shared_ptr<qorb::common::AsyncTaskService> service, QString baseUrl, QThread*)
    : service(std::move(service)), baseUrl(std::move(baseUrl))
{
}

FileDownloader::~FileDownloader() = default;

std::shared_ptr<qorb::common::AsyncFunction<QByteArray>>
FileDownloader::doGetWithResult(const QString& url, const Headers& headers, bool, int timeoutMs)
{
    // Plain concatenation: a slash needed between the two parts has to come with one of them.
    const QUrl address(baseUrl + url);
    // Copied when the task is made, so a later setIgnorableSslErrors affects only later tasks.
    const QList<QSslError::SslError> allowed = ignorable;
    return service->createFunction<QByteArray>([address, headers, allowed, timeoutMs](auto task) {
        QNetworkAccessManager manager;
        QNetworkRequest request(address);
        for (const auto& header : headers)
            request.setRawHeader(header.first, header.second);
        QNetworkReply* reply = manager.get(request);
        QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                         [reply, allowed](const QList<QSslError>& errors) { handleSslErrors(reply, errors, allowed); });
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, reply, [reply, task] {
            if (task->isCancelRequested())
                reply->abort();
        });
        poll.start(cancelPollMs);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
        if (timeoutMs > 0)
            deadline.start(timeoutMs);
        // A reply that has already finished has sent its quit to a loop not yet running, and exec
        // would then wait without end.
        if (!reply->isFinished()) {
            qorb::common::WorkerBlockScope block;
            loop.exec();
        }
        const QNetworkReply::NetworkError error = reply->error();
        const QString errorText = reply->errorString();
        const QByteArray body = reply->readAll();
        delete reply;
        // Qt reports HTTP failures such as 404 as errors too, so an error page is not passed on as
        // a result.
        if (error != QNetworkReply::NoError)
            throw std::runtime_error(
                QStringLiteral("Download of %1 failed: %2")
                    .arg(address.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery), errorText)
                    .toStdString());
        task->setResult(body);
    });
}

void FileDownloader::setIgnorableSslErrors(const QList<QSslError::SslError>& errors)
{
    ignorable = errors;
}

QList<QSslError::SslError> FileDownloader::ignorableSslErrors() const
{
    return ignorable;
}

} // namespace sarvik::common
