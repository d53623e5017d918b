#pragma once

#include <QList>
#include <QMap>

#include <memory>

namespace sarvik::common {
struct DoorStatusData;
}

namespace sarvik::db {
class DoorStatus;
}

namespace sarvik::client {

class EntityManager;

// What the map tab and the map window share of the live door statuses.
namespace mapdoorstatuses {

// The doors whose statuses these are. A status the store does not know yet
// (the first one of a door) gives all the fallback doors instead.
QList<int> doorsOfStatuses(EntityManager& store, const QList<int>& statusIds, const QList<int>& fallbackDoorIds);

// Takes the fetched statuses and door profiles into the store's doors (a
// door's first status joins the store) and answers the new status of each
// door, the later entry of a door winning.
QMap<int, std::shared_ptr<sarvik::db::DoorStatus>> apply(EntityManager& store,
                                                         const QList<sarvik::common::DoorStatusData>& list);

} // namespace mapdoorstatuses
} // namespace sarvik::client
