/*
 * Stores worktime values in two nested maps, from date to user id to level, and answers report
 * queries from them. Values come in through addIntervals, addAggregated and the balance methods,
 * which call onDataChanging before the change and onDataChanged after it, then emit a signal on
 * the companion. hasIntervals, hasAggregated and getAggregated accept a user pointer or an id; the
 * pointer forms give an empty answer for a null user. getIcon derives a picture from the stored
 * values, and getAssignmentData joins them with the user's calendar.
 */
#include "reports/ReportModelBase.h"

#include "calendar/BasicReportsHelper.h"
#include "reports/ReportModelBaseMeta.h"

#include "sarvik/common/Predicate.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/WorktimeProblems.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftRequest.h"

#include <stdexcept>

namespace sarvik::client {

using common::EntityQueryMethod;
using Level = common::ReportLevel;

namespace {

// Searches with constFind, which neither inserts nor detaches, so asking for a missing day leaves
// the store as it was. It tells a stored empty value from a missing one, which valueOf cannot.
template <typename T>
bool holds(const QMap<QDate, QMap<int, QMap<Level, T>>>& store, const QDate& date, int userId, Level level)
{
    const auto day = store.constFind(date);
    if (day == store.cend())
        return false;
    const auto user = day->constFind(userId);
    return user != day->cend() && user->contains(level);
}

// Each missing step yields a default-constructed map or value, so an unknown day, user or level
// gives an empty T and adds nothing to the store.
template <typename T>
T valueOf(const QMap<QDate, QMap<int, QMap<Level, T>>>& store, const QDate& date, int userId, Level level)
{
    return store.value(date).value(userId).value(level);
}

common::CalendarIcon statusIcon(int status)
{
    return common::CalendarIcon(db::DayStatusIcons(status), 0, 0, nullptr);
}

// Gives null when the day has no entry of the type and also when the first entry is not a T;
// further entries are ignored.
template <typename T>
std::shared_ptr<T> firstEntry(const std::shared_ptr<db::UserCalendar>& calendar, const QDate& date)
{
    const auto entries = common::UserCalendarHelper::getCalendarEntries(calendar, date, T::type, false);
    return entries.isEmpty() ? nullptr : std::dynamic_pointer_cast<T>(entries.first());
}

} // namespace

ReportModelBase::ReportModelBase(std::shared_ptr<common::IEntityService> entityService)
    : entityService(std::move(entityService)), companion(std::make_unique<ReportModelBaseMeta>())
{
}

// Defined here because the header only declares ReportModelBaseMeta, and the unique_ptr needs the
// full type to delete it.
ReportModelBase::~ReportModelBase() = default;

// Merges into the store: a value replaces the one held for the same day, user and level, and the
// rest stays. Adding raw values for one day leaves that day's accepted values in place.
void ReportModelBase::addIntervals(const ByDayAndUser<common::ActivityIntervals>& values, Level level)
{
    onDataChanging();
    for (auto day = values.cbegin(); day != values.cend(); ++day) {
        for (auto user = day->cbegin(); user != day->cend(); ++user)
            intervals[day.key()][user.key()][level] = user.value();
    }
    onDataChanged();
    // Sent after onDataChanged, so that a listener querying the model finds the change finished.
    emit companion->intervalDataChanged(level);
}

void ReportModelBase::addAggregated(const ByDayAndUser<common::AggregatedWorktime>& values, Level level)
{
    onDataChanging();
    for (auto day = values.cbegin(); day != values.cend(); ++day) {
        for (auto user = day->cbegin(); user != day->cend(); ++user)
            aggregated[day.key()][user.key()][level] = user.value();
    }
    onDataChanged();
    emit companion->aggregatedDataChanged(level);
}

bool ReportModelBase::hasIntervals(QDate date, int userId, Level level) const
{
    return holds(intervals, date, userId, level);
}

bool ReportModelBase::hasIntervals(QDate date, const UserPtr& user, Level level) const
{
    return user && hasIntervals(date, user->getId(), level);
}

// None asks whether any real level is held; a value stored under None
// itself does not count.
bool ReportModelBase::hasAggregated(QDate date, int userId, Level level) const
{
    if (level == Level::None)
        return hasAggregated(date, userId, Level::Accepted) || hasAggregated(date, userId, Level::Raw)
            || hasAggregated(date, userId, Level::Attendance);
    return holds(aggregated, date, userId, level);
}

bool ReportModelBase::hasAggregated(QDate date, const UserPtr& user, Level level) const
{
    return user && hasAggregated(date, user->getId(), level);
}

// With false as the base answer, summaryRole returns an invalid QVariant until a subclass names
// summable columns.
bool ReportModelBase::isIndexSummable(int) const
{
    return false;
}

bool ReportModelBase::isIndexNumeric(int) const
{
    return false;
}

bool ReportModelBase::isRowEmpty(int) const
{
    return false;
}

common::ActivityIntervals ReportModelBase::getIntervals(const QDate& date, int userId, Level level) const
{
    return valueOf(intervals, date, userId, level);
}

common::ActivityIntervals ReportModelBase::getIntervals(const QDate& date, const UserPtr& user, Level level) const
{
    return user ? getIntervals(date, user->getId(), level) : common::ActivityIntervals();
}

QList<common::AggregatedWorktime> ReportModelBase::getAggregated(int userId, Level level) const
{
    QList<common::AggregatedWorktime> days;
    for (auto day = aggregated.cbegin(); day != aggregated.cend(); ++day)
        days << getAggregated(day.key(), userId, level);
    return days;
}

// None is looked up here as a level of its own; the overload taking a user pointer is the one that
// chooses among the levels held.
common::AggregatedWorktime ReportModelBase::getAggregated(const QDate& date, int userId, Level level) const
{
    return valueOf(aggregated, date, userId, level);
}

// With None: the accepted value, else the attendance one, else the raw one.
common::AggregatedWorktime ReportModelBase::getAggregated(const QDate& date, const UserPtr& user, Level level) const
{
    if (level == Level::None) {
        // The order of this list is the preference. When none of the three is held, the lookup
        // below runs with None itself.
        for (const Level preferred : {Level::Accepted, Level::Attendance, Level::Raw}) {
            if (hasAggregated(date, user, preferred))
                return getAggregated(date, user, preferred);
        }
    }
    return user ? getAggregated(date, user->getId(), level) : common::AggregatedWorktime();
}

QMap<ReportModelBase::UserPtr, QMap<QDate, common::AggregatedWorktime>>
ReportModelBase::getAggregatedForSelection(const QMap<UserPtr, QList<QDate>>& selection) const
{
    QMap<UserPtr, QMap<QDate, common::AggregatedWorktime>> found;
    for (auto it = selection.cbegin(); it != selection.cend(); ++it) {
        for (const QDate& date : it.value()) {
            // A null user fails this test too, and a user without a raw value on the chosen days
            // gets no key in the result.
            if (hasAggregated(date, it.key(), Level::Raw))
                found[it.key()].insert(date, getAggregated(date, it.key(), Level::Raw));
        }
    }
    return found;
}

QMap<Level, common::AggregatedWorktime> ReportModelBase::getAggregatedByLevel(const QDate& date,
                                                                              const UserPtr& user) const
{
    return user ? aggregated.value(date).value(user->getId()) : QMap<Level, common::AggregatedWorktime>();
}

QMap<Level, common::AggregatedWorktime> ReportModelBase::getAggregatedByLevel(const QDate& date, int userId) const
{
    return aggregated.value(date).value(userId);
}

common::WorktimeReportParams ReportModelBase::getParams() const
{
    if (!params)
        throw std::runtime_error("Params have not been set yet.");
    return *params;
}

void ReportModelBase::setParams(const common::WorktimeReportParams& value)
{
    params = value;
}

// The day's entries as the lowest level held describes it: its rest day,
// the shifts of the calendar (pending requests included) and the value's
// own shift, the extra work day, the day off and the overtime schedules.
AssignmentData ReportModelBase::getAssignmentData(UserPtr user, const QDate& date) const
{
    AssignmentData data;
    const auto byLevel = getAggregatedByLevel(date, user);
    // A null user or a day without values ends here, before user is dereferenced.
    if (byLevel.isEmpty())
        return data;
    // QMap sorts by key, so first() is the value of the lowest level; the reference points into
    // byLevel, which has to stay alive.
    const common::AggregatedWorktime& day = byLevel.first();
    const auto calendar = user->getCalendar();
    data.isRestDay = day.isRestDay_;
    for (const auto& entry :
         common::UserCalendarHelper::getCalendarEntries(calendar, date, db::EntityType::CalendarShiftEntry, false)) {
        const auto shiftEntry = std::dynamic_pointer_cast<db::CalendarShiftEntry>(entry);
        if (!shiftEntry)
            continue;
        const auto request = shiftEntry->getWorktimeShiftRequest(EntityQueryMethod::Current);
        // Entries without a request pass; one with a request passes only in status 1.
        if (request && int(request->getStatus()) != 1)
            continue;
        data.shiftEntries << shiftEntry;
        data.shifts << shiftEntry->getWorktimeShift();
    }
    const auto own = day.getShift(entityService);
    // shifts and shiftEntries run in parallel, so a shift without a calendar entry needs a null at
    // the same index. With two calendar shifts and a different own shift, index 2 holds own and
    // null.
    if (!data.shifts.contains(own)) {
        data.shifts << own;
        data.shiftEntries << nullptr;
    }
    data.shiftDetectionMethod = day.shiftDetection_;
    data.extraWorkDayEntry = firstEntry<db::CalendarExtraWorkDayEntry>(calendar, date);
    data.dayOffEntry = firstEntry<db::CalendarDayOffEntry>(calendar, date);
    for (const auto& schedule :
         user->getManyOvertimeSchedules(common::Predicate(common::Predicate::Equal, db::OvertimeSchedule::Date, date),
                                        common::RelationQueryMethod::Current, EntityQueryMethod::Current))
        data.overtimeSchedules << schedule;
    return data;
}

// The raw picture of the day, unless the accepted day breaks its overtime
// schedule: then the plain or the marked status picture.
common::CalendarIcon ReportModelBase::getIcon(const UserPtr& user, const QDate& date) const
{
    QString text;
    // Raw intervals are asked before the raw aggregate, while the accepted problems below come
    // from the aggregate first. In both cases the second source is read only when the first is
    // missing.
    if (hasIntervals(date, user, Level::Raw))
        text = common::CalendarIcon(getIntervals(date, user, Level::Raw).icon_, false).toString();
    else if (hasAggregated(date, user, Level::Raw))
        text = common::CalendarIcon(getAggregated(date, user, Level::Raw).icon_, false).toString();
    const bool plain = text == QString(statusIcon(3)) || text == QString(statusIcon(8));
    QList<db::WorktimeProblems> problems;
    if (hasAggregated(date, user, Level::Accepted))
        problems = getAggregated(date, user, Level::Accepted).getProblemList();
    else if (hasIntervals(date, user, Level::Accepted))
        problems = getIntervals(date, user, Level::Accepted).getProblemList();
    // A violation replaces the raw picture: if that was the picture of status 3 or 8 the result is
    // status 3, otherwise status 5.
    if (problems.contains(db::WorktimeProblems::OvertimeScheduleViolation))
        return statusIcon(plain ? 3 : 5);
    return common::CalendarIcon(text, false);
}

bool ReportModelBase::addBalanceData(QDate date, const UserPtr& user, const common::BalanceData& balance)
{
    return addBatchBalanceData(user, {{date, balance}});
}

// All or nothing: the first loop checks the days before the second writes, so one day that fails
// the check refuses the whole batch. A null user makes any non-empty batch fail. An empty batch
// stores nothing, yet still runs both hooks, emits the signal and returns true.
bool ReportModelBase::addBatchBalanceData(const UserPtr& user, const QMap<QDate, common::BalanceData>& balances)
{
    for (auto it = balances.cbegin(); it != balances.cend(); ++it) {
        if (!hasAggregated(it.key(), user, Level::Accepted) && !hasAggregated(it.key(), user, Level::Attendance))
            return false;
    }
    onDataChanging();
    // The accepted entry is created here when the day so far holds only an attendance value.
    for (auto it = balances.cbegin(); it != balances.cend(); ++it)
        aggregated[it.key()][user->getId()][Level::Accepted].setFromBalanceData(it.value());
    onDataChanged();
    emit companion->balanceDataChanged();
    return true;
}

void ReportModelBase::clearModel()
{
    aggregated.clear();
    intervals.clear();
}

int ReportModelBase::getBalanceDelta(QDate date, const UserPtr& user) const
{
    if (!hasAggregated(date, user->getId(), Level::Accepted) && !hasAggregated(date, user->getId(), Level::Attendance))
        return 0;
    return getAggregated(date, user->getId(), Level::Accepted).balanceDelta_;
}

// The hooks run even if the flag keeps its value, and no companion signal follows.
void ReportModelBase::setBalancePending(bool pending)
{
    onDataChanging();
    balancePending = pending;
    onDataChanged();
}

void ReportModelBase::setBalanceError(bool error)
{
    onDataChanging();
    balanceError = error;
    onDataChanged();
}

// Cells equal to -1 are skipped, not subtracted: 90, -1 and 30 give 120, returned as a number for
// a numeric column and as text from minutesToString otherwise. An empty list sums to 0.
QVariant ReportModelBase::summaryRole(const QList<QVariant>& values, int column) const
{
    if (!isIndexSummable(column))
        return {};
    int sum = 0;
    for (const QVariant& value : values) {
        if (value != QVariant(-1))
            sum += value.toInt();
    }
    if (isIndexNumeric(column))
        return sum;
    return BasicReportsHelper::minutesToString(sum, true);
}

// Access alone inserts an entry, after which hasAggregated answers true for that real level. The
// reference points into the store and must not outlive the entry; a subclass calls the hooks
// around its change itself.
common::AggregatedWorktime& ReportModelBase::aggregatedEntry(const QDate& date, int userId, Level level)
{
    return aggregated[date][userId][level];
}

} // namespace sarvik::client
