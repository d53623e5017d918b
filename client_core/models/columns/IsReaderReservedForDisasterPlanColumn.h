#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::common {
class IDisasterPlanTab;
}

namespace sarvik::client::core {

// In a disaster-plan editor: whether a reader's emergency code is free for
// the edited plan ("not allowed", "used" by another plan, or empty).
class PORVANE_CLIENT_CORE_EXPORT IsReaderReservedForDisasterPlanColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    // The tab is not owned and outlives the column.
    IsReaderReservedForDisasterPlanColumn(const QString& header, common::IDisasterPlanTab* tab,
                                          QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
    bool isSortable() const override;

private:
    common::IDisasterPlanTab* tab;
};

} // namespace sarvik::client::core
