// The work-shift model's full update against a hand-written loop that
// computes the same cells from the same entities into a plain array. 500
// users by the 31 days of March 2028: a Monday-to-Friday profile with two
// shifts (one assignable automatically), a shift entry on every third day,
// days off with and without requests, rest-day entries, overtime schedules,
// a calendar exception, a holiday and a locked month for some users. Both
// sides read the calendar through the same helpers; every cell must agree,
// or the run fails. Five measured rounds; the median ratio counts. Then one
// screen of the table (1280 by 800 pixels in a table view) is painted five
// times; the median must stay under 16 ms.
#include "BenchTiming.h"

#include "entitymanager/EntityManager.h"
#include "calendar/WorkShiftModel.h"

#include "../../../tests/client_core/session/FixedAuthContext.h"

#include "sarvik/common/CalendarLockingHandler.h"
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/CalendarRestDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/DayType.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarLocking.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>
#include <cstdlib>

using namespace sarvik;
using common::UserCalendarHelper;
using common::WorktimeHelper;

namespace {

// With kDays, this fixes the layout of the cell array: 500 * 31 = 15,500 cells, user by user.
constexpr int kUsers = 500;
constexpr int kDays = 31;
// Measured rounds; the loops count from 0 to kRounds inclusive, so each runs six times and drops
// the first.
constexpr int kRounds = 5;
const QDate kFirst(2028, 3, 1);

// Stops at the first difference, so later ones go unreported. User and day are zero-based
// positions, not ids or dates.
[[noreturn]] void fail(const char* what, int row, int day)
{
    std::fprintf(stderr, "calendar_bench: %s differs at user %d, day %d\n", what, row, day);
    std::exit(1);
}

// The data both sides read, built whole in the constructor. It owns the entities that the cells
// point to, so it must outlive them.
struct Store
{
    std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>();
    // One counter serves all entity types, so no two entities share an id.
    int nextId = 1;
    QList<std::shared_ptr<db::User>> users;

    // Files a new entity under its type number before the caller sets any of its fields, and
    // returns it for filling in.
    template <typename T>
    std::shared_ptr<T> add()
    {
        auto entity = std::make_shared<T>(true, manager, nextId++);
        manager->add(int(T::type), entity);
        return entity;
    }

    // Adds a shift to the profile with one timeline. Its weekday mask 31 is binary 11111, the same
    // five days as the profile's workday mask, so the shifts are offered on the profile's
    // workdays.
    std::shared_ptr<db::WorktimeShift> shift(const std::shared_ptr<db::WorktimeProfile>& profile, const char* code,
                                             bool automatic)
    {
        auto entity = add<db::WorktimeShift>();
        entity->setName(QString::fromLatin1(code));
        entity->setCode(QString::fromLatin1(code));
        entity->setCanBeAssignedAutomatically(automatic);
        auto weekdays = add<db::WorkTimelineGroup>();
        weekdays->setWeekdays(db::WeekdayType(31));
        entity->addTimeline(weekdays);
        profile->addShift(entity);
        return entity;
    }

    Store()
    {
        auto profile = add<db::WorktimeProfile>();
        profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::ProfileWorkdays);
        profile->setWorkdayMask(31);
        // Exactly one shift is automatic. The baseline fills a cell by itself only when it finds a
        // single automatic candidate, so a second one would leave those cells without a shift.
        const auto early = shift(profile, "E", true);
        const auto late = shift(profile, "L", false);
        auto holidayType = add<db::DayOffType>();
        holidayType->setName(QStringLiteral("Holiday"));
        holidayType->setIcon(QStringLiteral("holiday"));
        auto feast = add<db::DayType>();
        // The same value as the exception's type below; this match is how the baseline gets from
        // the exception to its day type.
        feast->setCustomWeekday(db::WeekdayType(128));
        auto exception = add<db::CalendarException>();
        // Nine days after the first is 10 March.
        exception->setDate(kFirst.addDays(9));
        exception->setExceptionType(db::WeekdayType(128));
        auto holiday = add<db::RecurringHoliday>();
        holiday->setName(QStringLiteral("Spring"));
        // Dated years before the month, so comparing dates for equality would not find it; it has
        // to go through the recurrence match.
        holiday->setDate(QDate(2020, 3, 15));
        holiday->setFrequency(1);
        holiday->setDayType(feast);

