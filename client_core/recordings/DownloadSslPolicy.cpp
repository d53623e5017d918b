#include "recordings/DownloadSslPolicy.h"

#include "CoreLogging.h"
#include "sarvik/common/dto/ConnectionMode.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QSslCertificate>

namespace sarvik::client::core {

namespace {
const char* const Context = "sarvik::client::core::AbstractEventListPage";

QString refusalPrefix(std::optional<common::ConnectionMode> mode)
{
    if (mode == common::ConnectionMode::HttpsSelfSigned)
        return QStringLiteral("SSL error (which is not ignorable on 'self signed' level): ");
    if (mode == common::ConnectionMode::HttpsInternal)
        return QStringLiteral("SSL error (which is not ignorable on 'internal' level): ");
    return QStringLiteral("SSL error: ");
}

} // namespace

const char* const DownloadSslPolicy::NotesProperty = "ignoredSslErrors";

QList<QSslError::SslError> DownloadSslPolicy::ignorable(std::optional<common::ConnectionMode> mode)
{
    const QList<QSslError::SslError> selfSigned{
        QSslError::SelfSignedCertificate, QSslError::SelfSignedCertificateInChain, QSslError::CertificateUntrusted};
    if (mode == common::ConnectionMode::HttpsSelfSigned)
        return selfSigned;
    if (mode == common::ConnectionMode::HttpsInternal)
        return selfSigned
            + QList<QSslError::SslError>{QSslError::HostNameMismatch, QSslError::UnableToGetLocalIssuerCertificate,
                                         QSslError::UnableToVerifyFirstCertificate, QSslError::InvalidCaCertificate};
    return {};
}

QString DownloadSslPolicy::fingerprint(const QSslError& error)
{
    const QSslCertificate certificate = error.certificate();
    if (certificate.isNull())
        return QStringLiteral("-");
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':'));
}

QList<QSslError> DownloadSslPolicy::apply(QNetworkReply* reply, const QList<QSslError>& errors,
                                          std::optional<common::ConnectionMode> mode)
{
    if (!reply || mode == common::ConnectionMode::Http)
        return {};
    const QList<QSslError::SslError> allowed = ignorable(mode);
    bool refused = false;
    for (const QSslError& error : errors) {
        if (allowed.contains(error.error()))
            continue;
        refused = true;
        qCWarning(lcPorvaneCore).noquote()
            << refusalPrefix(mode) + QString::number(int(error.error())) + QLatin1Char(' ') + error.errorString();
    }
    // One refused error fails the reply: nothing is let pass or noted then.
    if (refused)
        return {};
    QList<QSslError> ignored;
    QStringList noted = notes(reply);
    for (const QSslError& error : errors) {
        ignored.append(error);
        const QString sha = fingerprint(error);
        qCWarning(lcPorvaneCore).noquote() << QStringLiteral("SSL error ignored: %1 %2, certificate SHA-256 %3")
                                                  .arg(int(error.error()))
                                                  .arg(error.errorString(), sha);
        noted.append(QCoreApplication::translate(Context, "Certificate error ignored: %1 (SHA-256 %2)")
                         .arg(error.errorString(), sha));
    }
    if (!ignored.isEmpty()) {
        reply->setProperty(NotesProperty, noted);
        reply->ignoreSslErrors(ignored);
    }
    return ignored;
}

QStringList DownloadSslPolicy::notes(const QNetworkReply* reply)
{
    return reply ? reply->property(NotesProperty).toStringList() : QStringList();
}

} // namespace sarvik::client::core
