/*
 * Maps random tokens to logged-in operators and the time each was last active. use and find both
 * go through live(), which applies the idle limit under the mutex. Expiry is lazy: an idle session
 * stays in the table until its token is presented again or it is closed.
 */
#include "sarvik/backend/sessions/private/SessionRegistry.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <array>

namespace sarvik::backend {

SessionRegistry::SessionRegistry(BackendClock clock) : _clock(std::move(clock)) {}

QString SessionRegistry::open(int adminId, const QString& userName)
{
    const QString token = randomToken();
    std::lock_guard<std::mutex> lock(_mutex);
    _sessions.insert(token, Session{adminId, userName, _clock()});
    return token;
}

std::optional<SessionRegistry::Session> SessionRegistry::use(const QString& token)
{
    return live(token, true);
}

std::optional<SessionRegistry::Session> SessionRegistry::find(const QString& token)
{
    return live(token, false);
}

std::optional<SessionRegistry::Session> SessionRegistry::live(const QString& token, bool markUsed)
{
    const QDateTime now = _clock();
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _sessions.find(token);
    if (found == _sessions.end())
        return std::nullopt;
    // Exactly twelve hours still passes: a session last used at 08:00 is live at 20:00 and erased
    // if presented a millisecond later.
    if (found->lastUsed.msecsTo(now) > IdleLimitMs) {
        _sessions.erase(found);
        return std::nullopt;
    }
    if (markUsed)
        found->lastUsed = now;
    // The caller gets a copy, which stays valid after the lock is released and cannot change the
    // registry.
    return *found;
}

void SessionRegistry::close(const QString& token)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _sessions.remove(token);
}

void SessionRegistry::closeAll()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _sessions.clear();
}

QString SessionRegistry::randomToken()
{
    std::array<quint32, 4> bits{};
    QRandomGenerator::system()->fillRange(bits.data(), int(bits.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bits.data()), int(sizeof(bits))).toHex());
}

} // namespace sarvik::backend
