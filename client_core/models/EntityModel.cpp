#include "models/EntityModel.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/db/Entity.h"

#include <QSize>

namespace sarvik::client::core {

EntityModel::EntityModel(std::shared_ptr<EntityManager> entityManager, QObject* parent)
    : QAbstractItemModel(parent), entityManager(std::move(entityManager))
{
}

EntityModel::~EntityModel() = default;

QModelIndex EntityModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= entities.size())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex EntityModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int EntityModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : entities.size();
}

int EntityModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant EntityModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    if (role == Qt::SizeHintRole)
        return QSize(200, largeRows ? 40 : 30);
    if (role != Qt::DisplayRole)
        return QVariant();
    Q_EMIT rowAccessed(index.parent(), index.row());
    const auto& entity = entities.at(index.row());
    const QVariant name = entity->getField(QStringLiteral("name"));
    return name.isValid() ? name : QVariant(entity->getId());
}

QModelIndex EntityModel::addEntity(std::shared_ptr<db::Entity> entity, const QModelIndex& parent)
{
    if (!entity || parent.isValid())
        return QModelIndex();
    const int row = entities.size();
    beginInsertRows(QModelIndex(), row, row);
    entities.append(std::move(entity));
    endInsertRows();
    return index(row, 0);
}

QModelIndex EntityModel::indexOfEntity(std::shared_ptr<db::Entity> entity, const QModelIndex& parent) const
{
    if (!entity || parent.isValid())
        return QModelIndex();
    return index(entities.indexOf(entity), 0);
}

std::shared_ptr<db::Entity> EntityModel::getEntity(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return entities.at(index.row());
}

void EntityModel::setLargeRows(bool large)
{
    largeRows = large;
}

} // namespace sarvik::client::core
