/*
 * Backs the access map grid with a table that holds one time profile per cell, subjects as rows
 * and locations as columns, and keeps edits apart until they are applied. A loaded result goes
 * through the builder into the table, and the view reads cells and headers from there. setCell
 * records a cell's earlier value in changedCells before it overwrites the table; the revert
 * methods write that value back, and applyChanges turns the records into privileges of the entity
 * manager. Records and filters refer to a cell by its row and column headers, not by its position.
 */
#include "accesscontrol/AccessMapTableModel.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/AccessMapResult.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/Truck_VehicleGroup.h"
#include "sarvik/db/User.h"

#include <QBrush>
#include <QColor>
#include <QItemSelectionModel>
#include <QPixmap>

#include <stdexcept>

namespace sarvik::client {

using common::EntityQueryMethod;
using db::EntityType;

namespace {

// The widget reads ids and types through role numbers of its own, MapIdRole and MapTypeRole, so a
// change here has to be made there too.
constexpr int IdRole = Qt::UserRole + 1;
constexpr int TypeRole = Qt::UserRole + 2;

QString iconOf(int kind, bool highlighted, bool protectedZone)
{
    struct Pair
    {
        const char* highlighted;
        const char* plain;
    };
    // The position in this list is the header kind: moving or inserting an entry changes the icon
    // of the kinds behind it.
    static const Pair kinds[] = {
        {":/images/common-icons/blue-zone_hover.png", ":/images/common-icons/white-zone.png"},
        {":/images/common-icons/blue-reader_hover.png", ":/images/common-icons/white-reader.png"},
        {":/images/common-icons/blue-barrier_hover.png", ":/images/common-icons/white-barrier.png"},
        {":/images/common-icons/blue-group_hover.png", ":/images/common-icons/white-group.png"},
        {":/images/common-icons/guest-hover.png", ":/images/common-icons/guest.png"},
        {":/images/common-icons/blue-user_hover.png", ":/images/common-icons/white-user.png"},
        {":/images/common-icons/vehiclegroup-hover.png", ":/images/common-icons/vehiclegroup-white.png"},
        {":/images/common-icons/vehicle-hover.png", ":/images/common-icons/vehicle-white.png"},
    };
    // A protected zone has its own pair of icons, which takes the place of entry 0.
    if (kind == 0 && protectedZone)
        return QString::fromLatin1(highlighted ? ":/images/common-icons/blue-location_protected_hover.png"
                                               : ":/images/common-icons/white-location_protected.png");
    // A kind outside the list gives an empty path, which decorationOf turns into no decoration at
    // all.
    if (kind < 0 || kind >= int(std::size(kinds)))
        return {};
    return QString::fromLatin1(highlighted ? kinds[kind].highlighted : kinds[kind].plain);
}

} // namespace

AccessMapTableModel::AccessMapTableModel(std::shared_ptr<EntityManager> manager, QObject* parent)
    : QAbstractTableModel(parent), entityManager(std::move(manager))
{
}

void AccessMapTableModel::setResult(std::shared_ptr<common::AccessMapResult> result)
{
    // The counts and headers may both change, so the whole rebuild lies inside one model reset;
    // persistent indexes and the view's selection do not outlive it.
    beginResetModel();
    builder.setResult(std::move(result));
    builder.genMapTo(table);
    rows = table.getRowNumber();
    columns = table.getColumnNumber();
    // The records of changed cells stay: a reload keeps the operator's edits marked.
    endResetModel();
}

QModelIndex AccessMapTableModel::index(int row, int column, const QModelIndex&) const
{
    // The grid is flat: the parent is ignored and the position is not compared with rows and
    // columns, so callers keep to that range themselves.
    return createIndex(row, column);
}

QModelIndex AccessMapTableModel::parent(const QModelIndex&) const
{
    return {};
}

int AccessMapTableModel::rowCount(const QModelIndex&) const
{
    return rows;
}

int AccessMapTableModel::columnCount(const QModelIndex&) const
{
    return columns;
}

// A cell whose profile id is -1 can hold no privilege and answers every role with an empty
// QVariant. Read with toInt that becomes 0, which the widget's overview relies on to tell such
// cells from real profiles.
QVariant AccessMapTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TableData cell = table.getData(index.row(), index.column());
    if (cell.timeProfileId == -1)
        return {};
    // fromRgb ignores the alpha part of the stored colour, so cells are painted opaque.
    const QColor colour = QColor::fromRgb(QRgb(cell.timeProfileColor));
    switch (role) {
    case Qt::DisplayRole:
        return common::Localizer::localize(cell.timeProfileName, QStringLiteral("Time profiles"));
    case Qt::DecorationRole:
        // The warning icon marks a cell with a record in changedCells. The lookup goes by headers,
        // so it still finds the cell after a reload has moved its row or column.
        if (changedCells.contains(table.getTableIdx(index.row(), index.column())))
            return QPixmap(QStringLiteral(":/images/common-icons/warning.png"));
        return {};
    case Qt::BackgroundRole:
        return QBrush(colour);
    case Qt::ForegroundRole:
        // Lightness runs from 0 to 255. Pure yellow has about 127 and keeps the view's default
        // text colour; a dark blue of (0, 0, 128) has 64 and gets the near-white text below.
        if (colour.lightness() > 120)
            return {};
        return QBrush(QColor(240, 240, 240, 255));
    case IdRole:
        return cell.timeProfileId;
    case TypeRole:
        return int(EntityType::TimeProfile);
    default:
        return {};
    }
}

