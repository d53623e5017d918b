#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// What a user-calendar entry assigns: a day off, a shift, a rest or work day, a delegacy or scheduled overtime.
class PORVANE_CLIENT_CORE_EXPORT AssignmentTypeColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit AssignmentTypeColumn(const QString& header, QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
    bool isSortable() const override;
};

} // namespace sarvik::client::core
