/*
 * Takes a signed token apart and checks it in a fixed order, where the first failed check throws a
 * Refusal. Header and claims have to be read before the signature, because they name the issuer
 * and the key to verify it with. Audience, lifetime and subject are judged only after the
 * signature has verified, and the nonce is consumed last.
 */
#include "sarvik/backend/sessions/private/IdTokenVerifier.h"

#include "sarvik/backend/sessions/private/JwtSignature.h"
#include "sarvik/backend/sessions/private/LoginNonces.h"
#include "sarvik/backend/sessions/private/ProviderKeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sarvik::backend {

namespace {

using Refusal = IdTokenVerifier::Refusal;
using Provider = OpenIdProviders::Provider;

void require(bool condition, const char* reason)
{
    if (!condition)
        throw Refusal(reason);
}

// An empty part is refused like a malformed one, so a token that ends in a dot with no signature
// behind it fails here.
QByteArray decoded(const QByteArray& part)
{
    bool ok = false;
    const QByteArray bytes = JwtSignature::fromBase64Url(part, &ok);
    require(ok && !bytes.isEmpty(), "a part of the token is not base64url");
    return bytes;
}

QJsonObject jsonObjectOf(const QByteArray& part)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(decoded(part), &error);
    require(error.error == QJsonParseError::NoError && document.isObject(), "a part of the token is not a JSON object");
    return document.object();
}

Provider providerOf(const QString& issuer, const QList<Provider>& providers)
{
    for (const Provider& provider : providers) {
        // The isEmpty() test keeps a token without an issuer from matching a provider whose
        // configured issuer is empty.
        if (!issuer.isEmpty() && provider.issuer == issuer)
            return provider;
    }
    throw Refusal("the issuer is not a configured identity provider");
}

// The audience may be one string or an array; toArray() is empty for a string, so only one of the
// two ways adds entries. A missing audience leaves the list empty and is refused. For client "a",
// the audiences "a" and "b" with the party "b" are refused, with the party "a" accepted.
void checkAudience(const QJsonObject& claims, const QString& clientId)
{
    const QJsonValue audience = claims.value(QStringLiteral("aud"));
    QStringList audiences;
    if (audience.isString())
        audiences << audience.toString();
    for (const QJsonValue& entry : audience.toArray())
        audiences << entry.toString();
    require(audiences.contains(clientId), "the token is meant for another client");
    const QJsonValue party = claims.value(QStringLiteral("azp"));
    require(audiences.size() == 1 || party.isUndefined() || party.toString() == clientId,
            "the token was issued to another party");
}

// Both times are seconds since the epoch and get the leeway. A token with exp 1000 passes up to
// 1059 and is refused from 1060; one with iat 1100 is accepted from 1040 on.
void checkLifetime(const QJsonObject& claims, const QDateTime& now)
{
    const QJsonValue expires = claims.value(QStringLiteral("exp"));
    const QJsonValue issued = claims.value(QStringLiteral("iat"));
    require(expires.isDouble() && issued.isDouble(), "the token lacks its lifetime");
    const double seconds = double(now.toSecsSinceEpoch());
    require(seconds < expires.toDouble() + IdTokenVerifier::LeewaySeconds, "the token expired");
    require(issued.toDouble() <= seconds + IdTokenVerifier::LeewaySeconds, "the token was issued in the future");
}

} // namespace

IdTokenVerifier::IdTokenVerifier(ProviderKeys& keys, LoginNonces& nonces) : _keys(keys), _nonces(nonces) {}

IdTokenVerifier::Identity IdTokenVerifier::verify(const QString& token, const QList<Provider>& providers,
                                                  const QDateTime& now) const
{
    const QList<QByteArray> parts = token.toLatin1().split('.');
    // The limit of 65,536 characters is checked before any part is decoded or parsed.
    require(token.size() < 64 * 1024 && parts.size() == 3, "the token is not a signed JSON web token");
    const QJsonObject header = jsonObjectOf(parts[0]);
    require(header.value(QStringLiteral("alg")).toString() == QLatin1String("RS256"),
            "the token is not signed with RS256");
    const QJsonObject claims = jsonObjectOf(parts[1]);
    // The claims are still unverified here. They only select one of the configured providers,
    // whose issuer then decides which keys are considered.
    const Provider provider = providerOf(claims.value(QStringLiteral("iss")).toString(), providers);
    const auto key = _keys.key(provider.issuer, header.value(QStringLiteral("kid")).toString());
    require(key.has_value(), "the issuer publishes no key with the token's key id");
    // The signature covers the encoded text as received, with its dot, so the parts are joined
    // again and not rebuilt from the parsed JSON.
    require(JwtSignature::verifyRs256(*key, parts[0] + '.' + parts[1], decoded(parts[2])),
            "the signature does not verify");
    checkAudience(claims, provider.clientId);
    checkLifetime(claims, now);
    const QString subject = claims.value(QStringLiteral("sub")).toString();
    require(!subject.isEmpty(), "the token names no subject");
    // An earlier place would let a token that fails a later check use up the nonce. A missing
    // claim arrives here as an empty string.
    require(_nonces.consume(claims.value(QStringLiteral("nonce")).toString()),
            "the token's nonce was not issued here, expired or was used before");
    return {provider, subject};
}

} // namespace sarvik::backend
