#pragma once

#include "sarvik/backend/store/BackendClock.h"

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

namespace sarvik::backend {

// The logged-in operators, by session token. A session ends with logout or
// after twelve hours without use; every use moves that limit on. Kept in
// memory only: a restart logs everyone out.
class SessionRegistry
{
public:
    static constexpr qint64 IdleLimitMs = 12LL * 60 * 60 * 1000;

    struct Session
    {
        int adminId = 0;
        QString userName;
        QDateTime lastUsed;
    };

    explicit SessionRegistry(BackendClock clock);

    // A new session; returns its token.
    QString open(int adminId, const QString& userName);
    // The live session of the token, marked as used now.
    std::optional<Session> use(const QString& token);
    // The same without marking it: telling a session's listeners of a
    // change is no use of it.
    std::optional<Session> find(const QString& token);
    void close(const QString& token);
    void closeAll();

    // 128 random bits from the system's secure source, as 32 hex digits.
    static QString randomToken();

private:
    std::optional<Session> live(const QString& token, bool markUsed);

    BackendClock _clock;
    std::mutex _mutex;
    QHash<QString, Session> _sessions;
};

} // namespace sarvik::backend
