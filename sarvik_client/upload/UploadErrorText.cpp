#include "upload/UploadErrorText.h"

#include "sarvik/common/APIException.h"

#include <QCoreApplication>

namespace sarvik::client {

namespace {

// Refusals of the authorizator are not API errors, yet carry their text.
QString englishText(const std::exception_ptr& error)
{
    if (const auto api = common::APIException::extractFromExceptionPtr(error))
        return api->second;
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

} // namespace

QString uploadErrorText(const std::exception_ptr& error)
{
    return QCoreApplication::translate("Upload error", englishText(error).toUtf8().constData());
}

} // namespace sarvik::client
