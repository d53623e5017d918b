/*
 * Turns stored calendar, attendance and worktime data into the names, colours, dates and tooltips
 * that reports show, and answers a few questions about saved filters, balance periods and
 * corrections. The public methods are built on small local helpers that fetch entities through the
 * service and treat a missing service as no data. Overloads that take an interval or an activity
 * unpack it and pass its fields to one general overload. Day texts are layered: the weekday name
 * comes first, then exceptions and holidays, then the user's own calendar entry. Apart from the
 * next save file name, no state is kept between calls.
 */
#include "calendar/BasicReportsHelper.h"

#include "CoreLogging.h"
#include "calendar/AssignmentEntries.h"
#include "calendar/CalendarHelper.h"
#include "calendar/IAssignmentDataProvider.h"
#include "calendar/ReportSummaryData.h"
#include "entitymanager/EntityManager.h"
#include "helpers/WeekdayHelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "session/ISettingsCache.h"
#include "text/HTMLTooltipBuilder.h"
#include "text/ModalMessageBox.h"

#include "sarvik/common/AuthorizationHelper.h"
#include "sarvik/common/CalendarLockingHandler.h"
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/ReportColors.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/AttendanceRequest.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarRestDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/CalendarWorkDayEntry.h"
#include "sarvik/db/CustomActivity.h"
#include "sarvik/db/CustomActivityRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/DayType.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendarLocking.h"
#include "sarvik/db/UserCalendarLockingAdminRelation.h"
#include "sarvik/db/UserCalendarLockingUserRelation.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/common/dto/ActivityInterval.h"
#include "sarvik/common/dto/ActivityIntervals.h"
#include "sarvik/common/dto/AggregatedWorktime.h"
#include "sarvik/common/dto/DailyActivityInterval.h"
#include "sarvik/common/dto/DetailedActivity.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleDeletionRequest.h"
#include "sarvik/db/OvertimeScheduleRequest.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeProblems.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QComboBox>
#include <QMessageBox>
#include <QCoreApplication>
#include <QDebug>
#include <QIcon>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

namespace {

using Placement = db::OvertimeScheduleRelativePlacement;
using common::DateTimeFormats;
using common::EntityQueryMethod;

// QTime ends at 23:59:59.999 and cannot hold 24:00, so lengths from 1440 minutes up need a branch
// of their own wherever minutes become a QTime.
constexpr int minutesPerDay = 24 * 60;

// First and last day of a relative range; both invalid for an unknown key.
QPair<QDate, QDate> relativeRange(const QString& key)
{
    // Read once, so that both ends of the range are counted from the same day even if midnight
    // passes during the call.
    const QDate today = QDate::currentDate();
    // Keys are the untranslated English names and are compared exactly, case included. A
    // translated label matches nothing and ends in the invalid pair.
    if (key == QLatin1String("Today"))
        return {today, today};
    if (key == QLatin1String("Yesterday"))
        return {today.addDays(-1), today.addDays(-1)};
    if (key == QLatin1String("This month"))
        return {QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), today.daysInMonth())};
    if (key == QLatin1String("Last month")) {
        // addMonths shortens the day where needed, so 31 March gives the last day of February and
        // not a day in March. Taking the year from the shifted date makes January lead to December
        // of the previous year.
        const QDate month = today.addMonths(-1);
        return {QDate(month.year(), month.month(), 1), QDate(month.year(), month.month(), month.daysInMonth())};
    }
    // Today counts as one of the 30 days, hence 29: on 30 March the range is 1 March to 30 March.
    if (key == QLatin1String("Last 30 days"))
        return {today.addDays(-29), today};
    return {};
}

// Fetches the whole table of one entity type. The cast is static and unchecked, so it relies on
// getAll returning nothing but entities of T::type. A null service gives an empty list, which lets
// callers loop over the result without a test of their own.
template <class T>
QList<std::shared_ptr<T>> allOf(const std::shared_ptr<common::IEntityService>& service)
{
    QList<std::shared_ptr<T>> result;
    if (!service)
        return result;
    for (const auto& entity : service->getAll(T::type, EntityQueryMethod::Current))
        result.append(std::static_pointer_cast<T>(entity));
    return result;
}

// Looks up one entity and gives null for a missing service, for an id of 0 or below, which stands
// for no reference, and for an entity of another class, since the cast is checked here. Callers
// therefore test only the result.
template <class T>
std::shared_ptr<T> byId(const std::shared_ptr<common::IEntityService>& service, int id)
{
    if (!service || id <= 0)
        return nullptr;
    return std::dynamic_pointer_cast<T>(service->getById(T::type, id, EntityQueryMethod::Current));
}

// The first activity code (by id) with the code number.
std::shared_ptr<db::ActivityCode> activityCode(const std::shared_ptr<common::IEntityService>& service, int code)
{
    // Code numbers may repeat, so the whole list is scanned and the smallest id kept. With ids 12
    // and 7 both carrying code 30 the answer is id 7, whatever order the service returns them in.
    // Each call reads all activity codes again, which matters when it is used in a loop.
    std::shared_ptr<db::ActivityCode> found;
    for (const auto& candidate : allOf<db::ActivityCode>(service)) {
        if (candidate->getCode() == code && (!found || candidate->getId() < found->getId()))
            found = candidate;
    }
    return found;
}

// Guards the calendar query: without a service or with an invalid date there are no exceptions,
// and the query is not made.
QList<std::shared_ptr<db::CalendarException>> exceptionsOn(const std::shared_ptr<common::IEntityService>& service,
                                                           const QDate& date)
{
    if (!service || !date.isValid())
        return {};
    return CalendarHelper::getCalendarExceptionsOnDate(service, date);
}

// A template because the administrator and user lock relations are separate classes that share
// getTimestamp. A missing relation gives an empty string, so the lock text then ends after its
// comma.
template <class Relation>
QString lockDate(const std::shared_ptr<Relation>& relation)
{
    return relation ? relation->getTimestamp().date().toString(DateTimeFormats::defaultDateFormat) : QString();
}

