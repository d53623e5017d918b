#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// Whether a break rule limits single breaks or their number.
class PORVANE_CLIENT_CORE_EXPORT BreakUnitLimitColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit BreakUnitLimitColumn(const QString& header, QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
