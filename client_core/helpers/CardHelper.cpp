#include "helpers/CardHelper.h"

#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/CardFormatHelper.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Card.h"

namespace sarvik::client {

namespace {

unsigned long long numberOf(const db::Card& card)
{
    return card.getNumber().toULongLong(nullptr, 10);
}

} // namespace

QString CardHelper::formattedFromNumber(const std::shared_ptr<core::IAuthContext>& authContext,
                                        common::CardDisplayFormat format, unsigned long long number)
{
    const bool mayView = authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers),
                                                       db::AdminPrivilegeAccessLevel::ReadAccess);
    if (!mayView || number == 0)
        return QStringLiteral("********");
    return common::CardFormatHelper::formattedFromNumber(number, format);
}

QString CardHelper::formattedFromNumber(const std::shared_ptr<core::IAuthContext>& authContext,
                                        common::CardDisplayFormat format, const std::shared_ptr<db::Card>& card)
{
    return formattedFromNumber(authContext, format, numberOf(*card));
}

QString CardHelper::defaultFormattedFromNumber(const std::shared_ptr<core::ISettingsCache>& settings,
                                               const std::shared_ptr<core::IAuthContext>& authContext,
                                               unsigned long long number)
{
    const auto format = common::CardDisplayFormat(settings->getValue(db::SettingsDataKey::DefaultCardDisplayFormat).toInt());
    return formattedFromNumber(authContext, format, number);
}

QString CardHelper::defaultFormattedFromNumber(const std::shared_ptr<core::ISettingsCache>& settings,
                                               const std::shared_ptr<core::IAuthContext>& authContext,
                                               const std::shared_ptr<db::Card>& card)
{
    return defaultFormattedFromNumber(settings, authContext, numberOf(*card));
}

} // namespace sarvik::client
