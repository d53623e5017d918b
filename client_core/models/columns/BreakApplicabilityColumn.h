#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::db {
class WorktimeShift;
}

namespace sarvik::client::core {

// The time window of a break rule; a window that ends just short of the
// shift's closing time shows the closing time as its end.
class PORVANE_CLIENT_CORE_EXPORT BreakApplicabilityColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    // The shift is never empty.
    BreakApplicabilityColumn(const QString& header, std::shared_ptr<db::WorktimeShift> shift,
                             QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;

private:
    std::shared_ptr<db::WorktimeShift> shift;
};

} // namespace sarvik::client::core
