#pragma once

#include "sarvik/common/dto/AlertsManagerData.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/HandleType.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <memory>
#include <optional>

namespace sarvik::db {
class Entity;
class Event;
} // namespace sarvik::db

namespace sarvik::backend {

class StoreEntityService;

// The stored events the alerts manager asks for, as event projections, with
// the records around them as clones: the events, their controllers, doors,
// terminals and users (ended ones too), the doors' current statuses,
// cameras, maps and zones, and the terminals' cameras, with the links.
class AlertsDataReader
{
public:
    struct Request
    {
        QList<int> eventIds;
        bool alertsOnly = true;
        // Events of the profile's doors only.
        std::optional<int> monitorProfileId;
        // Earlier events are left out; null: none are.
        QDateTime from;
    };

    explicit AlertsDataReader(StoreEntityService& store);

    // Throws APIException(ResourceNotAvailable) for a monitor profile that
    // does not exist.
    common::AlertsManagerData read(const Request& request);

private:
    using EntityPtr = std::shared_ptr<db::Entity>;

    QList<std::shared_ptr<db::Event>> events(const Request& request);
    // Clones of the entities, kept by type and id, added to the data set.
    void addEntities(const QList<EntityPtr>& entities);
    // The entities linked to the owners through the handle, with the links;
    // returns owner id -> linked ids.
    QHash<int, QList<int>> addLinked(db::HandleType handle, const QList<int>& ownerIds);
    EntityPtr served(db::EntityType type, const std::optional<int>& id) const;
    common::EventProjection projectionOf(const db::Event& event) const;

    StoreEntityService& _store;
    common::AlertsManagerData _data;
    QHash<int, QHash<int, EntityPtr>> _served; // type -> id -> clone
};

} // namespace sarvik::backend
