#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// One fact of a user's record in an evacuation: the status, the operator who
// set it, or when it was set.
class PORVANE_CLIENT_CORE_EXPORT UserEvacuationStatusColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    enum EvacuationStatusContext { Status = 0, Operator = 1, StatusUpdated = 2 };

    UserEvacuationStatusColumn(QString header, int evacuationId, EvacuationStatusContext context, QObject* parent);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;

private:
    int evacuationId_;
    EvacuationStatusContext context_;
};

} // namespace sarvik::client::core
