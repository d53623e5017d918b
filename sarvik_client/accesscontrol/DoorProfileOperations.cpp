#include "accesscontrol/DoorProfileOperations.h"

#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/TimelineGroup.h"

namespace sarvik::client {

bool keepsDoorOpen(db::DoorTimelineOperation operation)
{
    return operation == db::DoorTimelineOperation::Open || operation == db::DoorTimelineOperation::ManagerOpen;
}

bool anyDoorTimeline(const std::shared_ptr<db::DoorProfile>& profile,
                     const std::function<bool(db::DoorTimelineOperation)>& test)
{
    for (const auto& group : profile->getTimelineGroups()) {
        for (const auto& timeline : group->getTimelines()) {
            const auto door = std::dynamic_pointer_cast<db::DoorTimeline>(timeline);
            if (door && test(door->getOperation()))
                return true;
        }
    }
    return false;
}

} // namespace sarvik::client
