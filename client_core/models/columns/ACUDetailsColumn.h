#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// Names a controller on the upload lists: "name - serial", or the one of
// them that tells it when the other is empty or the same.
class PORVANE_CLIENT_CORE_EXPORT ACUDetailsColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit ACUDetailsColumn(QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
