#include "models/columns/CardValidityColumn.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/User.h"

namespace sarvik::client::core {

CardValidityColumn::CardValidityColumn(QObject* parent) : EntityModelColumn(tr("Valid to"), parent) {}

CardValidityColumn::~CardValidityColumn() = default;

QVariant CardValidityColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto card = std::dynamic_pointer_cast<db::Card>(entity);
    if (role != Qt::DisplayRole || !card)
        return {};
    QDateTime validTo = card->getValidTo();
    if (validTo.isNull()) {
        if (const auto user = card->getUser())
            validTo = user->getValidTo();
    }
    return validTo.isNull() ? QString() : validTo.toString(common::DateTimeFormats::defaultDateTimeFormat);
}

} // namespace sarvik::client::core
