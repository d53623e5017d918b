#include "sarvik/backend/settings/private/SmtpClient.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/LibraryFunction.h"

#include <QLibrary>
#include <QUrl>

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace sarvik::backend {

using common::APIException;
using common::SMTPConnection;

namespace {

// libcurl is loaded when mail first goes out, not with the program: it and
// the libraries it needs would cost every start a tenth of its time.
struct CurlLibrary
{
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) setOption = nullptr;
    decltype(&::curl_easy_perform) perform = nullptr;
    decltype(&::curl_easy_cleanup) cleanup = nullptr;
    decltype(&::curl_easy_strerror) errorText = nullptr;
    decltype(&::curl_slist_append) listAppend = nullptr;
    decltype(&::curl_slist_free_all) listFree = nullptr;
    bool ready = false;
};

using common::resolveFunction;

CurlLibrary loadCurl()
{
    CurlLibrary curl;
    QLibrary library(QStringLiteral("curl"), 4);
    if (!library.load())
        return curl;
    curl.ready = resolveFunction(library, "curl_global_init", curl.globalInit)
        && resolveFunction(library, "curl_easy_init", curl.easyInit)
        && resolveFunction(library, "curl_easy_setopt", curl.setOption)
        && resolveFunction(library, "curl_easy_perform", curl.perform)
        && resolveFunction(library, "curl_easy_cleanup", curl.cleanup)
        && resolveFunction(library, "curl_easy_strerror", curl.errorText)
        && resolveFunction(library, "curl_slist_append", curl.listAppend)
        && resolveFunction(library, "curl_slist_free_all", curl.listFree)
        && curl.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return curl;
}

// Loaded and started once, by whichever thread sends first.
const CurlLibrary& curl()
{
    static const CurlLibrary library = loadCurl();
    if (!library.ready)
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The mail library cannot start."));
    return library;
}

struct Easy
{
    void operator()(CURL* handle) const { curl().cleanup(handle); }
};
struct Recipients
{
    void operator()(curl_slist* list) const { curl().listFree(list); }
};

struct Upload
{
    const QByteArray* data = nullptr;
    qsizetype offset = 0;
};

// What one exchange with the server needs to outlive the options set.
struct Exchange
{
    std::unique_ptr<CURL, Easy> handle;
    char error[CURL_ERROR_SIZE] = {};
    QByteArray url;
    QByteArray user;
    QByteArray password;
    bool loggedIn = false;
};

size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

size_t readChunk(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const qsizetype chunk = qMin<qsizetype>(qsizetype(size * count), upload->data->size() - upload->offset);
    std::memcpy(buffer, upload->data->constData() + upload->offset, size_t(chunk));
    upload->offset += chunk;
    return size_t(chunk);
}

// Notes the server's "235" that accepts a log-in. Only server replies are
// looked at: what the client sends carries the credentials.
int watch(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    if (type == CURLINFO_HEADER_IN && size >= 3 && std::strncmp(data, "235", 3) == 0)
        static_cast<Exchange*>(user)->loggedIn = true;
    return 0;
}

QString serverOf(const SMTPConnection& connection)
{
    return QStringLiteral("%1:%2").arg(connection.host_.trimmed()).arg(connection.port_);
}

QByteArray urlOf(const SMTPConnection& connection)
{
    QUrl url;
    url.setScheme(connection.encryptionType_ == common::SMTPEncryptionType::SSL ? QStringLiteral("smtps")
                                                                                : QStringLiteral("smtp"));
    url.setHost(connection.host_.trimmed(), QUrl::StrictMode);
    url.setPort(connection.port_);
    if (!url.isValid() || url.host().isEmpty())
        throw APIException(APIException::InvalidData, QStringLiteral("The SMTP server name is not valid."));
    return url.toEncoded();
}

QString reasonOf(CURLcode code, const QString& detail, const SMTPConnection& connection)
{
    const QString server = serverOf(connection);
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("The SMTP server %1 is not known.").arg(connection.host_.trimmed());
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("The SMTP server %1 cannot be reached.").arg(server);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("The SMTP server %1 did not answer in time.").arg(server);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("The SMTP server %1 refused the user name or password.").arg(server);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("The SMTP server %1 does not secure the connection with STARTTLS.").arg(server);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("No secure connection to the SMTP server %1: %2").arg(server, detail);
    default:
        return QStringLiteral("The SMTP server %1 failed: %2").arg(server, detail);
    }
}

