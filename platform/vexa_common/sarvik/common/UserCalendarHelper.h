#pragma once

#include "vexa_common_export.h"

#include "sarvik/db/EntityType.h"

#include <QDate>
#include <QList>
#include <QSet>

#include <memory>

namespace sarvik::db {
class CalendarDayOffEntry;
class CalendarDelegacyEntry;
class CalendarExtraWorkDayEntry;
class CalendarRestDayEntry;
class CalendarShiftEntry;
class CalendarWorkDayEntry;
class OvertimeSchedule;
class User;
class UserCalendar;
class UserCalendarEntryAbstract;
} // namespace sarvik::db

namespace sarvik::common {

class IEntityService;

// Questions about, and changes to, the entries of a user's calendar on one
// day. An entry is active when it is not removed and its request, if any,
// was accepted; it is pending while its request waits for a decision. The
// create helpers replace what conflicts with the new entry on that day (see
// each) and never touch the entries in the set to keep. Several entries of
// one kind on a day: the priority helpers pick the first active one, else
// the first pending one, in the order given.
class VEXA_COMMON_EXPORT UserCalendarHelper
{
public:
    using EntryPtr = std::shared_ptr<db::UserCalendarEntryAbstract>;
    using EntryList = QList<EntryPtr>;
    using EntrySet = QSet<EntryPtr>;

    // The user's calendar entries dated on the day, of the type or derived
    // from it (UserCalendarEntryAbstract: all), oldest first (saved ones by id,
    // then new ones in the order made); activeOnly
    // keeps only the active ones.
    // Removed entries and entries of declined or withdrawn requests are
    // never given. A user without a calendar has none.
    static EntryList getCalendarEntries(const std::shared_ptr<db::User>& user, const QDate& date, db::EntityType type,
                                        bool activeOnly);
    static EntryList getCalendarEntries(const std::shared_ptr<db::UserCalendar>& calendar, const QDate& date,
                                        db::EntityType type, bool activeOnly);
    // Every type.
    static EntryList getCalendarEntries(const std::shared_ptr<db::User>& user, const QDate& date, bool activeOnly);

    // The entry in force on the day: a day off first, then an extra work day,
    // a rest day, a work day, a shift; null when none is active.
    static EntryPtr getActiveCalendarEntry(const std::shared_ptr<db::User>& user, const QDate& date);
    static std::shared_ptr<db::CalendarShiftEntry> getPriorityShiftEntry(const EntryList& entries);
    static std::shared_ptr<db::CalendarDelegacyEntry> getPriorityDelegacyEntry(const EntryList& entries);

    static bool isEntryActive(const EntryPtr& entry);
    static bool isEntryPending(const EntryPtr& entry);
    // A deletion request of the entry waits for a decision.
    static bool isEntryPendingForDeletion(const EntryPtr& entry);

    // True when the schedule's request was declined or withdrawn; a schedule
    // without a request was ordered and stands.
    static bool isOvertimeScheduleDeclined(const std::shared_ptr<db::OvertimeSchedule>& schedule);
    static bool isOvertimeSchedulePending(const std::shared_ptr<db::OvertimeSchedule>& schedule);
    static bool isOvertimeSchedulePendingForDeletion(const std::shared_ptr<db::OvertimeSchedule>& schedule);
    static void resetOvertimeSchedules(const QList<std::shared_ptr<db::OvertimeSchedule>>& schedules);

    // The user's calendar; created through the service when the user has
    // none yet. Null without a user or a service.
    static std::shared_ptr<db::UserCalendar> getOrCreateCalendar(const std::shared_ptr<db::User>& user,
                                                                 const std::shared_ptr<IEntityService>& service);

    // A day off replaces the day's other days off; minutes -1 leave the
    // accounted time to the profile's default. Null when the type is unknown.
    static std::shared_ptr<db::CalendarDayOffEntry> createDayOffEntry(const std::shared_ptr<db::User>& user,
                                                                      const QDate& date, int dayOffTypeId,
                                                                      const std::shared_ptr<IEntityService>& service,
                                                                      int minutes, const EntrySet& keep);
    // A shift replaces the day's shifts and extra shifts. Null when the shift
    // is unknown.
    static std::shared_ptr<db::CalendarShiftEntry> createShiftEntry(const std::shared_ptr<db::User>& user,
                                                                    const QDate& date, int shiftId,
                                                                    const std::shared_ptr<IEntityService>& service,
                                                                    const EntrySet& keep);
    // An extra shift replaces the day's shifts, extra shifts and work days.
    static std::shared_ptr<db::CalendarExtraWorkDayEntry>
    createExtraShiftEntry(const std::shared_ptr<db::User>& user, const QDate& date, int shiftId,
                          const std::shared_ptr<IEntityService>& service, const EntrySet& keep);
    // A rest day replaces the day's rest and work days and its shifts.
    static std::shared_ptr<db::CalendarRestDayEntry> createRestDayEntry(const std::shared_ptr<db::User>& user,
                                                                        const QDate& date,
                                                                        const std::shared_ptr<IEntityService>& service,
                                                                        const EntrySet& keep);
    // A work day replaces the day's rest and work days and its extra shifts.
    static std::shared_ptr<db::CalendarWorkDayEntry> createWorkDayEntry(const std::shared_ptr<db::User>& user,
                                                                        const QDate& date,
                                                                        const std::shared_ptr<IEntityService>& service,
                                                                        const EntrySet& keep);

    // Remove the day's entries (of the type) except those to keep; a
    // delegacy is not the calendar's own and stays.
    static void resetCalendarEntries(const std::shared_ptr<db::User>& user, const QDate& date, const EntrySet& keep);
    static void resetCalendarEntriesOfType(const std::shared_ptr<db::User>& user, const QDate& date,
                                           db::EntityType type, const EntrySet& keep);
};

} // namespace sarvik::common
