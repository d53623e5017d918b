/*
 * Describes the columns of a worktime report: type, report level, bound entity, header text, and
 * whether the values are numbers that can be summed. The constructor resolves the name of the
 * bound entity or user data field once, and getHeaderName() later builds the title from it without
 * the service. toWorktimeColumn() and fromWorktimeColumn() carry a column to and from its stored
 * record, which holds an id instead of the resolved name, so reading needs the service again. The
 * title tables are indexed directly by enum number, so their order must follow the enums.
 */
#include "sarvik/common/dto/ReportColumn.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/db/Entity.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/WorktimeColumn.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>

namespace sarvik::common {

namespace {

using T = ReportColumnTypes;

// Must equal the context in the QT_TRANSLATE_NOOP entries below. Those repeat it as a literal
// because lupdate reads the source text and can't follow a variable, so a change has to be made in
// both places.
const char* const columnContext = "Worktime columns";

// Indexed by ReportColumnTypes.
const char* const columnTitles[] = {
    QT_TRANSLATE_NOOP("Worktime columns", "User name"),
    QT_TRANSLATE_NOOP("Worktime columns", "User data"),
    QT_TRANSLATE_NOOP("Worktime columns", "Date"),
    QT_TRANSLATE_NOOP("Worktime columns", "Worktime profile"),
    QT_TRANSLATE_NOOP("Worktime columns", "Shift"),
    QT_TRANSLATE_NOOP("Worktime columns", "Attendance"),
    QT_TRANSLATE_NOOP("Worktime columns", "Time between arrival and leave"),
    QT_TRANSLATE_NOOP("Worktime columns", "Arrival"),
    QT_TRANSLATE_NOOP("Worktime columns", "Leave"),
    QT_TRANSLATE_NOOP("Worktime columns", "Worktime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Late arrival"),
    QT_TRANSLATE_NOOP("Worktime columns", "Early leave"),
    QT_TRANSLATE_NOOP("Worktime columns", "Mandatory time violation"),
    QT_TRANSLATE_NOOP("Worktime columns", "Unaccounted activities"),
    QT_TRANSLATE_NOOP("Worktime columns", "Balance change"),
    QT_TRANSLATE_NOOP("Worktime columns", "Balance"),
    QT_TRANSLATE_NOOP("Worktime columns", "Overtime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Unauthorized overtime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Activity time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Day of week"),
    QT_TRANSLATE_NOOP("Worktime columns", "Breaks"),
    QT_TRANSLATE_NOOP("Worktime columns", "Paid breaks"),
    QT_TRANSLATE_NOOP("Worktime columns", "Fixed break"),
    QT_TRANSLATE_NOOP("Worktime columns", "Rest time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Day off time"),
    QT_TRANSLATE_NOOP("Worktime columns", "First activity"),
    QT_TRANSLATE_NOOP("Worktime columns", "Last activity"),
    QT_TRANSLATE_NOOP("Worktime columns", "Day off time by type"),
    QT_TRANSLATE_NOOP("Worktime columns", "Combined time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Balance multiplier"),
    QT_TRANSLATE_NOOP("Worktime columns", "Allocated time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Performed time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Remaining time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Base balance change"),
    QT_TRANSLATE_NOOP("Worktime columns", "Overtime starts"),
    QT_TRANSLATE_NOOP("Worktime columns", "Absent"),
    QT_TRANSLATE_NOOP("Worktime columns", "Department"),
    QT_TRANSLATE_NOOP("Worktime columns", "Department payroll code"),
    QT_TRANSLATE_NOOP("Worktime columns", "Converted overtime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Rest day"),
    QT_TRANSLATE_NOOP("Worktime columns", "Time spent outside"),
    QT_TRANSLATE_NOOP("Worktime columns", "Activity count"),
    QT_TRANSLATE_NOOP("Worktime columns", "Rolling unaccounted time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Harmful work ratio"),
    QT_TRANSLATE_NOOP("Worktime columns", "Harmful worktime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Total worktime in interval"),
    QT_TRANSLATE_NOOP("Worktime columns", "Total unaccounted time in interval"),
    QT_TRANSLATE_NOOP("Worktime columns", "Balance change in interval"),
    QT_TRANSLATE_NOOP("Worktime columns", "Department path"),
    QT_TRANSLATE_NOOP("Worktime columns", "Unauthorized break"),
    QT_TRANSLATE_NOOP("Worktime columns", "Shift code"),
    QT_TRANSLATE_NOOP("Worktime columns", "Normal time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Line worktime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Cost center worktime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Wage worktime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Days off"),
    QT_TRANSLATE_NOOP("Worktime columns", "Shift worktime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Shift days"),
    QT_TRANSLATE_NOOP("Worktime columns", "Extra shift worktime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Extra shift days"),
    QT_TRANSLATE_NOOP("Worktime columns", "Total shift worktime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Total shift days"),
    QT_TRANSLATE_NOOP("Worktime columns", "Combined time with holidays"),
    QT_TRANSLATE_NOOP("Worktime columns", "Business trip"),
    QT_TRANSLATE_NOOP("Worktime columns", "Business trip location"),
    QT_TRANSLATE_NOOP("Worktime columns", "Business trip category"),
    QT_TRANSLATE_NOOP("Worktime columns", "Business trip time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Business trip requester"),
    QT_TRANSLATE_NOOP("Worktime columns", "Business trip approver"),
    QT_TRANSLATE_NOOP("Worktime columns", "Business trip reason"),
    QT_TRANSLATE_NOOP("Worktime columns", "Business trip date"),
    QT_TRANSLATE_NOOP("Worktime columns", "Day off time on workdays"),
    QT_TRANSLATE_NOOP("Worktime columns", "Calendar notes"),
    QT_TRANSLATE_NOOP("Worktime columns", "Unpaid break time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Paid break time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Authorized break time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Unauthorized break time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Unaccounted overtime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Scheduled overtime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Scheduled overtime total"),
    QT_TRANSLATE_NOOP("Worktime columns", "Performed days"),
    QT_TRANSLATE_NOOP("Worktime columns", "Performed workdays"),
    QT_TRANSLATE_NOOP("Worktime columns", "Performed rest days"),
    QT_TRANSLATE_NOOP("Worktime columns", "Overtime limit violation"),
    QT_TRANSLATE_NOOP("Worktime columns", "Violated random checks"),
    QT_TRANSLATE_NOOP("Worktime columns", "Holiday on workday"),
    QT_TRANSLATE_NOOP("Worktime columns", "Paid break time in shift"),
    QT_TRANSLATE_NOOP("Worktime columns", "Paid time"),
    QT_TRANSLATE_NOOP("Worktime columns", "Project time"),
};

// Indexed by ReportColumnCategories.
const char* const categoryTitles[] = {
    QT_TRANSLATE_NOOP("Worktime columns", "Columns"),
    QT_TRANSLATE_NOOP("Worktime columns", "Attendance basics"),
    QT_TRANSLATE_NOOP("Worktime columns", "Overtime"),
    QT_TRANSLATE_NOOP("Worktime columns", "Activity codes"),
    QT_TRANSLATE_NOOP("Worktime columns", "Activity counts"),
    QT_TRANSLATE_NOOP("Worktime columns", "Violations"),
    QT_TRANSLATE_NOOP("Worktime columns", "Breaks"),
    QT_TRANSLATE_NOOP("Worktime columns", "Raw data"),
    QT_TRANSLATE_NOOP("Worktime columns", "Rest days and days off"),
    QT_TRANSLATE_NOOP("Worktime columns", "User data"),
    QT_TRANSLATE_NOOP("Worktime columns", "Accepted data"),
    QT_TRANSLATE_NOOP("Worktime columns", "Attendance data"),
    QT_TRANSLATE_NOOP("Worktime columns", "Day off types"),
    QT_TRANSLATE_NOOP("Worktime columns", "Balance"),
    QT_TRANSLATE_NOOP("Worktime columns", "Allowances"),
    "Dramell",
    "Brenoa",
    QT_TRANSLATE_NOOP("Worktime columns", "Worktime by shift"),
    QT_TRANSLATE_NOOP("Worktime columns", "Worktime profile"),
    "Kivrana",
    QT_TRANSLATE_NOOP("Worktime columns", "Break times by activity code"),
    QT_TRANSLATE_NOOP("Worktime columns", "Activity code"),
    QT_TRANSLATE_NOOP("Worktime columns", "Overtime schedule"),
    "Doltemo",
    "Zentop",
};

// Indexed by UserDataColumns.
const char* const userDataTitles[] = {
    QT_TRANSLATE_NOOP("Worktime columns", "Display name"),
    QT_TRANSLATE_NOOP("Worktime columns", "First name"),
    QT_TRANSLATE_NOOP("Worktime columns", "Last name"),
    QT_TRANSLATE_NOOP("Worktime columns", "Job title"),
    QT_TRANSLATE_NOOP("Worktime columns", "Valid from"),
    QT_TRANSLATE_NOOP("Worktime columns", "Valid to"),
    QT_TRANSLATE_NOOP("Worktime columns", "User ID"),
    QT_TRANSLATE_NOOP("Worktime columns", "Gender"),
    QT_TRANSLATE_NOOP("Worktime columns", "Phone"),
    QT_TRANSLATE_NOOP("Worktime columns", "E-mail"),
    QT_TRANSLATE_NOOP("Worktime columns", "Last login"),
    QT_TRANSLATE_NOOP("Worktime columns", "Inactivation date"),
    QT_TRANSLATE_NOOP("Worktime columns", "Birthday"),
    QT_TRANSLATE_NOOP("Worktime columns", "Guest"),
    QT_TRANSLATE_NOOP("Worktime columns", "Active"),
    QT_TRANSLATE_NOOP("Worktime columns", "Watched"),
    QT_TRANSLATE_NOOP("Worktime columns", "Anonymous"),
    QT_TRANSLATE_NOOP("Worktime columns", "Handicapped"),
    QT_TRANSLATE_NOOP("Worktime columns", "Address"),
    QT_TRANSLATE_NOOP("Worktime columns", "Tax number"),
    QT_TRANSLATE_NOOP("Worktime columns", "Identity card number"),
    QT_TRANSLATE_NOOP("Worktime columns", "Employee number"),
    QT_TRANSLATE_NOOP("Worktime columns", "Profession category number"),
    QT_TRANSLATE_NOOP("Worktime columns", "Qualification"),
    QT_TRANSLATE_NOOP("Worktime columns", "Office"),
    QT_TRANSLATE_NOOP("Worktime columns", "Room"),
    QT_TRANSLATE_NOOP("Worktime columns", "Nationality"),
    QT_TRANSLATE_NOOP("Worktime columns", "Language"),
};

// These checks catch a missing or an extra title, but not two that were swapped; a new enum value
// needs its title at exactly its own number.
static_assert(std::size(columnTitles) == 89, "one title per column type");
static_assert(std::size(categoryTitles) == 25, "one title per category");
static_assert(std::size(userDataTitles) == 28, "one title per user data column");

// N is deduced from the array, so each table brings its own bound. A number outside it, such as -1
// or 89 for a column type, is shown as digits instead of reading past the end. Entries without the
// translation marker go through translate() too, which returns the source text when it finds no
// translation.
template <std::size_t N>
QString titleAt(const char* const (&titles)[N], int value)
{
    if (value < 0 || value >= int(N))
        return QString::number(value);
    return QCoreApplication::translate(columnContext, titles[value]);
}

bool isIn(T type, std::initializer_list<T> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The entity a column or category is bound to through its associated id.
std::optional<db::EntityType> associatedEntityType(T type)
{
    if (isIn(type,
             {T::ActivityCodeTime, T::ActivityCodeCount, T::UnpaidBreaktimeByCode, T::PaidBreaktimeByCode,
              T::AuthorizedBreatimeByCode, T::UnauthorizedBreatimeByCode}))
        return db::EntityType::ActivityCode;
    if (isIn(type, {T::DayOffTypeTime, T::DayOffDays}))
        return db::EntityType::DayOffType;
    if (isIn(type,
             {T::ShiftWorktime, T::ShiftDays, T::ExtraShiftWorktime, T::ExtraShiftDays, T::SumShiftWorktime,
              T::SumShiftDays}))
        return db::EntityType::WorktimeShift;
    // An overtime column built with id 0 gets no name from entityName(), so its header stays the
    // bare title.
    if (isIn(type, {T::Overtime, T::ConvertedOvertime, T::OvertimeScheduleByType}))
        return db::EntityType::OvertimeType;
    return std::nullopt;
}

// Gives an empty string when there is no service, no positive id or no such entity, and callers
// then fall back to the table title. The id is tested before the query, so an unbound column costs
// no lookup.
QString entityName(const std::shared_ptr<IEntityService>& service, db::EntityType type, int id)
{
    if (!service || id <= 0)
        return {};
    const auto entity = service->getById(type, id, EntityQueryMethod::All);
    return entity ? entity->getField(QStringLiteral("Name")).toString() : QString();
}

} // namespace

// ReportLevel::None is left out; getHeaderName() adds no prefix for it.
const QList<ReportLevel> ReportColumn::AllLevels{ReportLevel::Accepted, ReportLevel::Raw, ReportLevel::Attendance};

// associatedEntityId has two meanings: for UserData it is the number of a UserDataColumns value,
// for the types known to associatedEntityType() the id of an entity. The name is fetched here and
// kept, so a later rename of the entity doesn't show until the column is built again. A null
// service is allowed and leaves an entity's name empty.
ReportColumn::ReportColumn(ReportColumnTypes type, const std::shared_ptr<IEntityService>& service, int columnParameter,
                           ReportLevel level, int associatedEntityId, QString customHeader)
{
    columnType_ = type;
    additionalData_ = associatedEntityId;
    reportLevel_ = level;
    customHeader_ = std::move(customHeader);
    // Isn't written by toWorktimeColumn(), so whoever rebuilds the column from its record has to
    // pass it again.
    workdayMask_ = columnParameter;
    if (type == T::UserData)
        associatedName_ = getUserDataName(static_cast<UserDataColumns>(associatedEntityId));
    else if (const auto entityType = associatedEntityType(type))
        associatedName_ = entityName(service, *entityType, associatedEntityId);
}

// Sorts the types by the kind of time they show: a clock time, a length that may fall below zero,
// or a plain length. A type that isn't listed gives NoTime, so a new time column has to be added
// here to be treated as one.
ReportColumn::TimeType ReportColumn::getTimeType() const
{
    switch (columnType_) {
    case T::Arrival:
    case T::Leave:
    case T::FirstActivity:
    case T::LastActivity:
    case T::OvertimeStarts:
        return TimeOfDay;
    // Balances and their changes can go negative, for example -1:30 after a day worked 90 minutes
    // short, so they need a sign.
    case T::ArrivalLeaveDifference:
    case T::BalanceDelta:
    case T::Balance:
    case T::BaseBalanceDelta:
    case T::BalanceDeltaInInterval:
        return SignedDuration;
    case T::Worktime:
    case T::LateArrival:
    case T::EarlyLeave:
    case T::Overtime:
    case T::UnauthorizedOvertime:
    case T::Breaks:
    case T::PaidBreaks:
    case T::RestTime:
    case T::DayOffTime:
    case T::NormalTime:
        return Duration;
    default:
        return NoTime;
    }
}

// Works in three steps: a custom header wins, else the title is joined with the associated name,
// then the level goes in front. Before translation, an Overtime column with the associated name
// "Night" gives "Overtime (Night)", and with withLevel at level Raw "Raw data: Overtime (Night)".
QString ReportColumn::getHeaderName(HeaderStyle /*style*/, bool withLevel) const
{
    // Returned as entered: neither the associated name nor the level prefix is added, even when
    // withLevel is true.
    if (!customHeader_.isEmpty())
        return customHeader_;
    QString title = titleAt(columnTitles, static_cast<int>(columnType_));
    // For user data the field name replaces the title; elsewhere the name follows it in brackets.
    // The two-argument arg() fills both places in one pass, so a "%1" inside an entity's name is
    // left as it is.
    if (columnType_ == T::UserData && !associatedName_.isEmpty())
        title = associatedName_;
    else if (!associatedName_.isEmpty())
        title = QStringLiteral("%1 (%2)").arg(title, associatedName_);
    if (!withLevel)
        return title;
    // The prefix reuses the category titles. These three categories are named from the table
    // alone, so id 0 and an empty service pointer are enough.
    switch (reportLevel_) {
    case ReportLevel::Raw:
        return QStringLiteral("%1: %2").arg(getReportColumnCategoryName(ReportColumnCategories::Raw, 0, {}), title);
    case ReportLevel::Accepted:
        return QStringLiteral("%1: %2").arg(getReportColumnCategoryName(ReportColumnCategories::Accepted, 0, {}),
                                            title);
    case ReportLevel::Attendance:
        return QStringLiteral("%1: %2").arg(getReportColumnCategoryName(ReportColumnCategories::Attendance, 0, {}),
                                            title);
    case ReportLevel::None:
        break;
    }
    return title;
}

// The associated name and workdayMask_ are left out of the record: on reading, the name is looked
// up again and the mask comes from the caller.
db::WorktimeColumn ReportColumn::toWorktimeColumn() const
{
    db::WorktimeColumn stored(0);
    stored.setReportColumnType(static_cast<int>(columnType_));
    stored.setReportLevel(static_cast<int>(reportLevel_));
    stored.setAssociatedEntityId(additionalData_);
    // An absent header and an empty one mean the same to fromWorktimeColumn(), so the field is
    // written only when there is text.
    if (!customHeader_.isEmpty())
        stored.setCustomHeader(customHeader_);
    return stored;
}

// Absent fields fall back to 0 or an empty text. The casts check no range: a stored type number
// beyond the title table is kept and appears as digits in the header. Going through the
// constructor fetches the associated name afresh.
ReportColumn ReportColumn::fromWorktimeColumn(const db::WorktimeColumn& stored,
                                              const std::shared_ptr<IEntityService>& service, int columnParameter)
{
    return ReportColumn(static_cast<ReportColumnTypes>(stored.getReportColumnType().value_or(0)), service,
                        columnParameter, static_cast<ReportLevel>(stored.getReportLevel().value_or(0)),
                        stored.getAssociatedEntityId().value_or(0), stored.getCustomHeader().value_or(QString()));
}

// Only the two categories tested here can be named after an entity; for the others entityId and
// service are ignored. When the lookup yields nothing, for example with id 0 or a null service,
// the category's fixed title takes over.
QString ReportColumn::getReportColumnCategoryName(ReportColumnCategories category, int entityId,
                                                  const std::shared_ptr<IEntityService>& service)
{
    QString name;
    if (category == ReportColumnCategories::BreaktimeActivityCode)
        name = entityName(service, db::EntityType::ActivityCode, entityId);
    else if (category == ReportColumnCategories::WorktimeProfile)
        name = entityName(service, db::EntityType::WorktimeProfile, entityId);
    return name.isEmpty() ? titleAt(categoryTitles, static_cast<int>(category)) : name;
}

// Also supplies the associated name of a UserData column. A number that names no field, such as
// 28, comes back as "28".
QString ReportColumn::getUserDataName(UserDataColumns column)
{
    return titleAt(userDataTitles, static_cast<int>(column));
}

// None of these types appears in the lists of getCategoryColumnTypes(), so offering both shows no
// column twice. NormalTime is the only one here that isColumnTypeNumeric() accepts.
QList<ReportColumnTypes> ReportColumn::getReportLevelIndependentColumnTypes()
{
    return {T::Username,
            T::UserData,
            T::Date,
            T::DayOfWeek,
            T::Profile,
            T::Shift,
            T::ShiftCode,
            T::NormalTime,
            T::Department,
            T::DepartmentPayrollCode,
            T::DepartmentFullPath,
            T::IsRestDay,
            T::IsHolidayOnWorkday,
            T::CalendarNotes};
}

// Four categories have a fixed list; the others give an empty one. Types bound to an activity
// code, a day off type or a shift are in none of the lists, as such a column needs an entity id
// besides its type.
QList<ReportColumnTypes> ReportColumn::getCategoryColumnTypes(ReportColumnCategories category)
{
    switch (category) {
    case ReportColumnCategories::AttendanceBasics:
        return {T::Attendance,
                T::IsAbsent,
                T::Arrival,
                T::Leave,
                T::FirstActivity,
                T::LastActivity,
                T::ArrivalLeaveDifference,
                T::Worktime,
                T::LateArrival,
                T::EarlyLeave,
                T::UnaccountedActivities,
                T::OvertimeStarts,
                T::TimeSpentOutside,
                T::CombinedTime,
                T::CombinedTimeWithHolidays,
                T::UnauthorizedBreak,
                T::HarmfulWorktime,
                T::HarmfulWorkRatio,
                T::PerformedDays,
                T::PerformedWorkdays,
                T::PerformedRestDays};
    case ReportColumnCategories::Violation:
        return {T::MandatoryTimeViolation, T::ViolatedRandomCheckings};
    case ReportColumnCategories::Overtime:
        return {T::Overtime, T::UnauthorizedOvertime, T::ConvertedOvertime, T::UnaccountedOvertime};
    case ReportColumnCategories::Balance:
        return {T::BalanceDelta,
                T::BaseBalanceDelta,
                T::Balance,
                T::BalanceMultiplier,
                T::AllocatedTime,
                T::PerformedTime,
                T::RemainingTime,
                T::RollingUnaccountedTime,
                T::TotalWorktimeInInterval,
                T::TotalUnaccountedTimeInInterval,
                T::BalanceDeltaInInterval};
    default:
        return {};
    }
}

// Works by exclusion: types that hold names, dates, texts or yes/no answers are listed, and the
// rest count as numeric. A new text column must be added here, or it is treated as a number. Clock
// times such as Arrival do count as numeric, which is why isColumnTypeSummable() has to leave them
// out itself.
bool ReportColumn::isColumnTypeNumeric(ReportColumnTypes type)
{
    return !isIn(type,
                 {T::Username,
                  T::UserData,
                  T::Date,
                  T::Profile,
                  T::Shift,
                  T::Attendance,
                  T::DayOfWeek,
                  T::IsAbsent,
                  T::Department,
                  T::DepartmentPayrollCode,
                  T::IsRestDay,
                  T::DepartmentFullPath,
                  T::ShiftCode,
                  T::Delegacy,
                  T::DelegacyLocation,
                  T::DelegacyCategory,
                  T::DelegacyRequester,
                  T::DelegacyApprover,
                  T::DelegacyReason,
                  T::DelegacyDate,
                  T::CalendarNotes,
                  T::IsHolidayOnWorkday});
}

// A second exclusion list on top of the first, so a new numeric type is summable unless it is
// named here. For example, daily changes of +1:00 and +2:00 add up to a true +3:00, so
// BalanceDelta qualifies; the balances after those days, 1:00 and 3:00, would add up to 4:00,
// which was never the balance.
bool ReportColumn::isColumnTypeSummable(ReportColumnTypes type)
{
    // Times of day, running balances, ratios and interval totals repeat or
    // mean nothing when added up over rows.
    return isColumnTypeNumeric(type)
        && !isIn(type,
                 {T::Arrival, T::Leave, T::FirstActivity, T::LastActivity, T::OvertimeStarts, T::Balance,
                  T::BalanceMultiplier, T::AllocatedTime, T::PerformedTime, T::RemainingTime, T::RollingUnaccountedTime,
                  T::HarmfulWorkRatio, T::TotalWorktimeInInterval, T::TotalUnaccountedTimeInInterval,
                  T::BalanceDeltaInInterval, T::NormalTime});
}

// Neither the constructor nor getUserDataName() tests this, so a hidden field still gets a title;
// code that lists the fields has to ask here itself.
bool ReportColumn::isUserDataHidden(UserDataColumns column)
{
    return column == UserDataColumns::IsAnonymous;
}

} // namespace sarvik::common
