#pragma once

#include "porvane_client_core_export.h"

#include "models/columns/DefaultColumn.h"

namespace sarvik::client::core {

// Where an access privilege grants access: its reader, else its zone.
class PORVANE_CLIENT_CORE_EXPORT PrivilegeLocationNameColumn : public DefaultColumn
{
    Q_OBJECT

public:
    explicit PrivilegeLocationNameColumn(QObject* parent = nullptr);
    ~PrivilegeLocationNameColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
