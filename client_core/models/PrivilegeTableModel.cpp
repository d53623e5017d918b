/*
 * Collects edits to access privileges in memory and writes them to the entity service in one pass.
 * Rows enter as Unchanged through addExistingPrivilege or as New through addNewPrivilege; setData,
 * removePrivilege and revertTimeProfile then move them between states, and persistPrivileges reads
 * the state to decide what to remove and what to create. Until that call the stored privileges
 * stay as they were. Views address rows by their position in one list that sort() rearranges, so a
 * plain row number goes stale after a sort or a removal. Column numbers are positions in a
 * configurable list and are translated through columnIndex.
 */
#include "models/PrivilegeTableModel.h"

#include "helpers/readerhelper.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/Truck_VehicleGroup.h"
#include "sarvik/db/User.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QSet>

#include <algorithm>

namespace sarvik::client {

namespace {

using common::EntityQueryMethod;
using common::RelationQueryMethod;

// Gives null both for a null entity and for one of another type, so the if chains below test
// presence and type in one step.
template <typename T>
std::shared_ptr<T> as(const std::shared_ptr<db::Entity>& entity)
{
    return std::dynamic_pointer_cast<T>(entity);
}

// A guest type or a null subject falls through to the empty path, which data() turns into an empty
// variant, meaning no icon.
QString subjectIcon(const std::shared_ptr<db::Entity>& subject)
{
    if (as<db::User>(subject))
        return QStringLiteral(":/images/common-icons/blue-user.png");
    if (as<db::AccessGroup>(subject))
        return QStringLiteral(":/images/common-icons/blue-group.png");
    if (as<db::Truck_Truck>(subject))
        return QStringLiteral(":/images/common-icons/vehicle.png");
    if (as<db::Truck_VehicleGroup>(subject))
        return QStringLiteral(":/images/common-icons/vehiclegroup.png");
    return QString();
}

QString locationIcon(const std::shared_ptr<db::Entity>& location)
{
    if (auto reader = as<db::Reader>(location)) {
        // Role -1 picks the exit icon and 1 the entrance icon; any other value, 0 for instance,
        // gets the plain reader icon.
        switch (int(reader->getRole())) {
        case -1:
            return QStringLiteral(":/images/common-icons/blue-reader-exit.png");
        case 1:
            return QStringLiteral(":/images/common-icons/blue-reader-entrance.png");
        default:
            return QStringLiteral(":/images/common-icons/blue-reader.png");
        }
    }
    if (auto zone = as<db::AccessZone>(location))
        return zone->getIsProtected() ? QStringLiteral(":/images/common-icons/blue-location_protected.png")
                                      : QStringLiteral(":/images/common-icons/blue-location.png");
    return QString();
}

// Readers that a zone grants through its doors: all of a door's readers for
// a two-way door, otherwise those whose direction matches the door's.
void addZoneReaders(const db::AccessZone& zone, QSet<db::Reader*>& seen, QList<std::shared_ptr<db::Reader>>& out)
{
    // The direction sits on the relation between zone and door, not on the door itself, so a pair
    // that lacks either half cannot be judged and is skipped.
    for (const auto& [door, zoneDoor] : zone.getAllDoors<1>(RelationQueryMethod::Current, EntityQueryMethod::Current)) {
        if (!door || !zoneDoor)
            continue;
        const int doorDirection = int(zoneDoor->getDirection());
        for (const auto& [reader, doorReader] :
             door->getAllReaders<1>(RelationQueryMethod::Current, EntityQueryMethod::Current)) {
            if (!reader || !doorReader)
                continue;
            // Door direction 0 takes all readers. With door direction 1, a reader of direction 1
            // is taken while readers of 0 or -1 are passed over. A door direction outside -1 to 1
            // takes none.
            const int readerDirection = int(doorReader->getDirection());
            const bool reached =
                doorDirection == 0 || ((doorDirection == 1 || doorDirection == -1) && readerDirection == doorDirection);
            // The caller passes the same set for all its zones, so a reader reached through two
            // doors or two zones is listed once, at its first place. The raw pointers in the set
            // stay valid because the output list shares ownership of the readers.
            if (reached && !seen.contains(reader.get())) {
                seen.insert(reader.get());
                out << reader;
            }
        }
    }
}

} // namespace

QString PrivilegeTableModel::Privilege::subjectName() const
{
    if (auto user = as<db::User>(subject))
        return user->getDisplayName();
    if (auto group = as<db::AccessGroup>(subject))
        return group->getName();
    if (auto vehicle = as<db::Truck_Truck>(subject))
        return vehicle->getLicensePlate();
    if (auto vehicleGroup = as<db::Truck_VehicleGroup>(subject))
        return vehicleGroup->getName();
    // Guest type names are translated here, so both display and sorting use the translated text;
    // the other subject names are returned as stored.
    if (auto guestType = as<db::GuestType>(subject))
        return common::Localizer::localize(guestType->getName(), QStringLiteral("Guest types"));
    return QString();
}

QString PrivilegeTableModel::Privilege::locationName() const
{
    if (auto zone = as<db::AccessZone>(location))
        return zone->getName();
    if (auto reader = as<db::Reader>(location))
        return readerhelper::getName(reader);
    return QString();
}

// Empty without a profile, so such rows sort together, first in ascending order.
QString PrivilegeTableModel::Privilege::timeProfileName() const
{
    return currentTimeProfile ? currentTimeProfile->getName() : QString();
}

void PrivilegeTableModel::Privilege::setCurrentTimeProfile(std::shared_ptr<db::TimeProfile> profile)
{
    currentTimeProfile = std::move(profile);
    // Starting from profile A, choosing B makes the row Changed, choosing C leaves it Changed, and
    // choosing A again makes it Unchanged. Callers that bring back a Removed row rely on the
    // second branch: they set Changed first and then pass the initial profile.
    if (state == Unchanged && currentTimeProfile != initialTimeProfile)
        state = Changed;
    else if (state == Changed && currentTimeProfile == initialTimeProfile)
        state = Unchanged;
}

// The first configured column becomes the initial sort column, in ascending order. In the
// initializers the name columns means the parameter, so this does not depend on the order in which
// the members are set up.
PrivilegeTableModel::PrivilegeTableModel(std::shared_ptr<common::IEntityService> entityService,
                                         const QList<Column>& columns, QObject* parent)
    : QAbstractTableModel(parent), columns(columns), entityService(std::move(entityService)),
      sortColumn(columns.value(0, Subject))
{
    Q_ASSERT(!columns.isEmpty());
}

PrivilegeTableModel::~PrivilegeTableModel() = default;

// Turns a stored privilege into an Unchanged row. Its current and initial profile start as the
// same object, which is the baseline that later edits are compared with. A null privilege is
// ignored.
void PrivilegeTableModel::addExistingPrivilege(std::shared_ptr<db::AccessPrivilege> privilege)
{
    if (!privilege)
        return;
    const auto method = EntityQueryMethod::Current;
    Privilege row;
    // The first subject that is set wins, in the order user, access group, vehicle, vehicle group,
    // guest type. If none is set, the row keeps a null subject and shows an empty name.
    for (const std::shared_ptr<db::Entity>& subject :
         {std::shared_ptr<db::Entity>(privilege->getUser(method)),
          std::shared_ptr<db::Entity>(privilege->getAccessGroup(method)),
          std::shared_ptr<db::Entity>(privilege->getTruck_Truck(method)),
          std::shared_ptr<db::Entity>(privilege->getTruck_VehicleGroup(method)),
          std::shared_ptr<db::Entity>(privilege->getGuestType(method))}) {
        if (subject) {
            row.subject = subject;
            break;
        }
    }
    // A zone takes precedence over a reader. With neither, the location stays null, which
    // getReaders() checks for.
    if (auto zone = privilege->getZone(method))
        row.location = zone;
    else
        row.location = privilege->getReader(method);
    // The parameter is empty after this move, so all reads through it have to come before, and the
    // profile is read through the row instead.
    row.privilege = std::move(privilege);
    row.state = Privilege::Unchanged;
    row.currentTimeProfile = row.privilege->getTimeProfile(method);
    row.initialTimeProfile = row.currentTimeProfile;

    // First and last are both the index the new row will get: with three rows present, 3 and 3.
    beginInsertRows(QModelIndex(), rows.size(), rows.size());
    rows << row;
    endInsertRows();
    // Sorting has to wait until the insertion is closed, because it emits dataChanged for row
    // numbers the view must already know. The new row may end up anywhere.
    sortWithStoredSettings();
    Q_EMIT privilegesChanged();
}

// Keeps one row for a pair of subject and location. If the pair is already listed, that row is
// updated and no second one is added.
void PrivilegeTableModel::addNewPrivilege(std::shared_ptr<db::Entity> subject, std::shared_ptr<db::Entity> location,
                                          std::shared_ptr<db::TimeProfile> timeProfile)
{
    const auto same = std::find_if(rows.begin(), rows.end(), [&](const Privilege& row) {
        return row.subject == subject && row.location == location;
    });
    if (same != rows.end()) {
        switch (same->state) {
        // A New row stays New whatever profile it gets, since there is no stored privilege to
        // compare with.
        case Privilege::New:
            same->currentTimeProfile = timeProfile;
            break;
        case Privilege::Unchanged:
        case Privilege::Changed:
            same->setCurrentTimeProfile(timeProfile);
            break;
        case Privilege::Removed:
            // Re-adding a removed pair restores the stored privilege as it was.
            same->state = Privilege::Changed;
            // This call only leaves the states Changed and Unchanged, so the row is first marked
            // Changed; with the initial profile back in place it then becomes Unchanged. The
            // profile passed in by the caller is not used in this case.
            same->setCurrentTimeProfile(same->initialTimeProfile);
            break;
        }
        emitRowChanged(int(same - rows.begin()));
        return;
    }

    Privilege row;
    row.subject = std::move(subject);
    row.location = std::move(location);
    row.state = Privilege::New;
    row.currentTimeProfile = std::move(timeProfile);
    // A new row goes to the end and stays there until the next sort, unlike one from
    // addExistingPrivilege. Its initial profile remains null.
    beginInsertRows(QModelIndex(), rows.size(), rows.size());
    rows << row;
    endInsertRows();
    Q_EMIT privilegesChanged();
}

void PrivilegeTableModel::removePrivilege(const QPersistentModelIndex& index)
{
    if (!isRow(index))
        return;
    // The number is copied first because the persistent index becomes invalid once its row is
    // removed.
    const int row = index.row();
    // A New row has nothing stored behind it and can be dropped at once. Other rows must stay in
    // the list, marked Removed, so that persistPrivileges still finds the privilege to delete and
    // the user can bring it back.
    if (rows[row].state == Privilege::New) {
        beginRemoveRows(QModelIndex(), row, row);
        rows.removeAt(row);
        endRemoveRows();
    } else {
        // Discards a pending profile change, so the struck-out row shows what is actually stored.
        rows[row].currentTimeProfile = rows[row].initialTimeProfile;
        rows[row].state = Privilege::Removed;
        emitRowChanged(row);
    }
    Q_EMIT privilegesChanged();
}

void PrivilegeTableModel::revertTimeProfile(const QPersistentModelIndex& index)
{
    if (!isRow(index))
        return;
    Privilege& row = rows[index.row()];
    // A new row has no stored profile to go back to.
    if (row.state == Privilege::New)
        return;
    // Reverting also undoes a removal. Going through Changed lets the next call settle the row as
    // Unchanged, as it leaves Removed rows in their state.
    if (row.state == Privilege::Removed)
        row.state = Privilege::Changed;
    row.setCurrentTimeProfile(row.initialTimeProfile);
    emitRowChanged(index.row());
    Q_EMIT privilegesChanged();
}

QString PrivilegeTableModel::validationMessage() const
{
    // Unchanged and Removed rows may lack a profile, since saving writes no privilege for them.
    const bool missingProfile = std::any_of(rows.begin(), rows.end(), [](const Privilege& row) {
        return (row.state == Privilege::New || row.state == Privilege::Changed) && !row.currentTimeProfile;
    });
    return missingProfile ? tr("Choose a time profile for every privilege.") : QString();
}

// The check covers all rows before the first one is touched, so a missing profile in the last row
// cannot leave the earlier ones half saved.
bool PrivilegeTableModel::persistPrivileges()
{
    if (!validationMessage().isEmpty())
        return false;
    for (Privilege& row : rows) {
        switch (row.state) {
        case Privilege::Unchanged:
            break;
        case Privilege::Removed:
            if (row.privilege)
                row.privilege->remove();
            break;
        case Privilege::Changed:
            // The old privilege goes first and writeRow then builds its replacement. If the chosen
            // profile has number 0, say, the removal still happens but nothing is created, so the
            // change amounts to a deletion.
            if (row.privilege)
                row.privilege->remove();
            writeRow(row, *entityService);
            break;
        case Privilege::New:
            writeRow(row, *entityService);
            break;
        }
    }
    return true;
}

// A profile numbered 0 or below grants nothing, so nothing is created for it.
void PrivilegeTableModel::writeRow(Privilege& row, common::IEntityService& service)
{
    // Holds because persistPrivileges refuses to run while a New or Changed row has no profile,
    // and writeRow is called for those two states.
    Q_ASSERT(row.currentTimeProfile);
    if (row.currentTimeProfile->getNumber() <= 0)
        return;
    auto created = std::dynamic_pointer_cast<db::AccessPrivilege>(service.create(db::EntityType::AccessPrivilege));
    if (!created)
        return;
    // From here on the row refers to the new privilege instead of the one it replaces.
    row.privilege = created;
    created->setTimeProfile(row.currentTimeProfile);
    // One location and one subject are set at most, mirroring how addExistingPrivilege picks them
    // when it reads a privilege.
    if (auto zone = as<db::AccessZone>(row.location))
        created->setZone(zone);
    else if (auto reader = as<db::Reader>(row.location))
        created->setReader(reader);
    if (auto guestType = as<db::GuestType>(row.subject))
        created->setGuestType(guestType);
    else if (auto user = as<db::User>(row.subject))
        created->setUser(user);
    else if (auto group = as<db::AccessGroup>(row.subject))
        created->setAccessGroup(group);
    else if (auto vehicle = as<db::Truck_Truck>(row.subject))
        created->setTruck_Truck(vehicle);
    else if (auto vehicleGroup = as<db::Truck_VehicleGroup>(row.subject))
        created->setTruck_VehicleGroup(vehicleGroup);
}

int PrivilegeTableModel::removedPrivilegesNum() const
{
    return int(
        std::count_if(rows.begin(), rows.end(), [](const Privilege& row) { return row.state == Privilege::Removed; }));
}

// Compares the profile's id with the id given by the caller, not its number. With neverProfileId
// 5, a row with profile id 5 gives false and one with id 7 gives true. The state is not looked at,
// so a Removed row answers for its initial profile.
bool PrivilegeTableModel::privilegeHasNotNeverTimeProfile(const QPersistentModelIndex& index, int neverProfileId) const
{
    if (!isRow(index))
        return false;
    const auto& profile = rows[index.row()].currentTimeProfile;
    // A row without a profile grants nothing, like the never profile.
    return profile && profile->getId() != neverProfileId;
}

// Lists the readers that the rows would grant as edited so far, saved or not. Duplicates are
// dropped across direct readers and those reached through zones, and the order is that of first
// appearance in the current row order.
QList<std::shared_ptr<db::Reader>> PrivilegeTableModel::getReaders() const
{
    QList<std::shared_ptr<db::Reader>> readers;
    QSet<db::Reader*> seen;
    for (const Privilege& row : rows) {
        // A removed row, one without a profile and one whose profile has number 0 grant nothing; a
        // null location has to be caught before its type is asked.
        if (row.state == Privilege::Removed || !row.currentTimeProfile || row.currentTimeProfile->getNumber() == 0
            || !row.location)
            continue;
        if (row.location->getType() == db::EntityType::Reader) {
            auto reader = as<db::Reader>(row.location);
            if (reader && !seen.contains(reader.get())) {
                seen.insert(reader.get());
                readers << reader;
            }
        } else if (row.location->getType() == db::EntityType::AccessZone) {
            if (auto zone = as<db::AccessZone>(row.location))
                addZoneReaders(*zone, seen, readers);
        }
    }
    return readers;
}

// Gives -1 for a column that is not shown, which index() and sort() both treat as nothing to do.
int PrivilegeTableModel::columnIndex(Column column) const
{
    return columns.indexOf(column);
}

QModelIndex PrivilegeTableModel::index(int row, Column column) const
{
    // The position can differ from the enum value: with the columns Location and TimeProfile,
    // TimeProfile is 2 as an enum but stands at position 1.
    const int position = columnIndex(column);
    if (position < 0 || row < 0 || row >= rows.size())
        return QModelIndex();
    // Both arguments are ints, so this picks the inherited overload and does not call itself.
    return index(row, position);
}

int PrivilegeTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so any valid parent answers 0.
    return parent.isValid() ? 0 : rows.size();
}

int PrivilegeTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns.size();
}

QVariant PrivilegeTableModel::data(const QModelIndex& index, int role) const
{
    if (!isRow(index) || index.column() >= columns.size())
        return QVariant();
    // Emitted for whatever role is asked, before the row is read, so one repaint can signal the
    // same row several times.
    Q_EMIT rowAccessed(index.row());

    const Privilege& row = rows[index.row()];
    const Column column = columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Subject:
            return row.subjectName();
        case Location:
            return common::Localizer::localize(row.locationName(), QStringLiteral("Door name"));
        case TimeProfile:
            return common::Localizer::localize(row.timeProfileName(), QStringLiteral("Time profiles"));
        case Operations:
            return QVariant();
        }
        return QVariant();
    case Qt::DecorationRole: {
        const QString path = column == Subject ? subjectIcon(row.subject)
            : column == Location               ? locationIcon(row.location)
                                               : QString();
        return path.isEmpty() ? QVariant() : QVariant(QIcon(path));
    }
    case Qt::EditRole:
        // The editor gets the profile id, or 0 for a row without a profile; setData takes an id
        // back in the same form.
        if (column == TimeProfile)
            return row.currentTimeProfile ? row.currentTimeProfile->getId() : 0;
        // The operations cell hands out the state as a number, from 0 for New to 3 for Removed.
        if (column == Operations)
            return int(row.state);
        return QVariant();
    case Qt::FontRole: {
        QFont font(QStringLiteral("Montserrat"));
        font.setPixelSize(11);
        // Pending edits show in the font: struck out for Removed, bold for New and Changed, plain
        // for Unchanged.
        font.setStrikeOut(row.state == Privilege::Removed);
        if (row.state == Privilege::New || row.state == Privilege::Changed)
            font.setWeight(QFont::Bold);
        return font;
    }
    case Qt::ForegroundRole:
        return row.state == Privilege::Removed ? QVariant(QColor(128, 128, 128, 255)) : QVariant();
    default:
        return QVariant();
    }
}

