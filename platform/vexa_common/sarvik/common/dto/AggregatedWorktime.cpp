#include "sarvik/common/dto/AggregatedWorktime.h"

#include "sarvik/common/dto/BalanceData.h"
#include "sarvik/common/dto/WorktimeDay.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

namespace sarvik::common {

QList<db::WorktimeProblems> AggregatedWorktime::getProblemList() const
{
    return worktimeday::problemList(problems_);
}

std::shared_ptr<db::WorktimeProfile>
AggregatedWorktime::getProfile(const std::shared_ptr<IEntityService>& service) const
{
    return worktimeday::profile(service, profileId_);
}

std::shared_ptr<db::WorktimeShift> AggregatedWorktime::getShift(const std::shared_ptr<IEntityService>& service) const
{
    return worktimeday::shift(service, shiftId_);
}

void AggregatedWorktime::setFromBalanceData(const BalanceData& balance)
{
    balance_ = balance.balance_;
    allocatedTime_ = balance.allocatedTime_;
    performedTime_ = balance.performedTime_;
    remainingTime_ = balance.remainingTime_;
    rollingUnaccountedTime_ = balance.rollingUnaccountedTime_;
    totalWorktimeInInterval_ = balance.totalWorktimeInInterval_;
    totalUnaccountedInInterval_ = balance.totalUnaccountedTimeInInterval_;
    balanceDeltaInInterval_ = balance.balanceDeltaInInterval_;
    balanceStatus_ = balance.balanceStatus_;
}

} // namespace sarvik::common
