#include "login/FileDownloader.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"

namespace sarvik::common {

FileDownloader::FileDownloader(std::shared_ptr<qorb::common::AsyncTaskService> service, QString baseUrl,
                               QThread* networkThread)
    : service(std::move(service)), baseUrl(std::move(baseUrl)), networkThread(networkThread)
{
}

FileDownloader::~FileDownloader() = default;

std::shared_ptr<qorb::common::AsyncFunction<QByteArray>>
FileDownloader::doGetWithResult(const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers, bool,
                                int timeoutMs)
{
    Q_UNUSED(url)
    Q_UNUSED(headers)
    Q_UNUSED(timeoutMs)
    return service->createCheckedFunction<QByteArray>([](auto) { return false; });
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
