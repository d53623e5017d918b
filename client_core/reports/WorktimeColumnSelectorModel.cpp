#include "reports/WorktimeColumnSelectorModel.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "models/EntityModelItem.h"
#include "selectors/EntitySelector.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/OvertimeTypeKind.h"
#include "sarvik/db/WorktimeColumn.h"
#include "sarvik/db/WorktimeColumnArray.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QDebug>

#include <algorithm>

namespace sarvik::client::core {

using common::ReportColumn;
using common::ReportLevel;
using Category = common::ReportColumnCategories;
using Type = common::ReportColumnTypes;

namespace {

// The columns chosen when nothing else is asked for, in report order.
const Type defaultColumnTypes[] = {Type::Arrival, Type::Leave, Type::Attendance, Type::Worktime};

common::Predicate overtimeKindIs(db::OvertimeTypeKind kind)
{
    return common::Predicate(common::Predicate::Equal, db::OvertimeType::Kind, QVariant::fromValue(kind));
}

} // namespace

const QList<ReportLevel>& WorktimeColumnSelectorModel::AllLevels = ReportColumn::AllLevels;

WorktimeColumnSelectorModel::WorktimeColumnSelectorModel(std::shared_ptr<EntityManager> manager, int columnParameter,
                                                         QObject* parent, UserDataRequirements userData)
    : CheckableEntityModel(std::move(manager), parent), userDataRequirement(userData), columnParameter(columnParameter)
{
    setTreeSelectionStrategy(LeafOnly);
    // Rows keep the order the initializers add them in: that order groups
    // the columns as a report reads them.
    setCustomOrderer([this](EntityModelItem* a, EntityModelItem* b) {
        return creationOrder.value(a->auxData()) - creationOrder.value(b->auxData());
    });
    sort(-1);
    setDefaultSelection();
}

WorktimeColumnSelectorModel::WorktimeColumnSelectorModel(std::shared_ptr<EntityManager> manager, int columnParameter,
                                                         const QList<ReportLevel>& /*levels*/, QObject* parent,
                                                         UserDataRequirements userData)
    : WorktimeColumnSelectorModel(std::move(manager), columnParameter, parent, userData)
{
}

WorktimeColumnSelectorModel::WorktimeColumnSelectorModel(std::shared_ptr<EntityManager> manager, int columnParameter,
                                                         SummableRequirements /*summable*/,
                                                         const QList<ReportLevel>& /*levels*/, QObject* parent,
                                                         UserDataRequirements userData)
    : WorktimeColumnSelectorModel(std::move(manager), columnParameter, parent, userData)
{
}

WorktimeColumnSelectorModel::~WorktimeColumnSelectorModel() = default;

std::shared_ptr<common::IEntityService> WorktimeColumnSelectorModel::entityService() const
{
    return entityManager();
}

// --- Building the tree ---------------------------------------------------------------

QModelIndex WorktimeColumnSelectorModel::addCategoryItem(Category category, ReportLevel level,
                                                         const QModelIndex& parent, int entityId)
{
    QString text =
        common::Localizer::tran(ReportColumn::getReportColumnCategoryName(category, entityId, entityService()),
                                QStringLiteral("Worktime columns"), {});
    if (category == Category::DayOffType && entityManager()->getAll<db::DayOffType>().isEmpty())
        text += tr(" (Not available)");
    return addCategoryItem(text, category, level, parent, entityId);
}

QModelIndex WorktimeColumnSelectorModel::addCategoryItem(const QString& text, Category category, ReportLevel level,
                                                         const QModelIndex& parent, int /*unused*/)
{
    const int id = -(++categoryCounter);
    creationOrder.insert(id, creationOrder.size());
    categoryOfRow.insert(id, category);
    const QModelIndex added = addAuxItem({text}, id, parent);
    categoryIds[category] = id;
    categoryIdsByLevel[level][category] = id;
    return added.isValid() ? added : indexOfAuxItem(id, parent);
}

QModelIndex WorktimeColumnSelectorModel::addColumnItem(Type type, const QModelIndex& parent)
{
    return addColumnItem(type, ReportLevel::None, 0, parent);
}

QModelIndex WorktimeColumnSelectorModel::addColumnItem(Type type, ReportLevel level, const QModelIndex& parent)
{
    return addColumnItem(type, level, 0, parent);
}

QModelIndex WorktimeColumnSelectorModel::addColumnItem(Type type, ReportLevel level, int entityId,
                                                       const QModelIndex& parent)
{
    const ReportColumn column(type, entityService(), columnParameter, level, entityId, QString());
    columns.append(column);
    const int id = columns.size() - 1;
    columnIndex.insert(column, id);
    creationOrder.insert(id, creationOrder.size());
    const QModelIndex added = addAuxItem({column.getHeaderName(ReportColumn::HeaderStyle::Normal, false)}, id, parent);
    return added.isValid() ? added : indexOfAuxItem(id, parent);
}

void WorktimeColumnSelectorModel::addLevelColumns(ReportLevel level, const QModelIndex& parent,
                                                  SummableRequirements summable)
{
    const bool summableOnly = summable == SummableColumnsOnly;
    const bool attendance = level == ReportLevel::Attendance;

    const auto basics = ReportColumn::getCategoryColumnTypes(Category::AttendanceBasics);
    if (!basics.isEmpty()) {
        const QModelIndex category = addCategoryItem(Category::AttendanceBasics, level, parent, 0);
        static const QList<Type> notOnAttendance{
            Type::Attendance,    Type::IsAbsent, Type::FirstActivity, Type::LastActivity, Type::UnaccountedActivities,
            Type::OvertimeStarts};
        for (const Type type : basics) {
            if ((attendance && notOnAttendance.contains(type))
                || (summableOnly && !ReportColumn::isColumnTypeSummable(type)))
                continue;
            addColumnItem(type, level, 0, category);
        }
    }

    const auto activityCodes = entityManager()->getAll<db::ActivityCode>(common::EntityQueryMethod::Current);
    if (!activityCodes.isEmpty()) {
        const QModelIndex codes = addCategoryItem(Category::ActivityCode, level, parent, 0);
        const QModelIndex breaktimes = addCategoryItem(Category::BreaktimesByActivityCode, level, parent, 0);
        const QModelIndex counts =
            attendance ? QModelIndex() : addCategoryItem(Category::ActivityCodeCount, level, parent, 0);
        for (const auto& code : activityCodes) {
            const int id = code->getId();
            // Code 2 is the built-in work activity: it has no time or breaks of its own.
            if (id != 2) {
                addColumnItem(Type::ActivityCodeTime, level, id, codes);
                const QModelIndex codeBreaks = addCategoryItem(Category::BreaktimeActivityCode, level, breaktimes, id);
                for (const Type type : {Type::UnpaidBreaktimeByCode, Type::PaidBreaktimeByCode,
                                        Type::AuthorizedBreatimeByCode, Type::UnauthorizedBreatimeByCode})
                    addColumnItem(type, level, id, codeBreaks);
            }
            if (!attendance)
                addColumnItem(Type::ActivityCodeCount, level, id, counts);
        }
    }

    const QModelIndex breaks = addCategoryItem(Category::Break, level, parent, 0);
    for (const Type type : {Type::Breaks, Type::PaidBreaks, Type::FixBreak})
        addColumnItem(type, level, 0, breaks);

    const auto profiles = entityManager()->getAll<db::WorktimeProfile>(common::EntityQueryMethod::Current);
    if (!profiles.isEmpty()) {
        const QModelIndex inShift = addCategoryItem(Category::WorktimeInShift, level, parent, 0);
        for (const auto& profile : profiles) {
            const QModelIndex profileRow = addCategoryItem(Category::WorktimeProfile, level, inShift, profile->getId());
            for (const auto& shift : profile->getShifts()) {
                for (const Type type : {Type::ShiftWorktime, Type::ShiftDays, Type::ExtraShiftWorktime,
                                        Type::ExtraShiftDays, Type::SumShiftWorktime, Type::SumShiftDays})
                    addColumnItem(type, level, shift->getId(), profileRow);
            }
        }
    }

    if (level == ReportLevel::Raw) {
        const auto violations = ReportColumn::getCategoryColumnTypes(Category::Violation);
        if (!violations.isEmpty()) {
            const QModelIndex category = addCategoryItem(Category::Violation, ReportLevel::Raw, parent, 0);
            for (const Type type : violations)
                addColumnItem(type, ReportLevel::Raw, 0, category);
        }
        return;
    }
    if (level != ReportLevel::Accepted && !attendance)
        return;

    const auto overtimeTypes = entityManager()->getMany<db::OvertimeType>(
        overtimeKindIs(db::OvertimeTypeKind::Overtime), common::EntityQueryMethod::Current);
    if (!overtimeTypes.isEmpty()) {
        const QModelIndex overtime = addCategoryItem(Category::Overtime, level, parent, 0);
        addColumnItem(Type::Overtime, level, 0, overtime);
        for (const auto& type : overtimeTypes) {
            addColumnItem(Type::Overtime, level, type->getId(), overtime);
            addColumnItem(Type::ConvertedOvertime, level, type->getId(), overtime);
        }
        for (const Type type : ReportColumn::getCategoryColumnTypes(Category::Overtime)) {
            if (type == Type::Overtime || type == Type::ConvertedOvertime
                || (summableOnly && !ReportColumn::isColumnTypeSummable(type)))
                continue;
            addColumnItem(type, level, 0, overtime);
        }
        const QModelIndex schedule = addCategoryItem(Category::OvertimeSchedule, level, parent, 0);
        for (const auto& type : overtimeTypes) {
            const auto kind = type->getKind();
            if (kind != db::OvertimeTypeKind::Allowance && kind != db::OvertimeTypeKind::RestDayAllowance)
                addColumnItem(Type::OvertimeScheduleByType, level, type->getId(), schedule);
        }
        for (const Type type : {Type::OvertimeScheduleByType, Type::OvertimeScheduleSummary, Type::OvertimeViolation})
            addColumnItem(type, level, 0, schedule);
    }

    const auto allowanceTypes = entityManager()->getMany<db::OvertimeType>(
        overtimeKindIs(db::OvertimeTypeKind::Allowance) || overtimeKindIs(db::OvertimeTypeKind::RestDayAllowance),
        common::EntityQueryMethod::Current);
    if (!allowanceTypes.isEmpty()) {
        const QModelIndex allowance = addCategoryItem(Category::Allowance, level, parent, 0);
        for (const auto& type : allowanceTypes)
            addColumnItem(Type::Overtime, level, type->getId(), allowance);
    }

    if (!summableOnly && level == ReportLevel::Accepted) {
        const auto balance = ReportColumn::getCategoryColumnTypes(Category::Balance);
        if (!balance.isEmpty()) {
            const QModelIndex category = addCategoryItem(Category::Balance, ReportLevel::Accepted, parent, 0);
            for (const Type type : balance)
                addColumnItem(type, ReportLevel::Accepted, 0, category);
        }
    }
}

void WorktimeColumnSelectorModel::addUserColumns(const QModelIndex& parent)
{
    // Language is kept for the program itself and not offered.
    for (int value = 0; value < static_cast<int>(common::UserDataColumns::Language); ++value) {
        if (!ReportColumn::isUserDataHidden(static_cast<common::UserDataColumns>(value)))
            addColumnItem(Type::UserData, ReportLevel::Accepted, value, parent);
    }
}

// --- Lookup --------------------------------------------------------------------------

int WorktimeColumnSelectorModel::getColumnIndex(Type type, ReportLevel level, int entityId) const
{
    for (auto it = columnIndex.cbegin(); it != columnIndex.cend(); ++it) {
        const ReportColumn& column = it.key();
        if (column.columnType_ == type && column.reportLevel_ == level && column.additionalData_ == entityId)
            return it.value();
    }
    return -1;
}

int WorktimeColumnSelectorModel::getColumnIndex(const ReportColumn& column) const
{
    return getColumnIndex(column.columnType_, column.reportLevel_, column.additionalData_);
}

ReportColumn WorktimeColumnSelectorModel::getReportColumnForItem(EntityModelItem* item) const
{
    const ReportColumn* column = columnOf(item);
    Q_ASSERT_X(column, "getReportColumnForItem", "not a column row");
    return column ? *column : ReportColumn();
}

int WorktimeColumnSelectorModel::getCategoryIndex(Category category)
{
    return categoryIds.value(category, -1);
}

int WorktimeColumnSelectorModel::getCategoryIndexWithLevel(Category category, ReportLevel level)
{
    return categoryIdsByLevel.value(level).value(category, -1);
}

const ReportColumn* WorktimeColumnSelectorModel::columnOf(EntityModelItem* item) const
{
    if (!item || item->isEntity())
        return nullptr;
    const int id = item->auxData();
    return id >= 0 && id < columns.size() ? &columns.at(id) : nullptr;
}

// --- Selection -----------------------------------------------------------------------

QList<EntityModelItem*> WorktimeColumnSelectorModel::checkedColumnRows() const
{
    QList<EntityModelItem*> rows = getCheckedItems(true);
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](EntityModelItem* row) { return !columnOf(row); }),
               rows.end());
    return rows;
}

