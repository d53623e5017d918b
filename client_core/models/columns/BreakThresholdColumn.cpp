/*
 * Shows the work time, kept in minutes, from which a break rule applies.
 */
#include "models/columns/BreakThresholdColumn.h"

#include "sarvik/db/Breaktime.h"

namespace sarvik::client::core {

BreakThresholdColumn::BreakThresholdColumn(const QString& header, QObject* parent) : EntityModelColumn(header, parent)
{
}

QVariant BreakThresholdColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto breaktime = std::dynamic_pointer_cast<db::Breaktime>(entity);
    if (role != Qt::DisplayRole || !breaktime)
        return {};
    const int threshold = breaktime->getBreakThreshold();
    if (threshold < 1)
        return tr("always");
    // Minutes are padded to two digits: 365 gives 6:05, not 6:5. Thresholds below 1 have already
    // returned "always".
    return tr("if work >= %1:%2").arg(threshold / 60).arg(threshold % 60, 2, 10, QLatin1Char('0'));
}

} // namespace sarvik::client::core
