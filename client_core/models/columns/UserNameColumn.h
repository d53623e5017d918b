#pragma once

#include "porvane_client_core_export.h"

#include "models/columns/DefaultColumn.h"

namespace sarvik::client::core {

// The name column of user lists: the default text, and as a user's tool tip
// the display name with the user's department path.
class PORVANE_CLIENT_CORE_EXPORT UserNameColumn : public DefaultColumn
{
    Q_OBJECT

public:
    explicit UserNameColumn(QObject* parent = nullptr);
    ~UserNameColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
