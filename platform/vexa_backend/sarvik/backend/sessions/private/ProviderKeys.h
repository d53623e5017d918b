#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <mutex>
#include <optional>

namespace sarvik::backend {

// The signing keys identity providers publish: the "jwks_uri" of the
// issuer's discovery document, fetched over HTTP(S) and kept per issuer. A
// key id the kept set lacks fetches the set once more (the provider may have
// rolled its keys).
class ProviderKeys
{
public:
    // The body at the address; throws std::runtime_error when there is none.
    using Fetch = std::function<QByteArray(const QUrl&)>;
    static constexpr int TimeoutMs = 10000;

    explicit ProviderKeys(Fetch fetch = httpGet);

    std::optional<QJsonObject> key(const QString& issuer, const QString& keyId);

    // Waits in a local event loop of the calling thread, at most TimeoutMs.
    static QByteArray httpGet(const QUrl& url);

private:
    QJsonArray fetchKeys(const QString& issuer);
    static std::optional<QJsonObject> find(const QJsonArray& keys, const QString& keyId);

    Fetch _fetch;
    std::mutex _mutex;
    QHash<QString, QJsonArray> _keys;
};

} // namespace sarvik::backend
