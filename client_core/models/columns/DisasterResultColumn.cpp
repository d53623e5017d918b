/*
 * Derives the outcome of a disaster event from its finish time, the administrator who ended it and
 * the cancel flag, checked in that order. Evacuations also supply an icon and their comment
 * through the other two roles; executions supply text only.
 */
#include "models/columns/DisasterResultColumn.h"

#include "models/CustomRoles.h"

#include "sarvik/db/Administrator.h"
#include "sarvik/db/DisasterPlanExecution.h"
#include "sarvik/db/Evacuation.h"

#include <QIcon>

namespace sarvik::client::core {

DisasterResultColumn::DisasterResultColumn(QObject* parent) : EntityModelColumn(tr("Result"), parent) {}

QVariant DisasterResultColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    constexpr auto all = common::EntityQueryMethod::All;
    const auto evacuation = std::dynamic_pointer_cast<db::Evacuation>(entity);
    const auto execution = evacuation ? nullptr : std::dynamic_pointer_cast<db::DisasterPlanExecution>(entity);
    switch (role) {
    case Qt::DisplayRole: {
        if (!evacuation && !execution)
            return tr("Successful");
        // Checked before the administrator: without a valid finish time the cell reads "In
        // progress" even if someone is already recorded as ending the event.
        if (!(evacuation ? evacuation->getFinished() : execution->getFinished()).isValid())
            return tr("In progress");
        const auto admin = evacuation ? evacuation->getDismisserAdmin(all) : execution->getStopperAdmin(all);
        if (!admin)
            return tr("Successful");
        // The flag counts only when an administrator is found; a finished event without one has
        // already returned "Successful".
        const bool canceled = evacuation ? evacuation->getIsCanceled() : execution->getIsCanceled();
        return (canceled ? tr("Cancelled by %1") : tr("Acknowledged by %1")).arg(admin->getFullName());
    }
    case Qt::DecorationRole:
        if (evacuation && evacuation->getDismisserAdmin(common::EntityQueryMethod::Current))
            return QIcon(QStringLiteral(":/images/common-icons/blue-operator.png"));
        return {};
    case CustomRoles::InfoTextRole:
        // An empty comment gives no value at all rather than an empty text.
        if (evacuation && !evacuation->getComment().isEmpty())
            return evacuation->getComment();
        return {};
    default:
        return {};
    }
}

} // namespace sarvik::client::core
