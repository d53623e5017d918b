#include "monitoring/UserLocationTableModel.h"

#include "entitymanager/EntityManager.h"
#include "models/CustomRoles.h"
#include "widgets/DecoratedTableDelegate.h"
#include "widgets/SizeableTableView.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorReaderRelationDirection.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/ObservationProfile.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderRole.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserLastLocation.h"
#include "sarvik/db/UserLastLocationEffectiveLocation.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QCoreApplication>
#include <QIcon>

#include <algorithm>

namespace sarvik::client {

namespace {

using LocationRow = UserLocationTableModel::Row;

constexpr int NameColumn = 0;
constexpr int DepartmentColumn = 1;
constexpr int AccessGroupColumn = 2;
constexpr int ReaderColumn = 3;
constexpr int ZoneColumn = 4;
constexpr int EffectiveLocationColumn = 5;
constexpr int UpdatedColumn = 6;
constexpr int ColumnsWithValues = 7;

constexpr int TerminalValue = 4;
constexpr int NoAccessGroup = -11;
constexpr int NoDepartment = -10;
constexpr int UnknownLocationReader = -1;
constexpr int NoZone = -1;

template <typename T>
QVariant optionalValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

QIcon icon(const char* path)
{
    return QIcon(QString::fromLatin1(path));
}

// The filter entry for "without one" lets rows through that have none.
bool isFilteredWithNoneEntry(const QList<int>& filter, const std::optional<int>& id, int noneEntry)
{
    if (filter.isEmpty() || filter.contains(id.value_or(0)))
        return false;
    if (!filter.contains(noneEntry))
        return true;
    return id && *id != 0;
}

template <typename T>
QList<int> idsOf(const QList<std::shared_ptr<T>>& entities)
{
    QList<int> ids;
    ids.reserve(entities.size());
    for (const auto& entity : entities)
        ids.append(entity->getId());
    return ids;
}

} // namespace

UserLocationTableModel::UserLocationTableModel(std::shared_ptr<EntityManager> entityManager, const QStringList& headers,
                                               QObject* parent)
    : TableModelBase(headers, parent), _entityManager(std::move(entityManager))
{
    _columnValues = {
        [](const LocationRow& row) { return optionalValue(row.displayName); },
        [](const LocationRow& row) { return optionalValue(row.departmentName); },
        [](const LocationRow& row) { return optionalValue(row.accessGroupName); },
        [](const LocationRow& row) { return optionalValue(row.readerName); },
        [](const LocationRow& row) { return optionalValue(row.terminalName); },
        [](const LocationRow& row) { return optionalValue(row.zoneName); },
        [](const LocationRow& row) { return optionalValue(row.effectiveLocation); },
        [](const LocationRow& row) { return optionalValue(row.updated); },
    };
}

UserLocationTableModel::~UserLocationTableModel() = default;

int UserLocationTableModel::getDisplayLimit() const
{
    return _displayLimit;
}

int UserLocationTableModel::getDisplayOffset() const
{
    return _displayOffset;
}

void UserLocationTableModel::setTotalCount(int count)
{
    _totalCount = count;
}

int UserLocationTableModel::getTotalCount() const
{
    return _totalCount;
}

void UserLocationTableModel::blockCollect(bool block)
{
    _blockCollect = block;
}

bool UserLocationTableModel::getBlockCollect() const
{
    return _blockCollect;
}

// Replaces all rows. Only one call runs at a time: one that comes while
// another runs (from a slot reacting to the signals below, or from another
// thread) drops its list rather than wait.
void UserLocationTableModel::collectUsers(const QList<LocationRow>& rows)
{
    if (_blockCollect)
        return;
    if (!_collectGuard.tryLock())
        return;
    beginResetModel();
    Q_EMIT toggleSpinner(true);
    _rows = rows;
    Q_EMIT toggleSpinner(false);
    endResetModel();
    _collectGuard.unlock();
}

void UserLocationTableModel::loadData(const QList<LocationRow>& rows)
{
    beginResetModel();
    _rows = rows;
    endResetModel();
}

void UserLocationTableModel::clearModel()
{
    if (_rows.isEmpty())
        return;
    beginRemoveRows({}, 0, _rows.size() - 1);
    _rows.clear();
    endRemoveRows();
}

// A flat table: cells have no children.
int UserLocationTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _rows.size();
}

