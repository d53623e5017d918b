#include "ReportProofSite.h"

#include "ScreenFixture.h"
#include "StoreSeeding.h"

#include "entitymanager/EntityManager.h"
#include "injection/InjectorHelper.h"

#include "sarvik/backend/devices/private/AccessDecider.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/BulkDataReader.h"
#include "sarvik/backend/devices/private/ControllerConfigurationReader.h"
#include "sarvik/backend/devices/DeviceSimulator.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/BalancePeriodWorktimeProfileRelation.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDayOffTypeRelation.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/CalendarShiftAssignmentRelation.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleAffectedUserRelation.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/ReaderPrivilegesRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimeProfileTimelineRelation.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarEntriesRelation.h"
#include "sarvik/db/UserCalendarUserRelation.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorkTimelineTimelineType.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeProfileShiftsRelation.h"
#include "sarvik/db/WorktimeProfileWorkdaySettings.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftTimelinesRelation.h"

#include <QTest>

#include <algorithm>
#include <tuple>

using namespace sarvik;

namespace fixtures {

namespace {

const QString Controller = QStringLiteral("R-100");
const QDate Holiday(2026, 2, 18);

// A card held to a reader.
struct Read
{
    QDateTime at;
    bool in = true;
    QString user;
};

bool workingDay(const QDate& day)
{
    return day.dayOfWeek() <= Qt::Friday && day != Holiday;
}

bool nightWeek(const QDate& day)
{
    return day >= QDate(2026, 2, 9) && day <= QDate(2026, 2, 13);
}

// P01's nights: the one that ends on the month's first morning, and a week.
QList<QDate> nights()
{
    QList<QDate> days{QDate(2026, 1, 31)};
    for (QDate day(2026, 2, 9); nightWeek(day); day = day.addDays(1))
        days << day;
    return days;
}

// The passages of the plan in the header's comment.
QList<Read> readsOf(const QString& user, const QDate& day)
{
    const auto at = [&](bool in, int dayOffset, int hour, int minute) {
        return Read{QDateTime(day.addDays(dayOffset), QTime(hour, minute)), in, user};
    };
    if (user == QLatin1String("P01") && nights().contains(day))
        return {at(true, 0, 21, 55), at(false, 1, day.day() == 12 ? 7 : 6, 5)};
    if (user == QLatin1String("S02") && day == Holiday)
        return {at(true, 0, 5, 55), at(false, 0, 10, 0)};
    if (!workingDay(day))
        return {};
    if (user == QLatin1String("S01")) {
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

quint64 cardOf(const QString& user)
{
    return 810000 + quint64(user.midRef(1).toInt()) + (user.startsWith(QLatin1Char('P')) ? 100 : 0);
}

} // namespace

ReportProofSite::ReportProofSite(ScreenFixture& screens)
    : screens(screens),
      clock(std::make_shared<backend::ManualClock>(QDateTime(firstDay().addDays(-1), QTime(12, 0)).toUTC()))
{
    // The controller stamps each read with the hour it was made.
    backend::BackendRuntime::setDefaultClockForTesting(clock);
}

ReportProofSite::~ReportProofSite()
{
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

QStringList ReportProofSite::staffOf(const QString& department)
{
    QStringList names;
    for (int number = 1; number <= 25; ++number)
        names << QStringLiteral("%1%2").arg(department.at(0)).arg(number, 2, 10, QLatin1Char('0'));
    return names;
}

QList<int> ReportProofSite::usersOf(const QStringList& names) const
{
    QList<int> ids;
    for (const QString& name : names)
        ids << user(name);
    return ids;
}

void ReportProofSite::build()
{
    storeStaff();
    storeCalendars();
    storeSite();
    presentTheMonth();
}

void ReportProofSite::storeStaff()
{
    StoreChanges base(screens.store());
    QMap<QString, std::shared_ptr<db::WorktimeShift>> madeShifts;
    for (const auto& [name, order, closing, from, to] :
         {std::tuple{"Early", 1, QTime(0, 0), QTime(6, 0), QTime(13, 59)},
          std::tuple{"Late", 2, QTime(0, 0), QTime(14, 0), QTime(21, 59)},
          std::tuple{"Night", 3, QTime(12, 0), QTime(22, 0), QTime(5, 59)}}) {
        auto shift = base.create<db::WorktimeShift>();
        shift->setName(QString::fromLatin1(name));
        shift->setOrder(order);
        shift->setClosingTime(closing);
        auto group = base.create<db::WorkTimelineGroup>();
        group->setNumber(1);
        group->setWeekdays(db::WeekdayType(127));
        auto timeline = base.create<db::WorkTimeline>();
        timeline->setTimelineType(db::WorkTimelineTimelineType::Work);
        timeline->setStartTime(from);
        timeline->setEndTime(to);
        base.link(std::make_shared<db::WorktimeShiftTimelinesRelation>(), shift->getId(), group->getId());
        base.link(std::make_shared<db::TimelineGroupTimelinesRelation>(), group->getId(), timeline->getId());
        madeShifts.insert(QString::fromLatin1(name), shift);
    }
    QMap<QString, std::shared_ptr<db::Department>> madeDepartments;
    QMap<QString, std::shared_ptr<db::User>> madeUsers;
    QMap<QString, std::shared_ptr<db::UserCalendar>> madeCalendars;
    for (const auto& [department, profileName, offered] :
         {std::tuple{"Sales", "Office", QStringList{"Early", "Late"}},
          std::tuple{"Plant", "Plant", QStringList{"Early", "Late", "Night"}}}) {
        auto profile = base.create<db::WorktimeProfile>();
        profile->setName(QString::fromLatin1(profileName));
        profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::ProfileWorkdays);
        profile->setWorkdayMask(31);
        profile->setWorktimeControlUnit(db::WorktimeProfileWorktimeControlUnit::Months);
        for (const QString& shift : offered)
            base.link(std::make_shared<db::WorktimeProfileShiftsRelation>(), profile->getId(),
                      madeShifts.value(shift)->getId());
        auto period = base.create<db::BalancePeriod>();
        period->setStartDate(firstDay());
        period->setClosingDate(lastDay());
        base.link(std::make_shared<db::BalancePeriodWorktimeProfileRelation>(), period->getId(), profile->getId());
        auto made = base.create<db::Department>();
        made->setName(QString::fromLatin1(department));
        madeDepartments.insert(made->getName(), made);
        for (const QString& name : staffOf(made->getName())) {
            auto user = base.create<db::User>();
            user->setFirstName(name);
            user->setDisplayName(name);
            base.link(std::make_shared<db::DepartmentUserRelation>(), user->getId(), made->getId());
            auto assignment = std::make_shared<db::UserWorktimeProfileRelation>();
            assignment->setValidFrom(QDate(2026, 1, 1));
            base.link(assignment, profile->getId(), user->getId());
            auto calendar = base.create<db::UserCalendar>();
            base.link(std::make_shared<db::UserCalendarUserRelation>(), calendar->getId(), user->getId());
            madeUsers.insert(name, user);
            madeCalendars.insert(name, calendar);
        }
    }
    base.persist();
    for (auto it = madeUsers.cbegin(); it != madeUsers.cend(); ++it) {
        users.insert(it.key(), base.stored(it.value()));
        calendars.insert(it.key(), base.stored(madeCalendars.value(it.key())));
    }
    for (auto it = madeDepartments.cbegin(); it != madeDepartments.cend(); ++it)
        departments.insert(it.key(), base.stored(it.value()));
    for (auto it = madeShifts.cbegin(); it != madeShifts.cend(); ++it)
        shifts.insert(it.key(), base.stored(it.value()));
}

// The holiday, the days off, P01's nights and his overtime.
void ReportProofSite::storeCalendars()
{
    StoreChanges calendar(screens.store());
    auto holiday = calendar.create<db::CalendarException>();
    holiday->setName(QStringLiteral("Founders' day"));
    holiday->setDate(Holiday);
    holiday->setExceptionType(db::WeekdayType::Sunday);
    for (const auto& [user, day, typeName, accounted] :
         {std::tuple{"S01", 4, "Vacation", 480}, std::tuple{"S02", 23, "Sick leave", 0}}) {
        auto type = calendar.create<db::DayOffType>();
        type->setName(QString::fromLatin1(typeName));
        auto entry = calendar.create<db::CalendarDayOffEntry>();
        entry->setDate(QDate(2026, 2, day));
        entry->setAccountedTime(accounted);
        calendar.link(std::make_shared<db::UserCalendarEntriesRelation>(), calendars.value(QString::fromLatin1(user)),
                      entry->getId());
        calendar.link(std::make_shared<db::CalendarDayOffTypeRelation>(), entry->getId(), type->getId());
    }
    for (const QDate& day : nights()) {
        auto night = calendar.create<db::CalendarShiftEntry>();
        night->setDate(day);
        calendar.link(std::make_shared<db::UserCalendarEntriesRelation>(), calendars.value(QStringLiteral("P01")),
                      night->getId());
        calendar.link(std::make_shared<db::CalendarShiftAssignmentRelation>(), night->getId(),
                      shifts.value(QStringLiteral("Night")));
    }
    auto overtime = calendar.create<db::OvertimeSchedule>();
    overtime->setDate(QDate(2026, 2, 12));
    overtime->setRelativePlacement(db::OvertimeScheduleRelativePlacement::AfterWork);
    overtime->setDuration(60);
    calendar.link(std::make_shared<db::OvertimeScheduleAffectedUserRelation>(), overtime->getId(),
                  users.value(QStringLiteral("P01")));
    calendar.persist();
}

// One controller with the gate's in and out readers; everyone may pass them
// at any time with his card.
void ReportProofSite::storeSite()
{
    StoreChanges site(screens.store());
    auto madeAcu = site.create<db::ACU>();
    madeAcu->setName(QStringLiteral("Gate controller"));
    madeAcu->setSerial(Controller);
    auto always = site.create<db::TimeProfile>();
    always->setName(QStringLiteral("Always"));
    auto everyDay = site.create<db::TimelineGroup>();
    everyDay->setWeekdays(db::WeekdayType(127));
    auto allDay = site.create<db::AccessTimeline>();
    allDay->setStartTime(QTime(0, 0));
    allDay->setEndTime(QTime(23, 59));
    site.link(std::make_shared<db::TimeProfileTimelineRelation>(), always->getId(), everyDay->getId());
    site.link(std::make_shared<db::TimelineGroupTimelinesRelation>(), everyDay->getId(), allDay->getId());
    auto staff = site.create<db::AccessGroup>();
    staff->setName(QStringLiteral("Staff"));
    auto privilege = site.create<db::AccessPrivilege>();
    site.link(std::make_shared<db::AccessGroupPrivilegesRelation>(), staff->getId(), privilege->getId());
    site.link(std::make_shared<db::PrivilegesTimeProfileRelation>(), always->getId(), privilege->getId());
    auto gate = site.create<db::Door>();
    gate->setName(QStringLiteral("Gate"));
    QMap<QString, std::shared_ptr<db::Reader>> madeReaders;
    for (const auto& [name, direction] : {std::pair{"in", db::DoorReaderRelationDirection::In},
                                          std::pair{"out", db::DoorReaderRelationDirection::Out}}) {
        auto reader = site.create<db::Reader>();
        auto link = std::make_shared<db::DoorReaderRelation>();
        link->setDirection(direction);
        site.link(link, gate->getId(), reader->getId());
        site.link(std::make_shared<db::ReaderACURelation>(), reader->getId(), madeAcu->getId());
        site.link(std::make_shared<db::ReaderPrivilegesRelation>(), reader->getId(), privilege->getId());
        madeReaders.insert(QString::fromLatin1(name), reader);
    }
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        auto card = site.create<db::Card>();
        card->setNumber(QString::number(cardOf(it.key())));
        auto status = site.create<db::CardStatus>();
        status->setState(db::CardStatusState::Active);
        site.link(std::make_shared<db::CardUserRelation>(), it.value(), card->getId());
        site.link(std::make_shared<db::CardStatusRelation>(), card->getId(), status->getId());
        site.link(std::make_shared<db::AccessGroupUserRelation>(), it.value(), staff->getId());
    }
    site.persist();
    for (auto it = madeReaders.cbegin(); it != madeReaders.cend(); ++it)
        readers.insert(it.key(), site.stored(it.value()));
    acu = site.stored(madeAcu);

    // The controller holds what an upload sends it.
    auto& runtime = *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>();
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = Controller;
    runtime.simulator()->addController(device);
    runtime.simulator()->uploadConfiguration(Controller,
                                             backend::ControllerConfigurationReader(runtime.store()).read(acu), {});
    clock->advance(60000);
}

// The month's reads in the order of time; the controller grants each and
// the backend stores its event.
void ReportProofSite::presentTheMonth()
{
    QList<Read> reads;
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        for (QDate day = firstDay().addDays(-1); day <= lastDay(); day = day.addDays(1))
            reads << readsOf(it.key(), day);
    }
    std::stable_sort(reads.begin(), reads.end(), [](const Read& a, const Read& b) { return a.at < b.at; });
    auto& simulator = *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
    for (const Read& read : qAsConst(reads)) {
        clock->advance(std::max<qint64>(0, clock->now().msecsTo(read.at)));
        const auto decision = simulator.presentCard(
            Controller, readers.value(read.in ? QStringLiteral("in") : QStringLiteral("out")), cardOf(read.user));
        QVERIFY(decision);
        QCOMPARE(int(decision->outcome), int(backend::AccessDecider::Outcome::Granted));
    }
    QCOMPARE(screens.stored<db::Event>().size(), reads.size());
}

std::shared_ptr<client::EntityManager> ReportProofSite::offeredTo(const common::CallerContext& caller)
{
    auto manager = std::make_shared<client::EntityManager>();
    manager->setAsOwnerOfEntities(true);
    const auto attendance =
        client::InjectorHelper::getInstance()->get<common::IAttendanceAPIService, common::svctag::ServiceProxy>();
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
    manager->loadData(backend::BulkDataReader::read(
        screens.store(),
        {{db::EntityType::BalancePeriod, db::EntityType::DayOffType, db::EntityType::WorktimeProfile},
         {db::RelationType::BalancePeriodWorktimeProfileRelation},
         common::EntityQueryMethod::Current}));
    return manager;
}

} // namespace fixtures