bool PrivilegeTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A column outside the list reads as Subject and is therefore rejected along with the other
    // columns that are not editable.
    if (role != Qt::EditRole || !isRow(index) || columns.value(index.column(), Subject) != TimeProfile)
        return false;
    // A result that is null or no time profile clears the row's profile. The edit is still
    // accepted, and validationMessage() then blocks saving if the row is New or Changed.
    auto profile = std::dynamic_pointer_cast<db::TimeProfile>(
        entityService->getById(db::EntityType::TimeProfile, value.toInt(), EntityQueryMethod::Current));
    rows[index.row()].setCurrentTimeProfile(profile);
    emitRowChanged(index.row());
    Q_EMIT privilegesChanged();
    return true;
}

QVariant PrivilegeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns.size())
        return QVariant();
    switch (columns[section]) {
    case Subject:
        return tr("Subject");
    case Location:
        return tr("Location");
    case TimeProfile:
        return tr("Time profile");
    case Operations:
        return tr("Operations");
    }
    return QVariant();
}

void PrivilegeTableModel::sort(int column, Qt::SortOrder order)
{
    // Callers sort only shown columns.
    if (column < 0 || column >= columns.size())
        return;
    // The choice is stored before the key function runs, because that function reads sortColumn,
    // and it is reused by sortWithStoredSettings.
    sortColumn = columns[column];
    sortOrder = order;

    auto key = [this](const Privilege& row) {
        switch (sortColumn) {
        case Subject:
            return row.subjectName();
        case Location:
            return row.locationName();
        case TimeProfile:
            return row.timeProfileName();
        case Operations:
            break;
        }
        return QString();
    };
    // Sorting by Operations has no key: the order stays as it is, but the column is remembered.
    if (sortColumn != Operations) {
        // The names are worked out once per row up front, since building them inside the
        // comparison would repeat the casts and lookups many times.
        QVector<QPair<QString, Privilege>> keyed;
        keyed.reserve(rows.size());
        for (const Privilege& row : rows)
            keyed.append({key(row), row});
        // Descending order swaps the operands instead of negating the result; a negated comparison
        // would call equal names less than each other, which std::sort does not allow. Rows with
        // equal names may come out in any order.
        std::sort(keyed.begin(), keyed.end(), [order](const auto& a, const auto& b) {
            return order == Qt::AscendingOrder ? a.first < b.first : b.first < a.first;
        });
        for (int i = 0; i < keyed.size(); ++i)
            rows[i] = keyed[i].second;
    }
    // An empty table has no last row to name in the signal.
    if (!rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rows.size() - 1, columns.size() - 1), {});
}

void PrivilegeTableModel::sortWithStoredSettings()
{
    // If the stored column is not shown, the position is -1 and sort() returns without effect.
    sort(columnIndex(sortColumn), sortOrder);
}

bool PrivilegeTableModel::isRow(const QModelIndex& index) const
{
    // Rejects indexes of another model, such as a proxy on top of this one, whose row numbers may
    // mean different rows here. The column is not checked.
    return index.isValid() && index.model() == this && index.row() >= 0 && index.row() < rows.size();
}

void PrivilegeTableModel::emitRowChanged(int row)
{
    // Covers the full width because a state change affects the font and colour of all cells; the
    // empty role list means any role may have changed.
    Q_EMIT dataChanged(index(row, 0), index(row, columns.size() - 1), {});
}

} // namespace sarvik::client
