#pragma once

#include "porvane_client_core_export.h"

#include "widgets/ImageLabel.h"

#include "sarvik/db/EntityType.h"

#include <memory>
#include <optional>

namespace sarvik::db {
class Entity;
}

namespace sarvik::client {

namespace core {
class IAlertsManager;
}

// The icon that entity lists show for an entity.
class PORVANE_CLIENT_CORE_EXPORT EntityIconLabel : public ImageLabel
{
    Q_OBJECT

public:
    explicit EntityIconLabel(QWidget* parent = nullptr);

    // An empty entity is kept, and the picture stays as it was. A door shows
    // red while the alerts manager has alerts on it.
    void setEntity(const std::shared_ptr<db::Entity>& entity,
                   const std::shared_ptr<core::IAlertsManager>& alerts = nullptr);
    std::shared_ptr<db::Entity> getEntity() const { return entity; }
    // Empty while no entity is set.
    std::optional<db::EntityType> getEntityType() const;

private:
    std::shared_ptr<db::Entity> entity;
};

} // namespace sarvik::client
