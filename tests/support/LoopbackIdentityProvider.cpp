/*
 * Plays an OpenID Connect provider over plain HTTP on the loopback interface, for a client that
 * runs the authorization code flow. Each connection's bytes are gathered in serve() until one
 * request is whole, answer() picks the response by path, and the connection is then closed. The
 * authorization request is kept because its nonce goes into the ID token issued later, so
 * /authorize has to come before /token. Signing and the published key set draw on the same RSA
 * keys, which is what lets a client verify the tokens.
 */
#include "LoopbackIdentityProvider.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QUrl>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <memory>
#include <stdexcept>

// These ids tie a token's header to an entry of the key set: sign() writes KeyId by default, and
// /jwks lists the published key under it.
const QString LoopbackIdentityProvider::KeyId = QStringLiteral("loopback-1");
const QString LoopbackIdentityProvider::EncryptionKeyId = QStringLiteral("loopback-enc");

namespace {

EVP_PKEY* generatedKey()
{
    // Returns null on failure. Throwing then leaves the static in keyOf() uninitialized, so no
    // null key is ever kept.
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key)
        throw std::runtime_error("no RSA key could be generated");
    return key;
}

// Generated once per run; kept to its end.
EVP_PKEY* keyOf(LoopbackIdentityProvider::Key which)
{
    // The first call generates all three keys, whichever one it asks for; later calls only look
    // them up.
    static EVP_PKEY* const published = generatedKey();
    static EVP_PKEY* const unpublished = generatedKey();
    static EVP_PKEY* const encryption = generatedKey();
    switch (which) {
    case LoopbackIdentityProvider::Key::Published:
        return published;
    case LoopbackIdentityProvider::Key::Unpublished:
        return unpublished;
    case LoopbackIdentityProvider::Key::Encryption:
        break;
    }
    return encryption;
}

// Gives one RSA parameter as a JWK carries it: big-endian bytes without leading zeros, in unpadded
// base64url. The exponent 65537 is the bytes 01 00 01 and becomes "AQAB".
QString numberOf(EVP_PKEY* key, const char* name)
{
    BIGNUM* number = nullptr;
    // Given a null pointer, OpenSSL allocates the number itself, and it is the caller's to free.
    EVP_PKEY_get_bn_param(key, name, &number);
    QByteArray bytes(BN_num_bytes(number), '\0');
    BN_bn2bin(number, reinterpret_cast<unsigned char*>(bytes.data()));
    BN_free(number);
    return QString::fromLatin1(LoopbackIdentityProvider::base64Url(bytes));
}

// Takes only the modulus and the public exponent out of the pair, so the private part never
// reaches a response.
QJsonObject publicJwk(LoopbackIdentityProvider::Key which, const QString& keyId)
{
    EVP_PKEY* key = keyOf(which);
    return {{QStringLiteral("kty"), QStringLiteral("RSA")},
            {QStringLiteral("kid"), keyId},
            {QStringLiteral("n"), numberOf(key, OSSL_PKEY_PARAM_RSA_N)},
            {QStringLiteral("e"), numberOf(key, OSSL_PKEY_PARAM_RSA_E)}};
}

QByteArray signature(EVP_PKEY* key, const QByteArray& data)
{
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // SHA-256 with an RSA key and OpenSSL's default PKCS #1 v1.5 padding is what JWT calls RS256.
    EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key);
    // Without a buffer this call only reports the greatest length, 256 bytes for a 2048-bit key;
    // the second call signs and sets the length really used.
    EVP_DigestSign(context.get(), nullptr, &length, bytes, size_t(data.size()));
    QByteArray signed_(int(length), '\0');
    EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signed_.data()), &length, bytes,
                   size_t(data.size()));
    signed_.resize(int(length));
    return signed_;
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

