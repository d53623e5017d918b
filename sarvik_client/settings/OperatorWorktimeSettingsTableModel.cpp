/*
 * Turns the entity manager's administrators, departments and their relations into two header lists
 * and a row-major array of cells, from which the view's questions are answered. The headers must
 * be loaded before the cells, because loadCells() sizes and addresses the array by both lists; the
 * constructor and reloadModel() keep that order. An edit goes through setAccessLevel(), which
 * changes the manager's department and the cached cell together. Relations added or removed
 * elsewhere in the manager appear only after reloadModel().
 */
#include "settings/OperatorWorktimeSettingsTableModel.h"

#include "entitymanager/EntityManager.h"
#include "selectors/DepartmentPath.h"
#include "models/columns/EnumDescription.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/common/ui/IWorktimeProfilesPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"

#include <QBrush>
#include <QCollator>
#include <QColor>
#include <QHash>

#include <algorithm>

namespace sarvik::client {

using Level = db::DepartmentAdministratorsRelationAccessLevel;
using common::Predicate;

namespace {

QVariant levelColor(Level level)
{
    // No default label, so a compiler that checks enum switches can point here when a level is
    // added. A value outside the three ends in an invalid QVariant, which leaves the background to
    // the view.
    switch (level) {
    case Level::NoAccess:
        return QBrush(QColor(240, 128, 128));
    case Level::Read:
        return QBrush(QColor(255, 255, 64));
    case Level::Modify:
        return QBrush(QColor(64, 255, 64));
    }
    return {};
}

// Matches a privilege whose key belongs to one of the three pages. hasRestrictedWorktimeAccess()
// filters a group's privileges with it, so a further page has to be added here to count for a
// column.
Predicate worktimePagePredicate()
{
    const auto is = [](const common::Privilege& privilege) {
        return Predicate(Predicate::Equal, db::AdminPrivilege::Privilege, privilege.getKey());
    };
    return is(common::Privilege::of<common::IBasicReportsPage>()) || is(common::Privilege::of<common::ICalendarPage>())
        || is(common::Privilege::of<common::IWorktimeProfilesPage>());
}

} // namespace

OperatorWorktimeSettingsTableModel::OperatorWorktimeSettingsTableModel(std::shared_ptr<EntityManager> entityManager,
                                                                       QObject* parent)
    : QAbstractTableModel(parent), entityManager(std::move(entityManager))
{
    // The parameter of the same name has been moved from by now, so the member must be reached
    // through this->.
    Q_ASSERT(this->entityManager);
    loadHeaders();
    loadCells();
}

OperatorWorktimeSettingsTableModel::~OperatorWorktimeSettingsTableModel() = default;

QModelIndex OperatorWorktimeSettingsTableModel::index(int row, int column, const QModelIndex&) const
{
    // createIndex() checks no range, so an index beyond the lists can still count as valid. That
    // is why cell() and setAccessLevel() compare with the list sizes themselves.
    return createIndex(row, column);
}

QModelIndex OperatorWorktimeSettingsTableModel::parent(const QModelIndex&) const
{
    return {};
}

int OperatorWorktimeSettingsTableModel::rowCount(const QModelIndex&) const
{
    return departments.size();
}

int OperatorWorktimeSettingsTableModel::columnCount(const QModelIndex&) const
{
    return administrators.size();
}

bool OperatorWorktimeSettingsTableModel::hasRestrictedWorktimeAccess(
    const std::shared_ptr<db::Administrator>& administrator)
{
    if (!administrator)
        return false;
    // Without a group there are no privileges to judge, and a group with all privileges is not
    // restricted whatever its single entries say.
    const auto group = administrator->getOneAdminGroup(common::ConstantPredicate::All);
    if (!group || group->getHasAllPrivileges())
        return false;
    const auto privileges = group->getManyPrivileges(worktimePagePredicate());
    // One page with read access is enough: read access on the calendar and full access on the
    // other two qualifies, while full access on all three, or no matching privilege, does not.
    return std::any_of(privileges.cbegin(), privileges.cend(),
                       [](const std::shared_ptr<db::AdminPrivilege>& privilege) {
                           return privilege && privilege->getAccessLevel() == db::AdminPrivilegeAccessLevel::ReadAccess;
                       });
}

void OperatorWorktimeSettingsTableModel::loadHeaders()
{
    administrators.clear();
    departments.clear();

    auto operators = entityManager->getAll<db::Administrator>(common::EntityQueryMethod::Current);
    // Names are ordered by the rules of the default locale, so accented letters fall where a
    // reader expects them and not by their code points.
    const QCollator collator{QLocale()};
    std::sort(operators.begin(), operators.end(),
              [&collator](const std::shared_ptr<db::Administrator>& a, const std::shared_ptr<db::Administrator>& b) {
                  return collator.compare(a->getFullName(), b->getFullName()) < 0;
              });
    // qAsConst keeps the loop from detaching, and so copying, a shared Qt container.
    for (const auto& administrator : qAsConst(operators)) {
        if (hasRestrictedWorktimeAccess(administrator))
            administrators.append({administrator->getId(), administrator->getFullName(), administrator->getFullName()});
    }

    for (const auto& department : entityManager->getAll<db::Department>(common::EntityQueryMethod::Current)) {
        QString indent;
        // Two spaces for each ancestor: a department with a parent and a grandparent is indented
        // by four.
        for (auto parent = department->getParent(); parent; parent = parent->getParent())
            indent += QStringLiteral("  ");
        // The two-argument arg() replaces both places in one pass, so a department name that
        // itself contains "%1" stays as it is.
        departments.append({department->getId(), QStringLiteral("%1%2").arg(indent, department->getName()),
                            DepartmentPath::getDepartmentFullPath(department)});
    }
    // Plain string order of the full paths shows the tree.
    std::sort(departments.begin(), departments.end(),
              [](const HeaderEntry& a, const HeaderEntry& b) { return a.toolTip < b.toolTip; });
}

void OperatorWorktimeSettingsTableModel::loadCells()
{
    // Starts with null in every cell. With 3 departments and 4 operators there are 12 cells, and
    // row 2, column 1 is at 2 * 4 + 1 = 9.
    cells = QVector<std::shared_ptr<db::DepartmentAdministratorsRelation>>(departments.size() * administrators.size());
    QHash<int, int> columnOf;
    for (int column = 0; column < administrators.size(); ++column)
        columnOf.insert(administrators.at(column).id, column);
    // One walk of each department's relations rather than a look-up per cell.
    for (int row = 0; row < departments.size(); ++row) {
        const auto department =
            entityManager->getById<db::Department>(departments.at(row).id, common::EntityQueryMethod::Current);
        // The row of a department that is no longer found stays, with null cells that data() shows
        // as no access.
        if (!department)
            continue;
        for (const auto& link : department->getAdministrators<1>()) {
            // A link without an administrator looks up -1, the id that HeaderEntry uses for an
            // unset entry.
            const auto column = columnOf.constFind(link.first ? link.first->getId() : -1);
            // Relations of operators without a column are passed over, and if a department has
            // several for one operator, the first one stays.
            if (column != columnOf.constEnd() && !cells[row * administrators.size() + *column])
                cells[row * administrators.size() + *column] = link.second;
        }
    }
}

std::shared_ptr<db::DepartmentAdministratorsRelation> OperatorWorktimeSettingsTableModel::cell(int row,
                                                                                               int column) const
{
    // Null stands both for a place outside the table and for a missing relation, so callers need
    // no range check of their own.
    if (row < 0 || column < 0 || row >= departments.size() || column >= administrators.size())
        return nullptr;
    return cells.value(row * administrators.size() + column);
}

QVariant OperatorWorktimeSettingsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto relation = cell(index.row(), index.column());
    // A missing relation reads the same as a stored NoAccess; the view cannot tell them apart.
    const Level level = relation ? relation->getAccessLevel() : Level::NoAccess;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return core::translatedDescription(level);
    case Qt::BackgroundRole:
        return levelColor(level);
    default:
        return {};
    }
}

QVariant OperatorWorktimeSettingsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0)
        return {};
    const QList<HeaderEntry>* entries = orientation == Qt::Horizontal ? &administrators
        : orientation == Qt::Vertical                                 ? &departments
                                                                      : nullptr;
    // Ranges are checked here because Qt may ask for any section; at() must not be reached with
    // one beyond the list.
    if (!entries || section >= entries->size() || entries->at(section).id == -1)
        return {};
    const HeaderEntry& entry = entries->at(section);
    switch (role) {
    case IdRole:
        return entry.id;
    case Qt::DisplayRole:
        return entry.text;
    case Qt::ToolTipRole:
        return entry.toolTip;
    default:
        return {};
    }
}

void OperatorWorktimeSettingsTableModel::setAccessLevel(const QModelIndex& index, Level level)
{
    // Guards the direct write into cells further down; a valid index has no negative row or
    // column, so the upper bounds suffice.
    if (!index.isValid() || index.row() >= departments.size() || index.column() >= administrators.size())
        return;
    const auto department =
        entityManager->getById<db::Department>(departments.at(index.row()).id, common::EntityQueryMethod::Current);
    const auto administrator = entityManager->getById<db::Administrator>(administrators.at(index.column()).id,
                                                                         common::EntityQueryMethod::Current);
    if (!department || !administrator)
        return;
    // The old relation is replaced by a new object and not changed in place, even when the level
    // stays the same.
    const auto relation = std::make_shared<db::DepartmentAdministratorsRelation>(level);
    const auto current =
        department->getOneAdministrator<1>(Predicate(Predicate::Equal, db::Administrator::Id, administrator->getId()));
    if (current.first)
        department->removeAdministrator(current.first, current.second);
    // No access is kept as a relation of its own.
    department->addAdministrator(administrator, relation);
    // Keeps the cache in step with the department, so that one edit needs no new loadCells().
    cells[index.row() * administrators.size() + index.column()] = relation;
    // An empty role list means that all roles changed, which is right here: text, tool tip and
    // colour all derive from the level.
    emit dataChanged(index, index, {});
}

