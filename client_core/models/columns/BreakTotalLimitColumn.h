#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// Whether a break rule limits the breaks of a day in total.
class PORVANE_CLIENT_CORE_EXPORT BreakTotalLimitColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit BreakTotalLimitColumn(const QString& header, QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
