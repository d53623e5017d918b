#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::client {
class EntityManager;
}

namespace sarvik::client::core {

// The weekday or custom day type that a calendar exception makes its date.
class PORVANE_CLIENT_CORE_EXPORT ExceptionDayTypeColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    ExceptionDayTypeColumn(const QString& header, std::shared_ptr<EntityManager> entityManager,
                           QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;

private:
    std::shared_ptr<EntityManager> entityManager;
};

} // namespace sarvik::client::core