void OperatorWorktimeSettingsTableModel::reloadModel()
{
    // Both loads must stay between the begin and end calls: the lists and cells do not fit each
    // other until loadCells() is done, and views drop their old indexes on the reset.
    beginResetModel();
    loadHeaders();
    loadCells();
    endResetModel();
    // In an empty table the last row or column would be -1, which gives no valid corner for the
    // range.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {});
}

bool OperatorWorktimeSettingsTableModel::canEditIndexes(const QModelIndexList& indexes) const
{
    // Judges each operator's group anew, since the columns only tell who qualified at the last
    // load. An operator the manager no longer finds arrives as null and counts as not editable; an
    // empty list gives true.
    return std::all_of(indexes.cbegin(), indexes.cend(), [this](const QModelIndex& index) {
        const int column = index.column();
        if (column < 0 || column >= administrators.size())
            return false;
        return hasRestrictedWorktimeAccess(entityManager->getById<db::Administrator>(
            administrators.at(column).id, common::EntityQueryMethod::Current));
    });
}

int OperatorWorktimeSettingsTableModel::rowOfDepartment(const std::shared_ptr<db::Department>& department) const
{
    if (!department)
        return -1;
    // Compared by id and not by pointer, so a department object from another entity manager finds
    // its row too.
    const int id = department->getId();
    const auto found = std::find_if(departments.cbegin(), departments.cend(),
                                    [id](const HeaderEntry& entry) { return entry.id == id; });
    return found == departments.cend() ? -1 : int(found - departments.cbegin());
}

} // namespace sarvik::client
