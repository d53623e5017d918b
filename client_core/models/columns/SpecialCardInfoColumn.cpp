#include "models/columns/SpecialCardInfoColumn.h"

#include "models/columns/EnumDescription.h"

#include "sarvik/db/Card.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/DisasterPlan.h"

namespace sarvik::client::core {

SpecialCardInfoColumn::SpecialCardInfoColumn(const QString& header, QObject* parent) : EntityModelColumn(header, parent)
{
}

QVariant SpecialCardInfoColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto card = std::dynamic_pointer_cast<db::Card>(entity);
    if (role != Qt::DisplayRole || !card)
        return {};
    const auto cardType = card->getCardType();
    if (!cardType)
        return tr("No function");
    const QString function = translatedDescription(cardType->getFunction());
    if (cardType->getFunction() == db::CardTypeFunction::DisasterCard) {
        if (const auto plan = cardType->getDisasterPlanToTrigger(common::EntityQueryMethod::Current))
            return tr("%1 for %2").arg(function, plan->getName());
    }
    return function;
}

} // namespace sarvik::client::core
