#include "helpers/EventHelper.h"

#include "sarvik/common/dto/EventProjection.h"

namespace sarvik::client {

bool EventHelper::shouldShowEvent(const std::optional<QList<int>>& doorIds,
                                  const std::optional<QList<int>>& controllerIds,
                                  const std::shared_ptr<sarvik::common::EventProjection>& event)
{
    if (!doorIds || !controllerIds)
        return true;
    if (!event)
        return false;
    if (event->doorId)
        return doorIds->contains(*event->doorId);
    return controllerIds->contains(event->controllerId.value_or(0));
}

} // namespace sarvik::client