QList<ReportColumn> WorktimeColumnSelectorModel::getSelectedColumns() const
{
    QList<EntityModelItem*> rows = checkedColumnRows();
    const ItemSorter sorter = columnSorterFn();
    std::sort(rows.begin(), rows.end(), [&sorter](EntityModelItem* a, EntityModelItem* b) { return sorter(a, b) < 0; });
    QList<ReportColumn> result;
    result.reserve(rows.size());
    for (EntityModelItem* row : qAsConst(rows))
        result.append(*columnOf(row));
    return result;
}

bool WorktimeColumnSelectorModel::hasBalanceColumnSelected() const
{
    static const QList<Type> balanceTypes{Type::Balance,
                                          Type::AllocatedTime,
                                          Type::PerformedTime,
                                          Type::RemainingTime,
                                          Type::RollingUnaccountedTime,
                                          Type::TotalWorktimeInInterval,
                                          Type::TotalUnaccountedTimeInInterval,
                                          Type::BalanceDeltaInInterval};
    const auto selected = getSelectedColumns();
    return std::any_of(selected.cbegin(), selected.cend(),
                       [](const ReportColumn& column) { return balanceTypes.contains(column.columnType_); });
}

bool WorktimeColumnSelectorModel::hasSelectedColumnOnLevel(ReportLevel level) const
{
    const auto selected = getSelectedColumns();
    return std::any_of(selected.cbegin(), selected.cend(),
                       [level](const ReportColumn& column) { return column.reportLevel_ == level; });
}

