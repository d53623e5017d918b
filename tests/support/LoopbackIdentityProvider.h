#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrlQuery>

// An identity provider on the loopback interface. It serves its discovery
// document and its key set (one RSA key, generated once per test run), sends
// the browser from /authorize back to the redirect address with a code, and
// for any code issues an access token and, when idTokenClaims is set, an ID
// token signed with its key that echoes the nonce of the last authorisation;
// with tokenError set it refuses the code with that error instead, and
// with tokenSilent set it takes the code and never answers. It
// publishes another key for encryption only. It records the paths it was
// asked for.
class LoopbackIdentityProvider : public QTcpServer
{
    Q_OBJECT

public:
    // The encryption key is published under EncryptionKeyId.
    enum class Key { Published, Unpublished, Encryption };
    static const QString KeyId;
    static const QString EncryptionKeyId;

    explicit LoopbackIdentityProvider(QByteArray accessToken = "Provider-Access-Token");

    QString issuer() const;
    QString discoveryUrl() const;
    // A JSON web token of the header and claims, signed with RS256 by the
    // key; the header gets "alg" RS256 and "kid" KeyId unless it has them.
    static QByteArray sign(const QJsonObject& claims, Key key = Key::Published, QJsonObject header = {});
    static QByteArray base64Url(const QByteArray& bytes);

    QStringList requestedPaths;
    QUrlQuery lastAuthorization;
    QJsonObject idTokenClaims;
    QString tokenError;
    bool tokenSilent = false;

private:
    void serve(QTcpSocket* socket);
    QByteArray answer(const QString& path, const QByteArray& target);
    QJsonObject tokenAnswer() const;

    const QByteArray accessToken;
};
