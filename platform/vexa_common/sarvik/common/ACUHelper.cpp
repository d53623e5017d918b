#include "sarvik/common/ACUHelper.h"

namespace sarvik::common {

int ACUHelper::doorOperationToMode(db::DoorTimelineOperation operation)
{
    return static_cast<int>(operation);
}

db::DoorTimelineOperation ACUHelper::doorModeToOperation(int mode)
{
    return static_cast<db::DoorTimelineOperation>(mode);
}

bool ACUHelper::isFirstCardOperation(db::DoorTimelineOperation operation)
{
    const int value = static_cast<int>(operation);
    return value >= static_cast<int>(db::DoorTimelineOperation::ManagerControlled)
        && value <= static_cast<int>(db::DoorTimelineOperation::ManagerManagersOnly);
}

} // namespace sarvik::common
