#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// The department path of a user, or of a card's user, with a folder icon.
class PORVANE_CLIENT_CORE_EXPORT UserDepartmentNameColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit UserDepartmentNameColumn(QObject* parent = nullptr);
    ~UserDepartmentNameColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
