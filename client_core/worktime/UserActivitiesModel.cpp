/*
 * Presents one user's activities on one day as a flat table, and derives day facts such as shift
 * bounds, profile, rest day and closed state from the same data. The owner selects a user and a
 * date, then adds intervals and aggregated values through ReportModelBase; each addition resets
 * the model. Rows come from the level in dataByLevel, while the summary roles read the Accepted
 * values. Most day facts try several sources in a fixed order, because any of the four
 * combinations of level and data kind may be absent. Balance values arrive later and are merged
 * into the Accepted entry.
 */
#include "worktime/UserActivitiesModel.h"

#include "calendar/BasicReportsHelper.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/ReportColors.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/CustomActivity.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorkTimelineTimelineType.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QFont>
#include <QMetaObject>

#include <stdexcept>

namespace sarvik::client {

namespace {

using common::ReportLevel;
using db::ActivityCategory;

constexpr ReportLevel Raw = ReportLevel::Raw;
constexpr ReportLevel Accepted = ReportLevel::Accepted;
// Time, category and activity. index() refuses any column at or above this count.
constexpr int VisibleColumns = 3;

} // namespace

// buildCaches reads the entityService member of the base, which is filled by now; the parameter of
// the same name has been moved from.
UserActivitiesModel::UserActivitiesModel(std::shared_ptr<common::IEntityService> entityService,
                                         std::shared_ptr<core::ISettingsCache> settingsCache, QObject* parent)
    : QAbstractItemModel(parent), ReportModelBase(std::move(entityService)), settingsCache(std::move(settingsCache))
{
    buildCaches();
}

UserActivitiesModel::~UserActivitiesModel() = default;

// Takes a snapshot of the current readers and activity codes. The static casts trust the service
// to return entities of the requested type. If two codes share the same code value, the later one
// replaces the earlier.
void UserActivitiesModel::buildCaches()
{
    for (const auto& entity : entityService->getAll(db::EntityType::Reader, common::EntityQueryMethod::Current))
        readersById.insert(entity->getId(), std::static_pointer_cast<db::Reader>(entity));
    for (const auto& entity : entityService->getAll(db::EntityType::ActivityCode, common::EntityQueryMethod::Current)) {
        const auto code = std::static_pointer_cast<db::ActivityCode>(entity);
        activityCodesByCode.insert(code->getCode(), code);
    }
}

void UserActivitiesModel::setSelectedUser(std::shared_ptr<db::User> user)
{
    selectedUser = std::move(user);
}

std::shared_ptr<db::User> UserActivitiesModel::getSelectedUser() const
{
    return selectedUser;
}

void UserActivitiesModel::setSelectedDate(const QDate& date)
{
    selectedDate = date;
    nextMidnight = QDateTime(date.addDays(1), QTime(0, 0));
}

QDate UserActivitiesModel::getSelectedDate() const
{
    return selectedDate;
}

QDateTime UserActivitiesModel::getSelectedDateTime() const
{
    return QDateTime(selectedDate, QTime(0, 0), Qt::LocalTime);
}

// The level decides which intervals are the rows, so switching it counts as a data change and
// resets the views.
void UserActivitiesModel::setDataByLevel(ReportLevel level)
{
    onDataChanging();
    dataByLevel = level;
    onDataChanged();
}

ReportLevel UserActivitiesModel::getDataByLevel() const
{
    return dataByLevel;
}

// The table is flat: a valid parent has no children, and parent() correspondingly answers with an
// invalid index for every row.
QModelIndex UserActivitiesModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex UserActivitiesModel::parent(const QModelIndex&) const
{
    return {};
}

// Zero rows while no date is chosen or no intervals exist at the shown level, even if aggregated
// values are present. Since data() needs a valid row, the summary roles are then unavailable
// through it as well.
int UserActivitiesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !selectedDate.isValid() || !hasIntervals(dataByLevel))
        return 0;
    return getIntervals(dataByLevel).intervals_.size();
}

int UserActivitiesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : VisibleColumns;
}

