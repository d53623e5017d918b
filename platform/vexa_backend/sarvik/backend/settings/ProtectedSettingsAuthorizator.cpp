#include "sarvik/backend/settings/ProtectedSettingsAuthorizator.h"

#include "sarvik/backend/store/MaskedSettings.h"

#include "sarvik/common/AuthorizationRule.h"

#include <algorithm>

namespace sarvik::backend {

using common::AuthorizationRule;
using db::AdminPrivilegeAccessLevel;
using db::SettingsDataKey;

namespace {

// The page a key needs and at which level; no page: a logged-in operator.
struct Need
{
    QString page;
    AdminPrivilegeAccessLevel level = AdminPrivilegeAccessLevel::NoAccess;
};

const QString AccessMapPage = QStringLiteral("IAccessMapPage");

Need readNeed(SettingsDataKey key)
{
    const AdminPrivilegeAccessLevel level = MaskedSettings::readLevel(key);
    return level == AdminPrivilegeAccessLevel::NoAccess ? Need{} : Need{MaskedSettings::SettingsPage, level};
}

// The security keys (controller password, threat code and supercode with
// their switches, brute-force and password-cracking protection, pass-through
// detection, 33 and 34) need full access like every other key; only the
// "page visited" flags are set by whoever may open their page.
Need writeNeed(SettingsDataKey key)
{
    switch (key) {
    case SettingsDataKey::SettingsPageOpened:
        return {MaskedSettings::SettingsPage, AdminPrivilegeAccessLevel::ReadAccess};
    case SettingsDataKey::AccessMapOpened:
        return {AccessMapPage, AdminPrivilegeAccessLevel::ReadAccess};
    default:
        return {MaskedSettings::SettingsPage, AdminPrivilegeAccessLevel::FullAccess};
    }
}

// Of each page, the highest level any of the keys needs.
QList<AuthorizationRule> rulesFor(const QList<SettingsDataKey>& keys, Need (*needOf)(SettingsDataKey))
{
    QMap<QString, AdminPrivilegeAccessLevel> levels;
    for (const SettingsDataKey key : keys) {
        const Need need = needOf(key);
        if (!need.page.isEmpty())
            levels[need.page] = std::max(levels.value(need.page, AdminPrivilegeAccessLevel::NoAccess), need.level);
    }
    QList<AuthorizationRule> rules;
    for (auto it = levels.begin(); it != levels.end(); ++it)
        rules << AuthorizationRule::privilege(common::Privilege::fromKey(it.key()), it.value());
    if (rules.isEmpty())
        rules << AuthorizationRule::session();
    return rules;
}

} // namespace

bool ProtectedSettingsAuthorizator::getValues(const common::CallerContext& caller, QList<SettingsDataKey> keys)
{
    const auto rules = rulesFor(keys, readNeed);
    return std::all_of(rules.begin(), rules.end(), [&](const auto& rule) { return allow(caller, rule); });
}

bool ProtectedSettingsAuthorizator::setValues(const common::CallerContext& caller,
                                              QMap<SettingsDataKey, QVariant> values, bool)
{
    const auto rules = rulesFor(values.keys(), writeNeed);
    return std::all_of(rules.begin(), rules.end(), [&](const auto& rule) { return allow(caller, rule); });
}

} // namespace sarvik::backend
