#pragma once

#include "porvane_client_core_export.h"

#include <QAbstractListModel>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace sarvik::client {

class EntityManager;

// The tiles of the pinned doors strip: doors, and worktime terminals under
// their id plus TerminalIdOffset, kept sorted by order, then id. A drop of a
// tile becomes doorDropped; the widget carries it out.
class PORVANE_CLIENT_CORE_EXPORT PinnedDoorsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int TerminalIdOffset = 999999;
    static constexpr int DoorIdRole = Qt::UserRole;
    static constexpr int ImageRole = Qt::UserRole + 1;
    static constexpr int TerminalIdRole = Qt::UserRole + 2;

    struct DoorItem
    {
        int id = 0;
        int order = 0;
        QString name;
        QString toolTip;
        QImage image;
        bool terminal = false;
    };

    PinnedDoorsModel(std::shared_ptr<EntityManager> entityManager, std::optional<int> monitorProfileId,
                     QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void clearData();
    // Replaces the tiles of the same id, adds the others and sorts.
    void loadData(const QList<DoorItem>& records);
    QModelIndex indexOfDoor(int id) const;
    // The tile's id as indexOfDoor takes it (a terminal's with the offset); 0 for none.
    int tileIdOf(const QModelIndex& index) const;

signals:
    void doorDropped(int id, int pos);

private:
    // The ids of a profile that is not built in; none without a restriction.
    std::optional<QList<int>> profileDoorIds() const;
    QList<QPair<int, int>> readPayload(const QMimeData* data) const;

    QList<DoorItem> items;
    std::optional<int> monitorProfileId;
    std::shared_ptr<EntityManager> entityManager;
};

} // namespace sarvik::client
