#include "models/columns/BreakUnitLimitColumn.h"

#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/Breaktime.h"

namespace sarvik::client::core {

BreakUnitLimitColumn::BreakUnitLimitColumn(const QString& header, QObject* parent) : EntityModelColumn(header, parent)
{
}

QVariant BreakUnitLimitColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto breaktime = std::dynamic_pointer_cast<db::Breaktime>(entity);
    if (role != Qt::DisplayRole || !breaktime)
        return {};
    // As in the total column, a break without activity code counts as not work time.
    const auto code = breaktime->getActivityCode();
    const bool worktime = code && code->getIsWorktime();
    const bool perBreakLimit = worktime ? breaktime->getUnitPaidDuration() > 0 : breaktime->getUnitMinDuration() > 0;
    const bool limited = perBreakLimit || breaktime->getUnitMaxDuration() > 0 || breaktime->getMaxBreaksPerDay() > 0;
    return limited ? tr("Unit rules applied!") : tr("No rules");
}

} // namespace sarvik::client::core
