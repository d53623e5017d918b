#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// Whether a request for a calendar entry, or for its deletion, is still pending.
class PORVANE_CLIENT_CORE_EXPORT AssignmentStatusColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit AssignmentStatusColumn(const QString& header, QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
    bool isSortable() const override;
};

} // namespace sarvik::client::core
