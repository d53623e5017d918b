#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// When an evacuation or a disaster-plan execution started or finished.
class PORVANE_CLIENT_CORE_EXPORT DisasterHistoryDateTimeColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    enum TimePoint { Started = 0, Finished = 1 };

    DisasterHistoryDateTimeColumn(QString header, TimePoint timePoint, QObject* parent);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;

private:
    TimePoint timePoint_;
};

} // namespace sarvik::client::core
