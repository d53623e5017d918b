#pragma once

#include "porvane_client_core_export.h"

#include <QList>

#include <memory>
#include <optional>

namespace sarvik::common {
struct EventProjection;
}

namespace sarvik::client {

// What the event and alert views share about events.
class PORVANE_CLIENT_CORE_EXPORT EventHelper
{
public:
    EventHelper() = delete;

    // Whether a view of the doors and controllers shows the event: every
    // event when either list is absent; otherwise an event with a door when
    // its door is listed, one without when its controller (0: none) is.
    static bool shouldShowEvent(const std::optional<QList<int>>& doorIds,
                                const std::optional<QList<int>>& controllerIds,
                                const std::shared_ptr<sarvik::common::EventProjection>& event);
};

} // namespace sarvik::client