QVariant UserActivitiesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Runs for every role, before the interval is read. A directly connected slot may replace the
    // data during this call, which is why the row is looked up afterwards and getInterval checks
    // the range again.
    noteRowAccessed(index);
    const common::ActivityInterval interval = getInterval(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return displayData(interval, index.column());
    case Qt::ToolTipRole:
        return BasicReportsHelper::getActivityToolip(entityService, selectedDate, interval, true);
    case Qt::FontRole: {
        if (!interval.isProfileActivity())
            return {};
        QFont font;
        font.setItalic(true);
        return font;
    }
    case Qt::BackgroundRole:
        return backgroundData(interval, index);
    case ShiftTimelineColorRole:
        // The hidden colour applies to every column of the row, the timeline colour only to the
        // first.
        if (!activityIsInShiftBounds(interval) || interval.isHidden_)
            return common::ReportColors::Hidden;
        return index.column() == 0 ? QVariant(getTimelineColor(index.row(), dataByLevel)) : QVariant();
    case ActivityCodeRole:
        return interval.activityCode_;
    case TimelineColorRole:
        return getTimelineColor(index.row(), dataByLevel);
    case InvalidCodeMessageRole:
        return BasicReportsHelper::getInvalidCodeMessage(interval.invalidCode_, entityService);
    default:
        return selectionRoleData(role);
    }
}

// Emits rowAccessed once per row and event-loop turn, however many roles and columns a view asks
// for. If a paint asks for row 4 in three columns and five roles, listeners hear of it once.
void UserActivitiesModel::noteRowAccessed(const QModelIndex& index) const
{
    if (accessedRows.contains(index.row()))
        return;
    // Recorded before the signal goes out, so a slot that calls data() for the same row does not
    // trigger it again.
    accessedRows.insert(index.row());
    if (!accessResetQueued) {
        // A paint asks in one go; the next turn of the event loop is the next paint.
        accessResetQueued = true;
        // The model is the context object of the queued call, so the call is dropped if the model
        // is destroyed first. accessResetQueued keeps it to one pending call, no matter how many
        // rows are touched.
        QMetaObject::invokeMethod(
            const_cast<UserActivitiesModel*>(this),
            [this] {
                accessedRows.clear();
                accessResetQueued = false;
            },
            Qt::QueuedConnection);
    }
    emit rowAccessed(index.parent(), index.row());
}

QVariant UserActivitiesModel::displayData(const common::ActivityInterval& interval, int column) const
{
    switch (column) {
    case 0:
        // Rows of this category show no start time.
        if (interval.category_ == ActivityCategory::Category8)
            return QString();
        return interval.start_.toString(common::DateTimeFormats::defaultTimeFormatSeconds);
    case 1:
        return BasicReportsHelper::getCategoryName(interval.category_, interval.isPaid_);
    case 2:
        // The word Now appears only while the day is still open. Once it is closed, such a row
        // shows its activity code like the others.
        if (isDayClosed() || interval.category_ != ActivityCategory::Now)
            return BasicReportsHelper::getActivityCodeName(interval.activityCode_, interval.invalidCode_,
                                                           interval.message_, entityService);
        return tr("Now");
    case 3:
        return interval.readerName_.isEmpty() ? QStringLiteral("-") : interval.readerName_;
    default:
        return {};
    }
}

QVariant UserActivitiesModel::backgroundData(const common::ActivityInterval& interval, const QModelIndex& index) const
{
    // Being outside the shift or hidden wins over having been edited. Category8 rows are exempt
    // from the first test, but can still get the edited colour.
    if (interval.category_ != ActivityCategory::Category8 && (!activityIsInShiftBounds(interval) || interval.isHidden_))
        return common::ReportColors::Hidden;
    if (rowHasBeenEdited(index))
        return common::ReportColors::Edited;
    return {};
}

// These roles describe the selected user and day, not the row: every index gives the same answer.
// Values come from the Accepted level even when the rows show another one.
QVariant UserActivitiesModel::selectionRoleData(int role) const
{
    const common::AggregatedWorktime accepted = getAggregated(Accepted);
    switch (role) {
    case UserNameRole:
        return selectedUser ? selectedUser->getDisplayName() : QString();
    case SelectedDateRole:
        return selectedDate;
    case ArrivalRole:
        return accepted.arrival_;
    case LeaveRole:
        return accepted.leave_;
    case WorktimeRole:
        return accepted.worktime_;
    case OvertimeRole:
        return accepted.overtime_;
    case BreaktimeRole:
        return accepted.breaktime_;
    case MandatoryViolationRole:
        return accepted.mandatoryViolation_;
    case UnaccountedActivitiesRole:
        return accepted.unaccountedActivities_;
    case UnauthorizedBreaktimeRole:
        return accepted.unauthorizedBreaktime_;
    default:
        return {};
    }
}

