#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslError>
#include <QString>

#include <memory>

class QThread;

namespace qorb::common {
class AsyncTaskService;
template <typename T>
class AsyncFunction;
} // namespace qorb::common

namespace sarvik::common {

// Downloads a document over HTTP(S) as a task; the log-in dialog fetches the
// identity provider's discovery document with it.
class FileDownloader
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // Requests run on the task's worker with an event loop of their own, so
    // no thread is needed for them; the argument is accepted for callers
    // that name one.
    FileDownloader(std::shared_ptr<qorb::common::AsyncTaskService> service, QString baseUrl, QThread* networkThread);
    ~FileDownloader();

    // A new, unstarted task with the body of a GET of baseUrl + url. It fails
    // on a network, TLS or HTTP error, on cancellation, or when timeoutMs
    // pass without an answer (0: no limit).
    std::shared_ptr<qorb::common::AsyncFunction<QByteArray>> doGetWithResult(const QString& url, const Headers& headers,
                                                                             bool unused, int timeoutMs);

    // Certificate errors that do not fail a download; none by default.
    void setIgnorableSslErrors(const QList<QSslError::SslError>& errors);
    QList<QSslError::SslError> ignorableSslErrors() const;

private:
    std::shared_ptr<qorb::common::AsyncTaskService> service;
    QString baseUrl;
    QList<QSslError::SslError> ignorable;
};

} // namespace sarvik::common