        for (int u = 0; u < kUsers; ++u) {
            auto user = add<db::User>();
            user->setDisplayName(QStringLiteral("user %1").arg(u));
            auto assignment = std::make_shared<db::UserWorktimeProfileRelation>();
            // Begins long before the month, so no user's assignment starts partway through it.
            assignment->setValidFrom(QDate(2000, 1, 1));
            user->addWorktimeProfile(profile, assignment);
            auto calendar = add<db::UserCalendar>();
            calendar->setUser(user);
            // Users 0, 7, 14 up to 497, which is 72 of the 500, are locked from the first day on.
            if (u % 7 == 0) {
                auto lock = add<db::UserCalendarLocking>();
                lock->setFromDate(kFirst);
                calendar->addLocking(lock);
            }
            for (int d = 0; d < kDays; ++d) {
                const QDate date = kFirst.addDays(d);
                // Dates a new entry, attaches it to this user's calendar and returns it with its
                // concrete type, so the caller can set the type's own fields.
                const auto entry = [&](auto typed) {
                    typed->setDate(date);
                    calendar->addCalendarEntrie(typed);
                    return typed;
                };
                // Adding u shifts the pattern from user to user, so the rows differ. The different
                // periods also make entries collide: user 0 on day 0 gets a shift, a day off, a
                // rest day and overtime at once, while on day 3 there is only the shift.
                if ((d + u) % 3 == 0)
                    entry(add<db::CalendarShiftEntry>())->setWorktimeShift(late);
                if ((d + u) % 11 == 0) {
                    auto dayOff = entry(add<db::CalendarDayOffEntry>());
                    dayOff->setDayOffType(holidayType);
                    // Even users have days off without a request. Odd ones take the statuses 1, 2,
                    // 3 in turn: user 1 gets 1, user 3 gets 2, user 5 gets 3 and user 7 gets 1
                    // again.
                    if (u % 2) {
                        auto request = add<db::DayOffRequest>();
                        request->setStatus(db::AttendanceRequestStatus((u / 2) % 3 + 1));
                        dayOff->setDayOffRequest(request);
                    }
                }
                if ((d + u) % 13 == 0)
                    entry(add<db::CalendarRestDayEntry>());
                // Gives each user one or two schedules in the month and at most one a day: user 0
                // has them on days 0 and 17, user 1 on days 12 and 29.
                if ((d * 7 + u) % 17 == 0) {
                    auto schedule = add<db::OvertimeSchedule>();
                    schedule->setDate(date);
                    schedule->setDuration(30);
                    user->addOvertimeSchedule(schedule);
                }
            }
            users.append(user);
        }
    }
};

// What both sides compute for a cell.
struct Cell
{
    // The pointers do not own anything. They are compared by address with what the model returns,
    // so equal content in another object would count as a difference.
    db::WorktimeShift* shift = nullptr;
    db::CalendarDayOffEntry* dayOff = nullptr;
    db::DayType* dayType = nullptr;
    bool restDay = false;
    bool locked = false;
    // The number of schedules on the day, not their minutes.
    int overtime = 0;
};

// The lowest rank wins a cell: pending is 1, no request 2, accepted 3 and any other status 4. A
// pending day off thus beats an accepted one on the same date, and compare expects no shading for
// rank 4.
int dayOffRank(const std::shared_ptr<db::CalendarDayOffEntry>& entry)
{
    const auto request = entry->getDayOffRequest();
    if (!request)
        return 2;
    const auto status = request->getStatus();
    return status == db::AttendanceRequestStatus::Pending ? 1 : status == db::AttendanceRequestStatus::Accepted ? 3 : 4;
}

// ---- the baseline: one pass per user over its entries, bucketed by day