LoopbackIdentityProvider::LoopbackIdentityProvider(QByteArray accessToken) : accessToken(std::move(accessToken))
{
    // Generates the keys before the port opens, so that no client waits for them in the middle of
    // a request.
    keyOf(Key::Published);
    // No port is named, so the system picks a free one; issuer() reads it back and is meaningful
    // only from here on.
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        // Several connections may be pending when the signal arrives, so the queue is emptied each
        // time.
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackIdentityProvider::issuer() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

QString LoopbackIdentityProvider::discoveryUrl() const
{
    return issuer() + QStringLiteral("/.well-known/openid-configuration");
}

QByteArray LoopbackIdentityProvider::base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Builds header.claims.signature. The caller's own alg or kid is kept, but the signature is RS256
// whatever the header says. The key does not alter the kid either: a token signed with the
// unpublished key still names KeyId by default, and so fails against the published key.
QByteArray LoopbackIdentityProvider::sign(const QJsonObject& claims, Key key, QJsonObject header)
{
    if (!header.contains(QStringLiteral("alg")))
        header.insert(QStringLiteral("alg"), QStringLiteral("RS256"));
    if (!header.contains(QStringLiteral("kid")))
        header.insert(QStringLiteral("kid"), KeyId);
    const QByteArray signedPart = base64Url(compact(header)) + '.' + base64Url(compact(claims));
    return signedPart + '.' + base64Url(signature(keyOf(key), signedPart));
}

void LoopbackIdentityProvider::serve(QTcpSocket* socket)
{
    // A request may arrive in pieces, so what has come so far is kept on the socket and each
    // readyRead starts over with the whole.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    const int headerEnd = request.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QByteArray head = request.left(headerEnd);
    const int lengthAt = head.toLower().indexOf("content-length:");
    // 15 is the length of "content-length:", so "Content-Length: 42" gives 42. Without the header
    // the length is 0, and a GET is complete at its blank line.
    const int length = lengthAt < 0 ? 0 : head.mid(lengthAt + 15).split('\r').first().trimmed().toInt();
    // With the head ending at 120 and a body of 42, 166 bytes are needed, 4 of them the blank
    // line's separator.
    if (request.size() < headerEnd + 4 + length)
        return;
    const QByteArray target = head.split(' ').value(1);
    const QString path = QString::fromLatin1(target).section(QLatin1Char('?'), 0, 0);
    // Noted before the silent case below, so a test can see that the token request came although
    // it gets no answer.
    requestedPaths.append(path);
    if (tokenSilent && path == QLatin1String("/token"))
        return;
    socket->write(answer(path, target));
    // Closes only after the written answer has been sent; the disconnected signal then deletes the
    // socket.
    socket->disconnectFromHost();
}

QByteArray LoopbackIdentityProvider::answer(const QString& path, const QByteArray& target)
{
    QJsonObject body;
    if (path == QLatin1String("/authorize")) {
        lastAuthorization = QUrlQuery(QUrl(QString::fromLatin1(target)).query(QUrl::FullyEncoded));
        QUrl redirect(lastAuthorization.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        // The state goes back still encoded: decoded, "a%26b" would become "a&b" and split the
        // query. Setting the query replaces one the redirect address already had.
        redirect.setQuery(QStringLiteral("code=granted-code&state=")
                          + lastAuthorization.queryItemValue(QStringLiteral("state"), QUrl::FullyEncoded));
        return "HTTP/1.1 302 Found\r\nLocation: " + redirect.toEncoded()
            + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    if (path.endsWith(QLatin1String("openid-configuration"))) {
        body.insert(QStringLiteral("issuer"), issuer());
        body.insert(QStringLiteral("authorization_endpoint"), QString(issuer() + QStringLiteral("/authorize")));
        body.insert(QStringLiteral("token_endpoint"), QString(issuer() + QStringLiteral("/token")));
        body.insert(QStringLiteral("jwks_uri"), QString(issuer() + QStringLiteral("/jwks")));
    } else if (path == QLatin1String("/jwks")) {
        // Two keys are listed, so a client has to choose by kid or use instead of taking whichever
        // comes; the unpublished key is left out.
        QJsonObject signing = publicJwk(Key::Published, KeyId);
        signing.insert(QStringLiteral("use"), QStringLiteral("sig"));
        signing.insert(QStringLiteral("alg"), QStringLiteral("RS256"));
        QJsonObject encryption = publicJwk(Key::Encryption, EncryptionKeyId);
        encryption.insert(QStringLiteral("use"), QStringLiteral("enc"));
        body.insert(QStringLiteral("keys"), QJsonArray{signing, encryption});
    } else {
        // Every path not matched above gets the token answer, not just /token.
        body = tokenAnswer();
    }
    const QByteArray json = compact(body);
    // Only the token answer can hold an error, and OAuth reports that with status 400.
    const QByteArray status = body.contains(QStringLiteral("error")) ? "400 Bad Request" : "200 OK";
    return "HTTP/1.1 " + status
        + "\r\nContent-Type: application/json; charset=UTF-8\r\nConnection: close\r\n"
          "Content-Length: "
        + QByteArray::number(json.size()) + "\r\n\r\n" + json;
}

QJsonObject LoopbackIdentityProvider::tokenAnswer() const
{
    // A set error wins over everything else, so no token goes out with it.
    if (!tokenError.isEmpty())
        return {{QStringLiteral("error"), tokenError}};
    QJsonObject body{{QStringLiteral("access_token"), QString::fromLatin1(accessToken)},
                     {QStringLiteral("token_type"), QStringLiteral("Bearer")},
                     {QStringLiteral("expires_in"), 3600}};
    // Without claims the answer carries an access token alone, as from a plain OAuth server.
    if (!idTokenClaims.isEmpty()) {
        // The nonce goes into a copy, leaving the test's claims as set. It replaces a nonce among
        // them and is empty when no authorization came before.
        QJsonObject claims = idTokenClaims;
        claims.insert(QStringLiteral("nonce"),
                      lastAuthorization.queryItemValue(QStringLiteral("nonce"), QUrl::FullyDecoded));
        body.insert(QStringLiteral("id_token"), QString::fromLatin1(sign(claims)));
    }
    return body;
}
