#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// The activity code a break rule applies to.
class PORVANE_CLIENT_CORE_EXPORT BreakActivityCodeColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit BreakActivityCodeColumn(const QString& header, QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
