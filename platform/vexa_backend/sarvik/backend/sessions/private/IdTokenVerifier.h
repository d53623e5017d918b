#pragma once

#include "sarvik/backend/records/OpenIdProviders.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <stdexcept>

namespace sarvik::backend {

class LoginNonces;
class ProviderKeys;

// Checks an identity provider's ID token (a JSON web token) before anyone
// relies on what it says: RS256 only, signed by a key the issuer publishes
// under the header's "kid", issued by a configured provider for its client
// id, within its lifetime (a minute's leeway) and carrying a nonce this
// backend handed out and nobody used yet.
class IdTokenVerifier
{
public:
    static constexpr qint64 LeewaySeconds = 60;

    // Why a token was refused; never holds the token.
    class Refusal : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Identity
    {
        OpenIdProviders::Provider provider;
        QString subject;
    };

    IdTokenVerifier(ProviderKeys& keys, LoginNonces& nonces);

    // Throws Refusal. The nonce is used up only by a token that passed
    // every other check.
    Identity verify(const QString& token, const QList<OpenIdProviders::Provider>& providers,
                    const QDateTime& now) const;

private:
    ProviderKeys& _keys;
    LoginNonces& _nonces;
};

} // namespace sarvik::backend
