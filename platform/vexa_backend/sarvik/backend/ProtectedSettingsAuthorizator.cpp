#include "sarvik/backend/ProtectedSettingsAuthorizator.h"

#include "sarvik/common/AuthorizationRule.h"

#include <algorithm>

namespace sarvik::backend {

using common::AuthorizationRule;
using db::SettingsDataKey;

bool ProtectedSettingsAuthorizator::setValues(const common::CallerContext& caller,
                                              QMap<SettingsDataKey, QVariant> values, bool)
{
    const auto keys = values.keys();
    if (std::none_of(keys.begin(), keys.end(), isProtected))
        return allow(caller, AuthorizationRule::session());
    return allow(caller, AuthorizationRule::privilege(common::Privilege::fromKey(QStringLiteral("ISettingsPage")),
                                                      db::AdminPrivilegeAccessLevel::FullAccess));
}

bool ProtectedSettingsAuthorizator::isProtected(SettingsDataKey key)
{
    switch (key) {
    case SettingsDataKey::ControllerPasswordDigest:
    case SettingsDataKey::Threatcode:
    case SettingsDataKey::Supercode:
    case SettingsDataKey::ProtectedSetting33:
    case SettingsDataKey::ProtectedSetting34:
        return true;
    default:
        return false;
    }
}

} // namespace sarvik::backend
