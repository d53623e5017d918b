#pragma once

#include "vexa_local_common_export.h"

#include <QMutex>
#include <QString>

namespace sarvik::local {

// The logged-in operator's name, shared by every facade of the process. Log-in
// and log-out write it while task bodies read it on workers, so every access
// goes through a mutex; it reads and writes like a QString.
class VEXA_LOCAL_COMMON_EXPORT CurrentUserName
{
public:
    CurrentUserName() = default;
    CurrentUserName(const CurrentUserName&) = delete;
    CurrentUserName& operator=(const CurrentUserName&) = delete;

    CurrentUserName& operator=(const QString& name);
    operator QString() const;

private:
    mutable QMutex _mutex;
    QString _name;
};

} // namespace sarvik::local
