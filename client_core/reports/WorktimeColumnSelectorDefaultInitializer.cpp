#include "reports/WorktimeColumnSelectorDefaultInitializer.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/db/DayOffType.h"

namespace sarvik::client::core {

using common::ReportColumn;
using common::ReportLevel;
using Category = common::ReportColumnCategories;
using Type = common::ReportColumnTypes;

namespace {

// Shown with every report on their own (or not at all), never offered.
bool isFixedColumn(Type type)
{
    return type == Type::Username || type == Type::UserData || type == Type::Date || type == Type::DayOfWeek;
}

bool keepWhenSummableOnly(Type type)
{
    return ReportColumn::isColumnTypeSummable(type)
        || (!ReportColumn::isColumnTypeNumeric(type) && type != Type::Shift && type != Type::ShiftCode
            && type != Type::NormalTime);
}

void addRestDays(WorktimeColumnSelectorModel* model)
{
    const QModelIndex restDay = model->addCategoryItem(Category::RestDay, ReportLevel::None, QModelIndex(), 0);
    for (const Type type : {Type::RestTime, Type::DayOffTime, Type::DayOffTimeOnWorkdays})
        model->addColumnItem(type, ReportLevel::Accepted, 0, restDay);

    const QModelIndex dayOffTypes = model->addCategoryItem(Category::DayOffType, ReportLevel::None, restDay, 0);
    const auto types = model->entityManager()->getAll<db::DayOffType>(common::EntityQueryMethod::Current);
    if (types.isEmpty()) {
        model->setUncheckableAuxItems({model->getCategoryIndex(Category::DayOffType)});
        return;
    }
    for (const auto& type : types) {
        model->addColumnItem(Type::DayOffTypeTime, ReportLevel::Accepted, type->getId(), dayOffTypes);
        model->addColumnItem(Type::DayOffDays, ReportLevel::Accepted, type->getId(), dayOffTypes);
    }
    model->setUncheckableAuxItems({});
}

} // namespace

void WorktimeColumnSelectorDefaultInitializer::initColumns(WorktimeColumnSelectorModel* model,
                                                           QList<ReportLevel> levels,
                                                           WorktimeColumnSelectorModel::SummableRequirements summable)
{
    Q_ASSERT(model);
    const bool summableOnly = summable == WorktimeColumnSelectorModel::SummableColumnsOnly;
    for (const Type type : ReportColumn::getReportLevelIndependentColumnTypes()) {
        if (!isFixedColumn(type) && (!summableOnly || keepWhenSummableOnly(type)))
            model->addColumnItem(type, ReportLevel::None, 0, QModelIndex());
    }

    addRestDays(model);

    const bool raw = levels.contains(ReportLevel::Raw);
    const bool accepted = levels.contains(ReportLevel::Accepted);
    // With both raw and accepted data each gets its own heading; alone, a
    // level's columns stand at the top.
    if (raw) {
        const QModelIndex parent =
            accepted ? model->addCategoryItem(Category::Raw, ReportLevel::Raw, QModelIndex(), 0) : QModelIndex();
        model->addLevelColumns(ReportLevel::Raw, parent, summable);
    }
    if (accepted) {
        const QModelIndex parent =
            raw ? model->addCategoryItem(Category::Accepted, ReportLevel::Accepted, QModelIndex(), 0) : QModelIndex();
        model->addLevelColumns(ReportLevel::Accepted, parent, summable);
    }
    if (levels.contains(ReportLevel::Attendance)) {
        const QModelIndex parent =
            model->addCategoryItem(Category::Attendance, ReportLevel::Attendance, QModelIndex(), 0);
        model->addLevelColumns(ReportLevel::Attendance, parent, summable);
    }

    if (model->excludeUserData() == WorktimeColumnSelectorModel::WithUserData) {
        const QModelIndex userData =
            model->addCategoryItem(Category::UserData, ReportLevel::Accepted, QModelIndex(), 0);
        model->addUserColumns(userData);
    }
}

} // namespace sarvik::client::core
