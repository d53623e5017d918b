#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModel.h"

#include <QPersistentModelIndex>
#include <QSet>

#include <functional>
#include <optional>

namespace sarvik::client::core {

class CheckableEntityModel;
class SourceShownFilter;

// A flat, one-column mirror of a checkable entity tree: every row of the
// source, or only its checked rows. The mirror of every row holds the
// source's hidden rows too and follows the source's filter passes with
// passes of its own. Each row shows its ancestry in the
// source after its text. The rows can be reordered by drag and drop within
// this model; the order itself is the caller's, kept through the change
// function and applied by the custom orderer.
class PORVANE_CLIENT_CORE_EXPORT EntitySelectorProxyModel : public EntityModel
{
    Q_OBJECT

public:
    using ChangeOrderFn = std::function<void(EntityModelItem*, EntityModelItem*)>;

    // The source is not owned and must outlive the proxy.
    EntitySelectorProxyModel(CheckableEntityModel* source, bool checkedOnly, QObject* parent = nullptr);
    ~EntitySelectorProxyModel() override;

    // Invalid once the source no longer holds the row.
    QModelIndex mapToSource(const QModelIndex& index) const;
    // Exchanges the order of two rows through the change function; nothing
    // without one.
    void swapItems(const QPersistentModelIndex& first, const QPersistentModelIndex& second);
    void setChangeOrderFn(ChangeOrderFn function);
    // Hides the base's setter, which keeps the orderer to itself: the flat
    // copies sort with it too.
    void setCustomOrderer(Orderer orderer);

    // While stopped, source changes are dropped; starting rebuilds once.
    void startListeningForModelChanges();
    void stopListeningForModelChanges();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // The two source items whose order was exchanged.
    void itemOrderChanged(EntityModelItem* first, EntityModelItem* second);

private Q_SLOTS:
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsRemoved(const QModelIndex& parent, int first, int last);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void onLayoutChanged(const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint);

private:
    void copyItemsFlat(bool notify, const QList<EntityModelItem*>& reusable = {});
    QList<EntityModelItem*> sourceRows() const;
    std::optional<QSet<const db::Entity*>> entitiesShownInSource() const;
    void rebuildItems();
    void retire(const QList<EntityModelItem*>& nodes);
    void deleteRetired();
    bool isEligible(const QModelIndex& sourceIndex) const;
    bool mirrors(EntityModelItem* sourceNode) const;
    EntityModelItem* sourceItem(const QModelIndex& index) const;
    QString ancestryPath(const QModelIndex& sourceIndex) const;
    QString searchText(const QModelIndex& index) const;

    ChangeOrderFn changeOrderFn;
    CheckableEntityModel* sourceModel;
    bool checkedOnly;
    // Every row of the source is mirrored, these show what the source shows
    // (all rows only).
    SourceShownFilter* shownFilter = nullptr;
    bool listening = true;
    Orderer orderer;
    // Rows a rebuild dropped: a caller up the stack may still hold one, so
    // they go together on the next return to the event loop. One queued
    // call instead of a deferred delete per row, whose removal from the
    // event queue at destruction would walk the whole queue for each.
    QList<EntityModelItem*> retired;
    bool deletionQueued = false;
};

} // namespace sarvik::client::core
