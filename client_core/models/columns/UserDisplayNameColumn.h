#pragma once

#include "porvane_client_core_export.h"

#include "models/columns/DefaultColumn.h"

namespace sarvik::client::core {

// Users by name; the tool tip marks users whose validity has ended.
class PORVANE_CLIENT_CORE_EXPORT UserDisplayNameColumn : public DefaultColumn
{
    Q_OBJECT

public:
    explicit UserDisplayNameColumn(QObject* parent = nullptr);
    ~UserDisplayNameColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