std::unique_ptr<Exchange> open(const SMTPConnection& connection)
{
    auto exchange = std::make_unique<Exchange>();
    exchange->handle.reset(curl().easyInit());
    if (!exchange->handle)
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The mail library cannot start."));
    CURL* handle = exchange->handle.get();
    exchange->url = urlOf(connection);
    curl().setOption(handle, CURLOPT_URL, exchange->url.constData());
    curl().setOption(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl().setOption(handle, CURLOPT_NOSIGNAL, 1L);
    curl().setOption(handle, CURLOPT_ERRORBUFFER, exchange->error);
    curl().setOption(handle, CURLOPT_CONNECTTIMEOUT_MS, SmtpClient::ConnectTimeoutMs);
    curl().setOption(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, SmtpClient::ResponseTimeoutS);
    curl().setOption(handle, CURLOPT_WRITEFUNCTION, discard);
    curl().setOption(handle, CURLOPT_VERBOSE, 1L);
    curl().setOption(handle, CURLOPT_DEBUGFUNCTION, watch);
    curl().setOption(handle, CURLOPT_DEBUGDATA, exchange.get());
    if (connection.encryptionType_ == common::SMTPEncryptionType::TLS)
        curl().setOption(handle, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (connection.sslTolerance_ != common::SMTPSSLTolerance::Strict)
        curl().setOption(handle, CURLOPT_SSL_VERIFYPEER, 0L);
    if (connection.sslTolerance_ == common::SMTPSSLTolerance::IgnoreAllErrors)
        curl().setOption(handle, CURLOPT_SSL_VERIFYHOST, 0L);
    if (!connection.username_.isEmpty()) {
        exchange->user = connection.username_.toUtf8();
        exchange->password = connection.password_.toUtf8();
        curl().setOption(handle, CURLOPT_USERNAME, exchange->user.constData());
        curl().setOption(handle, CURLOPT_PASSWORD, exchange->password.constData());
    }
    return exchange;
}

void perform(Exchange& exchange, const SMTPConnection& connection)
{
    const CURLcode code = curl().perform(exchange.handle.get());
    if (code == CURLE_OK)
        return;
    QString detail = QString::fromUtf8(exchange.error).trimmed();
    if (detail.isEmpty())
        detail = QString::fromUtf8(curl().errorText(code));
    QString reason = reasonOf(code, detail, connection);
    if (!connection.password_.isEmpty())
        reason.replace(connection.password_, QStringLiteral("***"));
    throw APIException(APIException::ResourceNotAvailable, reason);
}

} // namespace

SmtpClient::SmtpClient(SMTPConnection connection) : _connection(std::move(connection)) {}

void SmtpClient::check() const
{
    const auto exchange = open(_connection);
    // A harmless command after the log-in; closing the handle sends QUIT.
    curl().setOption(exchange->handle.get(), CURLOPT_CUSTOMREQUEST, "NOOP");
    perform(*exchange, _connection);
    if (!_connection.username_.isEmpty() && !exchange->loggedIn)
        throw APIException(APIException::ResourceNotAvailable,
                           QStringLiteral("The SMTP server %1 offers no log-in, so the user name and password "
                                          "were not checked.")
                               .arg(serverOf(_connection)));
}

void SmtpClient::send(const QString& from, const QString& to, const QByteArray& message) const
{
    const QByteArray sender = '<' + from.toLatin1() + '>';
    const std::unique_ptr<curl_slist, Recipients> recipients(
        curl().listAppend(nullptr, QByteArray('<' + to.toLatin1() + '>').constData()));
    Upload upload{&message, 0};
    // Made last, so that closing it (which sends QUIT) comes before the above go.
    const auto exchange = open(_connection);
    CURL* handle = exchange->handle.get();
    curl().setOption(handle, CURLOPT_MAIL_FROM, sender.constData());
    curl().setOption(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl().setOption(handle, CURLOPT_UPLOAD, 1L);
    curl().setOption(handle, CURLOPT_READFUNCTION, readChunk);
    curl().setOption(handle, CURLOPT_READDATA, &upload);
    curl().setOption(handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    perform(*exchange, _connection);
}

} // namespace sarvik::backend
