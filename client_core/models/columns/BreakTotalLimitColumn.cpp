#include "models/columns/BreakTotalLimitColumn.h"

#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/Breaktime.h"

namespace sarvik::client::core {

BreakTotalLimitColumn::BreakTotalLimitColumn(const QString& header, QObject* parent) : EntityModelColumn(header, parent)
{
}

QVariant BreakTotalLimitColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto breaktime = std::dynamic_pointer_cast<db::Breaktime>(entity);
    if (role != Qt::DisplayRole || !breaktime)
        return {};
    // A break without activity code applies to any unpaid activity, so its
    // limits are read as those of an activity that is not work time.
    const auto code = breaktime->getActivityCode();
    const bool worktime = code && code->getIsWorktime();
    const bool limited = worktime ? breaktime->getPaidDuration() > 0 || breaktime->getMaxDuration() > 0
                                  : breaktime->getMinDuration() > 0 || breaktime->getMaxDuration() > 0;
    return limited ? tr("Rules applied!") : tr("No rules");
}

} // namespace sarvik::client::core
