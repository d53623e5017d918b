#include "models/CheckableEntityModel.h"

#include "sarvik/db/CheckedItemArray.h"

namespace sarvik::client::core {

const QString CheckableEntityModel::isEntityKey = QStringLiteral("isEntity");
const QString CheckableEntityModel::entityIdKey = QStringLiteral("entityId");
const QString CheckableEntityModel::entityTypeKey = QStringLiteral("entityType");
const QString CheckableEntityModel::auxDataKey = QStringLiteral("auxData");

CheckableEntityModel::CheckableEntityModel(std::shared_ptr<EntityManager> manager, QObject* parent)
    : EntityModel(std::move(manager), parent)
{
}

CheckableEntityModel::CheckableEntityModel(std::shared_ptr<EntityManager> manager, const QList<EntityModelColumn*>&,
                                           QObject* parent)
    : EntityModel(std::move(manager), parent)
{
}

CheckableEntityModel::CheckableEntityModel(CheckableEntityModel* other)
    : EntityModel(nullptr, other ? other->QObject::parent() : nullptr)
{
}

CheckableEntityModel::~CheckableEntityModel() = default;

QVariant CheckableEntityModel::data(const QModelIndex& index, int role) const { return EntityModel::data(index, role); }
bool CheckableEntityModel::setData(const QModelIndex&, const QVariant&, int) { return false; }
Qt::ItemFlags CheckableEntityModel::flags(const QModelIndex&) const { return Qt::NoItemFlags; }
void CheckableEntityModel::setChecked(const QModelIndex&, bool) {}
void CheckableEntityModel::setCheckedIgnoreChildren(const QModelIndex&, bool) {}
void CheckableEntityModel::setEntityChecked(std::shared_ptr<db::Entity>, bool) {}
bool CheckableEntityModel::isChecked(const QModelIndex&) const { return false; }
bool CheckableEntityModel::isEntityChecked(std::shared_ptr<db::Entity>) const { return false; }
void CheckableEntityModel::setCheckedItems(const QList<EntityModelItem*>&) {}
void CheckableEntityModel::clearChecked() {}
void CheckableEntityModel::clearSelectionAndItems() {}
int CheckableEntityModel::getCheckedItemCount() const { return 0; }
QList<QModelIndex> CheckableEntityModel::getCheckedIndices(bool) const { return {}; }
QList<EntityModelItem*> CheckableEntityModel::getCheckedItems(bool) const { return {}; }
QList<std::shared_ptr<db::Entity>> CheckableEntityModel::getCheckedEntities() const { return {}; }
QList<int> CheckableEntityModel::getCheckedEntityIds() const { return {}; }
QList<int> CheckableEntityModel::getCheckedAuxItems() const { return {}; }
db::CheckedItemArray CheckableEntityModel::getCheckedItemsInArray(std::function<int(EntityModelItem*, EntityModelItem*)>) const
{
    return db::CheckedItemArray(0);
}
void CheckableEntityModel::setCheckedItemsFromArray(const db::CheckedItemArray&) {}
void CheckableEntityModel::setEnabled(const QModelIndex&, bool) {}
void CheckableEntityModel::setEntityEnabled(std::shared_ptr<db::Entity>, bool) {}
void CheckableEntityModel::setItemsUserCheckable(bool checkable) { itemsUserCheckable = checkable; }
void CheckableEntityModel::setTreeSelectionStrategy(TreeSelectionStrategy strategy) { treeSelectionStrategy = strategy; }
CheckableEntityModel::TreeSelectionStrategy CheckableEntityModel::treeStrategy() const { return treeSelectionStrategy; }
void CheckableEntityModel::setMaxCheckedItemCount(int count) { maxCheckedItemCount = count; }
void CheckableEntityModel::setUncheckableTypes(const QList<db::EntityType>& types) { uncheckableTypes = types; }
void CheckableEntityModel::setUncheckableAuxItems(const QList<int>& auxIds) { uncheckableAuxItems = auxIds; }
void CheckableEntityModel::setDisabledTypes(const QList<db::EntityType>& types) { disabledTypes = types; }
void CheckableEntityModel::onRowsInserted(const QModelIndex&, int, int) {}
void CheckableEntityModel::onRowsRemoved(const QModelIndex&, int, int) {}
void CheckableEntityModel::onRowsAboutToBeRemoved(const QModelIndex&, int, int) {}
void CheckableEntityModel::onLayoutChanged(const QList<QPersistentModelIndex>&, QAbstractItemModel::LayoutChangeHint) {}

} // namespace sarvik::client::core