// Takes a null request as not pending, so results of getters can be passed in directly and the
// function can serve as the predicate of any_of.
bool pending(const std::shared_ptr<db::AttendanceRequest>& request)
{
    return request && request->getStatus() == db::AttendanceRequestStatus::Pending;
}

// A schedule that runs past midnight never fits beside a shift; otherwise
// it must not straddle the shift's closing time.
bool conflictsWithShift(const db::OvertimeSchedule& schedule, const db::WorktimeShift& shift)
{
    const QTime start = schedule.getStart();
    const QTime end = schedule.getEnd();
    if (end < start)
        return true;
    const QTime closing = shift.getClosingTime();
    // Both comparisons are strict, so touching the closing time is allowed. With closing at 17:00,
    // overtime from 16:00 to 18:00 conflicts, while 15:00 to 17:00 and 17:00 to 19:00 do not.
    return start < closing && closing < end;
}

// Gives the first part of the schedule text. The shift matters only for a schedule with a fixed
// start and end, as the other placements carry a length in minutes and no clock times to compare.
// Without a shift no conflict is reported.
QString placementText(const db::OvertimeSchedule& schedule, const std::shared_ptr<db::WorktimeShift>& shift)
{
    const QString duration = QString::number(schedule.getDuration());
    switch (schedule.getRelativePlacement()) {
    case Placement::StartAndEnd: {
        QString text = QCoreApplication::translate("OvertimeScheduleInfo", "Scheduled overtime at %1 - %2")
                           .arg(schedule.getStart().toString(DateTimeFormats::defaultTimeFormat),
                                schedule.getEnd().toString(DateTimeFormats::defaultTimeFormat));
        if (shift && conflictsWithShift(schedule, *shift))
            text += QCoreApplication::translate("OvertimeScheduleInfo", " (Invalid)");
        return text;
    }
    case Placement::BeforeWork:
        return QCoreApplication::translate("OvertimeScheduleInfo", "Scheduled %1 minutes of overtime before work")
            .arg(duration);
    case Placement::AfterWork:
        return QCoreApplication::translate("OvertimeScheduleInfo", "Scheduled %1 minutes of overtime after work")
            .arg(duration);
    case Placement::Duration:
        return QCoreApplication::translate("OvertimeScheduleInfo", "Scheduled %1 minutes of overtime").arg(duration);
    }
    // Reached only by a stored value that matches no enumerator; the schedule text then consists
    // of its suffixes alone.
    return QString();
}

// A problem's English text in brackets, as the worktime reports show it.
QString bracketedProblemText(db::WorktimeProblems problem)
{
    // The value is checked against the known list first, so a number without an enumerator gets
    // the placeholder text and getDescription is not asked about it.
    const bool known = db::getAllWorktimeProblemsValues().contains(problem);
    return QStringLiteral("[%1]").arg(known ? db::getDescription(problem) : QStringLiteral("What is this problem??"));
}

} // namespace

