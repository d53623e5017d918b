#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// Where a user was when an evacuation started: the reader and zone of the
// user's record for that evacuation.
class PORVANE_CLIENT_CORE_EXPORT UserInitialLocationColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    UserInitialLocationColumn(int evacuationId, QObject* parent = nullptr);
    ~UserInitialLocationColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;

private:
    int evacuationId;
};

} // namespace sarvik::client::core
