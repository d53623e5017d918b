/*
 * One class fills both the start and the finish column: timePoint_, fixed at construction, picks
 * the getter, and the entity's class picks the event to ask. The cell holds formatted text, not a
 * QDateTime.
 */
#include "models/columns/DisasterHistoryDateTimeColumn.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/DisasterPlanExecution.h"
#include "sarvik/db/Evacuation.h"

namespace sarvik::client::core {

DisasterHistoryDateTimeColumn::DisasterHistoryDateTimeColumn(QString header, TimePoint timePoint, QObject* parent)
    : EntityModelColumn(header, parent), timePoint_(timePoint)
{
}

QVariant DisasterHistoryDateTimeColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (role != Qt::DisplayRole)
        return {};
    QDateTime moment;
    // An entity of neither class leaves with an invalid QVariant, so the formatting below only
    // sees a moment read from an event.
    if (const auto evacuation = std::dynamic_pointer_cast<db::Evacuation>(entity))
        moment = timePoint_ == Started ? evacuation->getStarted() : evacuation->getFinished();
    else if (const auto execution = std::dynamic_pointer_cast<db::DisasterPlanExecution>(entity))
        moment = timePoint_ == Started ? execution->getStarted() : execution->getFinished();
    else
        return {};
    // An event still running has no finish: an empty text, not an empty cell value.
    return moment.toString(common::DateTimeFormats::defaultDateTimeFormat);
}

} // namespace sarvik::client::core