QVariant UserActivitiesModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return tr("Time");
    case 1:
        return tr("Category");
    case 2:
        return tr("Activity");
    case 3:
        return tr("Reader");
    default:
        return QStringLiteral("DisplayRole NOPE");
    }
}

// Narrows the base lookup to the selected day and user. With no user selected the base returns an
// empty result, so callers here need no null check.
common::ActivityIntervals UserActivitiesModel::getIntervals(ReportLevel level) const
{
    return ReportModelBase::getIntervals(selectedDate, selectedUser, level);
}

bool UserActivitiesModel::hasIntervals(ReportLevel level) const
{
    return ReportModelBase::hasIntervals(selectedDate, selectedUser, level);
}

common::AggregatedWorktime UserActivitiesModel::getAggregated(ReportLevel level) const
{
    return ReportModelBase::getAggregated(selectedDate, selectedUser, level);
}

bool UserActivitiesModel::hasAggregated(ReportLevel level) const
{
    return ReportModelBase::hasAggregated(selectedDate, selectedUser, level);
}

// Any row outside the list yields a default interval instead of an error; the index overloads rely
// on this for invalid indexes, whose row is -1.
common::ActivityInterval UserActivitiesModel::getInterval(int row) const
{
    const QList<common::ActivityInterval> intervals = getIntervals(dataByLevel).intervals_;
    return row >= 0 && row < intervals.size() ? intervals.at(row) : common::ActivityInterval();
}

common::ActivityInterval UserActivitiesModel::getInterval(const QModelIndex& index) const
{
    return getInterval(index.row());
}

common::ActivityInterval UserActivitiesModel::getActivityByIndex(const QModelIndex& index) const
{
    return getInterval(index.row());
}

bool UserActivitiesModel::isInvalidCode(const QModelIndex& index) const
{
    return index.row() >= 0 && index.row() < rowCount() && getInterval(index.row()).isInvalidCode();
}

bool UserActivitiesModel::isPaid(const QModelIndex& index) const
{
    if (index.row() < 0 || index.row() >= rowCount())
        return false;
    const common::ActivityInterval interval = getInterval(index.row());
    // An interval without a category does not count as paid, whatever its flag says.
    return interval.category_ != ActivityCategory::None && interval.isPaid_;
}

bool UserActivitiesModel::rowHasBeenEdited(const QModelIndex& index) const
{
    return index.row() >= 0 && index.row() < rowCount() && getInterval(index.row()).isCustomActivity_;
}

// Adds up the lengths of unaccounted intervals only: with two of 300 and 120 seconds among other
// activities the total is 420.
qint64 UserActivitiesModel::getTotalUnaccountedSeconds(ReportLevel level) const
{
    qint64 total = 0;
    for (const auto& interval : getIntervals(level).intervals_) {
        if (interval.category_ == ActivityCategory::UnaccountedActivity)
            total += interval.lengthSeconds();
    }
    return total;
}

// A level that was not loaded does not count as a failure: with only Raw present, Raw alone
// decides, and with neither the answer is true. When both are present, both must have succeeded.
bool UserActivitiesModel::isSuccessful(common::WorktimeDataFormat format) const
{
    if (format == common::WorktimeDataFormat::Intervals) {
        if (hasIntervals(Accepted) && !getIntervals(Accepted).isSuccessful())
            return false;
        return !hasIntervals(Raw) || getIntervals(Raw).isSuccessful();
    }
    if (format == common::WorktimeDataFormat::Aggregated) {
        if (hasAggregated(Accepted) && !getAggregated(Accepted).isSuccessful())
            return false;
        return !hasAggregated(Raw) || getAggregated(Raw).isSuccessful();
    }
    return true;
}

// Accepted outranks Raw, and within a level intervals outrank aggregated values. So Accepted
// aggregated data is used even if Raw intervals exist. Without any data the day is not a rest day.
bool UserActivitiesModel::getIsRestDay() const
{
    for (const ReportLevel level : {Accepted, Raw}) {
        if (hasIntervals(level))
            return getIntervals(level).isRestDay_;
        if (hasAggregated(level))
            return getAggregated(level).isRestDay_;
    }
    return false;
}

