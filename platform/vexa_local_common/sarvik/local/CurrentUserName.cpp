#include "sarvik/local/CurrentUserName.h"

#include <QMutexLocker>

namespace sarvik::local {

CurrentUserName& CurrentUserName::operator=(const QString& name)
{
    // The old value is released outside the lock.
    QString previous = name;
    QMutexLocker lock(&_mutex);
    _name.swap(previous);
    return *this;
}

CurrentUserName::operator QString() const
{
    QMutexLocker lock(&_mutex);
    return _name;
}

} // namespace sarvik::local
