/*
 * Picks the one profile a balance report counts and strips the user-days of the others from the
 * report's days.
 */
#include "sarvik/backend/attendance/private/BalanceProfileScope.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/BalancePeriodWorktimeProfileRelation.h"

#include <algorithm>

namespace sarvik::backend {

int BalanceProfileScope::profileOf(StoreEntityService& store, const common::WorktimeReportParams& params)
{
    if (params.reportType_ != common::ReportTypes::BalanceReport)
        return 0;
    if (params.periodId_ > 0) {
        const auto profiles =
            store.getRelationsOf(db::BalancePeriodWorktimeProfileRelation::WorktimeProfileHandle, {params.periodId_},
                                 common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
        // The period's own profile wins over the one asked: with period profile 4 and asked
        // profile 7 the result is 4.
        const auto own = profiles.value(params.periodId_);
        if (!own.isEmpty())
            return own.first().first->getId();
    }
    // A negative id becomes 0, which limit() takes as no limit.
    return std::max(0, params.profileId_);
}

void BalanceProfileScope::limit(StoreEntityService& store, const common::WorktimeReportParams& params,
                                QList<WorktimeReportEngine::Day>& days)
{
    const int profile = profileOf(store, params);
    // The order of the remaining days is kept. Limited to 4, days under 4, 0, 7, 4 leave the first
    // and last.
    if (profile > 0)
        days.erase(
            std::remove_if(days.begin(), days.end(), [profile](const auto& day) { return day.profileId != profile; }),
            days.end());
}

} // namespace sarvik::backend