// Builds the text from left to right: placement, overtime type, quoted message, then the pending
// notes. A 90 minute schedule after work with type Night and message Stock reads: Scheduled 90
// minutes of overtime after work (Night) "Stock". The two pending notes are independent and can
// both appear. A null schedule gives an empty string.
QString BasicReportsHelper::getOvertimeScheduleInfo(const std::shared_ptr<db::OvertimeSchedule>& schedule,
                                                    const std::shared_ptr<db::WorktimeShift>& shift)
{
    if (!schedule)
        return QString();
    QString text = placementText(*schedule, shift);
    if (const auto type = schedule->getOvertimeType(EntityQueryMethod::Current))
        text += QStringLiteral(" (%1)").arg(common::Localizer::localize(type->getName(), QStringLiteral("Overtime")));
    if (!schedule->getMessage().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(schedule->getMessage());
    if (pending(schedule->getScheduleRequest(EntityQueryMethod::Current)))
        text += QCoreApplication::translate("AssignmentInfo", " (Request pending)");
    const auto deletions = schedule->getDeletionRequests(EntityQueryMethod::Current);
    // One open deletion request is enough; the note is added once however many are pending.
    if (std::any_of(deletions.begin(), deletions.end(), pending))
        text += QCoreApplication::translate("AssignmentInfo", " (Deletion request pending)");
    return text;
}

void BasicReportsHelper::addRelativeFilterToComboBox(QComboBox* comboBox, common::RelativeDateFilters filters,
                                                     common::DateFilterRegion region)
{
    // The translated name is only for display. The item's data is the interval's integer value,
    // which does not change with the language, so selections should be read from the data and not
    // from the text.
    for (const common::RelativeIntervals value : common::RelativeInterval::getRelativeFilters(filters, region)) {
        const common::RelativeInterval interval(value);
        const QByteArray name = interval.toString().toLatin1();
        comboBox->addItem(QIcon(), QCoreApplication::translate("Relative date filters", name.constData()),
                          interval.toInt());
    }
}

// One value for the whole process and not one per report or window, so setting it again before it
// is used replaces the earlier name.
QString BasicReportsHelper::NextSaveFileName;

// The paid flag changes the result only for breaks. A category without a case, which includes
// Leave, gives the "(not set)" text, so a new category needs a case here to get a name.
QString BasicReportsHelper::getCategoryName(db::ActivityCategory category, bool paid)
{
    using C = db::ActivityCategory;
    switch (category) {
    case C::Worktime:
        return QObject::tr("Worktime");
    case C::Overtime:
        return QObject::tr("Overtime");
    case C::Breaktime:
        return paid ? QObject::tr("Paid break") : QObject::tr("Break");
    case C::CoreTimeViolation:
        return QObject::tr("Core time violation");
    case C::LateArrival:
        return QObject::tr("Late arrival");
    case C::EarlyLeave:
        return QObject::tr("Early leave");
    case C::UnaccountedActivity:
        return QObject::tr("Unaccounted activity");
    case C::UnauthorizedBreak:
        return QObject::tr("Unauthorized break");
    case C::FixBreak:
        return QObject::tr("Fix break");
    case C::TimeLimit:
        return QObject::tr("Time limit");
    case C::Now:
        return QObject::tr("Now");
    case C::UnaccountedOvertime:
        return QObject::tr("Unaccounted overtime");
    case C::OvertimeViolation:
        return QObject::tr("Overtime violation");
    default:
        return QObject::tr("(not set)");
    }
}

// Adds what the category alone cannot tell: the overtime type's name, and a text for Leave, which
// the other overload does not list. All remaining categories are passed on to that overload.
QString BasicReportsHelper::getCategoryName(const std::shared_ptr<common::DailyActivityInterval>& interval, bool paid)
{
    if (!interval)
        return getCategoryName(db::ActivityCategory{}, paid);
    switch (interval->category_) {
    case db::ActivityCategory::Overtime:
        if (!interval->hasOvertimeType())
            return QStringLiteral("missing overtime type");
        return QObject::tr("Overtime - %1")
            .arg(common::Localizer::localize(interval->overtimeTypeName_, QStringLiteral("Overtime")));
    case db::ActivityCategory::Leave:
        return QObject::tr("Leave");
    default:
        return getCategoryName(interval->category_, paid);
    }
}

// Several categories share a colour on purpose of meaning: the core time, lateness, early leave
// and overtime violations all use the mandatory violation colour, and a fix break looks like an
// unpaid break whatever the paid flag says. Unlisted categories get the brown of the default case.
QColor BasicReportsHelper::getCategoryColor(db::ActivityCategory category, bool paid)
{
    using C = db::ActivityCategory;
    using common::ReportColors;
    switch (category) {
    case C::Worktime:
        return ReportColors::Workhours;
    case C::Overtime:
        return ReportColors::Overtime;
    case C::Breaktime:
        return paid ? ReportColors::PaidBreaktime : ReportColors::Breaktime;
    case C::CoreTimeViolation:
    case C::LateArrival:
    case C::EarlyLeave:
    case C::OvertimeViolation:
        return ReportColors::MandatoryViolation;
    case C::UnaccountedActivity:
        return ReportColors::UnaccountedActivities;
    case C::UnauthorizedBreak:
        return ReportColors::UnauthorizedBreak;
    case C::FixBreak:
        return ReportColors::Breaktime;
    case C::Leave:
    case C::TimeLimit:
    case C::Now:
        return QColor(230, 230, 230);
    case C::UnaccountedOvertime:
        return ReportColors::UnaccountedOvertime;
    default:
        return QColor(128, 64, 64);
    }
}

QColor BasicReportsHelper::getCategoryColor(const QString& categoryText, bool paid)
{
    const int code = getCategoryCode(categoryText);
    // An unknown text gives an invalid QColor, which a caller can tell from a real colour with
    // isValid. The check has to come before the cast, because -1 is no category.
    return code < 0 ? QColor() : getCategoryColor(static_cast<db::ActivityCategory>(code), paid);
}

// Maps English category texts to numbers that getCategoryColor casts to db::ActivityCategory, so
// they must stay equal to that enum's values. Matching is exact and case sensitive. Different
// texts may share a number: both break texts give 3, so whether a break is paid is not carried by
// the result and has to be passed separately. Any other text gives -1.
int BasicReportsHelper::getCategoryCode(const QString& categoryText)
{
    static const QMap<QString, int> codes{
        {QStringLiteral("Worktime"), 1},
        {QStringLiteral("Overtime"), 2},
        {QStringLiteral("Breaktime"), 3},
        {QStringLiteral("Paid break"), 3},
        {QStringLiteral("Core time violation"), 4},
        {QStringLiteral("Late arrival"), 5},
        {QStringLiteral("Early departure"), 6},
        {QStringLiteral("Unaccounted activity"), 7},
        {QStringLiteral("Unaccounted work"), 7},
        {QStringLiteral("Fix break"), 10},
        {QStringLiteral("Time limit"), 14},
        {QStringLiteral("Now"), 15},
        {QStringLiteral("Unaccounte overtime"), 16},
        {QStringLiteral("Overtime violation"), 17},
    };
    return codes.value(categoryText, -1);
}

// Starts from the category's colour and lets an overtime type replace it with its own. If the type
// is not found, the general overtime colour stays.
QColor BasicReportsHelper::getActivityColor(const std::shared_ptr<common::IEntityService>& service,
                                            db::ActivityCategory category, int overtimeTypeId, bool hidden, bool paid)
{
    QColor color = getCategoryColor(category, paid);
    if (category == db::ActivityCategory::Overtime && service) {
        if (const auto type = byId<db::OvertimeType>(service, overtimeTypeId))
            color = QColor::fromRgb(static_cast<QRgb>(type->getColor()));
    }
    // Desaturation comes last so that it also applies to a colour taken from the overtime type.
    return hidden ? uihelper::desaturateColor(color, 1.0f) : color;
}

QColor BasicReportsHelper::getActivityColor(const std::shared_ptr<common::IEntityService>& service,
                                            const common::ActivityInterval& interval)
{
    return getActivityColor(service, interval.category_, interval.overtimeId_, interval.isHidden_, interval.isPaid_);
}

QColor BasicReportsHelper::getActivityColor(const std::shared_ptr<common::IEntityService>& service,
                                            const common::DetailedActivity& activity)
{
    return getActivityColor(service, activity.activityCategory_, activity.overtimeId_, activity.isHidden_,
                            activity.isPaid_);
}

QString BasicReportsHelper::getActivityDisplayName(const std::shared_ptr<db::ActivityCode>& code)
{
    if (!code)
        return QString();
    return QStringLiteral("%1 (%2)")
        .arg(common::Localizer::localize(code->getName(), QStringLiteral("Activity")))
        .arg(code->getCode());
}

// Tries three sources in turn: the code itself, then the alternative code, then the fallback
// message. If code 45 is not defined but alternative 12 is, the result is the invalid code message
// naming 12. If neither is defined, the localised fallback is returned and no code number appears.
QString BasicReportsHelper::getActivityCodeName(int code, std::optional<int> alternativeCode, const QString& fallback,
                                                const std::shared_ptr<common::IEntityService>& service)
{
    if (const auto found = activityCode(service, code))
        return getActivityDisplayName(found);
    if (alternativeCode && activityCode(service, *alternativeCode))
        return getInvalidCodeMessage(alternativeCode, service);
    return common::Localizer::localize(fallback, QStringLiteral("ActivityMessages"));
}

QString BasicReportsHelper::getInvalidCodeMessage(std::optional<int> code,
                                                  const std::shared_ptr<common::IEntityService>& service)
{
    // Callers are expected to pass a code; an empty optional is logged and gives an empty text.
    if (!code) {
        qCWarning(lcPorvaneCore) << "Display of invalid code message on not invalid code";
        return QString();
    }
    // Tested before the lookup, so 100 and above gets the default code text without a query, while
    // 99 is still looked up by number.
    if (*code > 99)
        return QCoreApplication::translate("ActivityCode", "Default code used, but it's not set.");
    if (const auto found = activityCode(service, *code))
        return QCoreApplication::translate("ActivityCode", "Invalid code used: %1 (%2)")
            .arg(common::Localizer::localize(found->getName(), QStringLiteral("Activity")))
            .arg(found->getCode());
    return QCoreApplication::translate("ActivityCode", "Invalid code used: %1").arg(*code);
}

int BasicReportsHelper::getActivityIntervalLength(const common::ActivityInterval& interval)
{
    // secsTo gives 0 if either end is invalid, so an interval without an end has no length. It is
    // negative if the end lies before the start.
    return common::DateTimeHelper::secsToMin(interval.start_.secsTo(interval.end_));
}

// The overload that all others end in. With detailed off it returns one line of plain text; with
// it on it returns HTML with the category colour, the codes read, the door and terminal, the
// overtime type and any request behind a custom activity. The service is needed only for the
// lookups.
QString BasicReportsHelper::getActivityToolip(const std::shared_ptr<common::IEntityService>& service, const QDate& date,
                                              db::ActivityCategory category, const QDateTime& start,
                                              const QDateTime& end, int lengthMinutes, const QString& message,
                                              int activityCode, int originalActivityCode,
                                              std::optional<int> invalidCode, int readerId, const QString& readerName,
                                              int terminalId, const QString& terminalName, int overtimeId,
                                              int customActivityId, bool paid, bool hidden, bool detailed)
{
    const QString categoryText = getCategoryName(category, paid);
    // 90 minutes becomes 01:30. From 1440 minutes up the constant for midnight is used, because 24
    // is not a valid hour for QTime.
    const QTime length = lengthMinutes < minutesPerDay ? QTime(lengthMinutes / 60, lengthMinutes % 60)
                                                       : common::WorktimeHelper::MIDNIGHT;
    const QString lengthText = QStringLiteral(" [~%1]").arg(length.toString(DateTimeFormats::defaultTimeFormat));
    const QString hiddenText = hidden ? QCoreApplication::translate("ActivityMessages", " (hidden)") : QString();
    const QString localMessage = common::Localizer::localize(message, QStringLiteral("ActivityMessages"));
    // An activity with neither a reader nor a terminal was not read at a device; it is labelled as
    // generated from the profile and its code section is left out.
    const bool profileGenerated = readerId <= 0 && terminalId <= 0;
    const auto custom = byId<db::CustomActivity>(service, customActivityId);
    // One custom activity can be referred to by several intervals; only the one that begins at its
    // start time counts as its beginning. The lookup gives null for id 0, so ordinary activities
    // never match.
    const bool customStartsHere = custom && custom->getStart() == start;
    const QString startText = start.toString(DateTimeFormats::defaultDateTimeFormat);
    // The end is compared with the reported day, not with the start's day. An end on that day is
    // shown as a time only, while one past midnight also gets its date so that it cannot be
    // mistaken for an earlier hour.
    const QString endText = end.toString(end.date() == date ? DateTimeFormats::defaultTimeFormatSeconds
                                                            : DateTimeFormats::defaultDateTimeFormat);
    if (!detailed)
        return startText + QStringLiteral(" - ") + endText + lengthText + QStringLiteral(" ") + categoryText
            + hiddenText;

    auto builder = HTMLTooltipBuilder::initBuilder();
    builder.add(startText + QStringLiteral(" - ") + endText + lengthText).br();
    builder.color(getActivityColor(service, category, overtimeId, hidden, paid)).add(QStringLiteral("\u258C"))._color();
    // The opening and closing italic calls must be given the same condition, or the tags in the
    // HTML would not pair up.
    builder.b()
        .i(!profileGenerated)
        .add(categoryText + (paid ? QStringLiteral(" $") : QString()))
        ._i(!profileGenerated)
        ._b();
    builder.add(hiddenText).br(customStartsHere);
    builder.add(QCoreApplication::translate("ActivityMessages", "(Profile generated activity)"),
                !profileGenerated || customStartsHere);
    if (!profileGenerated) {
        builder.add(QCoreApplication::translate("ActivityMessages", "Read: ")
                    + getActivityCodeName(activityCode, invalidCode, message, service) + QStringLiteral(" - "));
        builder.i();
        // The original code is shown in brackets only if it differs from the one in use. Both
        // lookups share the same alternative code and fallback message.
        if (activityCode != originalActivityCode)
            builder.add(
                QStringLiteral("[%1]").arg(getActivityCodeName(originalActivityCode, invalidCode, message, service)));
        builder._i().add(QStringLiteral(" - "));
    }
    // The door's name is localised, while the terminal's name is shown as stored. An id below 1
    // means that there is no such device.
    builder.add(common::Localizer::localize(readerName, QStringLiteral("Door name")), readerId < 1);
    builder.add(terminalName, terminalId < 1);
    if (category == db::ActivityCategory::Overtime) {
        const auto type = byId<db::OvertimeType>(service, overtimeId);
        builder.br().add(type ? common::Localizer::localize(type->getName(), QStringLiteral("Overtime"))
                              : QCoreApplication::translate("Overtime", "Unspecified overtime"));
    }
    if (custom) {
        builder.br().br().add(QCoreApplication::translate("ActivityMessages", "This is a custom activity"));
        const auto requests = custom->getRequests();
        // Only the first request is described. Its text is already HTML with the names escaped, so
        // it is added raw; escaping it again would show the tags and entities as text.
        if (!requests.isEmpty())
            builder.br().raw(getAttendanceRequestTooltip(requests.first()));
    }
    builder.br(localMessage.isEmpty()).add(localMessage, localMessage.isEmpty());
    return builder.toString();
}

QString BasicReportsHelper::getActivityToolip(const std::shared_ptr<common::IEntityService>& service, const QDate& date,
                                              const common::ActivityInterval& interval, bool detailed)
{
    const auto& i = interval;
    return getActivityToolip(service, date, i.category_, i.start_, i.end_, getActivityIntervalLength(i), i.message_,
                             i.activityCode_, i.originalActivityCode_, i.invalidCode_, i.readerId_, i.readerName_,
                             i.terminalId_, i.terminalName_, i.overtimeId_, i.customActivityId_, i.isPaid_, i.isHidden_,
                             detailed);
}

QString BasicReportsHelper::getActivityToolip(const std::shared_ptr<common::IEntityService>& service, const QDate& date,
                                              const common::DetailedActivity& activity, const QDateTime& end,
                                              bool detailed)
{
    const auto& a = activity;
    // An activity is a single point in time, so its end must come from the caller. Without a valid
    // end it ends where it starts, which gives a length of 0 minutes.
    const QDateTime last = end.isValid() ? end : a.timestamp_;
    return getActivityToolip(service, date, a.activityCategory_, a.timestamp_, last,
                             common::DateTimeHelper::secsToMin(a.timestamp_.secsTo(last)), a.activityMessage_,
                             a.activityCode_, a.originalActivityCode_, a.invalidCode_, a.readerId_, a.readerName_,
                             a.terminalId_, a.terminalName_, a.overtimeId_, a.customActivityId_, a.isPaid_, a.isHidden_,
                             detailed);
}

core::CheckableEntityModel* BasicReportsHelper::initViolationsModel(const std::shared_ptr<EntityManager>& entityManager,
                                                                    QWidget* parent)
{
    auto* model = new core::CheckableEntityModel(entityManager, parent);
    // The bracketed English text is also the key for the translation, so changing its form would
    // lose the localised names. Each item carries the problem's integer value, by which the
    // checked entries can be matched to problems again.
    for (const auto problem : common::WorktimeReportParams::getViolationFilterProblems())
        model->addAuxItem(
            {common::Localizer::localize(bracketedProblemText(problem), QStringLiteral("ActivityProblems"))},
            static_cast<int>(problem));
    return model;
}

// Gives the assignment entries of a day as pairs of text and icon, in the order in which they are
// built. Without a provider there is nothing to ask, and the list is empty.
QList<BasicReportsHelper::Line> BasicReportsHelper::getDayInfoLines(const std::shared_ptr<db::User>& user,
                                                                    const QDate& date,
                                                                    const IAssignmentDataProvider* provider)
{
    QList<Line> lines;
    if (!provider)
        return lines;
    const auto data = provider->getAssignmentData(user, date);
    for (const auto& entry : AssignmentEntries::build(user, date, data, true))
        lines.append({entry.text, entry.icon});
    return lines;
}

QString BasicReportsHelper::getShiftDetectionMessage(db::ShiftDetectionMethods method)
{
    using Method = db::ShiftDetectionMethods;
    switch (method) {
    case Method::AssignedInCalendar:
        return QCoreApplication::translate("ShiftDetection", "Assigned in the user's calendar.");
    case Method::OnlyOneShiftInProfile:
        return QCoreApplication::translate("ShiftDetection", "Profile has only one shift.");
    case Method::OnlyOneShiftHandlesDay:
        return QCoreApplication::translate("ShiftDetection", "Only one shift handles the day.");
    case Method::DetectedAutomatically:
        return QCoreApplication::translate("ShiftDetection", "Shift detected automatically.");
    case Method::NoProfileAssigned:
        return QCoreApplication::translate("ShiftDetection", "No profile assigned.");
    case Method::UnableToFitShift:
        return QCoreApplication::translate("ShiftDetection", "Unable to fit a shift.");
    case Method::NoTimelineHandlesDate:
        return QCoreApplication::translate("ShiftDetection", "No timeline handles the selected date.");
    }
    // The switch has no default, so a compiler can warn when an enumerator is added without a
    // text. A value that matches none throws instead of returning an empty text, so callers must
    // pass a real method.
    throw std::runtime_error("unhandled shift detection method");
}

// True for the three outcomes that leave the day without a shift. A newly added method counts as
// unproblematic until it is listed here.
bool BasicReportsHelper::isShiftDetectionProblematic(db::ShiftDetectionMethods method)
{
    using Method = db::ShiftDetectionMethods;
    return method == Method::NoProfileAssigned || method == Method::UnableToFitShift
        || method == Method::NoTimelineHandlesDate;
}

// The weekday is always present and at most one addition follows in brackets. An exception on the
// date wins over a recurring holiday, so a Monday with an exception never shows the holiday's
// name.
QString BasicReportsHelper::getDayName(const QDate& date, const std::shared_ptr<common::IEntityService>& service)
{
    const QString weekday =
        WeekdayHelper::weekdayToString(WeekdayHelper::dayInWeekToWeekdayType(date.dayOfWeek()), service);
    if (!service || !date.isValid())
        return weekday;
    // Several exceptions on one date should not exist; the first one counts,
    // as it does for the date's weekday type.
    const auto exceptions = exceptionsOn(service, date);
    if (!exceptions.isEmpty())
        return QStringLiteral("%1 (%2)").arg(
            weekday, WeekdayHelper::weekdayToString(exceptions.first()->getExceptionType(), service));
    const auto holiday = common::DateTimeHelper::matchRecurringHolidays(date, allOf<db::RecurringHoliday>(service));
    // A holiday without a day type adds nothing here, so its name is not shown. getRestDayName has
    // no such condition and returns the holiday's name in that case.
    const auto dayType = holiday ? holiday->getDayType() : nullptr;
    if (!dayType)
        return weekday;
    // The three texts go in with a single arg call. A percent sign with a digit inside a holiday's
    // stored name is then left as it is, where chained calls could replace it.
    return QStringLiteral("%1 (%2 (%3))")
        .arg(weekday, holiday->getName(), WeekdayHelper::weekdayToString(dayType->getCustomWeekday(), service));
}

// An empty result means that the date is not a rest day. The sources are asked from the most
// specific to the most general: the user's calendar entry, the profile, a custom exception, a
// holiday, and last the neutral text. The order matters, because the first one that decides ends
// the search.
QString BasicReportsHelper::getRestDayName(const std::shared_ptr<db::User>& user, const QDate& date,
                                           const std::shared_ptr<db::WorktimeProfile>& profile, int workingDays,
                                           const std::shared_ptr<common::IEntityService>& service)
{
    if (const auto active = common::UserCalendarHelper::getActiveCalendarEntry(user, date)) {
        if (const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(active)) {
            const auto type = dayOff->getDayOffType();
            // Without a type there is no name to give: a neutral one.
            return type ? common::Localizer::localize(type->getName(), QStringLiteral("Calendar"))
                        : QCoreApplication::translate("Calendar", "Day off");
        }
        if (std::dynamic_pointer_cast<db::CalendarRestDayEntry>(active)
            || std::dynamic_pointer_cast<db::CalendarExtraWorkDayEntry>(active))
            return QCoreApplication::translate("Calendar", "Rest day");
        // An assigned work day or shift overrides everything below, even on a holiday. An entry of
        // a kind not tested here leaves the decision to the profile and the exceptions.
        if (std::dynamic_pointer_cast<db::CalendarWorkDayEntry>(active)
            || std::dynamic_pointer_cast<db::CalendarShiftEntry>(active))
            return QString();
    }
    const auto exceptions = exceptionsOn(service, date);
    const auto holidays = allOf<db::RecurringHoliday>(service);
    // The profile can be asked only with both a user and a profile. If either is missing, the
    // check is left out and the date is named as a rest day, so such callers must already know
    // that it is one.
    if (user && profile && !common::WorktimeHelper::isRestDayByProfile(date, user, workingDays, exceptions, holidays))
        return QString();
    for (const auto& exception : exceptions) {
        const auto type = exception->getExceptionType();
        // Only custom day types give the day a name. An exception that merely swaps one weekday
        // for another is passed over, and the holiday or the neutral text is used.
        if (WeekdayHelper::isCustomDay(type))
            return WeekdayHelper::weekdayToString(type, service);
    }
    if (const auto holiday = common::DateTimeHelper::matchRecurringHolidays(date, holidays))
        return holiday->getName();
    return QCoreApplication::translate("Calendar", "Rest day");
}

QString BasicReportsHelper::getWorktimeDateName(const QDate& date,
                                                const std::shared_ptr<common::IEntityService>& service)
{
    return getDayName(date, service);
}

QString BasicReportsHelper::getWorktimeDateName(const QDate& date, const std::shared_ptr<db::User>& user,
                                                const std::shared_ptr<db::WorktimeProfile>& profile, bool restDay,
                                                const std::shared_ptr<common::IEntityService>& service,
                                                const std::shared_ptr<core::ISettingsCache>& settings)
{
    const QString dayName = getDayName(date, service);
    QString restName;
    if (restDay) {
        // Without a settings cache the number of working days handed to the profile check is 0.
        const int workingDays = settings ? settings->getValue(db::SettingsDataKey(17)).toInt() : 0;
        restName = getRestDayName(user, date, profile, workingDays, service);
        // The caller's flag has the last word: if the calendar or the profile finds no rest day,
        // the neutral text is still used for a known user. Without a user the part stays empty.
        if (restName.isEmpty() && user)
            restName = QCoreApplication::translate("Calendar", "Rest day");
    }
    QString text = QStringLiteral("%1 - %2").arg(date.toString(DateTimeFormats::defaultDateFormat), dayName);
    // Leaves out a rest name equal to the day name, so the same words are not shown twice. A free
    // Friday ends as "Friday (Rest day)" after the date.
    if (!restName.isEmpty() && restName != dayName)
        text += QStringLiteral(" (%1)").arg(restName);
    return text;
}

QString BasicReportsHelper::getLockInfo(const std::shared_ptr<EntityManager>& entityManager,
                                        const std::shared_ptr<db::User>& user, const QDate& from, const QDate& to)
{
    if (!entityManager || !user)
        return QString();
    const common::CalendarLockingHandler handler(entityManager);
    // An invalid end date means a single day, so the interval then starts and ends on the first
    // date.
    const auto locks = handler.getLocksOnInterval(user, from, to.isValid() ? to : from, false);
    if (locks.isEmpty() || !locks.first())
        return QString();
    // A reference into the list above, so the list must outlive it. Only the first lock is
    // described, even if several touch the interval.
    const auto& lock = locks.first();
    // The administrator is asked first; the responsible user is looked up only if there is none.
    // Each pair holds the person and the relation whose timestamp gives the lock's date. With
    // neither, the result is empty although a lock exists.
    const auto admin = lock->getLockerAdmin<1>();
    if (admin.first)
        return QCoreApplication::translate("CalendarLocking", "Locked by %1 (admin), %2")
            .arg(admin.first->getFullName(), lockDate(admin.second));
    const auto locker = lock->getLockerUser<1>();
    if (locker.first)
        return QCoreApplication::translate("CalendarLocking", "Locked by %1 (responsible), %2")
            .arg(locker.first->getDisplayName(), lockDate(locker.second));
    return QString();
}

QString BasicReportsHelper::getDetailString(const QDate& date, const std::shared_ptr<db::User>& user,
                                            const QMap<common::ReportLevel, common::AggregatedWorktime>& data,
                                            const std::shared_ptr<common::IEntityService>& service,
                                            const std::shared_ptr<core::ISettingsCache>& settings,
                                            const IAssignmentDataProvider* provider, bool hasAccess)
{
    // Level 1 is preferred and level 2 used otherwise. If the map has neither, value returns a
    // default-constructed worktime, so the profile is then asked from an empty record.
    const auto level = data.contains(common::ReportLevel(1)) ? common::ReportLevel(1) : common::ReportLevel(2);
    const auto profile = data.value(level).getProfile(service);
    return ReportSummaryData(date, user, profile, data, service, settings, provider, hasAccess).toString();
}

QString BasicReportsHelper::getDetailString(const QDate& date, const std::shared_ptr<db::User>& user,
                                            const common::ActivityIntervals& data,
                                            const std::shared_ptr<common::IEntityService>& service,
                                            const std::shared_ptr<core::ISettingsCache>& settings,
                                            const IAssignmentDataProvider* provider, bool hasAccess)
{
    return ReportSummaryData(date, user, data.getProfile(service), data, service, settings, provider, hasAccess)
        .toString();
}

QDate BasicReportsHelper::getRelativeStartDate(const QString& key)
{
    return relativeRange(key).first;
}

QDate BasicReportsHelper::getRelativeStartDate(const QVariant& key)
{
    return getRelativeStartDate(key.toString());
}

QDate BasicReportsHelper::getRelativeEndDate(const QString& key)
{
    return relativeRange(key).second;
}

QDate BasicReportsHelper::getRelativeEndDate(const QVariant& key)
{
    return getRelativeEndDate(key.toString());
}

// Gives both ends from one reading of today's date. Separate calls for start and end each read the
// clock, so around midnight they could belong to different days; use this method when both are
// needed.
QPair<QDate, QDate> BasicReportsHelper::getRelativeDates(const QVariant& key)
{
    return relativeRange(key.toString());
}

QString BasicReportsHelper::minutesToString(int minutes, bool noPlusSign)
{
    QString sign;
    if (minutes < 0)
        sign = QStringLiteral("-");
    else if (minutes > 0 && !noPlusSign)
        sign = QStringLiteral("+");
    // The sign is handled apart because integer division would lose it: -30 / 60 is 0. So -30
    // becomes -00:30 and 90 becomes +01:30. Hours do not wrap at a day, so 6000 gives +100:00, and
    // 0 has no sign.
    const int absolute = std::abs(minutes);
    return QStringLiteral("%1%2:%3")
        .arg(sign)
        .arg(absolute / 60, 2, 10, QLatin1Char('0'))
        .arg(absolute % 60, 2, 10, QLatin1Char('0'));
}

QTime BasicReportsHelper::minutesToTime(int minutes)
{
    // A full day or more gives 00:00 and is not wrapped: 1439 becomes 23:59, while 1440 and 1500
    // both become 00:00.
    if (minutes >= minutesPerDay)
        return QTime(0, 0);
    return QTime(minutes / 60, minutes % 60);
}

int BasicReportsHelper::timeToMinutes(const QTime& time)
{
    // Rounds to the nearest minute, with 30 seconds going up: 08:29:29 is 509 and 08:29:30 is 510.
    // From 23:59:30 on the result is 1440, one above the last minute of the day, so it cannot be
    // used as an index into 1440 minutes.
    return time.hour() * 60 + time.minute() + (time.second() >= 30 ? 1 : 0);
}

QString BasicReportsHelper::timeToString(const QTime& time)
{
    // Rounds at the same half minute as timeToMinutes. Adding a full minute is enough, as 08:29:45
    // becomes 08:30:45 with the right hour and minute. addSecs wraps at midnight, so 23:59:30 is
    // shown as 00:00 with no sign of the next day.
    const QTime rounded = time.second() >= 30 ? time.addSecs(60) : time;
    return rounded.toString(DateTimeFormats::defaultTimeFormat);
}

QString BasicReportsHelper::timeToString(const QDateTime& time)
{
    return timeToString(time.time());
}

common::FileResult::FileType BasicReportsHelper::getDefaultFileTypeForReport(common::ReportTypes type)
{
    using Type = common::ReportTypes;
    using File = common::FileResult::FileType;
    switch (type) {
    case Type::AttendanceRegistry:
    case Type::Fernquist:
        return File::Pdf;
    case Type::CompactJson:
        return File::Json;
    case Type::Novitax:
    case Type::Kolvane:
    case Type::ProHuman:
    case Type::EmployeeList:
    case Type::ArmadaBer:
    case Type::KolvaneEvent:
        return File::Csv;
    // A report type without a case above is saved as a spreadsheet, so a new type that produces
    // another format has to be listed.
    default:
        return File::Xlsx;
    }
}

QList<db::SavedFilterFilterType> BasicReportsHelper::getExportableReportFilterTypes()
{
    QList<db::SavedFilterFilterType> types;
    // The numbers are cast to the enum without a check, so each must be one of its values. They
    // are returned in the order written here, which is not sorted. The list is separate from the
    // one getReportFilterTypes takes from AuthorizationHelper, so a new type has to be considered
    // for both.
    for (const int value : {53,   56,   50,   1010, 1040, 1020, 62,   1050, 1060, 65, 1090, 1100,
                            1120, 1110, 1140, 1150, 1160, 68,   1170, 1180, 1000, 69, 66})
        types.append(static_cast<db::SavedFilterFilterType>(value));
    return types;
}

QList<db::SavedFilterFilterType> BasicReportsHelper::getReportFilterTypes()
{
    return common::AuthorizationHelper::getReportSavedFilterTypes();
}

bool BasicReportsHelper::isReportAvailableForAdmin(const std::shared_ptr<db::SavedFilter>& filter,
                                                   const std::shared_ptr<db::Administrator>& admin)
{
    if (!admin)
        return true;
    if (!filter)
        return false;
    // A private filter belongs to its administrator alone and its groups are not looked at. The
    // comparison is between pointers, not ids, so both must refer to the same loaded object.
    if (filter->getIsPrivate())
        return filter->getAdmin() == admin;
    return isReportAvailableForAdminGroup(filter, admin->getOneAdminGroup(common::ConstantPredicate::All));
}

bool BasicReportsHelper::isReportAvailableForAdminGroup(const std::shared_ptr<db::SavedFilter>& filter,
                                                        const std::shared_ptr<db::AdminGroup>& group)
{
    if (!filter)
        return false;
    // A filter with no groups assigned is open to all groups, and also to an administrator without
    // one. Once it has a group, a null group no longer matches.
    if (filter->getAdminGroupCount(common::ConstantPredicate::All) == 0)
        return true;
    return group && filter->getAdminGroups().contains(group);
}

bool BasicReportsHelper::isProfilePeriodicallyControlled(const std::shared_ptr<db::WorktimeProfile>& profile)
{
    // Both conditions are needed: a profile that allows overtime does not count, nor does one
    // whose control unit is 0.
    return profile && !profile->getOvertimeAllowed() && static_cast<int>(profile->getWorktimeControlUnit()) != 0;
}

QDate BasicReportsHelper::getValidClosingDateForPeriod(const std::shared_ptr<db::BalancePeriod>& period)
{
    const QDate today = QDate::currentDate();
    if (!period)
        return today;
    // A closing date that is already set is returned unchanged, even if it lies in the past.
    if (period->getClosingDate().isValid())
        return period->getClosingDate();
    // The later of today and the start, so the period cannot close before it begins. On 10 May a
    // period starting on 1 June gives 1 June, and one that started on 1 April gives 10 May.
    return today < period->getStartDate() ? period->getStartDate() : today;
}

QList<std::shared_ptr<db::WorktimeCorrection>>
BasicReportsHelper::getBalanceCorrections(const QList<std::shared_ptr<db::WorktimeCorrection>>& corrections)
{
    QList<std::shared_ptr<db::WorktimeCorrection>> converted;
    for (const auto& correction : corrections) {
        // Keeps corrections with a positive converted amount, in their original order, and drops
        // null entries. The list shares the same objects, so changes made through it are seen by
        // the caller.
        if (correction && correction->getBalanceConverted() > 0)
            converted.append(correction);
    }
    return converted;
}

QMessageBox::StandardButton
BasicReportsHelper::balanceCorrectionConfirmation(const QList<std::shared_ptr<db::WorktimeCorrection>>& corrections,
                                                  QWidget* parent)
{
    // Only a correction taken from the balance is worth the question.
    if (getBalanceCorrections(corrections).isEmpty())
        return QMessageBox::Yes;
    const QStringList lines{
        QCoreApplication::translate("Worktime reports",
                                    "You are about to remove one or more overtime correction converted from balance."),
        QCoreApplication::translate(
            "Worktime reports",
            "This operation can only be undone on the balance report by recaulculating the balance period. "),
        QCoreApplication::translate("Worktime reports", "Are you sure? "),
        QString(),
        QCoreApplication::translate("Worktime reports",
                                    "Press \"Yes\" if you want to remove balance based correcions, "),
        QCoreApplication::translate("Worktime reports",
                                    "Press \"No\" if you want to keep balance based corrections but remove the rest, "),
        QCoreApplication::translate("Worktime reports", "Press \"Cancel\" to abort the whole operation.")};
    return ModalMessageBox::ask(
        parent, QMessageBox::Warning, QCoreApplication::translate("Worktime reports", "Removing converted overtime"),
        lines.join(QLatin1Char('\n')), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

void BasicReportsHelper::showEditMessage(QWidget* parent, const QString& text)
{
    // The answer is ignored, as the message only informs the user.
    ModalMessageBox::ask(parent, QMessageBox::Warning,
                         QCoreApplication::translate("Worktime columns", "Value not editable"), text);
}

void BasicReportsHelper::setNextSaveFileName(const QString& fileName)
{
    NextSaveFileName = fileName;
}

// Returns HTML, so the result must be shown as rich text and not escaped again. A null request
// gives an empty string. A user who approved is preferred to an administrator, and a person who is
// not set is shown as unknown, so a request without an approver still gets a full sentence.
QString BasicReportsHelper::getAttendanceRequestTooltip(const std::shared_ptr<db::AttendanceRequest>& request)
{
    if (!request)
        return QString();
    const auto unknown = QCoreApplication::translate("ActivityMessages", "(unknown)");
    const auto requesterUser = request->getRequesterUser();
    const QString requester = requesterUser ? requesterUser->getDisplayName() : unknown;
    QString approver = unknown;
    if (const auto user = request->getApproverUser())
        approver = user->getDisplayName();
    else if (const auto admin = request->getApproverAdmin())
        approver = admin->getFullName();
    const QString comment = request->getRequestComment();
    // The comment brings its own line break, so without a comment the text ends after the approver
    // and has no empty line.
    const QString commentPart = comment.isEmpty()
        ? QString()
        : QCoreApplication::translate("ActivityMessages", " <br/>Comment: %1").arg(comment.toHtmlEscaped());
    // Rich text: the names come from the store and are escaped.
    return QCoreApplication::translate("ActivityMessages", "Requested by %1, approved by %2%3")
        .arg(requester.toHtmlEscaped(), approver.toHtmlEscaped(), commentPart);
}

} // namespace sarvik::client
