/*
 * Decides which pending requests the new entries fulfil or contradict, and stores those decisions
 * once the operator agrees. settle gathers, user by user, the pending requests found on the days
 * about to change and compares each request's entries with that user's whole plan. A request for
 * entries is accepted when all of them are in the plan, a deletion request when none is.
 * acceptAndRejectText words the question, and until it is answered with Yes no request is touched.
 */
#include "calendar/private/PendingRequestSettler.h"

#include "text/ModalMessageBox.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/db/AttendanceRequest.h"
#include "sarvik/db/AttendanceRequestStatus.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/DayOffDeletionRequest.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftDeletionRequest.h"
#include "sarvik/db/WorktimeShiftRequest.h"

#include <algorithm>

namespace sarvik::client {

namespace {

using Type = db::EntityType;
using Status = db::AttendanceRequestStatus;
using EntryPtr = AssignmentManager::EntryPtr;

} // namespace

namespace {

using RequestPtr = std::shared_ptr<db::AttendanceRequest>;
using Slot = QMap<Type, QPair<int, int>>;

// A date or type missing from the plan reads as {0, 0}. For a day off the pair is type id and
// accounted time; for a shift only the first number, the shift's id, is used.
QPair<int, int> expected(const QMap<QDate, Slot>& days, const QDate& date, Type type)
{
    return days.value(date).value(type, {0, 0});
}

// An entry without a type compares as -1, which differs from the 0 of a missing slot, so the two
// do not match. With {7, 480} planned, a day off of type 7 with 480 matches and one with 240 does
// not.
bool dayOffMatches(const QMap<QDate, Slot>& days, const std::shared_ptr<db::CalendarDayOffEntry>& entry)
{
    const auto want = expected(days, entry->getDate(), Type::CalendarDayOffEntry);
    const auto type = entry->getDayOffType();
    return want.first == (type ? type->getId() : -1) && want.second == entry->getAccountedTime();
}

// Only the shift's id counts. An entry that is no shift entry, or that has no shift, compares as
// -1.
bool shiftMatches(const QMap<QDate, Slot>& days, const AssignmentManager::EntryPtr& entry)
{
    const auto shiftEntry = std::dynamic_pointer_cast<db::CalendarShiftEntry>(entry);
    const auto shift = shiftEntry ? shiftEntry->getWorktimeShift() : nullptr;
    return expected(days, entry->getDate(), Type::CalendarShiftEntry).first == (shift ? shift->getId() : -1);
}

// Taking the list as a parameter gives both iterators the same container, even where a getter
// returns a fresh copy. An empty list gives true.
template <typename List, typename Test>
bool allOf(const List& list, Test test)
{
    return std::all_of(list.cbegin(), list.cend(), test);
}

template <typename List, typename Test>
bool noneOf(const List& list, Test test)
{
    return std::none_of(list.cbegin(), list.cend(), test);
}

} // namespace

bool PendingRequestSettler::settle(const PendingEntryMap& newEntries) const
{
    QList<RequestPtr> accepted, declined;
    const auto decide = [&](const RequestPtr& request, bool accept) { (accept ? accepted : declined) << request; };
    for (auto userIt = newEntries.cbegin(); userIt != newEntries.cend(); ++userIt) {
        // These sets belong to one user and grow from date to date; each holds a request once,
        // even when several of its days are met.
        QSet<std::shared_ptr<db::DayOffRequest>> dayOffs;
        QSet<std::shared_ptr<db::DayOffDeletionRequest>> dayOffDeletions;
        QSet<std::shared_ptr<db::WorktimeShiftRequest>> shifts;
        QSet<std::shared_ptr<db::WorktimeShiftDeletionRequest>> shiftDeletions;
        const auto& days = userIt.value();
        for (auto dateIt = days.cbegin(); dateIt != days.cend(); ++dateIt) {
            const auto& user = userIt.key();
            for (const auto& entry :
                 common::UserCalendarHelper::getCalendarEntries(user, dateIt.key(), Type::CalendarDayOffEntry, false)) {
                // The static cast relies on the query above asking for day-off entries only.
                const auto dayOff = std::static_pointer_cast<db::CalendarDayOffEntry>(entry);
                if (const auto request = dayOff->getDayOffRequest();
                    request && common::UserCalendarHelper::isEntryPending(entry))
                    dayOffs.insert(request);
                for (const auto& request : dayOff->getDayOffDeletionRequests()) {
                    // The test is on the entry, not on the single request: when it holds, all
                    // deletion requests of the entry are taken.
                    if (common::UserCalendarHelper::isEntryPendingForDeletion(entry))
                        dayOffDeletions.insert(request);
                }
            }
            for (const auto& entry :
                 common::UserCalendarHelper::getCalendarEntries(user, dateIt.key(), Type::CalendarShiftEntry, false)) {
                if (const auto request = entry->getWorktimeShiftRequest();
                    request && common::UserCalendarHelper::isEntryPending(entry))
                    shifts.insert(request);
                for (const auto& request : entry->getWorktimeShiftDeletionRequests()) {
                    if (common::UserCalendarHelper::isEntryPendingForDeletion(entry))
                        shiftDeletions.insert(request);
                }
            }
            // Both tests look at the user's whole plan and not just at the current date, because a
            // request can span several days.
            const auto matchesDayOff = [&](const auto& entry) { return dayOffMatches(days, entry); };
            const auto matchesShift = [&](const auto& entry) { return shiftMatches(days, entry); };
            // One entry outside the plan is enough to decline. If a request covers 3 and 4 May
            // with type 7 and 480 and the plan holds only 3 May, then 4 May reads {0, 0} and the
            // request is declined.
            for (const auto& request : dayOffs)
                decide(request, allOf(request->getDayOffEntries(), matchesDayOff));
            // The reverse case: a deletion is declined as soon as the plan still contains one of
            // the entries it would delete.
            for (const auto& request : dayOffDeletions)
                decide(request, noneOf(request->getDayOffEntries(), matchesDayOff));
            for (const auto& request : shifts)
                decide(request, allOf(request->getCalendarEntries(), matchesShift));
            for (const auto& request : shiftDeletions)
                decide(request, noneOf(request->getCalendarEntries(), matchesShift));
        }
    }
    if (accepted.isEmpty() && declined.isEmpty())
        return true;
    // A request decided again after a later day counts by its last decision.
    QSet<RequestPtr> acceptedSet(accepted.cbegin(), accepted.cend());
    // The lists can hold a request more than once, since a user's sets are walked again on each
    // date; the sets make the question name each one once.
    QSet<RequestPtr> declinedSet(declined.cbegin(), declined.cend());
    ModalMessageBox::Request question;
    question.icon = QMessageBox::Question;
    question.parent = parentWidget;
    question.title = AssignmentManager::tr("Pending requests");
    // Both texts go into one arg call, so a percent sign with a digit inside a name is not taken
    // for a placeholder.
    question.text = QStringLiteral("%1%2").arg(acceptAndRejectText(acceptedSet, declinedSet),
                                               AssignmentManager::tr("Do you wish to proceed?"));
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    // Plain text shows names as they are, without reading markup in them, and keeps the line
    // breaks of the list.
    question.textFormat = Qt::PlainText;
    // Any answer but Yes returns before a status is changed.
    if (ModalMessageBox::exec(question) != QMessageBox::Yes)
        return false;
    for (const auto& request : accepted) {
        request->setStatus(Status::Accepted);
        request->update();
    }
    for (const auto& request : declined) {
        request->setStatus(Status::Declined);
        request->update();
    }
    return true;
}

// Gives one line per request, under a heading that is left out when its set is empty. A QSet has
// no fixed order, so neither do the lines.
QString PendingRequestSettler::acceptAndRejectText(const QSet<std::shared_ptr<db::AttendanceRequest>>& accepted,
                                                   const QSet<std::shared_ptr<db::AttendanceRequest>>& declined)
{
    const auto line = [](const RequestPtr& request) {
        QString kind, name, userName;
        // The calendar or the user may be missing along the way; the name is then empty.
        const auto userOf = [](const EntryPtr& entry) {
            const auto calendar = entry ? entry->getUserCalendar() : nullptr;
            const auto user = calendar ? calendar->getUser() : nullptr;
            return user ? user->getDisplayName() : QString();
        };
        // The first entry supplies the user and the type for the whole request; without entries
        // both stay empty.
        const auto dayOffName = [&](const auto& entries) {
            if (entries.isEmpty())
                return;
            userName = userOf(entries.first());
            const auto type = entries.first()->getDayOffType();
            name = type ? common::Localizer::localize(type->getName(), QStringLiteral("Calendar")) : QString();
        };
        const auto shiftName = [&](const auto& entries) {
            if (entries.isEmpty())
                return;
            userName = userOf(entries.first());
            // The request's entries are of the general type, so the shift can be read only after
            // this cast; if it fails, the name stays empty.
            const auto shiftEntry = std::dynamic_pointer_cast<db::CalendarShiftEntry>(entries.first());
            const auto shift = shiftEntry ? shiftEntry->getWorktimeShift() : nullptr;
            name = shift ? common::Localizer::localize(shift->getName(), QStringLiteral("WorktimeProfile")) : QString();
        };
        // The casts find out the request's class. One that fits none of them still gets a line
        // with its dates, but without kind or names.
        if (const auto dayOff = std::dynamic_pointer_cast<db::DayOffRequest>(request)) {
            kind = AssignmentManager::tr("(Day off request)");
            dayOffName(dayOff->getDayOffEntries());
        } else if (const auto deletion = std::dynamic_pointer_cast<db::DayOffDeletionRequest>(request)) {
            kind = AssignmentManager::tr("(Day off deletion request)");
            dayOffName(deletion->getDayOffEntries());
        } else if (const auto shift = std::dynamic_pointer_cast<db::WorktimeShiftRequest>(request)) {
            kind = AssignmentManager::tr("(Worktime shift request)");
            shiftName(shift->getCalendarEntries());
        } else if (const auto shiftDeletion = std::dynamic_pointer_cast<db::WorktimeShiftDeletionRequest>(request)) {
            kind = AssignmentManager::tr("(Worktime shift deletion request)");
            shiftName(shiftDeletion->getCalendarEntries());
        }
        // A request for 3 to 4 May 2024 shows its dates as 2024-05-03-2024-05-04, between the user
        // and the day-off or shift name.
        return QStringLiteral("%1 %2: %3-%4 %5\n")
            .arg(kind, userName, request->getFromDate().toString(QStringLiteral("yyyy-MM-dd")),
                 request->getToDate().toString(QStringLiteral("yyyy-MM-dd")), name);
    };
    QString acceptedLines, declinedLines;
    for (const auto& request : accepted)
        acceptedLines += line(request);
    for (const auto& request : declined)
        declinedLines += line(request);
    return QStringLiteral("%1%2%3%4")
        .arg(accepted.isEmpty() ? QString() : AssignmentManager::tr("The following requests will be accepted:\n"),
             acceptedLines,
             declined.isEmpty() ? QString() : AssignmentManager::tr("The following requests will be declined:\n"),
             declinedLines);
}

} // namespace sarvik::client
