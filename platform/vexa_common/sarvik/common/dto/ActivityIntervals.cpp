#include "sarvik/common/dto/ActivityIntervals.h"

#include "sarvik/common/dto/WorktimeDay.h"
#include "sarvik/db/WorktimeProfile.h"

namespace sarvik::common {

QList<db::WorktimeProblems> ActivityIntervals::getProblemList() const
{
    return worktimeday::problemList(problems_);
}

std::shared_ptr<db::WorktimeProfile> ActivityIntervals::getProfile(const std::shared_ptr<IEntityService>& service) const
{
    return worktimeday::profile(service, profileId_);
}

} // namespace sarvik::common
