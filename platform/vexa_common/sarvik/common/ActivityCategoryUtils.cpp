#include "sarvik/common/ActivityCategoryUtils.h"

namespace sarvik::common {

using db::ActivityCategory;

// Raw data are classified by the calculation; by hand only work and breaks.
const QList<ActivityCategory> ActivityCategoryUtils::RAW_CATEGORIES{ActivityCategory::Worktime,
                                                                    ActivityCategory::Breaktime};

const QList<ActivityCategory> ActivityCategoryUtils::ACCEPTED_CATEGORIES{
    ActivityCategory::Worktime, ActivityCategory::Overtime,          ActivityCategory::Breaktime,
    ActivityCategory::FixBreak, ActivityCategory::UnauthorizedBreak, ActivityCategory::UnaccountedActivity,
};

} // namespace sarvik::common
