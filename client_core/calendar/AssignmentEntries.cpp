#include "calendar/AssignmentEntries.h"

#include "CoreLogging.h"

#include "calendar/BasicReportsHelper.h"

#include "sarvik/common/CalendarIcon.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDelegacyEntry.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/DayOffDeletionRequest.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/Delegacy.h"
#include "sarvik/db/DelegacyDeletionRequest.h"
#include "sarvik/db/DelegacyRequest.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendarEntryAbstract.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftDeletionRequest.h"
#include "sarvik/db/WorktimeShiftRequest.h"

#include <QCoreApplication>

namespace sarvik::client {

namespace {

using common::UserCalendarHelper;
using Status = db::AttendanceRequestStatus;

template <class Request>
bool hasStatus(const std::shared_ptr<Request>& request, Status status)
{
    return request && request->getStatus() == status;
}

template <class Request>
bool firstPending(const QList<std::shared_ptr<Request>>& requests)
{
    return !requests.isEmpty() && hasStatus(requests.first(), Status::Pending);
}

AssignmentEntries::Entry dayOffEntry(const std::shared_ptr<db::CalendarDayOffEntry>& entry)
{
    const auto type = entry->getDayOffType();
    QString text;
    QIcon icon;
    if (type) {
        text = QCoreApplication::translate("AssignmentInfo", "Day-off: %1")
                   .arg(common::Localizer::localize(type->getName(), QStringLiteral("Calendar")));
        icon = QIcon(common::CalendarIcon(type, false).toString());
    } else {
        // Nothing to name or draw: say only that it is a day off.
        qCWarning(lcPorvaneCore) << "Missing day off for entry" << entry->getId();
        text = QCoreApplication::translate("AssignmentInfo", "Day-off");
    }
    if (hasStatus(entry->getDayOffRequest(), Status::Pending))
        text += QCoreApplication::translate("AssignmentInfo", " (Request pending)");
    if (firstPending(entry->getDayOffDeletionRequests()))
        text += QCoreApplication::translate("AssignmentInfo", " (Deletion request pending)");
    return {entry, text, icon};
}

// The delegacy line; empty text when its request was declined.
QString delegacyText(const std::shared_ptr<db::Delegacy>& delegacy)
{
    const auto deletions = delegacy->getDelegacyDeletionRequests();
    if (std::any_of(deletions.begin(), deletions.end(),
                    [](const auto& request) { return hasStatus(request, Status::Pending); }))
        return QCoreApplication::translate("AssignmentInfo", "Delegacy (Deletion request pending)");
    const auto requests = delegacy->getDelegacyRequests();
    const auto request = requests.isEmpty() ? nullptr : requests.first();
    if (!request || request->getStatus() == Status::Accepted)
        return QCoreApplication::translate("AssignmentInfo", "Delegacy");
    if (request->getStatus() == Status::Pending)
        return QCoreApplication::translate("AssignmentInfo", "Delegacy (Request pending)");
    return QString();
}

void addDayType(QList<AssignmentEntries::Entry>& entries, const std::shared_ptr<db::User>& user, const QDate& date,
                bool restDay)
{
    const auto first = [&](db::EntityType type, bool activeOnly) {
        const auto found = UserCalendarHelper::getCalendarEntries(user, date, type, activeOnly);
        return found.isEmpty() ? nullptr : found.first();
    };
    if (restDay) {
        if (const auto rest = first(db::EntityType::CalendarRestDayEntry, true))
            entries.append(
                {rest, QCoreApplication::translate("AssignmentInfo", "Rest day (assigned in calendar)"), {}});
        return;
    }
    if (const auto work = first(db::EntityType::CalendarWorkDayEntry, true)) {
        entries.append({work, QCoreApplication::translate("AssignmentInfo", "Work day (assigned in calendar)"), {}});
        return;
    }
    const auto delegacyEntries =
        UserCalendarHelper::getCalendarEntries(user, date, db::EntityType::CalendarDelegacyEntry, false);
    const auto priority = UserCalendarHelper::getPriorityDelegacyEntry(delegacyEntries);
    const auto delegacy = priority ? priority->getDelegacy() : nullptr;
    if (!delegacy)
        return;
    const QString text = delegacyText(delegacy);
    if (!text.isEmpty())
        entries.append({priority, text, {}});
}

QString shiftSuffix(const std::shared_ptr<db::UserCalendarEntryAbstract>& entry, db::ShiftDetectionMethods method)
{
    if (!entry) {
        if (method == db::ShiftDetectionMethods::DetectedAutomatically)
            return QCoreApplication::translate("AssignmentInfo", " (Based on activities)");
        if (method != db::ShiftDetectionMethods::AssignedInCalendar)
            return QCoreApplication::translate("AssignmentInfo", " (Only one shift applicable)");
        return QString();
    }
    QString suffix;
    if (hasStatus(entry->getWorktimeShiftRequest(), Status::Pending))
        suffix += QCoreApplication::translate("AssignmentInfo", " (Request pending)");
    if (firstPending(entry->getWorktimeShiftDeletionRequests()))
        suffix += QCoreApplication::translate("AssignmentInfo", " (Deletion request pending)");
    return suffix;
}

bool declined(const std::shared_ptr<db::AttendanceRequest>& request)
{
    return hasStatus(request, Status::Declined);
}

} // namespace

QList<AssignmentEntries::Entry> AssignmentEntries::build(const std::shared_ptr<db::User>& user, const QDate& date,
                                                         const AssignmentData& data, bool dayInfo)
{
    QList<Entry> entries;
    const bool dayOff = data.dayOffEntry != nullptr;
    if (dayOff) {
        if (!(dayInfo && declined(data.dayOffEntry->getDayOffRequest())))
            entries.append(dayOffEntry(data.dayOffEntry));
    } else {
        addDayType(entries, user, date, data.isRestDay);
    }

    QString label = data.isRestDay ? QCoreApplication::translate("AssignmentInfo", "Extra shift")
                                   : QCoreApplication::translate("AssignmentInfo", "Shift");
    if (dayOff && !data.extraWorkDayEntry)
        label = QCoreApplication::translate("AssignmentInfo", "Original shift");
    for (int i = 0; i < data.shifts.size(); ++i) {
        const auto& shift = data.shifts.at(i);
        if (!shift)
            continue;
        const auto entry = data.shiftEntries.value(i);
        if (dayInfo && entry && declined(entry->getWorktimeShiftRequest()))
            continue;
        const QString name = common::Localizer::localize(shift->getName(), QStringLiteral("WorktimeProfile"));
        entries.append({entry,
                        QCoreApplication::translate("AssignmentInfo", "%1: %2").arg(label, name)
                            + shiftSuffix(entry, data.shiftDetectionMethod),
                        {}});
    }

    if (entries.isEmpty())
        entries.append({nullptr,
                        data.isRestDay ? QCoreApplication::translate("AssignmentInfo", "Not workday")
                                       : QCoreApplication::translate("AssignmentInfo", "Workday"),
                        {}});

    const auto firstShift = data.shifts.isEmpty() ? nullptr : data.shifts.first();
    for (const auto& schedule : data.overtimeSchedules) {
        if (!UserCalendarHelper::isOvertimeScheduleDeclined(schedule))
            entries.append({schedule, BasicReportsHelper::getOvertimeScheduleInfo(schedule, firstShift), {}});
    }
    return entries;
}

} // namespace sarvik::client
