#pragma once

#include "sarvik/db/SettingsDataKey.h"

#include <QMap>
#include <QVariant>

namespace sarvik::backend {

// What the system defaults tab checks before it saves, checked again for
// the values a write carries: the controller and server UDP ports lie in
// 1-65534, the controllers' netmask is one run of ones from the highest
// bit. Throws APIException(InvalidData) naming the first value refused.
class SystemDefaultsCheck
{
public:
    static void check(const QMap<db::SettingsDataKey, QVariant>& values);
};

} // namespace sarvik::backend
