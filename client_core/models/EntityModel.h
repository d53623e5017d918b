#pragma once

#include "porvane_client_core_export.h"

#include <QAbstractItemModel>
#include <QList>

#include <memory>

namespace sarvik::db {
class Entity;
}

namespace sarvik::client {
class EntityManager;
}

namespace sarvik::client::core {

// The item model of entity rows that views and selectors sit on. This is
// the part that the master-detail views use: one column of top-level
// entity rows, found by entity identity; rows show the entity's "name"
// field, or its id when it has none.
class PORVANE_CLIENT_CORE_EXPORT EntityModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit EntityModel(std::shared_ptr<EntityManager> entityManager, QObject* parent = nullptr);
    ~EntityModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Rows live at the top level only; another parent adds nothing.
    QModelIndex addEntity(std::shared_ptr<db::Entity> entity, const QModelIndex& parent = QModelIndex());
    // The row holding this very object (not an equal id); invalid when none.
    QModelIndex indexOfEntity(std::shared_ptr<db::Entity> entity, const QModelIndex& parent = QModelIndex()) const;
    std::shared_ptr<db::Entity> getEntity(const QModelIndex& index) const;
    void setLargeRows(bool large);

Q_SIGNALS:
    // Whenever a view reads the display text of a row, so whenever it paints it.
    void rowAccessed(QModelIndex parent, int row) const;

private:
    std::shared_ptr<EntityManager> entityManager;
    QList<std::shared_ptr<db::Entity>> entities;
    bool largeRows = false;
};

} // namespace sarvik::client::core
