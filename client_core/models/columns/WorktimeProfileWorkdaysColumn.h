#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

#include <memory>

namespace sarvik::client {
class EntityManager;
}

namespace sarvik::client::core {

// Which days a worktime profile counts as workdays: its own weekdays, a
// work/rest cycle or the company's days.
class PORVANE_CLIENT_CORE_EXPORT WorktimeProfileWorkdaysColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    // The manager names custom day types in the weekday notation.
    WorktimeProfileWorkdaysColumn(std::shared_ptr<sarvik::client::EntityManager> manager, QObject* parent);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;

private:
    std::shared_ptr<sarvik::client::EntityManager> manager_;
};

} // namespace sarvik::client::core