// Intervals of either level are asked before any aggregated value, and Raw before Accepted. The
// first source found decides, even if a later one says otherwise.
bool UserActivitiesModel::isDayClosed() const
{
    for (const ReportLevel level : {Raw, Accepted}) {
        if (hasIntervals(level))
            return !getIntervals(level).isDayUnclosed_;
    }
    for (const ReportLevel level : {Raw, Accepted}) {
        if (hasAggregated(level))
            return !getAggregated(level).isDayUnclosed_;
    }
    // With no data there is no shift either, so the day runs from midnight to 23:59:59. 10 March
    // thus counts as closed once the clock has passed 23:59:59 on that date.
    return getShiftEnd() < QDateTime::currentDateTime();
}

common::DailyLastEvent UserActivitiesModel::getLastEvent(ReportLevel level) const
{
    std::optional<common::DailyLastEvent> event;
    if (hasAggregated(dataByLevel))
        event = getAggregated(level).dailyLastEvent_;
    else if (hasIntervals(dataByLevel))
        event = getIntervals(level).dailyLastEvent_;
    return event.value_or(common::DailyLastEvent());
}

QString UserActivitiesModel::getDetailString() const
{
    // Holds the levels that have aggregated values. Raw intervals are used for the text only if
    // this stays empty; with no data at all the empty map is passed on.
    QMap<ReportLevel, common::AggregatedWorktime> byLevel;
    for (const ReportLevel level : {Raw, Accepted}) {
        if (hasAggregated(level))
            byLevel.insert(level, getAggregated(level));
    }
    // No calendar assignments are known here: the day-information lines stay out.
    if (byLevel.isEmpty() && hasIntervals(Raw))
        return BasicReportsHelper::getDetailString(selectedDate, selectedUser, getIntervals(Raw), entityService,
                                                   settingsCache, nullptr, true);
    return BasicReportsHelper::getDetailString(selectedDate, selectedUser, byLevel, entityService, settingsCache,
                                               nullptr, true);
}

// Ids of zero or below mean no shift and skip the lookup. The All query is used instead of the
// Current one that fills the caches.
std::shared_ptr<db::WorktimeShift> UserActivitiesModel::shiftById(int id) const
{
    if (id <= 0)
        return nullptr;
    return std::dynamic_pointer_cast<db::WorktimeShift>(
        entityService->getById(db::EntityType::WorktimeShift, id, common::EntityQueryMethod::All));
}

// Aggregated values are asked before intervals, the reverse of isDayClosed. The first source
// present is final: if its shift id is 0, the result is null and the others are not consulted.
std::shared_ptr<db::WorktimeShift> UserActivitiesModel::getShift() const
{
    for (const ReportLevel level : {Raw, Accepted}) {
        if (hasAggregated(level))
            return shiftById(getAggregated(level).shiftId_);
    }
    for (const ReportLevel level : {Raw, Accepted}) {
        if (hasIntervals(level))
            return shiftById(getIntervals(level).shiftId_);
    }
    return nullptr;
}

// Neighbouring shifts are read from the intervals of the shown level, so the result is null when
// only aggregated values are loaded, and may differ after setDataByLevel.
std::shared_ptr<db::WorktimeShift> UserActivitiesModel::getLastDayShift() const
{
    return hasIntervals(dataByLevel) ? shiftById(getIntervals(dataByLevel).lastDayShiftId_) : nullptr;
}

std::shared_ptr<db::WorktimeShift> UserActivitiesModel::getNextDayShift() const
{
    return hasIntervals(dataByLevel) ? shiftById(getIntervals(dataByLevel).nextDayShiftId_) : nullptr;
}

// A day begins at its shift's closing time, or at midnight without a shift. An invalid date falls
// back to the selected one.
QDateTime UserActivitiesModel::getShiftStart(const std::shared_ptr<db::WorktimeShift>& shift, const QDate& date) const
{
    const QDate day = date.isValid() ? date : selectedDate;
    return QDateTime(day, shift ? shift->getClosingTime() : QTime(0, 0), Qt::LocalTime);
}

