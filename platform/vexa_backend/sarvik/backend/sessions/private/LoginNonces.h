#pragma once

#include "sarvik/backend/store/BackendClock.h"

#include <QHash>
#include <QString>

#include <mutex>

namespace sarvik::backend {

// The nonces handed to log-in dialogs for their identity provider's ID token:
// each is good for one log-in within ten minutes. In memory only.
class LoginNonces
{
public:
    static constexpr qint64 LifetimeMs = 10LL * 60 * 1000;
    // Anyone may ask for the providers before logging in: the oldest nonce
    // makes room once this many wait.
    static constexpr int MaxOutstanding = 1000;

    explicit LoginNonces(BackendClock clock);

    // 128 random bits from the system's secure source, base64url.
    QString issue();
    // True once for a nonce issued within its lifetime; it is gone afterwards.
    bool consume(const QString& nonce);

private:
    void dropExpired(const QDateTime& now);

    BackendClock _clock;
    std::mutex _mutex;
    QHash<QString, QDateTime> _issued;
};

} // namespace sarvik::backend