QVariant AccessMapTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    HeaderData header;
    if (orientation == Qt::Horizontal)
        header = table.getColumnHeader(section);
    else if (orientation == Qt::Vertical)
        header = table.getRowHeader(section);
    if (header.id == -1)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Reader names pass through the localizer; the names of other headers are shown as they
        // are stored.
        if (header.entityType == int(EntityType::Reader))
            return common::Localizer::localize(header.name, QStringLiteral("Door name"));
        return header.name;
    case Qt::DecorationRole:
        return decorationOf(header, isHighlighted(section, orientation));
    case IdRole:
        return header.id;
    case TypeRole:
        return header.entityType;
    default:
        return {};
    }
}

int AccessMapTableModel::headerKind(int section, Qt::Orientation orientation) const
{
    const HeaderData header =
        orientation == Qt::Horizontal ? table.getColumnHeader(section) : table.getRowHeader(section);
    return header.id == -1 ? -1 : header.kind;
}

QVariant AccessMapTableModel::decorationOf(const HeaderData& header, bool highlighted) const
{
    // Protection is read from the zone entity, since the header does not carry it. A zone the
    // entity manager does not know counts as unprotected and keeps the ordinary icon.
    bool protectedZone = false;
    if (header.kind == common::AccessTable::Zone) {
        const auto zone = entityManager->getById<db::AccessZone>(header.id, EntityQueryMethod::Current);
        protectedZone = zone && zone->getIsProtected();
    }
    const QString path = iconOf(header.kind, highlighted, protectedZone);
    if (path.isEmpty())
        return {};
    return QPixmap(path);
}

// One selected cell is enough to highlight its row and its column. The model sends no header
// signal for this, so the widget repaints both headers when the selection changes.
bool AccessMapTableModel::isHighlighted(int section, Qt::Orientation orientation) const
{
    if (!selectionModel)
        return false;
    for (const QModelIndex& selected : selectionModel->selectedIndexes()) {
        if ((orientation == Qt::Horizontal ? selected.column() : selected.row()) == section)
            return true;
    }
    return false;
}

// An empty filter lets everything pass, and a cell has to pass both. With one user in the row
// filter and no column filter, every cell of that user's row passes.
bool AccessMapTableModel::passesFilters(const TableIndex& index) const
{
    return (rowFilter.isEmpty() || rowFilter.contains(index.row))
        && (columnFilter.isEmpty() || columnFilter.contains(index.column));
}

// Callers ask this before setCell, which throws for a cell that can hold no privilege.
bool AccessMapTableModel::isEditable(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    const TableIndex cell = table.getTableIdx(index.row(), index.column());
    return passesFilters(cell) && table.getData(cell).timeProfileId != -1;
}

void AccessMapTableModel::setCell(const QModelIndex& index, int timeProfileId)
{
    if (!index.isValid())
        throw std::runtime_error("setCell: Invalid index!\n");
    const auto profile = entityManager->getById<db::TimeProfile>(timeProfileId, EntityQueryMethod::Current);
    if (!profile)
        throw std::runtime_error("setCell: Not valid time profile!\n");
    const TableIndex cell = table.getTableIdx(index.row(), index.column());
    // Checked before the cell's data, so a cell outside the filters is skipped quietly even where
    // the next check would throw.
    if (!passesFilters(cell))
        return;
    const TableData current = table.getData(cell);
    if (current.timeProfileId == -1)
        throw std::runtime_error("setCell: Not valid table data!\n");
    // Choosing the profile the cell already has makes no record, so it does not count as a change.
    if (timeProfileId == current.timeProfileId)
        return;
    const TableData next =
        builder.genTableDataFrom(current.privilegeId, profile->getId(), profile->getColor(), profile->getName());
    if (next.timeProfileId == -1)
        throw std::runtime_error("setCell: New table data is not valid!\n");
    // Only the value before the first change is kept. A cell taken from profile 1 to 2 and then to
    // 3 still has 1 on record, and a revert goes back to 1 in one step.
    if (!changedCells.contains(cell))
        changedCells.insert(cell, current);
    table.setData(index.row(), index.column(), next);
    // An empty role list tells the view that all roles changed: text, colours and the warning
    // icon.
    emit dataChanged(index, index, {});
}

