/*
 * Builds a month of attendance whose every passage is known beforehand, so that figures computed
 * from it can be checked by hand. build() first stores staff, calendars and the gate's controller
 * through one AttendanceSite, then presents the cards that readsOf() plans for each user and day.
 * The stored calendars and the planned reads describe the same days and have to be changed
 * together: the holiday, P01's nights and his overtime appear in both. One manual clock, set as
 * the backend's default while the object lives, is also handed to the controller. The lookups by
 * name work only after build(), which creates the site they ask.
 */
#include "ReportProofSite.h"

#include "AttendanceSite.h"
#include "ScreenFixture.h"

#include "entitymanager/EntityManager.h"
#include "injection/InjectorHelper.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/DeviceSimulator.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/BalancePeriodWorktimeProfileRelation.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleAffectedUserRelation.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeProfileWorkdaySettings.h"

#include <tuple>

using namespace sarvik;

namespace fixtures {

namespace {

const QString Controller = QStringLiteral("R-100");
// A Wednesday. The stored calendar exception and the planned reads both take it from here, which
// keeps them in step.
const QDate Holiday(2026, 2, 18);

// Monday to Friday without the holiday, which leaves 19 days in February 2026.
bool workingDay(const QDate& day)
{
    return day.dayOfWeek() <= Qt::Friday && day != Holiday;
}

// Monday to Friday of one week, named by the evening a night begins: the last one ends on Saturday
// the 14th.
bool nightWeek(const QDate& day)
{
    return day >= QDate(2026, 2, 9) && day <= QDate(2026, 2, 13);
}

// P01's nights: the one that ends on the month's first morning, and a week.
QList<QDate> nights()
{
    // This night begins on a Saturday before the month and ends on 1 February at 06:05, so it
    // crosses the month's edge.
    QList<QDate> days{QDate(2026, 1, 31)};
    for (QDate day(2026, 2, 9); nightWeek(day); day = day.addDays(1))
        days << day;
    return days;
}

// The passages of the plan in the header's comment.
QList<AttendanceSite::CardRead> readsOf(const QString& user, const QDate& day)
{
    // dayOffset is counted from the day the shift begins: 1 puts a night's exit on the next
    // morning. The names "in" and "out" have to match the readers made in storeSite().
    const auto at = [&](bool in, int dayOffset, int hour, int minute) {
        return AttendanceSite::CardRead{QDateTime(day.addDays(dayOffset), QTime(hour, minute)),
                                        in ? QStringLiteral("in") : QStringLiteral("out"), user};
    };
    // Asked before the working-day test, which would drop the night of Saturday 31 January. The
    // night of the 12th ends at 07:05 instead of 06:05, for the hour of overtime.
    if (user == QLatin1String("P01") && nights().contains(day))
        return {at(true, 0, 21, 55), at(false, 1, day.day() == 12 ? 7 : 6, 5)};
    // Also ahead of the working-day test, since the holiday is no working day and S02 alone comes
    // then.
    if (user == QLatin1String("S02") && day == Holiday)
        return {at(true, 0, 5, 55), at(false, 0, 10, 0)};
    if (!workingDay(day))
        return {};
    if (user == QLatin1String("S01")) {
        // The day of the month is enough here: the only January day asked for is a Saturday and
        // has already returned empty. Other days leave the switch for the ordinary pair of reads.
        switch (day.day()) {
        case 2:
            return {at(true, 0, 6, 20), at(false, 0, 14, 5)};
        case 3:
            return {at(true, 0, 5, 55), at(false, 0, 13, 30)};
        case 4:
            return {};
        case 5:
            return {at(true, 0, 5, 55)};
        default:
            break;
        }
    }
    if (user == QLatin1String("S02") && (day.day() == 20 || day.day() == 23))
        return {};
    return {at(true, 0, 5, 55), at(false, 0, 14, 5)};
}

// Gives each user a card number of his own: S01 has 810001, S25 810025 and P01 810101. The 100
// added for Plant keeps the departments apart as long as each has fewer than 100 users.
quint64 cardOf(const QString& user)
{
    return 810000 + quint64(user.midRef(1).toInt()) + (user.startsWith(QLatin1Char('P')) ? 100 : 0);
}

} // namespace

// The clock starts at noon on 31 January, ahead of the earliest read, P01's at 21:55 that evening.
// The local time is converted to UTC for it.
ReportProofSite::ReportProofSite(ScreenFixture& screens)
    : screens(screens),
      clock(std::make_shared<backend::ManualClock>(QDateTime(firstDay().addDays(-1), QTime(12, 0)).toUTC()))
{
    // The controller stamps each read with the hour it was made.
    backend::BackendRuntime::setDefaultClockForTesting(clock);
}

// The default clock is set through a static call and would otherwise outlast this object, so it is
// cleared here.
ReportProofSite::~ReportProofSite()
{
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

// The department's first letter and a two-digit number make the name, so "Sales" gives S01 to S25.
// The department must not be empty; readsOf() and cardOf() rely on this form.
QStringList ReportProofSite::staffOf(const QString& department)
{
    QStringList names;
    for (int number = 1; number <= 25; ++number)
        names << QStringLiteral("%1%2").arg(department.at(0)).arg(number, 2, 10, QLatin1Char('0'));
    return names;
}

// The order matters: storeStaff() creates the site the other steps use, the overtime needs P01's
// id, and the cards need the controller's readers.
void ReportProofSite::build()
{
    storeStaff();
    storeCalendars();
    storeSite();
    presentTheMonth();
}

void ReportProofSite::storeStaff()
{
    site = std::make_unique<AttendanceSite>(screens.store());
    // Each shift ends a minute before the next begins, so the three cover the day without
    // overlapping; Night runs past midnight.
    site->addShift(QStringLiteral("Early"), 1, QTime(6, 0), QTime(13, 59), QTime(0, 0));
    site->addShift(QStringLiteral("Late"), 2, QTime(14, 0), QTime(21, 59), QTime(0, 0));
    site->addShift(QStringLiteral("Night"), 3, QTime(22, 0), QTime(5, 59), QTime(12, 0));
    for (const auto& [department, profileName, offered] :
         {std::tuple{"Sales", "Office", QStringList{"Early", "Late"}},
          std::tuple{"Plant", "Plant", QStringList{"Early", "Late", "Night"}}}) {
        auto profile = site->addProfile(QString::fromLatin1(profileName), offered);
        profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::ProfileWorkdays);
        profile->setWorkdayMask(31);
        profile->setWorktimeControlUnit(db::WorktimeProfileWorktimeControlUnit::Months);
        // Each profile gets a balance period of its own, covering exactly the month. The ids are
        // linked here, before persist() stores the changes.
        auto period = site->changes().create<db::BalancePeriod>();
        period->setStartDate(firstDay());
        period->setClosingDate(lastDay());
        site->changes().link(std::make_shared<db::BalancePeriodWorktimeProfileRelation>(), period->getId(),
                             profile->getId());
        site->addDepartment(QString::fromLatin1(department));
        for (const QString& name : staffOf(QString::fromLatin1(department)))
            site->addUser(name, QString::fromLatin1(department), profile->getName(), QDate(2026, 1, 1));
    }
    site->persist();
}

// The holiday, the days off, P01's nights and his overtime.
void ReportProofSite::storeCalendars()
{
    auto holiday = site->changes().create<db::CalendarException>();
    holiday->setName(QStringLiteral("Founders' day"));
    holiday->setDate(Holiday);
    // The exception gives this Wednesday the weekday type Sunday.
    holiday->setExceptionType(db::WeekdayType::Sunday);
    // 480 is in minutes, the 8 hours of S01's vacation. On both days readsOf() plans no passage,
    // so the absence stands alone.
    for (const auto& [user, day, typeName, accounted] :
         {std::tuple{"S01", 4, "Vacation", 480}, std::tuple{"S02", 23, "Sick leave", 0}}) {
        site->addDayOffType(QString::fromLatin1(typeName));
        site->addDayOff(QString::fromLatin1(user), QDate(2026, 2, day), QString::fromLatin1(typeName), accounted);
    }
    // Without these entries, P01's evening reads would have no Night shift planned for them. The
    // list includes 31 January, though it lies before the balance period.
    for (const QDate& day : nights())
        site->addShiftEntry(QStringLiteral("P01"), day, QStringLiteral("Night"));
    auto overtime = site->changes().create<db::OvertimeSchedule>();
    overtime->setDate(QDate(2026, 2, 12));
    overtime->setRelativePlacement(db::OvertimeScheduleRelativePlacement::AfterWork);
    // Sixty minutes after work on the 12th, matched by that night's exit at 07:05.
    overtime->setDuration(60);
    site->changes().link(std::make_shared<db::OvertimeScheduleAffectedUserRelation>(), overtime->getId(),
                         user(QStringLiteral("P01")));
    site->persist();
}

// One controller with the gate's in and out readers.
void ReportProofSite::storeSite()
{
    // Both readers belong to the one door "Gate" and differ by direction, which makes a read an
    // arrival or a departure. cardOf is passed as a function that gives the card for a user's
    // name.
    site->addController(Controller, QStringLiteral("Gate controller"),
                        {{QStringLiteral("in"), QStringLiteral("Gate"), db::DoorReaderRelationDirection::In},
                         {QStringLiteral("out"), QStringLiteral("Gate"), db::DoorReaderRelationDirection::Out}},
                        cardOf, *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>(), clock);
}

// The month's reads; the controller grants each and the backend stores its
// event.
void ReportProofSite::presentTheMonth()
{
    QList<AttendanceSite::CardRead> reads;
    for (const QString& name : site->userNames()) {
        // Starts a day early for P01's first night; the others have no reads on that Saturday. An
        // ordinary user such as P02 gets 38 reads, two on each of 19 working days, while S01 gets
        // 35. The list runs user by user, so it is not in order of time as a whole.
        for (QDate day = firstDay().addDays(-1); day <= lastDay(); day = day.addDays(1))
            reads << readsOf(name, day);
    }
    site->present(reads);
}

int ReportProofSite::user(const QString& name) const
{
    return site->user(name);
}

QList<int> ReportProofSite::usersOf(const QStringList& names) const
{
    return site->users(names);
}

int ReportProofSite::department(const QString& name) const
{
    return site->department(name);
}

// Returns null, with a warning when the service's exception can be read, if the service gives no
// data; a test should check for that before using the manager.
std::shared_ptr<client::EntityManager> ReportProofSite::offeredTo(const common::CallerContext& caller)
{
    auto manager = std::make_shared<client::EntityManager>();
    manager->setAsOwnerOfEntities(true);
    const auto attendance =
        client::InjectorHelper::getInstance()->get<common::IAttendanceAPIService, common::svctag::ServiceProxy>();
    // The callback shares this holder instead of referring to a local variable, so it stays valid
    // however long the task keeps the callback. It is attached before the task runs.
    auto data = std::make_shared<std::shared_ptr<common::DataSet>>();
    const auto task = attendance->getWorkShiftTabData(caller);
    task->onFinished([data](std::shared_ptr<common::DataSet> read) { *data = std::move(read); }, false);
    task->runSync(false);
    if (!*data) {
        try {
            task->throwStoredException();
        } catch (const std::exception& error) {
            qWarning() << "The users offered could not be read:" << error.what();
        }
        return nullptr;
    }
    manager->loadData(*data);
    // Read straight from the store, without the caller, so this part does not depend on who asks.
    // Both loads go into the same manager.
    manager->loadData(backend::BulkDataReader::read(
        screens.store(),
        {{db::EntityType::BalancePeriod, db::EntityType::DayOffType, db::EntityType::WorktimeProfile},
         {db::RelationType::BalancePeriodWorktimeProfileRelation},
         common::EntityQueryMethod::Current}));
    return manager;
}

} // namespace fixtures
