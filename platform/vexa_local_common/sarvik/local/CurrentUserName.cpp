/*
 * Every access holds the one mutex for the whole copy or swap of the name and token, so a caller
 * that needs both must take them from a single session() call.
 */
#include "sarvik/local/CurrentUserName.h"

#include <QMutexLocker>

#include <utility>

namespace sarvik::local {

CurrentUserName& CurrentUserName::operator=(const QString& name)
{
    setSession(name, QString());
    return *this;
}

CurrentUserName::operator QString() const
{
    QMutexLocker lock(&_mutex);
    return _session.userName;
}

void CurrentUserName::setSession(const QString& userName, const QString& token)
{
    // The old values are released outside the lock.
    Session previous{userName, token};
    QMutexLocker lock(&_mutex);
    std::swap(_session, previous);
}

void CurrentUserName::endSession(const QString& token)
{
    // Declared before the lock, so that it is destroyed after it and the strings swapped out are
    // freed with the mutex released.
    Session previous;
    QMutexLocker lock(&_mutex);
    if (_session.token == token)
        std::swap(_session, previous);
}

CurrentUserName::Session CurrentUserName::session() const
{
    QMutexLocker lock(&_mutex);
    return _session;
}

} // namespace sarvik::local