// A cell without a record is left alone, so this can be called for a whole selection of which only
// some cells were edited.
void AccessMapTableModel::revertCell(const QModelIndex& index)
{
    if (!index.isValid())
        throw std::runtime_error("revertCell: Invalid index!\n");
    const TableIndex cell = table.getTableIdx(index.row(), index.column());
    const auto it = changedCells.find(cell);
    if (it == changedCells.end())
        return;
    // The value is written back before the record is erased, because the iterator no longer points
    // to it afterwards.
    table.setData(cell.row, cell.column, it.value());
    changedCells.erase(it);
    emit dataChanged(index, index, {});
}

void AccessMapTableModel::revertAll()
{
    if (changedCells.isEmpty())
        return;
    for (auto it = changedCells.cbegin(); it != changedCells.cend(); ++it)
        table.setData(it.key().row, it.key().column, it.value());
    changedCells.clear();
    // One signal covers the whole grid instead of one for each cell put back.
    announceAll({});
}

// Works on the entity manager only; the caller still has to collect and send the changes, as
// saveAccessMap does right after this call.
void AccessMapTableModel::applyChanges()
{
    for (auto it = changedCells.cbegin(); it != changedCells.cend(); ++it) {
        const TableIndex& cell = it.key();
        TableData current = table.getData(cell);
        // Removed first: the cell's one privilege is replaced, never doubled.
        if (const auto old =
                entityManager->getById<db::AccessPrivilege>(it.value().privilegeId, EntityQueryMethod::Current))
            old->remove();
        // The cell must not go on naming the privilege just removed. The id of a newly created one
        // is not entered here, so it stays -1 until the next load.
        current.privilegeId = -1;
        // The never profile is expressed by having no privilege: for such a cell the old one is
        // removed and nothing takes its place.
        if (current.timeProfileId != builder.getNeverProfileId()) {
            if (!entityManager->getById<db::TimeProfile>(current.timeProfileId, EntityQueryMethod::Current))
                continue;
            createPrivilege(cell, current.timeProfileId);
        }
        table.setData(cell.row, cell.column, current);
    }
    changedCells.clear();
    // The grid already showed the new profiles and colours, so only the warning icons have to be
    // redrawn.
    announceAll({Qt::DecorationRole});
}

void AccessMapTableModel::createPrivilege(const TableIndex& cell, int timeProfileId)
{
    const auto privilege =
        std::dynamic_pointer_cast<db::AccessPrivilege>(entityManager->create(EntityType::AccessPrivilege));
    if (!privilege)
        return;
    privilege->setTimeProfile(entityManager->getById<db::TimeProfile>(timeProfileId, EntityQueryMethod::Current));
    const int location = cell.column.id;
    // The header types decide which relations are set: one location from the column and one
    // subject from the row. Each relation used here needs its counterpart in saveAccessMap, where
    // the changes are collected.
    switch (EntityType(cell.column.entityType)) {
    case EntityType::AccessZone:
        privilege->setZone(entityManager->getById<db::AccessZone>(location, EntityQueryMethod::Current));
        break;
    case EntityType::Reader:
        privilege->setReader(entityManager->getById<db::Reader>(location, EntityQueryMethod::Current));
        break;
    default:
        break;
    }
    const int subject = cell.row.id;
    switch (EntityType(cell.row.entityType)) {
    case EntityType::AccessGroup:
        privilege->setAccessGroup(entityManager->getById<db::AccessGroup>(subject, EntityQueryMethod::Current));
        break;
    case EntityType::User:
        privilege->setUser(entityManager->getById<db::User>(subject, EntityQueryMethod::Current));
        break;
    case EntityType::GuestType:
        privilege->setGuestType(entityManager->getById<db::GuestType>(subject, EntityQueryMethod::Current));
        break;
    case EntityType::Truck_Truck:
        privilege->setTruck_Truck(entityManager->getById<db::Truck_Truck>(subject, EntityQueryMethod::Current));
        break;
    case EntityType::Truck_VehicleGroup:
        privilege->setTruck_VehicleGroup(
            entityManager->getById<db::Truck_VehicleGroup>(subject, EntityQueryMethod::Current));
        break;
    default:
        break;
    }
}

void AccessMapTableModel::announceAll(const QVector<int>& roles)
{
    // In an empty grid the last position would be -1, which is no valid index, so nothing is
    // announced.
    if (rows > 0 && columns > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columns - 1), roles);
}

} // namespace sarvik::client
