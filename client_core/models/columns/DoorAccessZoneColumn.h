#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

#include <memory>

namespace sarvik::client::core {

class DefaultColumn;

// The zone a person comes from (From) or goes to (To) when passing a door;
// for a worktime terminal, the zone it stands in.
class PORVANE_CLIENT_CORE_EXPORT DoorAccessZoneColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    enum Direction { To = 0, From = 1 };

    DoorAccessZoneColumn(Direction direction, QObject* parent);
    ~DoorAccessZoneColumn() override;

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;

private:
    QVariant terminalData(const std::shared_ptr<sarvik::db::Entity>& entity, int role);
    QVariant doorData(const std::shared_ptr<sarvik::db::Entity>& entity, int role);

    Direction direction_;
    std::unique_ptr<DefaultColumn> zoneColumn_;
};

} // namespace sarvik::client::core
