/*
 * Hands out random strings and accepts each back once. Both public calls sweep expired entries
 * under the mutex before touching the table, so whatever is still in it is in date and consuming a
 * nonce is a plain removal.
 */
#include "sarvik/backend/sessions/private/LoginNonces.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace sarvik::backend {

LoginNonces::LoginNonces(BackendClock clock) : _clock(std::move(clock)) {}

QString LoginNonces::issue()
{
    std::array<quint32, 4> bits{};
    QRandomGenerator::system()->fillRange(bits.data(), int(bits.size()));
    const QByteArray raw(reinterpret_cast<const char*>(bits.data()), int(sizeof(bits)));
    const QString nonce =
        QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    const QDateTime now = _clock();
    std::lock_guard<std::mutex> lock(_mutex);
    dropExpired(now);
    if (_issued.size() >= MaxOutstanding) {
        // The iterators yield the hash's values, the issue times, so the smallest is the longest
        // waiting.
        const auto oldest = std::min_element(_issued.begin(), _issued.end());
        _issued.erase(oldest);
    }
    _issued.insert(nonce, now);
    return nonce;
}

bool LoginNonces::consume(const QString& nonce)
{
    const QDateTime now = _clock();
    std::lock_guard<std::mutex> lock(_mutex);
    dropExpired(now);
    return _issued.remove(nonce) > 0;
}

void LoginNonces::dropExpired(const QDateTime& now)
{
    // The limit itself is too late: 599999 ms after its issue a nonce still counts, at 600000 ms
    // it is dropped.
    for (auto it = _issued.begin(); it != _issued.end();)
        it = it->msecsTo(now) >= LifetimeMs ? _issued.erase(it) : std::next(it);
}

} // namespace sarvik::backend
