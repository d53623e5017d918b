#include "models/columns/UserDataColumn.h"

#include "sarvik/db/Entity.h"

namespace sarvik::client::core {

UserDataColumn::UserDataColumn(const QString& header, QObject* parent) : EntityModelColumn(header, parent) {}

QVariant UserDataColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (role != Qt::DisplayRole || !entity)
        return {};
    return entity->getUserData();
}

} // namespace sarvik::client::core
