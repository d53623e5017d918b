#include "monitoring/UserLocationModel.h"

#include "models/CustomRoles.h"
#include "monitoring/UserLocationTableModel.h"

#include "sarvik/db/Entity.h"

#include <QIcon>

#include <algorithm>
#include <optional>

namespace sarvik::client {

namespace {

constexpr int UnknownKey = -1;
constexpr int OutsideKey = -2;

// The place a headcount row counts for: a reader first, then a terminal,
// then a zone, then the unknown and outside places.
std::optional<std::pair<int, int>> headcountKey(const QMap<QString, QVariant>& row)
{
    const std::pair<const char*, db::EntityType> places[] = {
        {"reader.id", db::EntityType::Reader},
        {"worktimeTerminal.id", db::EntityType::WorktimeTerminal},
        {"zone.id", db::EntityType::AccessZone},
    };
    for (const auto& [key, type] : places) {
        const QVariant id = row.value(QLatin1String(key));
        if (id.isValid() && id.toInt() > 0)
            return std::make_pair(int(type), id.toInt());
    }
    const int reader = row.value(QStringLiteral("reader.id")).toInt();
    if (reader == UnknownKey || reader == OutsideKey)
        return std::make_pair(reader, reader);
    return std::nullopt;
}

bool isLocationType(db::EntityType type)
{
    return type == db::EntityType::Reader || type == db::EntityType::WorktimeTerminal
        || type == db::EntityType::AccessZone;
}

} // namespace

UserLocationModel::UserLocationModel(std::shared_ptr<EntityManager> manager,
                                     std::shared_ptr<UserLocationTableModel> tableModel, QObject* parent)
    : EntityListModel(std::move(manager), true, parent), _tableModel(std::move(tableModel))
{
}

UserLocationModel::~UserLocationModel() = default;

void UserLocationModel::loadLocationHeadcount(const QList<QMap<QString, QVariant>>& rows)
{
    _headcounts.clear();
    for (const auto& row : rows) {
        const auto key = headcountKey(row);
        if (!key)
            continue;
        // A count below zero cannot be, whatever the source says.
        const int count = std::max(0, row.value(QStringLiteral("headcount")).toInt());
        if (key->first < 0)
            _headcounts[key->first] = {{key->second, count}};
        else
            _headcounts[key->first][key->second] = count;
    }
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant UserLocationModel::data(const QModelIndex& index, int role) const
{
    if (!isIndexValid(index))
        return EntityListModel::data(index, role);
    if (role == Qt::DisplayRole) {
        const QString name = EntityListModel::data(index, role).toString();
        int count = 0;
        if (const auto entity = getEntity(index)) {
            const auto type = entity->getType();
            if (isLocationType(type))
                count = getLocationHeadcount(type, entity->getId());
            else
                count = entity->getId() == UnknownLocationId ? getUnkownHeadcount() : getOutsideHeadcount();
        }
        const QString countText = count < 1 ? QString() : QStringLiteral("(%1)").arg(count);
        return QStringLiteral("%1 %2").arg(name, countText);
    }
    if (role == Qt::DecorationRole) {
        const int id = EntityListModel::data(index, EntityIdRole).toInt();
        if (id < 0)
            return QIcon(id == OutsideLocationId ? QStringLiteral(":/images/common-icons/blue-reader-exit.png")
                                                 : QStringLiteral(":/images/common-icons/blue-question_mark.png"));
    }
    return EntityListModel::data(index, role);
}

int UserLocationModel::getLocationHeadcount(db::EntityType type, int id) const
{
    return _headcounts.value(int(type)).value(id, 0);
}

int UserLocationModel::getOutsideHeadcount() const
{
    return _headcounts.value(OutsideKey).value(OutsideKey, 0);
}

int UserLocationModel::getUnkownHeadcount() const
{
    return _headcounts.value(UnknownKey).value(UnknownKey, 0);
}

} // namespace sarvik::client