void handWritten(const Store& store, std::vector<Cell>& cells)
{
    // These lists and the lock handler are made once per run and shared by all users, so their
    // cost does not grow with the cells.
    const auto exceptions = store.manager->getAll<db::CalendarException>(common::EntityQueryMethod::Current);
    const auto holidays = store.manager->getAll<db::RecurringHoliday>(common::EntityQueryMethod::Current);
    const auto dayTypes = store.manager->getAll<db::DayType>(common::EntityQueryMethod::Current);
    const common::CalendarLockingHandler locks(store.manager);
    for (int row = 0; row < kUsers; ++row) {
        const auto& user = store.users.at(row);
        // One walk over the user's entries sorts them by day, so that each cell looks only at its
        // own few entries instead of the whole calendar.
        std::vector<UserCalendarHelper::EntryList> byDay(kDays);
        for (const auto& entry : user->getCalendar()->getCalendarEntries()) {
            // Negative for dates before the month, hence the test on both ends.
            const qint64 d = kFirst.daysTo(entry->getDate());
            if (d >= 0 && d < kDays && !entry->isRemoved())
                byDay[size_t(d)].append(entry);
        }
        std::vector<int> overtime(kDays, 0);
        // Every schedule was dated kFirst.addDays(d) with d below kDays, so the offset is a valid
        // index.
        for (const auto& schedule : user->getOvertimeSchedules())
            ++overtime[size_t(kFirst.daysTo(schedule->getDate()))];
        for (int d = 0; d < kDays; ++d) {
            const QDate date = kFirst.addDays(d);
            // User 2 on day 5 is cell 2 * 31 + 5 = 67.
            Cell& cell = cells[size_t(row * kDays + d)];
            // The array is reused by every round, so what the last one left must go first.
            cell = Cell();
            const auto& entries = byDay[size_t(d)];
            // The mask 31 has to equal the one main gives the model, or the two sides would
            // disagree on rest days.
            cell.restDay = WorktimeHelper::isRestDay(date, user, 31, entries, exceptions, holidays);
            std::shared_ptr<db::WorktimeShift> automatic;
            int automaticCount = 0;
            for (const auto& shift :
                 WorktimeHelper::getAvailableWorktimeShiftsOnDate(user, date, exceptions, holidays)) {
                if (shift->getCanBeAssignedAutomatically()) {
                    automatic = shift;
                    ++automaticCount;
                }
            }
            // An automatic shift counts only when it is the sole candidate and the day is worked.
            // It is provisional: a shift entry further down replaces it.
            if (automaticCount == 1 && !cell.restDay)
                cell.shift = automatic.get();
            // Zero stands for no exception; the first one on the date is taken.
            int exceptionType = 0;
            for (const auto& exception : exceptions) {
                if (exception->getDate() == date) {
                    exceptionType = int(exception->getExceptionType());
                    break;
                }
            }
            // An exception takes precedence over a holiday. When its type matches no day type the
            // cell stays without one, and the holidays are not asked.
            if (exceptionType) {
                for (const auto& type : dayTypes) {
                    if (int(type->getCustomWeekday()) == exceptionType)
                        cell.dayType = type.get();
                }
            } else if (const auto holiday = common::DateTimeHelper::matchRecurringHolidays(date, holidays)) {
                cell.dayType = holiday->getDayType().get();
            }
            cell.overtime = overtime[size_t(d)];
            cell.locked = locks.isLocked(user, date, true);

            std::shared_ptr<db::CalendarDayOffEntry> bestDayOff;
            UserCalendarHelper::EntryList shifts;
            for (const auto& entry : entries) {
                if (const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(entry)) {
                    // The strict comparison keeps the earlier entry when two have the same rank.
                    if (!bestDayOff || dayOffRank(dayOff) < dayOffRank(bestDayOff))
                        bestDayOff = dayOff;
                } else if (std::dynamic_pointer_cast<db::CalendarShiftEntry>(entry)) {
                    shifts.append(entry);
                }
            }
            cell.dayOff = bestDayOff.get();
            // An entered shift overrides the automatic one, on rest days too, since this
            // assignment does not look at restDay.
            if (const auto priority = UserCalendarHelper::getPriorityShiftEntry(shifts))
                cell.shift = priority->getWorktimeShift().get();
        }
    }
}

