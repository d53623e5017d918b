#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// How a worktime profile handles overtime and its balance.
class PORVANE_CLIENT_CORE_EXPORT WorktimeProfileOvertimeColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit WorktimeProfileOvertimeColumn(QObject* parent = nullptr);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
