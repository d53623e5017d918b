#pragma once

#include "vexa_local_common_export.h"

#include <QMutex>
#include <QString>

namespace sarvik::local {

// The logged-in operator's name and the token of its backend session, shared
// by every facade of the process. Log-in and log-out write them while task
// bodies read them on workers, so every access goes through a mutex. It reads
// and writes like a QString (the name); a name written that way carries no
// session, and a name without a session is nobody's caller.
class VEXA_LOCAL_COMMON_EXPORT CurrentUserName
{
public:
    struct Session
    {
        QString userName;
        QString token; // empty: no session
    };

    CurrentUserName() = default;
    CurrentUserName(const CurrentUserName&) = delete;
    CurrentUserName& operator=(const CurrentUserName&) = delete;

    CurrentUserName& operator=(const QString& name);
    operator QString() const;

    // Both at once, so that no reader sees one operator's name with
    // another's token.
    void setSession(const QString& userName, const QString& token);
    // Forgets the session of the token: a log-out that ends after a later
    // log-in leaves that one's operator.
    void endSession(const QString& token);
    Session session() const;

private:
    mutable QMutex _mutex;
    Session _session;
};

} // namespace sarvik::local
