#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// The user or department whose calendar holds the entry.
class PORVANE_CLIENT_CORE_EXPORT AssignmentOwnerColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit AssignmentOwnerColumn(const QString& header, QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
    bool isSortable() const override;
};

} // namespace sarvik::client::core
