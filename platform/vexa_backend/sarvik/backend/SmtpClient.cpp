#include "sarvik/backend/SmtpClient.h"

#include "sarvik/common/APIException.h"

#include <QUrl>

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace sarvik::backend {

using common::APIException;
using common::SMTPConnection;

namespace {

struct Easy
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct Recipients
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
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

void initializeCurlOnce()
{
    static const CURLcode initialized = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialized != CURLE_OK)
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The mail library cannot start."));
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
    initializeCurlOnce();
    auto exchange = std::make_unique<Exchange>();
    exchange->handle.reset(curl_easy_init());
    if (!exchange->handle)
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The mail library cannot start."));
    CURL* handle = exchange->handle.get();
    exchange->url = urlOf(connection);
    curl_easy_setopt(handle, CURLOPT_URL, exchange->url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, exchange->error);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, SmtpClient::ConnectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, SmtpClient::ResponseTimeoutS);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, watch);
    curl_easy_setopt(handle, CURLOPT_DEBUGDATA, exchange.get());
    if (connection.encryptionType_ == common::SMTPEncryptionType::TLS)
        curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (connection.sslTolerance_ != common::SMTPSSLTolerance::Strict)
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 0L);
    if (connection.sslTolerance_ == common::SMTPSSLTolerance::IgnoreAllErrors)
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
    if (!connection.username_.isEmpty()) {
        exchange->user = connection.username_.toUtf8();
        exchange->password = connection.password_.toUtf8();
        curl_easy_setopt(handle, CURLOPT_USERNAME, exchange->user.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, exchange->password.constData());
    }
    return exchange;
}

void perform(Exchange& exchange, const SMTPConnection& connection)
{
    const CURLcode code = curl_easy_perform(exchange.handle.get());
    if (code == CURLE_OK)
        return;
    QString detail = QString::fromUtf8(exchange.error).trimmed();
    if (detail.isEmpty())
        detail = QString::fromUtf8(curl_easy_strerror(code));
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
    curl_easy_setopt(exchange->handle.get(), CURLOPT_CUSTOMREQUEST, "NOOP");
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
        curl_slist_append(nullptr, QByteArray('<' + to.toLatin1() + '>').constData()));
    Upload upload{&message, 0};
    // Made last, so that closing it (which sends QUIT) comes before the above go.
    const auto exchange = open(_connection);
    CURL* handle = exchange->handle.get();
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, readChunk);
    curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    perform(*exchange, _connection);
}

} // namespace sarvik::backend
