/*
 * Finds a provider's public signing key by issuer and key id, first among the kept sets and
 * otherwise over the network. A miss leads through fetchKeys, which follows the discovery document
 * to the key set, and the result replaces the kept one. Exceptions from the download end in key()
 * as a warning and an empty result.
 */
#include "sarvik/backend/sessions/private/ProviderKeys.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/records/OpenIdProviders.h"

#include <QDebug>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>
#include <stdexcept>

namespace sarvik::backend {

ProviderKeys::ProviderKeys(Fetch fetch) : _fetch(std::move(fetch)) {}

std::optional<QJsonObject> ProviderKeys::key(const QString& issuer, const QString& keyId)
{
    {
        // This scope ends before the download, so a slow provider does not hold up other lookups.
        // Two threads missing at once may both fetch; the later insert wins.
        std::lock_guard<std::mutex> lock(_mutex);
        const auto kept = _keys.constFind(issuer);
        if (kept != _keys.constEnd()) {
            if (const auto found = find(*kept, keyId))
                return found;
        }
    }
    QJsonArray keys;
    try {
        keys = fetchKeys(issuer);
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend).noquote() << "The signing keys of" << issuer << "could not be read:" << error.what();
        return std::nullopt;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _keys.insert(issuer, keys);
    return find(keys, keyId);
}

QJsonArray ProviderKeys::fetchKeys(const QString& issuer)
{
    const QJsonObject discovery = QJsonDocument::fromJson(_fetch(QUrl(OpenIdProviders::discoveryUrl(issuer)))).object();
    // A body that is not JSON gives an empty object, hence an empty address, which the test below
    // rejects.
    const QUrl jwksUrl(discovery.value(QStringLiteral("jwks_uri")).toString());
    if (!jwksUrl.isValid() || jwksUrl.isRelative())
        throw std::runtime_error("the discovery document names no key set");
    return QJsonDocument::fromJson(_fetch(jwksUrl)).object().value(QStringLiteral("keys")).toArray();
}

std::optional<QJsonObject> ProviderKeys::find(const QJsonArray& keys, const QString& keyId)
{
    for (const QJsonValue& key : keys) {
        if (key.toObject().value(QStringLiteral("kid")).toString() == keyId)
            return key.toObject();
    }
    return std::nullopt;
}

QByteArray ProviderKeys::httpGet(const QUrl& url)
{
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        throw std::runtime_error("not a web address");
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(TimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Declared after the manager so that it is destroyed first: the manager is the reply's parent
    // and would otherwise delete it too.
    const std::unique_ptr<QNetworkReply> reply(network.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished sends no further signal, and the loop would never quit.
    if (!reply->isFinished())
        loop.exec();
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error(reply->errorString().toStdString());
    return reply->readAll();
}

} // namespace sarvik::backend
