#include "helpers/CardHelper.h"

#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/CardFormatHelper.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Card.h"

namespace sarvik::client {

QString CardHelper::formattedFromNumber(const std::shared_ptr<core::IAuthContext>& authContext,
                                        common::CardDisplayFormat format, unsigned long long number)
{
    Q_ASSERT(authContext);
    const bool visible = authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers),
                                                       db::AdminPrivilegeAccessLevel::ReadAccess);
    if (!visible || number == 0)
        return QStringLiteral("********");
    return common::CardFormatHelper::formattedFromNumber(number, format);
}

QString CardHelper::formattedFromNumber(const std::shared_ptr<core::IAuthContext>& authContext,
                                        common::CardDisplayFormat format, const std::shared_ptr<db::Card>& card)
{
    Q_ASSERT(card);
    return formattedFromNumber(authContext, format, storedNumber(*card));
}

QString CardHelper::defaultFormattedFromNumber(const std::shared_ptr<core::ISettingsCache>& settings,
                                               const std::shared_ptr<core::IAuthContext>& authContext,
                                               unsigned long long number)
{
    Q_ASSERT(settings);
    const auto format =
        common::CardDisplayFormat(settings->getValue(db::SettingsDataKey::DefaultCardDisplayFormat).toInt());
    return formattedFromNumber(authContext, format, number);
}

QString CardHelper::defaultFormattedFromNumber(const std::shared_ptr<core::ISettingsCache>& settings,
                                               const std::shared_ptr<core::IAuthContext>& authContext,
                                               const std::shared_ptr<db::Card>& card)
{
    Q_ASSERT(card);
    return defaultFormattedFromNumber(settings, authContext, storedNumber(*card));
}

unsigned long long CardHelper::storedNumber(const db::Card& card)
{
    return card.getNumber().toULongLong(nullptr, 10);
}

} // namespace sarvik::client
