#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// The work time after which a break rule applies.
class PORVANE_CLIENT_CORE_EXPORT BreakThresholdColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit BreakThresholdColumn(const QString& header, QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
