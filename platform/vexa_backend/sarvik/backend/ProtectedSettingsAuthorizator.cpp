/*
 * Chooses what a caller needs in order to read or write settings values, by the keys named in the
 * call. Both overrides hand their keys and an access level to ruleFor, which asks isProtected
 * about them, and the resulting rule goes to allow.
 */
#include "sarvik/backend/ProtectedSettingsAuthorizator.h"

#include "sarvik/common/AuthorizationRule.h"

#include <algorithm>

namespace sarvik::backend {

using common::AuthorizationRule;
using db::SettingsDataKey;

namespace {

AuthorizationRule ruleFor(const QList<SettingsDataKey>& keys, db::AdminPrivilegeAccessLevel level)
{
    // One protected key raises the demand for the whole call: Threatcode together with an
    // unprotected key needs the page privilege for both. With no keys none_of is true, so a
    // session is enough.
    if (std::none_of(keys.begin(), keys.end(), ProtectedSettingsAuthorizator::isProtected))
        return AuthorizationRule::session();
    return AuthorizationRule::privilege(common::Privilege::fromKey(QStringLiteral("ISettingsPage")), level);
}

} // namespace

bool ProtectedSettingsAuthorizator::getValues(const common::CallerContext& caller, QList<SettingsDataKey> keys)
{
    return allow(caller, ruleFor(keys, db::AdminPrivilegeAccessLevel::ReadAccess));
}

bool ProtectedSettingsAuthorizator::setValues(const common::CallerContext& caller,
                                              QMap<SettingsDataKey, QVariant> values, bool)
{
    // Only the keys decide; the values to be written play no part in the rule.
    return allow(caller, ruleFor(values.keys(), db::AdminPrivilegeAccessLevel::FullAccess));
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