QVariant UserLocationTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _rows.size() || index.column() >= std::min(columns, ColumnsWithValues))
        return {};
    const LocationRow& row = _rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index);
    case Qt::DecorationRole:
        if (index.column() == ReaderColumn)
            return getReaderOrTerminalIcon(index);
        if (index.column() == ZoneColumn)
            return getZoneIcon(index);
        return {};
    case EntityIdRole:
    case UserCardUserIdRole:
        return optionalValue(row.userId);
    case core::SizeableTableView::SortableRole:
        return index.column() != UpdatedColumn;
    case DecoratedTableDelegate::RightIconsRole: {
        QVariantList icons;
        if (index.column() == NameColumn && isUserWatched(index))
            icons.append(icon(":/images/common-icons/observed.png"));
        if (index.column() == ZoneColumn && isZoneProtected(index))
            icons.append(icon(":/images/common-icons/protected.png"));
        return icons;
    }
    case UserCardNameRole:
        return optionalValue(row.displayName);
    case UserCardAccessGroupRole:
        return optionalValue(row.accessGroupName);
    case UserCardDepartmentRole:
        return optionalValue(row.departmentName);
    case SorterRole: {
        // Dates sort as their text; "Never" and other texts after them.
        const QString text = displayText(index);
        if (cellValue(index).toDateTime().isValid())
            return text;
        return QString(QChar(0x03A9) + text);
    }
    case DoorIDRole:
        return optionalValue(row.doorId);
    default:
        return {};
    }
}

bool UserLocationTableModel::setData(const QModelIndex&, const QVariant&, int)
{
    return false; // the rows are read only
}

int UserLocationTableModel::getUnkownHeadcount() const
{
    const int users = _entityManager->getAll(db::EntityType::User, common::EntityQueryMethod::Current).size();
    return std::max(0, users - _rows.size());
}

void UserLocationTableModel::setFilterUsers(const QList<int>& users)
{
    _userFilter = users;
    setFilterMarker(NameColumn, !users.isEmpty());
}

void UserLocationTableModel::setFilterAccessGroup(const QList<int>& accessGroups)
{
    _accessGroupFilter = accessGroups;
    setFilterMarker(AccessGroupColumn, !accessGroups.isEmpty());
}

void UserLocationTableModel::setFilterDepartment(const QList<int>& departments)
{
    _departmentFilter = departments;
    setFilterMarker(DepartmentColumn, !departments.isEmpty());
}

void UserLocationTableModel::setFilterZones(const QList<int>& zones)
{
    _zoneFilter = zones;
}

void UserLocationTableModel::setFilterReders(const QList<int>& readers)
{
    _readerFilter = readers;
}

void UserLocationTableModel::setFilterTerminals(const QList<int>& terminals)
{
    _terminalFilter = terminals;
}

void UserLocationTableModel::setInsideFilter(bool inside)
{
    _showInside = inside;
}

void UserLocationTableModel::setOutsideFilter(bool outside)
{
    _showOutside = outside;
}

void UserLocationTableModel::setUnknownFilter(bool unknown)
{
    _showUnknown = unknown;
}

void UserLocationTableModel::setLimitFilter(int limit, int offset)
{
    _displayLimit = std::max(limit, 10);
    _displayOffset = offset;
}

// A profile with places of one kind only matches by that kind: the other
// list gets an entry that matches nothing (for readers, the unknown place).
void UserLocationTableModel::setObservationProfileFilter(std::shared_ptr<db::ObservationProfile> profile)
{
    Q_ASSERT(profile);
    QList<int> readers = idsOf(profile->getReaders(common::EntityQueryMethod::Current));
    QList<int> zones = idsOf(profile->getZones(common::EntityQueryMethod::Current));
    if (readers.isEmpty() && !zones.isEmpty())
        readers = {UnknownLocationReader};
    if (zones.isEmpty() && !readers.isEmpty())
        zones = {NoZone};
    _readerFilter = readers;
    _zoneFilter = zones;
}

bool UserLocationTableModel::isUserLocationFiltered(const LocationRow& row) const
{
    return isUnknownFilter(row) || isInsideFilter(row) || isOutsideFilter(row) || isObservationProfileFilter(row)
        || isUserFiltered(row) || isAccessGroupFiltered(row) || isDepartmentFiltered(row);
}

bool UserLocationTableModel::isUnkownLocation(const LocationRow& row) const
{
    return !row.readerId && !row.zoneId;
}

