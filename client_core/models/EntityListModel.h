#pragma once

#include "porvane_client_core_export.h"

#include "models/AbstractEntityModel.h"

#include <QAbstractItemModel>
#include <QList>

#include <functional>
#include <memory>

namespace sarvik::client {

// A one-column list of entities that follows an entity manager (or the
// service's signals). Rows stay ordered by entity type, then by the sort
// key of the display texts; a new row goes after the rows equal to it.
class PORVANE_CLIENT_CORE_EXPORT EntityListModel : public QAbstractItemModel, public AbstractEntityModel
{
    Q_OBJECT

public:
    using ListDisplayDelegate = std::function<QVariant(std::shared_ptr<db::Entity>, int)>;

    EntityListModel(std::shared_ptr<EntityManager> manager, bool cached = false, QObject* parent = nullptr);
    EntityListModel(std::shared_ptr<common::IEntityService> service, bool cached = false, QObject* parent = nullptr);
    ~EntityListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Removes the rows' entities, whatever moves while they go.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    void setQtFlags(Qt::ItemFlags flags);

    bool isIndexValid(const QModelIndex& index) const override;
    std::shared_ptr<db::Entity> getEntity(const QModelIndex& index) const override;
    int getEntityType(const QModelIndex& index) const override;
    bool isContainsEntity(int type, int id) const override;
    QModelIndex findEntity(int type, int id) const override;
    QModelIndex findEntityByPointer(qint64 pointer) const;
    QList<std::shared_ptr<db::Entity>> getAllEntities() const;

    using QAbstractItemModel::removeRow;
    void removeRow(const QModelIndex& index);
    void clearModel();
    // Refuses an entity whose type and id a row has already; false lifts it.
    void setIsUnique(bool unique);
    void setListDisplayDelegate(ListDisplayDelegate delegate);

    void forceDataChanged(const QModelIndex& index);
    void forceResetModel();
    void forceUdateEntity(int type, int id);
    void fullLayoutChanged();

signals:
    void rowAccessed(const QModelIndex& parent, int row) const;

protected:
    void storeEntity(InnerStructure row) override;
    void updateEntity(int type, int id) override;
    void removeEntity(int type, int id) override;
    void signalingSuspended() override;
    void signalingResumed() override;

private:
    int rowOf(int type, int id) const;
    int rowOf(const db::Entity* entity) const;
    // The position before which the row goes: after every row equal to it.
    int insertPosition(const InnerStructure& row) const;
    // Whether the row is in order with its neighbours.
    bool isInPlace(int row) const;
    // Puts a changed row back in order.
    void reposition(int row);

    Qt::ItemFlags qtFlags;
    QList<InnerStructure> rows;
    ListDisplayDelegate listDisplayDelegate;
    const Constraint* uniqueConstraint = nullptr;
};

} // namespace sarvik::client
