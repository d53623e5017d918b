#include "sarvik/common/DateTimeHelper.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/DoorTimeline.h"

#include <QtGlobal>

#include <cmath>

namespace sarvik::common {

namespace {

constexpr int MinutesPerDay = 24 * 60;

int minuteOfDay(const QTime& time)
{
    return time.hour() * 60 + time.minute();
}

} // namespace

double DateTimeHelper::timeToDouble(const QTime& time)
{
    return time.hour() + time.minute() / 60.0;
}

QTime DateTimeHelper::doubleToTime(double hours)
{
    const int minutes = qBound(0, int(std::lround(hours * 60.0)), MinutesPerDay - 1);
    return QTime(minutes / 60, minutes % 60);
}

Interval DateTimeHelper::timelineToInterval(const std::shared_ptr<db::Timeline>& timeline, int type,
                                            const QTime& reference)
{
    Q_ASSERT(timeline);
    const int shift = minuteOfDay(reference);
    const auto hoursAfter = [shift](const QTime& time) {
        return ((minuteOfDay(time) - shift + MinutesPerDay) % MinutesPerDay) / 60.0;
    };
    return Interval(hoursAfter(timeline->getStartTime()), hoursAfter(timeline->getEndTime()), type);
}

std::shared_ptr<db::DoorTimeline> DateTimeHelper::cloneDoorTimeline(const std::shared_ptr<db::DoorTimeline>& source,
                                                                    const std::shared_ptr<IEntityService>& service)
{
    Q_ASSERT(source && service);
    auto copy = std::static_pointer_cast<db::DoorTimeline>(service->create(db::EntityType::DoorTimeline));
    copy->setStartTime(source->getStartTime());
    copy->setEndTime(source->getEndTime());
    copy->setOperation(source->getOperation());
    return copy;
}

std::shared_ptr<db::AccessTimeline>
DateTimeHelper::cloneAccessTimeline(const std::shared_ptr<db::AccessTimeline>& source,
                                    const std::shared_ptr<IEntityService>& service)
{
    Q_ASSERT(source && service);
    auto copy = std::static_pointer_cast<db::AccessTimeline>(service->create(db::EntityType::AccessTimeline));
    copy->setStartTime(source->getStartTime());
    copy->setEndTime(source->getEndTime());
    copy->setCondition(source->getCondition());
    copy->setFallbackOperation(source->getFallbackOperation());
    return copy;
}

} // namespace sarvik::common
