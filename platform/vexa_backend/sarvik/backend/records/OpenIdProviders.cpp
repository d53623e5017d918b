/*
 * Translates between the settings text that lists the identity providers and the values the
 * backend works with, keeping client secrets apart from that text. On a write, keepSecrets moves
 * each secret into the secret store and returns the text without it. On a read, parse yields the
 * providers, and secretOf fetches the secret of one of them. Both directions meet in secretKeyOf,
 * so a secret is found again only under the same issuer and client id.
 */
#include "sarvik/backend/records/OpenIdProviders.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/SecretStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sarvik::backend {

namespace {

const QString IssuerKey = QStringLiteral("issuer");
const QString ClientIdKey = QStringLiteral("clientId");
const QString PortKey = QStringLiteral("port");
const QString SecretKey = QStringLiteral("secret");

// Text that is no JSON, or whose top level is no array, gives an empty array, so reading never
// fails on it.
QJsonArray entriesOf(const QString& settingsText)
{
    return QJsonDocument::fromJson(settingsText.toUtf8()).array();
}

} // namespace

QList<OpenIdProviders::Provider> OpenIdProviders::parse(const QString& settingsText)
{
    QList<Provider> providers;
    for (const QJsonValue& entry : entriesOf(settingsText)) {
        const QJsonObject object = entry.toObject();
        // A missing or mistyped value becomes an empty string or, for the port, 0. A port of 0
        // does not exclude the entry.
        Provider provider{object.value(IssuerKey).toString(), object.value(ClientIdKey).toString(),
                          object.value(PortKey).toInt()};
        if (!provider.issuer.isEmpty() && !provider.clientId.isEmpty())
            providers << provider;
    }
    return providers;
}

QString OpenIdProviders::keepSecrets(const QString& settingsText)
{
    // Blank text is not valid JSON and would be refused below, yet it is a legitimate way to have
    // no providers.
    if (settingsText.trimmed().isEmpty())
        return settingsText;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(settingsText.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw common::APIException(common::APIException::InvalidData,
                                   QStringLiteral("The identity providers must be a JSON array."));
    QJsonArray kept;
    for (const QJsonValue& entry : document.array()) {
        QJsonObject object = entry.toObject();
        // The secret is removed even when it is empty, but only a non-empty one is stored. Saving
        // an entry without a secret therefore leaves the one already filed for it in place.
        const QString secret = object.take(SecretKey).toString();
        if (!secret.isEmpty())
            common::SecretStore::storeSecret(
                secretKeyOf(object.value(IssuerKey).toString(), object.value(ClientIdKey).toString()), secret);
        kept.append(object);
    }
    return QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact));
}

QString OpenIdProviders::secretOf(const Provider& provider)
{
    return common::SecretStore::secret(secretKeyOf(provider.issuer, provider.clientId));
}

QString OpenIdProviders::discoveryUrl(const QString& issuer)
{
    QString base = issuer;
    // Trailing slashes go first, so that the path is joined with exactly one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/.well-known/openid-configuration");
}

QString OpenIdProviders::secretKeyOf(const QString& issuer, const QString& clientId)
{
    return common::SecretStore::keyFor(QStringLiteral("openid"), {issuer, clientId});
}

} // namespace sarvik::backend
