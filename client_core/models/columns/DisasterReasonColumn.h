#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

#include "sarvik/common/dto/CardDisplayFormat.h"

namespace sarvik::db {
class DisasterPlanExecution;
class Evacuation;
} // namespace sarvik::db

namespace sarvik::client::core {

// What started an evacuation or a disaster-plan execution.
class PORVANE_CLIENT_CORE_EXPORT DisasterReasonColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    // Disaster cards are shown in this format.
    DisasterReasonColumn(sarvik::common::CardDisplayFormat format, QObject* parent);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;

private:
    QString evacuationReason(const sarvik::db::Evacuation& evacuation) const;
    QString executionReason(const sarvik::db::DisasterPlanExecution& execution) const;
    QString cardText(const QString& number) const;

    sarvik::common::CardDisplayFormat format_;
};

} // namespace sarvik::client::core