// Asks the model for each cell and ends the run at the first mismatch. The cells must come from
// the same store and month as the model's last update.
void compare(const client::WorkShiftModel& model, const Store& store, const std::vector<Cell>& cells)
{
    for (int row = 0; row < kUsers; ++row) {
        const auto& user = store.users.at(row);
        for (int d = 0; d < kDays; ++d) {
            const QDate date = kFirst.addDays(d);
            const Cell& cell = cells[size_t(row * kDays + d)];
            const auto data = model.getAssignmentData(user, date);
            if (model.getShift(user, date).get() != cell.shift)
                fail("the shift", row, d);
            if (data.dayOffEntry.get() != cell.dayOff)
                fail("the day off", row, d);
            if ((model.isRestDay(date, user) == client::RestdayState::Restday) != cell.restDay)
                fail("the rest day", row, d);
            if (data.overtimeSchedules.size() != cell.overtime)
                fail("the overtime", row, d);
            const QModelIndex index = model.index(row, d);
            // The day off was already found equal to the cell's, so when cell.dayOff is set the
            // entry passed to dayOffRank is not null.
            const bool dayOffShown = cell.dayOff && dayOffRank(data.dayOffEntry) < 4;
            // A background must be present exactly when the cell is locked, a rest day or shows a
            // day off; the colour itself is not compared.
            if (model.data(index, Qt::BackgroundRole).isValid() != (cell.locked || cell.restDay || dayOffShown))
                fail("the shading", row, d);
        }
    }
}

} // namespace

// Times the update first, then the painting, which shows the model as the last update left it.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Store store;
    auto auth = std::make_shared<FixedAuthContext>();
    client::WorkShiftModel model(store.manager, 31, auth);
    std::vector<Cell> cells(size_t(kUsers * kDays));
    // The range given to the model includes its last day, 31 March.
    const QDate last = kFirst.addDays(kDays - 1);

    std::vector<double> ratios;
    for (int round = 0; round <= kRounds; ++round) {
        const double ours = bench::elapsedMs([&] { model.update(kFirst, last, store.users); });
        const double theirs = bench::elapsedMs([&] { handWritten(store, cells); });
        // Round 0 warms up both sides and is the only one compared. The later rounds repeat the
        // same work on unchanged data.
        if (round == 0) {
            compare(model, store, cells);
            continue;
        }
        std::printf("round %d: model %.1f ms, loop %.1f ms\n", round, ours, theirs);
        // Each round gives its own ratio, so a slow moment of the machine that hits both sides
        // largely cancels out. Above 1 the model is slower.
        ratios.push_back(ours / theirs);
    }
    const double held = bench::printMedianRatio("workshift_update", ratios);

    // Declared after the model, so it is destroyed before the model it shows.
    QTableView view;
    view.setModel(&model);
    // 31 columns of 36 pixels take 1116 of the 1280, so the month's days need little or no
    // scrolling.
    view.horizontalHeader()->setDefaultSectionSize(36);
    view.resize(1280, 800);
    view.show();
    // The same screen of a plain item model with the cells' texts, for scale.
    QStandardItemModel plain(kUsers, kDays);
    // Copies only the display texts; the plain model takes ownership of each item.
    for (int row = 0; row < kUsers; ++row) {
        for (int d = 0; d < kDays; ++d)
            plain.setItem(row, d, new QStandardItem(model.data(model.index(row, d)).toString()));
    }
    QTableView plainView;
    plainView.setModel(&plain);
    plainView.horizontalHeader()->setDefaultSectionSize(36);
    plainView.resize(1280, 800);
    plainView.show();
    // Renders the viewport into an image of its own size, so only the rows and columns in view are
    // painted. The first rendering is left out, as it also pays for one-time work such as filling
    // font caches.
    const auto paintMs = [&](QTableView& table) {
        QImage screen(table.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        std::vector<double> paints;
        for (int round = 0; round <= kRounds; ++round) {
            const double ms = bench::elapsedMs([&] { table.viewport()->render(&screen); });
            if (round > 0)
                paints.push_back(ms);
        }
        return bench::median(paints);
    };
    const double paint = paintMs(view);
    std::printf("paint_screen_ms %.1f (a plain item model: %.1f)\n", paint, paintMs(plainView));
    // Both limits must hold for exit code 0: a ratio of 1.8 with a 17 ms paint still fails. The
    // plain model's time is only printed.
    return held <= 2.0 && paint < 16.0 ? 0 : 1;
}