db::WorktimeColumnArray WorktimeColumnSelectorModel::getCheckedItemsInArray(ItemSorter sorter) const
{
    const db::CheckedItemArray checked =
        CheckableEntityModel::getCheckedItemsInArray(sorter ? std::move(sorter) : columnSorterFn());
    QList<db::WorktimeColumn> stored;
    for (const db::CheckedItem& item : checked.getItems().toList()) {
        const auto id = item.getAuxData();
        if (item.getIsEntity() || !id || *id < 0 || *id >= columns.size())
            continue;
        db::WorktimeColumn column = columns.at(*id).toWorktimeColumn();
        column.setAuxData(*id);
        stored.append(column);
    }
    db::WorktimeColumnArray array(0);
    array.setColumns(stored);
    return array;
}

db::WorktimeColumnArray WorktimeColumnSelectorModel::getCheckedItemsInArray() const
{
    return getCheckedItemsInArray(columnSorterFn());
}

void WorktimeColumnSelectorModel::setCheckedItemsFromArray(const db::WorktimeColumnArray& array)
{
    const QList<db::WorktimeColumn> stored = array.getColumns().toList();
    columnOrder.clear();
    for (const db::WorktimeColumn& column : stored)
        columnOrder.append(ReportColumn::fromWorktimeColumn(column, entityService(), columnParameter));

    QList<db::CheckedItem> items;
    for (const db::WorktimeColumn& column : stored) {
        if (!column.getCustomHeader().value_or(QString()).isEmpty())
            updateCustomColumnHeader(ReportColumn::fromWorktimeColumn(column, nullptr, columnParameter));
        // The stored row id is not trusted: rows are found by what they show.
        const int id = getColumnIndex(static_cast<Type>(column.getReportColumnType().value_or(0)),
                                      static_cast<ReportLevel>(column.getReportLevel().value_or(0)),
                                      column.getAssociatedEntityId().value_or(0));
        if (id == -1)
            continue;
        db::CheckedItem item(0);
        item.setIsEntity(false);
        item.setAuxData(id);
        items.append(item);
    }
    db::CheckedItemArray checked(0);
    checked.setItems(items);
    CheckableEntityModel::setCheckedItemsFromArray(checked);
}

