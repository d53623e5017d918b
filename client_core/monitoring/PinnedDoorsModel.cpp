#include "monitoring/PinnedDoorsModel.h"

#include "entitymanager/EntityManager.h"
#include "models/AbstractEntityModel.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorsMonitorRelation.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/MonitorProfile.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

PinnedDoorsModel::PinnedDoorsModel(std::shared_ptr<EntityManager> entityManager, std::optional<int> monitorProfileId,
                                   QObject* parent)
    : QAbstractListModel(parent), monitorProfileId(monitorProfileId), entityManager(std::move(entityManager))
{
}

int PinnedDoorsModel::rowCount(const QModelIndex&) const
{
    return items.size();
}

QVariant PinnedDoorsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() < 0 || index.row() >= items.size())
        return {};
    const DoorItem& item = items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return common::Localizer::localize(item.name);
    case Qt::ToolTipRole:
        return item.toolTip;
    case DoorIdRole:
        return item.terminal ? QVariant() : QVariant(item.id);
    case ImageRole:
        return item.image;
    case TerminalIdRole:
        return item.terminal ? QVariant(item.id - TerminalIdOffset) : QVariant();
    default:
        return {};
    }
}

QStringList PinnedDoorsModel::mimeTypes() const
{
    return {AbstractEntityModel::entityMimeType};
}

QMimeData* PinnedDoorsModel::mimeData(const QModelIndexList& indexes) const
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    for (const QModelIndex& index : indexes) {
        if (!index.isValid())
            continue;
        if (index.model() != this)
            throw std::runtime_error("Index from wrong model! (drag)");
        stream << qint32(db::EntityType::Door) << qint32(items.at(index.row()).id);
    }
    auto* data = new QMimeData();
    data->setData(AbstractEntityModel::entityMimeType, payload);
    return data;
}

QList<QPair<int, int>> PinnedDoorsModel::readPayload(const QMimeData* data) const
{
    QList<QPair<int, int>> held;
    if (!data || !data->hasFormat(AbstractEntityModel::entityMimeType))
        return held;
    QByteArray payload = data->data(AbstractEntityModel::entityMimeType);
    QDataStream stream(&payload, QIODevice::ReadOnly);
    while (!stream.atEnd()) {
        qint32 type = 0;
        qint32 id = 0;
        stream >> type >> id;
        if (stream.status() != QDataStream::Ok)
            break;
        if (entityManager->findEntity(type, id))
            held << qMakePair(int(type), int(id));
    }
    return held;
}

bool PinnedDoorsModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex&) const
{
    return !readPayload(data).isEmpty();
}

// The place among the other doors: onto a tile takes its place, between two
// tiles goes before the later one, past the last tile to the end.
bool PinnedDoorsModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                    const QModelIndex& parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    for (const auto& entity : readPayload(data)) {
        int pos = rowCount() - 1;
        if (parent.isValid()) {
            pos = parent.row();
        } else if (row >= 0) {
            const auto from = std::find_if(items.begin(), items.end(),
                                           [&entity](const DoorItem& item) { return item.id == entity.second; });
            pos = from != items.end() && int(from - items.begin()) < row ? row - 1 : row;
        }
        emit doorDropped(entity.second, pos);
    }
    return true;
}

Qt::DropActions PinnedDoorsModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::ItemFlags PinnedDoorsModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags standard = QAbstractListModel::flags(index);
    if (!index.isValid())
        return standard | Qt::ItemIsDropEnabled;
    return standard | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

void PinnedDoorsModel::clearData()
{
    beginResetModel();
    items.clear();
    endResetModel();
}

std::optional<QList<int>> PinnedDoorsModel::profileDoorIds() const
{
    if (!monitorProfileId)
        return std::nullopt;
    const auto profile =
        entityManager->getById<db::MonitorProfile>(*monitorProfileId, common::EntityQueryMethod::Current);
    // A profile the store lacks restricts nothing: the widget's data carry it.
    if (!profile || profile->getIsBuiltIn())
        return std::nullopt;
    QList<int> ids;
    for (const auto& pair : profile->getDoors<1>(common::EntityQueryMethod::Current)) {
        if (pair.first)
            ids << pair.first->getId();
    }
    return ids;
}

void PinnedDoorsModel::loadData(const QList<DoorItem>& records)
{
    beginResetModel();
    const auto allowed = profileDoorIds();
    if (allowed) {
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const DoorItem& item) { return !allowed->contains(item.id); }),
                    items.end());
    }
    for (const DoorItem& record : records) {
        bool replaced = false;
        for (DoorItem& item : items) {
            if (item.id == record.id) {
                item = record;
                replaced = true;
            }
        }
        if (!replaced && (!allowed || allowed->contains(record.id)))
            items << record;
    }
    std::stable_sort(items.begin(), items.end(), [](const DoorItem& a, const DoorItem& b) {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
    endResetModel();
}

QModelIndex PinnedDoorsModel::indexOfDoor(int id) const
{
    for (int row = 0; row < items.size(); ++row) {
        if (items.at(row).id == id)
            return index(row, 0);
    }
    return {};
}

int PinnedDoorsModel::tileIdOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() >= items.size())
        return 0;
    return items.at(index.row()).id;
}

} // namespace sarvik::client
