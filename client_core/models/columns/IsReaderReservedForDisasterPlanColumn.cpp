/*
 * Tells for each reader whether its emergency code can still be given to the disaster plan being
 * edited in the tab: the code may be disallowed, used by another plan, or neither.
 */
#include "models/columns/IsReaderReservedForDisasterPlanColumn.h"

#include "sarvik/common/ui/IDisasterPlanTab.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/Reader.h"

namespace sarvik::client::core {

// The tab is kept as a plain pointer and asked again at display time, so it must outlive the
// column; it may be null.
IsReaderReservedForDisasterPlanColumn::IsReaderReservedForDisasterPlanColumn(const QString& header,
                                                                             common::IDisasterPlanTab* tab,
                                                                             QObject* parent)
    : EntityModelColumn(header, parent), tab(tab)
{
}

QVariant IsReaderReservedForDisasterPlanColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto reader = std::dynamic_pointer_cast<db::Reader>(entity);
    if (role != Qt::DisplayRole || !reader)
        return {};
    if (!reader->getIsThreatcodeEnabled())
        return tr("not allowed");
    const auto plan = reader->getDisasterPlanToTriggerByCode(common::EntityQueryMethod::Current);
    const auto edited = tab ? tab->getDisasterPlan() : nullptr;
    // The edited plan does not count as a user of its own reader. Without a tab, edited is null
    // and any plan found reads as "used".
    if (plan && plan != edited)
        return tr("used");
    return QString(QLatin1String(""));
}

bool IsReaderReservedForDisasterPlanColumn::isSortable() const
{
    return false;
}

} // namespace sarvik::client::core
