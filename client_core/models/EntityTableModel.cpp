#include "models/EntityTableModel.h"

#include "entitymanager/EntityManager.h"
#include "models/CustomRoles.h"

#include <QCoreApplication>

namespace sarvik::client {

namespace {

// The roles whose values the cache keeps for every cell.
constexpr int cachedRoles[] = {Qt::DisplayRole,    Qt::DecorationRole, 284,
                               Qt::BackgroundRole, Qt::ForegroundRole, Qt::UserRole};

} // namespace

EntityTableModel::EntityTableModel(std::shared_ptr<EntityManager> manager, bool cached, QObject* parent)
    : EntityListModel(std::move(manager), cached, parent), cacheValues(cached)
{
}

EntityTableModel::EntityTableModel(std::shared_ptr<common::IEntityService> service, bool cached, QObject* parent)
    : EntityListModel(std::move(service), cached, parent), cacheValues(cached)
{
}

EntityTableModel::~EntityTableModel() = default;

void EntityTableModel::addColumns(std::initializer_list<EntityTableColumn> newColumns, const QString& context)
{
    if (newColumns.size() == 0)
        return;
    // Views and proxies may be attached already: they hear of the new columns.
    const int first = columns.size();
    beginInsertColumns(QModelIndex(), first, first + int(newColumns.size()) - 1);
    const QByteArray contextText = context.toUtf8();
    for (const auto& column : newColumns) {
        const QString header = QCoreApplication::translate(contextText.constData(), column.second.toUtf8().constData());
        columns.append({column.first, header});
    }
    // Rows cached before have no values for the new columns yet.
    if (cacheValues) {
        for (int row = 0; row < rowCount(QModelIndex()); ++row)
            cache(rowAt(index(row, 0, QModelIndex())));
    }
    endInsertColumns();
}

void EntityTableModel::addFilters(std::initializer_list<EntityTableColumn> newFilters)
{
    for (const auto& filter : newFilters)
        filters.append(filter);
}

int EntityTableModel::columnCount(const QModelIndex&) const
{
    return columns.size();
}

bool EntityTableModel::isIndexValid(const QModelIndex& index) const
{
    return EntityListModel::isIndexValid(index) && index.column() >= 0 && index.column() < columns.size();
}

AbstractEntityModel::InnerStructure EntityTableModel::rowAt(const QModelIndex& index) const
{
    return {getEntityType(index), getEntity(index)};
}

QVariant EntityTableModel::filterValue(const InnerStructure& row, int column, int role) const
{
    if (column >= filters.size() || !filters.at(column).first)
        return {};
    return filters.at(column).first(row, role);
}

QVariant EntityTableModel::data(const QModelIndex& index, int role) const
{
    if (!isIndexValid(index))
        return {};
    if (role == Qt::DisplayRole)
        Q_EMIT rowAccessed(index.parent(), index.row());
    const InnerStructure row = rowAt(index);
    const int column = index.column();
    const auto& function = columns.at(column).first;
    switch (role) {
    case EntityIdRole:
        return row.entity ? QVariant(row.entity->getId()) : QVariant();
    case EntityTypeRole:
        return row.type;
    case FilterRole:
    case EntityIdTextRole:
    case EntityKeyRole:
        return filterValue(row, column, role);
    case ColumnEntityIdRole:
        return function ? function(row, EntityIdRole) : QVariant();
    case ColumnEntityTypeRole:
        return function ? function(row, EntityTypeRole) : QVariant();
    case CommentRole:
        return AbstractEntityModel::data(index, role);
    case SorterRole:
        return function ? function(row, SorterRole) : QVariant();
    default:
        break;
    }
    if (cacheValues) {
        const auto entry = valueCache.constFind(row.entity);
        if (entry != valueCache.constEnd()) {
            const auto cells = entry->constFind(column);
            if (cells != entry->constEnd() && cells->contains(role))
                return cells->value(role);
        }
        return AbstractEntityModel::data(index, role);
    }
    return function ? function(row, role) : QVariant();
}

bool EntityTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!dataManipulationDelegate || !isIndexValid(index))
        return false;
    return dataManipulationDelegate(getEntityService(), index, value, role);
}

QVariant EntityTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DecorationRole)
        return indicators.decoration(section);
    if (role == Qt::DisplayRole && section >= 0 && section < columns.size())
        return columns.at(section).second;
    return {};
}

void EntityTableModel::cache(const InnerStructure& row)
{
    if (!row.entity)
        return;
    QMap<int, QMap<int, QVariant>> cells;
    for (int column = 0; column < columns.size(); ++column) {
        const auto& function = columns.at(column).first;
        QMap<int, QVariant>& values = cells[column];
        for (int role : cachedRoles)
            values.insert(role, function ? function(row, role) : QVariant());
    }
    valueCache.insert(row.entity, cells);
}

void EntityTableModel::setDataManipulationDelegate(DataManipulationDelegate delegate)
{
    dataManipulationDelegate = std::move(delegate);
}

void EntityTableModel::setFilterMarker(int column, bool on)
{
    indicators.setFilterMarker(column, on);
}

void EntityTableModel::setAllFilterMarker(quint64 mask)
{
    indicators.setAllFilterMarker(mask);
}

void EntityTableModel::setSortIndicator(int column, int order)
{
    indicators.setSortIndicator(column, order);
}

void EntityTableModel::setEnableFilterIcons(bool enabled)
{
    indicators.setEnableFilterIcons(enabled);
}

bool EntityTableModel::getEnableFilterIcons() const
{
    return indicators.getEnableFilterIcons();
}

bool EntityTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 0 || row + count > rowCount(QModelIndex()))
        return false;
    for (int i = 0; i < count; ++i)
        removeRow(index(row, 0, QModelIndex()));
    return true;
}

int EntityTableModel::removeRows(const QList<QModelIndex>& indexes, const EntityPredicate& predicate)
{
    // The entities are noted first: each removal moves the rows behind it, so
    // rows are found again by their entity, not by the numbers the indexes
    // carried.
    QList<InnerStructure> noted;
    for (const auto& index : indexes)
        noted.append(rowAt(index));
    int removed = 0;
    for (const auto& row : noted) {
        if (!row.entity || (predicate && !predicate(row.entity)))
            continue;
        row.entity->remove();
        ++removed;
        // A followed manager has taken the row out already; otherwise it goes
        // here.
        const QModelIndex current = findEntityByPointer(qint64(reinterpret_cast<quintptr>(row.entity.get())));
        if (current.isValid())
            removeRow(current);
    }
    return removed;
}

void EntityTableModel::updateEntity(int type, int id)
{
    const QModelIndex index = findEntity(type, id);
    if (cacheValues && isIndexValid(index)) {
        InnerStructure row = rowAt(index);
        // The row takes the manager's current object in the list model's
        // update; cache under that object before views hear of the change.
        if (const auto manager = getEntityManager()) {
            if (auto current = manager->findEntity(type, id); current && current != row.entity)
                row.entity = std::move(current);
        }
        cache(row);
    }
    EntityListModel::updateEntity(type, id);
}

} // namespace sarvik::client
