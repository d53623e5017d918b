#pragma once

#include "sarvik/common/dto/EventProjection.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSet>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// What the monitoring dock reads: the records its row actions look up, and
// the newest stored events of its filters, paged in the database.
class MonitoringWidgetStore
{
public:
    // An empty list or code set filters nothing.
    struct EventFilter
    {
        // Events at the profile's doors only.
        std::optional<int> monitorProfileId;
        QSet<int> eventCodes;
        QList<int> eventIds;
        // Earlier events are left out when valid; to bounds the range only
        // when it is later than from, since the dock passes its start twice.
        QDateTime from;
        QDateTime to;
        QList<int> doorIds;
        QList<int> acuIds;
        QList<int> terminalIds;
        QList<int> userIds;
        std::optional<QPair<int, int>> page; // (limit, offset)
    };

    explicit MonitoringWidgetStore(StoreEntityService& store);

    // The current doors with their readers, controllers, maps and cameras,
    // the activity codes, users and worktime terminals with their cameras,
    // and the profile with the links to its doors when it exists.
    std::shared_ptr<common::DataSet> readForWidget(std::optional<int> monitorProfileId);

    // The newest events first; card numbers only for a viewer who may see
    // them. Throws APIException(ResourceNotAvailable) for a monitor profile
    // that does not exist, APIException(InvalidData) for a negative page.
    QList<common::EventProjection> lastEvents(const EventFilter& filter,
                                              const std::shared_ptr<db::Administrator>& viewer);

private:
    StoreEntityService& _store;
};

} // namespace sarvik::backend
