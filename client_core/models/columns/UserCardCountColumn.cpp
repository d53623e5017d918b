#include "models/columns/UserCardCountColumn.h"

#include "sarvik/db/User.h"

namespace sarvik::client::core {

UserCardCountColumn::UserCardCountColumn(QObject* parent) : EntityModelColumn(tr("Card count"), parent) {}

UserCardCountColumn::UserCardCountColumn(std::shared_ptr<QMap<int, int>> counts, QObject* parent)
    : UserCardCountColumn(parent)
{
    this->counts = std::move(counts);
}

UserCardCountColumn::~UserCardCountColumn() = default;

QVariant UserCardCountColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (role != Qt::DisplayRole || !entity)
        return {};
    if (counts)
        return counts->value(entity->getId(), 0);
    const auto user = std::dynamic_pointer_cast<db::User>(entity);
    return user ? user->getCardCount() : 0;
}

bool UserCardCountColumn::isNumeric() const
{
    return true;
}

} // namespace sarvik::client::core
