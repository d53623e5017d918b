#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

#include <QList>

namespace sarvik::db {
class AccessZone;
}

namespace sarvik::client::core {

// Passes the doors and attendance terminals of the listed zones; a null
// entry in the list stands for those without a zone. Other rows pass.
class PORVANE_CLIENT_CORE_EXPORT AccessZoneDoorFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    explicit AccessZoneDoorFilter(QObject* parent = nullptr);

    void setAccessZones(QList<std::shared_ptr<db::AccessZone>> zones);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    QList<std::shared_ptr<db::AccessZone>> accessZones;
};

} // namespace sarvik::client::core
