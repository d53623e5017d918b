#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

#include "sarvik/common/dto/CardDisplayFormat.h"

#include <memory>

namespace sarvik::db {
class DisasterPlanExecution;
class Evacuation;
} // namespace sarvik::db

namespace sarvik::client::core {

class IAuthContext;

// What started an evacuation or a disaster-plan execution.
class PORVANE_CLIENT_CORE_EXPORT DisasterReasonColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    // Disaster cards are shown in this format, to an operator of authContext
    // who may see card numbers.
    DisasterReasonColumn(sarvik::common::CardDisplayFormat format, std::shared_ptr<IAuthContext> authContext,
                         QObject* parent);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;

private:
    QString evacuationReason(const sarvik::db::Evacuation& evacuation) const;
    QString executionReason(const sarvik::db::DisasterPlanExecution& execution) const;
    QString cardText(const QString& number) const;

    sarvik::common::CardDisplayFormat format_;
    std::shared_ptr<IAuthContext> authContext;
};

} // namespace sarvik::client::core