// Without a shift for the day, it starts right after the previous day's shift has ended. If that
// shift closes at 06:00, the 10th starts at 06:00 on the 10th; if there is none either, at
// midnight.
QDateTime UserActivitiesModel::getShiftStart() const
{
    if (const auto shift = getShift())
        return getShiftStart(shift, selectedDate);
    return getLastDayShiftEnd().addSecs(1);
}

// The last second that belongs to the day: a start at 06:00 on the 10th gives 05:59:59 on the
// 11th. Adding one second leads to the next day without a gap or overlap.
QDateTime UserActivitiesModel::getShiftEnd() const
{
    return getShiftStart().addDays(1).addSecs(-1);
}

// Takes the previous date with the previous shift. For the 10th and a closing time of 06:00 that
// is 06:00 on the 9th, plus a day, less a second: 05:59:59 on the 10th.
QDateTime UserActivitiesModel::getLastDayShiftEnd() const
{
    return getShiftStart(getLastDayShift(), selectedDate.addDays(-1)).addDays(1).addSecs(-1);
}

// Turns a bare clock time into a moment of the selected day; an invalid time gives a null result.
QDateTime UserActivitiesModel::processShiftTime(const QTime& time, bool) const
{
    if (!time.isValid())
        return {};
    const auto shift = getShift();
    // With no shift, or one that closes at midnight, the shift day equals the calendar day and no
    // offset is needed.
    if (!shift || shift->getClosingTime() == QTime(0, 0))
        return QDateTime(selectedDate, time, Qt::LocalTime);
    return common::WorktimeHelper::applyDayOffset(time, getSelectedDateTime(), shift->getClosingTime(),
                                                  shift->getStartsOnPreviousDay());
}

// Both bounds are inclusive. If either cannot be determined the answer is false, and the activity
// is treated as outside the shift.
bool UserActivitiesModel::activityIsInShiftBounds(const QDateTime& moment) const
{
    const auto shift = getShift();
    const QDateTime start = common::WorktimeHelper::getShiftStart(shift, selectedDate);
    const QDateTime end = common::WorktimeHelper::getShiftEnd(shift, selectedDate);
    return start.isValid() && end.isValid() && start <= moment && moment <= end;
}

// Only the start counts: an activity that begins inside the shift and runs past its end is still
// inside.
bool UserActivitiesModel::activityIsInShiftBounds(const common::ActivityInterval& interval) const
{
    return activityIsInShiftBounds(interval.start_);
}

bool UserActivitiesModel::activityIsInShiftBounds(const QModelIndex& index) const
{
    return activityIsInShiftBounds(getInterval(index.row()));
}

// Finds the earliest start strictly later than the given moment, or null if there is none. It
// compares all intervals, so the list need not be sorted: after 08:00, starts of 12:00, 08:00 and
// 09:30 give 09:30.
QDateTime UserActivitiesModel::getNextActivityTimestamp(const QDateTime& after, bool skipUnlinked) const
{
    QDateTime next;
    for (const auto& interval : getIntervals(dataByLevel).intervals_) {
        // Unlinked means having neither a reader name nor a custom activity behind it; one of the
        // two is enough to be considered.
        if (skipUnlinked && interval.readerName_.isEmpty() && interval.customActivityId_ == 0)
            continue;
        if (interval.start_ > after && (next.isNull() || interval.start_ < next))
            next = interval.start_;
    }
    return next;
}

namespace {

// The first timeline group of the shift that holds the day; null when none.
std::shared_ptr<db::WorkTimelineGroup> groupOfDay(const std::shared_ptr<db::WorktimeShift>& shift,
                                                  const std::shared_ptr<common::IEntityService>& service,
                                                  const QDate& date)
{
    if (!shift)
        return nullptr;
    for (const auto& group : shift->getTimelines<0>()) {
        if (group && common::DateTimeHelper::dateMatchesDateMask(service, date, int(group->getWeekdays())))
            return group;
    }
    return nullptr;
}

// The cast drops null entries and timelines of other kinds, so callers can dereference each result
// without a check. A null group gives an empty list.
QList<std::shared_ptr<db::WorkTimeline>> workTimelinesOf(const std::shared_ptr<db::WorkTimelineGroup>& group)
{
    QList<std::shared_ptr<db::WorkTimeline>> timelines;
    if (!group)
        return timelines;
    for (const auto& timeline : group->getTimelines<0>()) {
        if (auto work = std::dynamic_pointer_cast<db::WorkTimeline>(timeline))
            timelines << work;
    }
    return timelines;
}

} // namespace