bool UserLocationTableModel::isOutsideLocation(const LocationRow& row) const
{
    return !isUnkownLocation(row) && row.readerRole.value_or(0) == int(db::ReaderRole::Exit);
}

bool UserLocationTableModel::isUserFiltered(const LocationRow& row) const
{
    return !_userFilter.isEmpty() && !_userFilter.contains(row.userId.value_or(0));
}

bool UserLocationTableModel::isAccessGroupFiltered(const LocationRow& row) const
{
    return isFilteredWithNoneEntry(_accessGroupFilter, row.accessGroupId, NoAccessGroup);
}

bool UserLocationTableModel::isDepartmentFiltered(const LocationRow& row) const
{
    return isFilteredWithNoneEntry(_departmentFilter, row.departmentId, NoDepartment);
}

bool UserLocationTableModel::isInsideFilter(const LocationRow& row) const
{
    return !_showInside && !isUnkownLocation(row) && !isOutsideLocation(row);
}

bool UserLocationTableModel::isOutsideFilter(const LocationRow& row) const
{
    return !_showOutside && isOutsideLocation(row);
}

bool UserLocationTableModel::isUnknownFilter(const LocationRow& row) const
{
    return !_showUnknown && isUnkownLocation(row);
}

bool UserLocationTableModel::isObservationProfileFilter(const LocationRow& row) const
{
    if (_readerFilter.isEmpty() && _zoneFilter.isEmpty())
        return false;
    if (isUnkownLocation(row) && _readerFilter.contains(UnknownLocationReader))
        return false;
    return !_readerFilter.contains(row.readerId.value_or(0)) && !_zoneFilter.contains(row.zoneId.value_or(0));
}

int UserLocationTableModel::findUserRow(int userId, int) const
{
    for (int i = 0; i < _rows.size(); ++i) {
        const QVariant id = data(index(i, 0), EntityIdRole);
        if (id.isValid() && id.toInt() == userId)
            return i;
    }
    return -1;
}

int UserLocationTableModel::findUserData(int userId, int) const
{
    const auto found =
        std::find_if(_rows.cbegin(), _rows.cend(), [userId](const LocationRow& row) { return row.userId == userId; });
    return found == _rows.cend() ? -1 : int(found - _rows.cbegin());
}

bool UserLocationTableModel::isUserWatched(const QModelIndex& index) const
{
    return _rows.at(index.row()).isWatched.value_or(false);
}

bool UserLocationTableModel::isZoneProtected(const QModelIndex& index) const
{
    return _rows.at(index.row()).zoneIsProtected.value_or(false);
}

QVariant UserLocationTableModel::getReaderOrTerminalIcon(const QModelIndex& index) const
{
    const LocationRow& row = _rows.at(index.row());
    if (row.terminalId.value_or(0) > 0)
        return icon(":/images/common-icons/terminal.png");
    switch (row.readerRole.value_or(0)) {
    case int(db::ReaderRole::Exit):
        return icon(":/images/common-icons/blue-reader-exit.png");
    case int(db::ReaderRole::Entrance):
        return icon(":/images/common-icons/blue-reader-entrance.png");
    case int(db::ReaderRole::General):
        return icon(":/images/common-icons/blue-reader.png");
    default:
        return {};
    }
}

QVariant UserLocationTableModel::getZoneIcon(const QModelIndex& index) const
{
    return isZoneProtected(index) ? icon(":/images/common-icons/blue-location_protected.png")
                                  : icon(":/images/common-icons/blue-location.png");
}

// Column 3 shows the terminal when the reader has no text; the columns after
// it skip that value.
QVariant UserLocationTableModel::cellValue(const QModelIndex& index) const
{
    const LocationRow& row = _rows.at(index.row());
    const int column = index.column();
    if (column == ReaderColumn) {
        const QVariant reader = _columnValues.at(ReaderColumn)(row);
        return reader.toString().isEmpty() ? _columnValues.at(TerminalValue)(row) : reader;
    }
    return _columnValues.at(column < ReaderColumn ? column : column + 1)(row);
}

