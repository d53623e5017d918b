/*
 * Converts report parameters to the parts of a saved filter and back. toFilter writes the general,
 * date, user and column parts; fromFilter starts from default parameters and lets one reader per
 * part fill in its fields, while fromSavedFilter and fromReportRule only find the filter to read.
 * The writers and readers mirror each other, so a stored field needs a line on both sides. Fields
 * without such a line, the debug levels among them, come back with their defaults.
 */
#include "sarvik/common/dto/WorktimeReportParams.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/AutomatedReportRule.h"
#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"
#include "sarvik/db/SavedFilterFilter_ReportColumns.h"
#include "sarvik/db/SavedFilterFilter_ReportGeneral.h"
#include "sarvik/db/SavedFilterFilter_UserSelection.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeColumn.h"
#include "sarvik/db/WorktimeColumnArray.h"
#include "sarvik/db/WorktimeProblems.h"

#include <QSet>

#include <algorithm>

namespace sarvik::common {

namespace {

// Wraps ids as items marked as entities, the mark by which itemValues(array, true) finds them
// again. The type is stored in its string form, and the order of the ids is kept.
db::CheckedItemArray entityItems(db::EntityType type, const QList<int>& ids)
{
    QList<db::CheckedItem> items;
    for (const int id : ids) {
        db::CheckedItem item(0);
        item.setIsEntity(true);
        item.setEntityId(id);
        item.setEntityType(db::toString(type));
        items << item;
    }
    db::CheckedItemArray array(0);
    array.setItems(items);
    return array;
}

// The ids of entity items, or the values of aux items.
QList<int> itemValues(const db::ComplexTypeObserverHolder<db::CheckedItemArray>& array, bool entities)
{
    // Items of the other kind and items without a value are skipped, so the result can be shorter
    // than the stored array. A null array gives an empty list.
    QList<int> values;
    if (array.isNull())
        return values;
    for (const db::CheckedItem& item : array->getItems().toList()) {
        const auto value = entities ? item.getEntityId() : item.getAuxData();
        if (item.getIsEntity() == entities && value)
            values << *value;
    }
    return values;
}

// Reads one stored column array back, the reverse of toColumnArray. The order of the columns is
// kept, and a null array gives no columns.
QList<ReportColumn> columnsOf(const db::ComplexTypeObserverHolder<db::WorktimeColumnArray>& array,
                              const std::shared_ptr<IEntityService>& service, int workdays)
{
    QList<ReportColumn> columns;
    if (array.isNull())
        return columns;
    for (const db::WorktimeColumn& column : array->getColumns().toList())
        columns << ReportColumn::fromWorktimeColumn(column, service, workdays);
    return columns;
}

// Only a missing number takes the fallback. A stored one is cast as it stands, so renumbering an
// enum would change what existing filters mean.
template <typename T>
T enumOr(const std::optional<int>& value, T fallback)
{
    return value ? T(*value) : fallback;
}

// Without a general part the parameters keep what they had, which are the defaults when called
// from fromFilter. Within the part, each missing field gets a fallback here, for example Multiple
// for the document count and 0 for the period and profile ids.
void readGeneral(const db::SavedFilterFilter& filter, WorktimeReportParams& params)
{
    const auto general = filter.getReportGeneral();
    if (general.isNull())
        return;
    params.reportType_ = enumOr(general->getReportType(), ReportTypes::None);
    params.isSinglePage_ = general->getSinglePage().value_or(false);
    params.includeSummary_ = general->getIncludeSummary().value_or(false);
    params.documentCount_ = enumOr(general->getDocumentCount(), ReportDocumentCount::Multiple);
    params.requiredReportLevel_ = enumOr(general->getRequiredReportLevel(), ReportLevel::None);
    params.userIdentifier_ = enumOr(general->getUserIdentifier(), ReportUserIdentifier::UserID);
    params.periodId_ = general->getPeriodId().value_or(0);
    params.profileId_ = general->getProfileId().value_or(0);
    params.dayOffSummaryUniteLines_ = general->getDayOffSummaryUniteLines().value_or(false);
    params.dayOffTypeIds_ = itemValues(general->getDayOffTypes(), true);
    // The loop below appends, so the list is emptied first and holds just the stored statuses.
    params.dayOffStatuses_.clear();
    for (const int status : itemValues(general->getDayOffStatuses(), false))
        params.dayOffStatuses_ << db::AttendanceRequestStatus(status);
}

void readDates(const db::SavedFilterFilter& filter, const QDateTime& reference, WorktimeReportParams& params)
{
    const auto dates = filter.getDateSelection();
    if (dates.isNull())
        return;
    params.relativeTimeInterval_ = RelativeInterval(dates->getRelativeDateSelection().value_or(0));
    // The times of day are read before the branch because they hold for fixed and relative periods
    // alike.
    params.startTime_ = dates->getSelectedTimeFrom().value_or(QTime());
    params.endTime_ = dates->getSelectedTimeTo().value_or(QTime());
    // For a relative period the stored dates are ignored and counted again from the reference day.
    // The same filter can therefore give other dates on another day.
    if (params.relativeTimeInterval_.getInterval() != RelativeIntervals::Absolute) {
        const QDate day = reference.isValid() ? reference.date() : QDate();
        params.startDate_ = params.relativeTimeInterval_.getRelativeStartDate(day);
        params.endDate_ = params.relativeTimeInterval_.getRelativeEndDate(day);
        return;
    }
    params.startDate_ = dates->getSelectedDateFrom().value_or(QDate());
    params.endDate_ = dates->getSelectedDateTo().value_or(QDate());
}

// Chosen departments stand for their members over the period.
void readSubjects(const db::SavedFilterFilter& filter, const std::shared_ptr<IEntityService>& service,
                  WorktimeReportParams& params)
{
    const auto subjects = filter.getUserSelection();
    if (subjects.isNull())
        return;
    params.departmentIds_ = itemValues(subjects->getSelectedDepartments(), true);
    // Departments win over users: the stored users are read only when no department is chosen. The
    // single selected user is the last resort, for a part whose user list is empty.
    if (params.departmentIds_.isEmpty()) {
        params.userIds_ = itemValues(subjects->getSelectedUsers(), true);
        if (params.userIds_.isEmpty() && subjects->getSelectedUser())
            params.userIds_ = {*subjects->getSelectedUser()};
        return;
    }
    // A set, because one user can belong to several of the chosen departments and must appear once
    // in the report.
    QSet<int> members;
    // Without a valid end date the period is the start day alone.
    const QDate last = params.endDate_.isValid() ? params.endDate_ : params.startDate_;
    for (const int id : qAsConst(params.departmentIds_)) {
        const auto department = service ? std::dynamic_pointer_cast<db::Department>(
                                    service->getById(db::EntityType::Department, id, EntityQueryMethod::Current))
                                        : nullptr;
        // A department that can't be loaded adds no members, but its id stays in departmentIds_,
        // so writing the parameters back keeps the choice.
        if (!department)
            continue;
        for (const auto& user : WorktimeHelper::getUsersInDepartmentBetween(department, params.startDate_, last, true))
            members.insert(user->getId());
    }
    params.userIds_ = members.values();
    // QSet has no defined order; sorting gives the same list for the same members, which also
    // matters to operator==, as it compares lists in order.
    std::sort(params.userIds_.begin(), params.userIds_.end());
}

// Fills the three column lists and the violation filter. These four are the same lists
// hasColumnChoice looks at, so a filter without this part reads back as one without a column
// choice.
void readColumns(const db::SavedFilterFilter& filter, const std::shared_ptr<IEntityService>& service, int workdays,
                 WorktimeReportParams& params)
{
    const auto columns = filter.getReportColumns();
    if (columns.isNull())
        return;
    params.reportColumns_ = columnsOf(columns->getColumns(), service, workdays);
    params.calendarCellColumns_ = columnsOf(columns->getCalendarCells(), service, workdays);
    params.calendarDetailColumns_ = columnsOf(columns->getCalendarDetails(), service, workdays);
    params.violationFilter_ = itemValues(columns->getViolations(), false);
}

} // namespace

QList<db::WorktimeProblems> WorktimeReportParams::getViolationFilterProblems()
{
    // Starts from the full list of the db layer and takes out the two states by name, so a problem
    // added to that list is offered here without a change.
    QList<db::WorktimeProblems> problems = db::getAllWorktimeProblemsValues();
    problems.removeAll(db::WorktimeProblems::NoProblems);
    problems.removeAll(db::WorktimeProblems::Pending);
    std::sort(problems.begin(), problems.end());
    return problems;
}

void WorktimeReportParams::toFilter(std::optional<db::SavedFilterFilter>& filter) const
{
    // An existing filter is changed in place, which is what keeps its other parts.
    if (!filter)
        filter.emplace(0);
    auto general = filter->initReportGeneral();
    general->setReportType(int(reportType_));
    general->setSinglePage(isSinglePage_);
    general->setIncludeSummary(includeSummary_);
    general->setDocumentCount(int(documentCount_));
    general->setRequiredReportLevel(int(requiredReportLevel_));
    general->setUserIdentifier(int(userIdentifier_));
    general->setPeriodId(periodId_);
    general->setProfileId(profileId_);
    general->setDayOffSummaryUniteLines(dayOffSummaryUniteLines_);
    general->setDayOffTypes(entityItems(db::EntityType::DayOffType, dayOffTypeIds_));
    QList<int> statuses;
    for (const auto status : dayOffStatuses_)
        statuses << int(status);
    general->setDayOffStatuses(WorktimeReportParams::toAuxItems(statuses));

    filter->setDateSelection(toDateSelection());

    auto subjects = filter->initUserSelection();
    // Just one of the two selections is stored and the other is cleared. Departments left over
    // from an earlier save would otherwise win over the users when readSubjects reads the filter.
    // With departments, the user ids aren't stored, since they are worked out again from the
    // members on reading.
    if (departmentIds_.isEmpty()) {
        subjects->setSelectedUsers(entityItems(db::EntityType::User, userIds_));
        subjects->setSelectedDepartments(std::nullopt);
    } else {
        subjects->setSelectedDepartments(entityItems(db::EntityType::Department, departmentIds_));
        subjects->setSelectedUsers(std::nullopt);
    }

    // Removing the whole part keeps columns of an earlier save from coming back. This block
    // returns early, so anything that must be written in every case belongs above it.
    if (!hasColumnChoice()) {
        filter->setReportColumns(std::nullopt);
        return;
    }
    auto columns = filter->initReportColumns();
    columns->setColumns(toColumnArray(reportColumns_));
    columns->setCalendarCells(toColumnArray(calendarCellColumns_));
    columns->setCalendarDetails(toColumnArray(calendarDetailColumns_));
    columns->setViolations(toAuxItems(violationFilter_));
}

// The dates are written for a relative period too, but readDates uses them only when the interval
// is Absolute.
db::SavedFilterFilter_DateSelection WorktimeReportParams::toDateSelection() const
{
    db::SavedFilterFilter_DateSelection selection(0);
    selection.setRelativeDateSelection(relativeTimeInterval_.toInt());
    selection.setSelectedDateFrom(startDate_);
    selection.setSelectedDateTo(endDate_);
    selection.setSelectedTimeFrom(startTime_);
    selection.setSelectedTimeTo(endTime_);
    return selection;
}

bool WorktimeReportParams::hasColumnChoice() const
{
    // A violation filter alone is enough, because it is stored in the same part as the columns and
    // would be lost without it.
    return !reportColumns_.isEmpty() || !calendarCellColumns_.isEmpty() || !calendarDetailColumns_.isEmpty()
        || !violationFilter_.isEmpty();
}

db::WorktimeColumnArray WorktimeReportParams::toColumnArray(const QList<ReportColumn>& columns)
{
    QList<db::WorktimeColumn> stored;
    for (const ReportColumn& column : columns)
        stored << column.toWorktimeColumn();
    db::WorktimeColumnArray array(0);
    array.setColumns(stored);
    return array;
}

// The items are marked as not being entities, so itemValues must be called with false to read
// them; with true it would skip them all.
db::CheckedItemArray WorktimeReportParams::toAuxItems(const QList<int>& values)
{
    QList<db::CheckedItem> items;
    for (const int value : values) {
        db::CheckedItem item(0);
        item.setIsEntity(false);
        item.setAuxData(value);
        items << item;
    }
    db::CheckedItemArray array(0);
    array.setItems(items);
    return array;
}

WorktimeReportParams WorktimeReportParams::fromFilter(const db::SavedFilterFilter& filter,
                                                      const std::shared_ptr<IEntityService>& service, int workdays,
                                                      const QDateTime& reference)
{
    // The order matters: readSubjects looks up department members over the period, so readDates
    // must have set the dates before it. Parts the filter lacks leave their fields at the
    // defaults.
    WorktimeReportParams params;
    readGeneral(filter, params);
    readDates(filter, reference, params);
    readSubjects(filter, service, params);
    readColumns(filter, service, workdays, params);
    return params;
}

WorktimeReportParams WorktimeReportParams::fromSavedFilter(const std::shared_ptr<db::SavedFilter>& filter,
                                                           const std::shared_ptr<IEntityService>& service, int workdays,
                                                           const QDateTime& reference)
{
    // A null filter is treated like one without settings. The holder stays in a local so that it
    // outlives the reading in fromFilter.
    const auto stored = filter ? filter->getFilter() : db::ComplexTypeObserverHolder<db::SavedFilterFilter>();
    return stored.isNull() ? WorktimeReportParams() : fromFilter(*stored, service, workdays, reference);
}

WorktimeReportParams WorktimeReportParams::fromReportRule(const std::shared_ptr<db::AutomatedReportRule>& rule,
                                                          const std::shared_ptr<IEntityService>& service, int workdays,
                                                          const QDateTime& reference)
{
    // A null rule and a rule without filters both give default parameters; filters after the first
    // are not read.
    const auto filters = rule ? rule->getSavedFilters() : QList<std::shared_ptr<db::SavedFilter>>();
    return filters.isEmpty() ? WorktimeReportParams() : fromSavedFilter(filters.first(), service, workdays, reference);
}

QList<std::shared_ptr<db::User>>
WorktimeReportParams::getUsersOrderedById(const std::shared_ptr<IEntityService>& service) const
{
    QList<int> ids = userIds_;
    std::sort(ids.begin(), ids.end());
    // std::unique drops only neighbouring duplicates, so the ids have to be sorted first: 7, 3, 7
    // becomes 3, 7, 7 and then 3, 7.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QList<std::shared_ptr<db::User>> users;
    for (const int id : qAsConst(ids)) {
        // Ids that give no user are left out, so the result can be shorter than userIds_. Without
        // a service it is empty.
        if (const auto user = std::dynamic_pointer_cast<db::User>(
                service ? service->getById(db::EntityType::User, id, EntityQueryMethod::Current) : nullptr))
            users << user;
    }
    return users;
}

} // namespace sarvik::common