bool UserActivitiesModel::hasMandatoryTimeline() const
{
    const auto timelines = workTimelinesOf(groupOfDay(getShift(), entityService, selectedDate));
    return std::any_of(timelines.cbegin(), timelines.cend(),
                       [](const auto& timeline) { return int(timeline->getTimelineType()) == 1; });
}

bool UserActivitiesModel::hasToleranceSettings() const
{
    // The late-arrival tolerance is kept on the group's work timelines.
    const auto timelines = workTimelinesOf(groupOfDay(getShift(), entityService, selectedDate));
    // A value of -1 stands for not set, whereas 0 is a setting: tolerances of -1 and 0 give true,
    // -1 alone gives false.
    return std::any_of(timelines.cbegin(), timelines.cend(),
                       [](const auto& timeline) { return timeline->getLateArrivalTolerance() != -1; });
}

QDateTime UserActivitiesModel::getWorktimeStart(const QDateTime&) const
{
    return QDateTime::currentDateTime();
}

QDateTime UserActivitiesModel::getWorktimeEnd() const
{
    return QDateTime::currentDateTime();
}

// Accepted comes before Raw, and intervals before aggregated values. The first source present
// supplies the id, even if that id leads to no profile.
std::shared_ptr<db::WorktimeProfile> UserActivitiesModel::getProfile()
{
    int profileId = 0;
    if (hasIntervals(Accepted))
        profileId = getIntervals(Accepted).profileId_;
    else if (hasIntervals(Raw))
        profileId = getIntervals(Raw).profileId_;
    else if (hasAggregated(Accepted))
        profileId = getAggregated(Accepted).profileId_;
    else if (hasAggregated(Raw))
        profileId = getAggregated(Raw).profileId_;
    else
        return nullptr;
    return std::dynamic_pointer_cast<db::WorktimeProfile>(
        entityService->getById(db::EntityType::WorktimeProfile, profileId, common::EntityQueryMethod::All));
}

// Chosen when the model is accessed as const. It looks only at the Accepted aggregated values, so
// its answer can differ from the non-const overload on the same data.
std::shared_ptr<db::WorktimeProfile> UserActivitiesModel::getProfile() const
{
    return std::dynamic_pointer_cast<db::WorktimeProfile>(entityService->getById(
        db::EntityType::WorktimeProfile, getAggregated(Accepted).profileId_, common::EntityQueryMethod::All));
}

// Kind 0 is a programming error and throws, even when no user is selected. For other kinds the
// first match is returned, or null.
std::shared_ptr<db::CustomActivity> UserActivitiesModel::getCustomActivityByKind(db::CustomActivityKind kind) const
{
    if (int(kind) == 0)
        throw std::runtime_error("Seriously, do not get normal custom activity, with this");
    if (!selectedUser)
        return nullptr;
    // The activity must carry the selected date and lie entirely within the day's window. With a
    // start at 06:00 on the 10th, an activity ending at 06:30 on the 11th is passed over.
    const QDateTime windowStart = getShiftStart();
    const QDateTime windowEnd = windowStart.addDays(1).addSecs(-1);
    for (const auto& activity : selectedUser->getCustomActivities<0>()) {
        if (!activity || activity->getDate() != selectedDate || activity->getStart() < windowStart
            || activity->getEnd() > windowEnd)
            continue;
        if (activity->getKind() == kind)
            return activity;
    }
    return nullptr;
}

std::shared_ptr<db::CustomActivity> UserActivitiesModel::getArrivalCustomActivity() const
{
    return getCustomActivityByKind(db::CustomActivityKind(1));
}

std::shared_ptr<db::CustomActivity> UserActivitiesModel::getLeaveCustomActivity() const
{
    return getCustomActivityByKind(db::CustomActivityKind(2));
}

common::ReportColumn UserActivitiesModel::createColumn(common::ReportColumnTypes type, ReportLevel level,
                                                       int additionalData) const
{
    // Read on each call, so a changed setting reaches the next column created but not those
    // already handed out.
    const int workingDays = settingsCache->getValue(db::SettingsDataKey::WorkingDays).toInt();
    return common::ReportColumn(type, entityService, workingDays, level, additionalData, QString());
}