QString UserLocationTableModel::displayText(const QModelIndex& index) const
{
    Q_EMIT rowAccessed(index.parent(), index.row());
    const LocationRow& row = _rows.at(index.row());
    const QVariant value = cellValue(index);
    const QString text = value.toString();
    switch (index.column()) {
    case NameColumn:
        if (text.isEmpty())
            return tr("-");
        if (row.nameSuffix && !row.nameSuffix->isNull()) {
            const QString name = common::Localizer::localize(text, QStringLiteral("Visitors"));
            return QCoreApplication::translate("Display name", name.toUtf8().constData()) + QStringLiteral(" (")
                + *row.nameSuffix + QLatin1Char(')');
        }
        return text;
    case ReaderColumn:
        return text.isEmpty() ? tr("-") : common::Localizer::localize(text, QStringLiteral("Door name"));
    case EffectiveLocationColumn: {
        const auto location = db::intToUserLastLocationEffectiveLocation(value.toInt());
        return QCoreApplication::translate("Enum: UserLastLocationEffectiveLocation",
                                           db::getDescription(location).toUtf8().constData());
    }
    case UpdatedColumn: {
        const QDateTime updated = value.toDateTime();
        return updated.isValid() ? updated.toString(common::DateTimeFormats::defaultDateTimeFormat) : tr("Never");
    }
    default:
        return text.isEmpty() ? tr("-") : text;
    }
}

LocationRow UserLocationTableModel::createUserListEntry(const std::shared_ptr<db::User>& user) const
{
    LocationRow row;
    row.userId = user->getId();
    row.displayName = user->getDisplayName();
    row.readerId = 0;
    const auto department = user->getDepartment(common::EntityQueryMethod::Current);
    row.departmentName = department ? department->getName() : QStringLiteral("-");
    row.departmentId = department ? department->getId() : 0;
    const auto accessGroup = user->getAccessGroup(common::EntityQueryMethod::Current);
    row.accessGroupName = accessGroup ? accessGroup->getName() : QStringLiteral("-");
    row.accessGroupId = accessGroup ? accessGroup->getId() : 0;
    row.isWatched = user->getIsWatched();
    row.readerName = row.terminalName = row.zoneName = tr("?");
    row.zoneId = 0;
    row.zoneIsProtected = false;
    row.updated = QDateTime::currentDateTime();
    return row;
}

LocationRow UserLocationTableModel::createUserListEntry(const std::shared_ptr<db::UserLastLocation>& location) const
{
    const auto method = common::EntityQueryMethod::Current;
    LocationRow row;
    if (const auto user = location->getUser(method)) {
        const LocationRow person = createUserListEntry(user);
        row.userId = person.userId;
        row.displayName = person.displayName;
        row.departmentId = person.departmentId;
        row.departmentName = person.departmentName;
        row.accessGroupId = person.accessGroupId;
        row.accessGroupName = person.accessGroupName;
        row.isWatched = person.isWatched;
    }
    const auto reader = location->getReader(method);
    const auto terminal = location->getWorktimeTerminal(method);
    row.readerId = reader ? reader->getId() : 0;
    row.terminalId = terminal ? terminal->getId() : 0;
    row.readerName = row.terminalName = tr("?");
    if (location->getLastValidRead(method)) {
        // The read names its reader; "[DIR]" stands for the side of the door.
        row.readerName = reader ? reader->getDerivedName() : QString();
        if (reader) {
            const auto door = reader->getDoor<1>(method);
            if (door.second) {
                const QString direction =
                    QCoreApplication::translate("Enum: DoorReaderRelationDirection",
                                                db::getDescription(door.second->getDirection()).toUtf8().constData());
                row.readerName->replace(QStringLiteral("[DIR]"), direction);
            }
        }
        if (terminal)
            row.terminalName = terminal->getName();
    }
    const auto zone = location->getZone(method);
    if (zone)
        row.zoneName = zone->getName();
    else if (reader && reader->getRole() == db::ReaderRole::Exit)
        row.zoneName = tr("(outside)");
    else
        row.zoneName = QStringLiteral("?");
    row.zoneId = zone ? zone->getId() : 0;
    row.zoneIsProtected = zone ? zone->getIsProtected() : false;
    row.updated = location->getUpdated();
    return row;
}

LocationRow UserLocationTableModel::addUserToUserList(const LocationRow& row)
{
    beginInsertRows({}, _rows.size(), _rows.size());
    _rows.append(row);
    endInsertRows();
    return _rows.last();
}

LocationRow UserLocationTableModel::addUserToUserList(const std::shared_ptr<db::UserLastLocation>& location)
{
    return addUserToUserList(createUserListEntry(location));
}

} // namespace sarvik::client