void WorktimeColumnSelectorModel::setColumnChecked(const ReportColumn& column, bool checked)
{
    const int id = getColumnIndex(column);
    if (id == -1)
        return;
    const QModelIndex row = indexOfAuxItem(id);
    if (row.isValid())
        setChecked(row, checked);
}

db::WorktimeColumnArray WorktimeColumnSelectorModel::defaultColumnSelection() const
{
    QList<db::WorktimeColumn> stored;
    for (const Type type : defaultColumnTypes) {
        db::WorktimeColumn column(0);
        column.setReportColumnType(static_cast<int>(type));
        column.setReportLevel(static_cast<int>(ReportLevel::Accepted));
        column.setAuxData(getColumnIndex(type, ReportLevel::Accepted, 0));
        stored.append(column);
    }
    db::WorktimeColumnArray array(0);
    array.setColumns(stored);
    return array;
}

void WorktimeColumnSelectorModel::setDefaultSelection()
{
    setCheckedItemsFromArray(defaultColumnSelection());
}

void WorktimeColumnSelectorModel::updateCustomColumnHeader(const QString& header, const ReportColumn& column)
{
    const auto found = std::find(columns.begin(), columns.end(), column);
    if (found != columns.end()) {
        found->customHeader_ = header;
        qCDebug(lcPorvaneCore) << "[COL SETTINGS] column found";
    }
    qCDebug(lcPorvaneCore) << "[COL SETTINGS]"
                           << " column header updated";
}

