/*
 * Explains in words, and for some evacuations with an icon, what set off a disaster event. The
 * data method sorts the row into evacuation or execution and hands the display role to the
 * matching reason method. Both methods fall back to the full name of the starting administrator,
 * and to "None" without one. Card numbers pass through cardText, which needs the format and the
 * auth context given at construction.
 */
#include "models/columns/DisasterReasonColumn.h"

#include "helpers/CardHelper.h"
#include "session/IAuthContext.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/DisasterPlanExecution.h"
#include "sarvik/db/DisasterPlanExecutionTriggerACURelation.h"
#include "sarvik/db/Evacuation.h"
#include "sarvik/db/Reader.h"

#include <QIcon>

namespace sarvik::client::core {

namespace {

constexpr auto all = common::EntityQueryMethod::All;
constexpr auto current = common::EntityQueryMethod::Current;

// The derived name is looked up in the "Door name" translations, so reader names in the reason
// texts follow the user's language where a translation exists.
QString readerName(const db::Reader& reader)
{
    return common::Localizer::localize(reader.getDerivedName(), QStringLiteral("Door name"), {});
}

} // namespace

DisasterReasonColumn::DisasterReasonColumn(common::CardDisplayFormat format, std::shared_ptr<IAuthContext> authContext,
                                           QObject* parent)
    : EntityModelColumn(tr("Reason"), parent), format_(format), authContext(std::move(authContext))
{
}

QVariant DisasterReasonColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto evacuation = std::dynamic_pointer_cast<db::Evacuation>(entity);
    // The second cast is skipped once the first fits, so at most one of the two pointers is set.
    const auto execution = evacuation ? nullptr : std::dynamic_pointer_cast<db::DisasterPlanExecution>(entity);
    if (role == Qt::DisplayRole) {
        if (evacuation)
            return evacuationReason(*evacuation);
        return execution ? executionReason(*execution) : tr("None");
    }
    // Executions have no icon; from here on evacuation is non-null and may be dereferenced.
    if (role != Qt::DecorationRole || !evacuation)
        return {};
    switch (evacuation->getReason()) {
    case db::EvacuationReason::FireAlert:
        return QIcon(QStringLiteral(":/images/common-icons/red-fire.png"));
    case db::EvacuationReason::Operator:
        // The icon asks with Current, the name in evacuationReason with All. A starter found only
        // by All therefore shows a name without an icon.
        if (evacuation->getStarterAdmin(current))
            return QIcon(QStringLiteral(":/images/common-icons/blue-operator.png"));
        return {};
    default:
        return {};
    }
}

QString DisasterReasonColumn::evacuationReason(const db::Evacuation& evacuation) const
{
    // Fire alert and None have fixed texts that ignore any starter; every other reason is told by
    // the starter's name.
    switch (evacuation.getReason()) {
    case db::EvacuationReason::FireAlert:
        return tr("Fire alert");
    case db::EvacuationReason::None:
        return tr("Not provided");
    default:
        break;
    }
    const auto starter = evacuation.getStarterAdmin(all);
    return starter ? starter->getFullName() : tr("None");
}

QString DisasterReasonColumn::executionReason(const db::DisasterPlanExecution& execution) const
{
    // A case returns only when the entities its text needs are found. Otherwise it breaks out to
    // the starter's name below, as does a trigger value without a case.
    switch (execution.getTrigger()) {
    case db::DisasterPlanExecutionTrigger::AuxInput:
        // The input number belongs to the relation between execution and ACU, not to the ACU;
        // without a relation it shows as 0.
        if (const auto [acu, relation] = execution.getTriggerAcu<1>(all); acu) {
            const int input = relation ? relation->getTriggerInput() : 0;
            // Both values go into one arg call, so a "%1" inside the ACU's name is not taken for a
            // place marker.
            return tr("Aux input %1 on %2 acu").arg(QString::number(input), acu->getName());
        }
        break;
    case db::DisasterPlanExecutionTrigger::DisasterCard: {
        const auto reader = execution.getTriggerReader(all);
        const auto card = execution.getTriggerCard(all);
        if (reader && card)
            return tr("%1 disaster card on %2 reader").arg(cardText(card->getNumber()), readerName(*reader));
        break;
    }
    case db::DisasterPlanExecutionTrigger::EmergencyCode:
        if (const auto reader = execution.getTriggerReader(all))
            return tr("Emergency code on %1 reader").arg(readerName(*reader));
        break;
    }
    const auto starter = execution.getStarterAdmin(all);
    return starter ? starter->getFullName() : tr("None");
}

QString DisasterReasonColumn::cardText(const QString& number) const
{
    // An empty or unreadable number reads as 0: the card is not shown.
    return CardHelper::formattedFromNumber(authContext, format_, number.toULongLong());
}

} // namespace sarvik::client::core
