#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace sarvik::backend {

// RS256 signatures of JSON web tokens, checked by libcrypto against an RSA
// public key given as a JSON web key ("kty" "RSA", "n", "e").
class JwtSignature
{
public:
    // False for any key that is not a usable RSA signing key.
    static bool verifyRs256(const QJsonObject& jwk, const QByteArray& signedPart, const QByteArray& signature);
    // Strict base64url; an empty result with ok false on a malformed text.
    static QByteArray fromBase64Url(const QByteArray& text, bool* ok);
};

} // namespace sarvik::backend