void WorktimeColumnSelectorModel::updateCustomColumnHeader(const ReportColumn& column)
{
    updateCustomColumnHeader(column.customHeader_, column);
}

// --- Order ---------------------------------------------------------------------------

int WorktimeColumnSelectorModel::rankOf(EntityModelItem* item) const
{
    const ReportColumn* column = columnOf(item);
    return column ? columnOrder.indexOf(*column) : -1;
}

WorktimeColumnSelectorModel::ItemSorter WorktimeColumnSelectorModel::columnSorterFn() const
{
    return [this](EntityModelItem* a, EntityModelItem* b) { return rankOf(a) - rankOf(b); };
}

WorktimeColumnSelectorModel::OrderChanger WorktimeColumnSelectorModel::changeOrderFn()
{
    return [this](EntityModelItem* a, EntityModelItem* b) {
        const int first = rankOf(a);
        const int second = rankOf(b);
        if (first < 0 || second < 0)
            return;
        columnOrder.swapItemsAt(first, second);
        Q_EMIT onColumnsChanged();
    };
}

WorktimeColumnSelectorModel::OrderBuilder WorktimeColumnSelectorModel::buildOrderFn()
{
    return [this]() {
        for (EntityModelItem* row : checkedColumnRows()) {
            const ReportColumn& column = *columnOf(row);
            if (!columnOrder.contains(column))
                columnOrder.append(column);
        }
        Q_EMIT onColumnsChanged();
    };
}

void WorktimeColumnSelectorModel::initColumnOrdering(EntitySelector* selector)
{
    Q_ASSERT(selector);
    selector->setSelectionListSortable(columnSorterFn(), changeOrderFn(), buildOrderFn());
}

// --- Removal -------------------------------------------------------------------------

void WorktimeColumnSelectorModel::removeCategory(int id, Category category)
{
    // -1 is both the first category's id and the lookup's "none": removing a
    // category the tree lacks must not take the first one with it.
    if (categoryOfRow.value(id) == category)
        removeAuxItem(id);
    categoryIds.remove(category);
}

void WorktimeColumnSelectorModel::removeColumnType(Type type, ReportLevel level, int entityId)
{
    const int id = getColumnIndex(type, level, entityId);
    if (id == -1)
        return;
    for (auto it = columnIndex.begin(); it != columnIndex.end(); ++it) {
        if (it.value() == id) {
            columnIndex.erase(it);
            break;
        }
    }
    removeAuxItem(id);
}

WorktimeColumnSelectorModel::UserDataRequirements WorktimeColumnSelectorModel::excludeUserData() const
{
    return userDataRequirement;
}

} // namespace sarvik::client::core
