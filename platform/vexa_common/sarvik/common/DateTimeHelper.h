#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/Interval.h"

#include <QTime>

#include <memory>

namespace sarvik::db {
class AccessTimeline;
class DoorTimeline;
class Timeline;
} // namespace sarvik::db

namespace sarvik::common {

class IEntityService;

// Times of the day as hours (23:59 is 23 + 59/60) for the range editors.
class VEXA_COMMON_EXPORT DateTimeHelper
{
public:
    static double timeToDouble(const QTime& time);
    // Rounded to the nearest minute and kept within the day.
    static QTime doubleToTime(double hours);
    // The timeline's start and last minute as hours after reference.
    static Interval timelineToInterval(const std::shared_ptr<db::Timeline>& timeline, int type, const QTime& reference);
    // New timelines of the service with the same times and rule.
    static std::shared_ptr<db::DoorTimeline> cloneDoorTimeline(const std::shared_ptr<db::DoorTimeline>& source,
                                                               const std::shared_ptr<IEntityService>& service);
    static std::shared_ptr<db::AccessTimeline> cloneAccessTimeline(const std::shared_ptr<db::AccessTimeline>& source,
                                                                   const std::shared_ptr<IEntityService>& service);
};

} // namespace sarvik::common