// Overrides the base accessor and, with setParams, uses this class's own copy; the one stored in
// the base is not touched.
common::WorktimeReportParams UserActivitiesModel::getParams() const
{
    return params;
}

void UserActivitiesModel::setParams(const common::WorktimeReportParams& value)
{
    params = value;
}

// The flag is set before the signal, so listeners that ask isBalancePending already get true.
void UserActivitiesModel::initBalanceWaiting()
{
    setBalancePending(true);
    emit balanceDataPending();
}

// Merges the balance into the Accepted entry, creating that entry if the day had none. Without a
// selected user nothing is stored or signalled, and the pending flag keeps its value.
void UserActivitiesModel::addBalanceData(const QDate& date, const common::BalanceData& balance)
{
    if (!selectedUser)
        return;
    common::AggregatedWorktime& entry = aggregatedEntry(date, selectedUser->getId(), Accepted);
    entry.setFromBalanceData(balance);
    // Evaluated before the flag changes, because that resets the model and a slot reacting to it
    // could alter the map that entry points into.
    const bool failed = entry.balanceStatus_ == common::BalanceStatus(3);
    // The merge above went past the change hooks; the reset caused by this call is what makes
    // views read the new values.
    setBalancePending(false);
    if (failed)
        emit errorHappened();
    else
        emit balanceDataAvailable(balance.balance_);
}

void UserActivitiesModel::addBalanceData(const QMap<QDate, common::BalanceData>& balances)
{
    // Only the selected day is taken from the map. If it is missing there, a default balance is
    // processed, so the waiting still ends.
    addBalanceData(selectedDate, balances.value(selectedDate));
}

void UserActivitiesModel::setRestoreValue(int key, int minutes, ReportLevel level)
{
    if (!selectedUser)
        return;
    // A copy of the map is extended and written back, so earlier keys survive and an existing key
    // gets the new minutes. The write creates the aggregated entry if needed, after which
    // hasAggregated is true for this level.
    QMap<int, int> restore = getAggregated(level).correctionRestoreMap_;
    restore.insert(key, minutes);
    aggregatedEntry(selectedDate, selectedUser->getId(), level).correctionRestoreMap_ = restore;
}

void UserActivitiesModel::setRestoreValue(const std::shared_ptr<db::WorktimeCorrection>& correction, const QTime& time,
                                          ReportLevel level)
{
    if (correction)
        setRestoreValue(correction->getId(), BasicReportsHelper::timeToMinutes(time), level);
}

// Counts nested changes so that only the outermost one starts the reset, since Qt expects begin
// and end calls to be paired.
void UserActivitiesModel::onDataChanging()
{
    // Any change may add or drop rows: views start over.
    if (changeDepth++ == 0)
        beginResetModel();
}

void UserActivitiesModel::onDataChanged()
{
    // An end without a beginning is ignored. With two nested changes, the first end lowers the
    // depth from 2 to 1 and returns; the second reaches 0 and finishes the reset.
    if (changeDepth == 0 || --changeDepth > 0)
        return;
    // Row numbers now refer to new content and must be announced again. This has to come before
    // endResetModel, which can make views ask for data at once.
    accessedRows.clear();
    endResetModel();
}

QColor UserActivitiesModel::getTimelineColor(int row, ReportLevel level) const
{
    if (!hasIntervals(level))
        return common::ReportColors::Hidden;
    const common::ActivityInterval interval = getInterval(row);
    // Such rows stay neutral grey unless aggregated values exist and the day is not in the future;
    // then they get their category colour below.
    if (interval.category_ == ActivityCategory::Category8
        && !(hasAggregated(level) && selectedDate <= QDate::currentDate()))
        return QColor(128, 128, 128, 255);
    if (interval.category_ == ActivityCategory::Overtime && interval.overtimeId_ != 0) {
        const auto type = std::dynamic_pointer_cast<db::OvertimeType>(
            entityService->getById(db::EntityType::OvertimeType, interval.overtimeId_, common::EntityQueryMethod::All));
        // A type that cannot be found falls through to the general category colour. QColor ignores
        // the alpha part of a QRgb, so the stored colour is drawn opaque.
        if (type)
            return QColor(QRgb(type->getColor()));
    }
    return BasicReportsHelper::getCategoryColor(interval.category_, interval.isPaid_);
}

} // namespace sarvik::client
