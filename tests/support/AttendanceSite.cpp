/*
 * Builds attendance test data in a store and plays card reads against it through a simulated
 * controller. The add methods stage entities and links, and file them by type and name, so that
 * later calls can refer to them by name before anything is written. persist writes the stage and
 * swaps the staged entities for their stored ids. addController stores what is pending, gives each
 * known user a card with access to its readers, and uploads the resulting configuration. present
 * needs that controller, and checks that its reads are granted and end up as events.
 */
#include "AttendanceSite.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/AccessDecider.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/controllers/ControllerConfigurationReader.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/CalendarDayOffTypeRelation.h"
#include "sarvik/db/CalendarShiftAssignmentRelation.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/ReaderPrivilegesRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimeProfileTimelineRelation.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarUserRelation.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorkTimelineTimelineType.h"
#include "sarvik/db/WorktimeProfileShiftsRelation.h"
#include "sarvik/db/WorktimeShiftTimelinesRelation.h"

#include <QTest>

#include <algorithm>

using namespace sarvik;

namespace fixtures {

AttendanceSite::AttendanceSite(backend::StoreEntityService& store) : store(store), staged(store) {}

// Stages a chain of shift, timeline group and work timeline, joined by two relations. The links
// are made from the ids the entities carry while staged, so nothing has to be stored first.
std::shared_ptr<db::WorktimeShift> AttendanceSite::addShift(const QString& shiftName, int order, const QTime& from,
                                                            const QTime& to, const QTime& closing)
{
    auto shift = staged.create<db::WorktimeShift>();
    shift->setName(shiftName);
    shift->setOrder(order);
    // An invalid time, such as a default QTime, leaves the closing time unset.
    if (closing.isValid())
        shift->setClosingTime(closing);
    auto group = staged.create<db::WorkTimelineGroup>();
    group->setNumber(1);
    // 127 sets the seven lowest bits, the same mask that the everyDay group gets in addController.
    group->setWeekdays(db::WeekdayType(127));
    auto timeline = staged.create<db::WorkTimeline>();
    timeline->setTimelineType(db::WorkTimelineTimelineType::Work);
    timeline->setStartTime(from);
    timeline->setEndTime(to);
    staged.link(std::make_shared<db::WorktimeShiftTimelinesRelation>(), shift->getId(), group->getId());
    staged.link(std::make_shared<db::TimelineGroupTimelinesRelation>(), group->getId(), timeline->getId());
    remember(shiftName, shift);
    // Shares its name with the shift without replacing it, because the entity type is part of the
    // key.
    remember(shiftName, timeline);
    return shift;
}

std::shared_ptr<db::WorktimeProfile> AttendanceSite::addProfile(const QString& profileName, const QStringList& shifts)
{
    auto profile = staged.create<db::WorktimeProfile>();
    profile->setName(profileName);
    // Shifts are found by name, so they have to be added before the profile that offers them.
    for (const QString& offered : shifts)
        staged.link(std::make_shared<db::WorktimeProfileShiftsRelation>(), profile->getId(), shift(offered));
    remember(profileName, profile);
    return profile;
}

std::shared_ptr<db::Department> AttendanceSite::addDepartment(const QString& departmentName)
{
    auto department = staged.create<db::Department>();
    department->setName(departmentName);
    remember(departmentName, department);
    return department;
}

std::shared_ptr<db::DayOffType> AttendanceSite::addDayOffType(const QString& typeName)
{
    auto type = staged.create<db::DayOffType>();
    type->setName(typeName);
    remember(typeName, type);
    return type;
}

// Department and profile are optional: an empty name skips the link. The calendar is made in
// either case and is filed under the user's name.
std::shared_ptr<db::User> AttendanceSite::addUser(const QString& userName, const QString& inDepartment,
                                                  const QString& onProfile, const QDate& profileFrom)
{
    auto user = staged.create<db::User>();
    user->setFirstName(userName);
    user->setDisplayName(userName);
    if (!inDepartment.isEmpty())
        staged.link(std::make_shared<db::DepartmentUserRelation>(), user->getId(), department(inDepartment));
    if (!onProfile.isEmpty()) {
        auto assignment = std::make_shared<db::UserWorktimeProfileRelation>();
        if (profileFrom.isValid())
            assignment->setValidFrom(profileFrom);
        // The profile comes first here and the user second, while the department link above puts
        // the user first. The order of the ids belongs to the relation.
        staged.link(assignment, profile(onProfile), user->getId());
    }
    auto userCalendar = staged.create<db::UserCalendar>();
    staged.link(std::make_shared<db::UserCalendarUserRelation>(), userCalendar->getId(), user->getId());
    remember(userName, user);
    remember(userName, userCalendar);
    return user;
}

std::shared_ptr<db::CalendarShiftEntry> AttendanceSite::addShiftEntry(const QString& user, const QDate& date,
                                                                      const QString& assigned)
{
    auto entry = addEntry<db::CalendarShiftEntry>(user, date);
    staged.link(std::make_shared<db::CalendarShiftAssignmentRelation>(), entry->getId(), shift(assigned));
    return entry;
}

std::shared_ptr<db::CalendarDayOffEntry> AttendanceSite::addDayOff(const QString& user, const QDate& date,
                                                                   const QString& type, int accountedMinutes)
{
    auto entry = addEntry<db::CalendarDayOffEntry>(user, date);
    entry->setAccountedTime(accountedMinutes);
    staged.link(std::make_shared<db::CalendarDayOffTypeRelation>(), entry->getId(), dayOffType(type));
    return entry;
}

// The department may still be staged, but the operator is looked up in the store itself and so
// must have been written before.
void AttendanceSite::administer(const QString& operatorName, const QString& administered,
                                db::DepartmentAdministratorsRelationAccessLevel level)
{
    auto relation = std::make_shared<db::DepartmentAdministratorsRelation>();
    relation->setAccessLevel(level);
    staged.link(relation, operatorId(operatorName), department(administered));
}

int AttendanceSite::operatorId(const QString& operatorName) const
{
    const auto made =
        store.getOne(db::EntityType::Administrator,
                     common::Predicate(common::Predicate::Equal, db::Administrator::Username, operatorName),
                     common::EntityQueryMethod::Current);
    // 0 stands for an operator the store does not have, as it does in id() for an unknown name.
    return made ? made->getId() : 0;
}

// Can be called repeatedly, each time for what was staged since the last call. Ids have to be
// fetched after the write and before the stage is reset.
void AttendanceSite::persist()
{
    staged.persist();
    for (auto it = waiting.cbegin(); it != waiting.cend(); ++it)
        stored.insert(it.key(), staged.stored(it.value()));
    waiting.clear();
    // A fresh set keeps the next persist from starting with entities that are already written.
    staged.set = std::make_shared<common::DataSet>();
    staged.ids.clear();
}

// Keeps the order and the duplicates of the names, so ids and names match by position.
QList<int> AttendanceSite::users(const QStringList& names) const
{
    QList<int> ids;
    for (const QString& each : names)
        ids << user(each);
    return ids;
}

QStringList AttendanceSite::userNames() const
{
    QStringList names;
    // A name that is both stored and staged again would be listed twice. addController persists
    // first, so there each user comes up once.
    for (const auto& key : stored.keys() + waiting.keys()) {
        if (key.first == db::EntityType::User)
            names << key.second;
    }
    names.sort();
    return names;
}

void AttendanceSite::addReaders(const QList<Reader>& readers)
{
    for (const Reader& planned : readers) {
        // Readers may share a door. If two readers name "Main", the first pass creates and
        // remembers it, and the second finds its id and only adds another link. A door from an
        // earlier persist is found in the same way.
        if (!id(db::EntityType::Door, planned.door)) {
            auto door = staged.create<db::Door>();
            door->setName(planned.door);
            remember(planned.door, door);
        }
        auto made = staged.create<db::Reader>();
        if (planned.attendanceException)
            made->setIsAttendanceException(true);
        auto link = std::make_shared<db::DoorReaderRelation>();
        link->setDirection(planned.direction);
        staged.link(link, id(db::EntityType::Door, planned.door), made->getId());
        remember(planned.name, made);
    }
}

void AttendanceSite::addController(const QString& controllerSerial, const QString& controllerName,
                                   const QList<Reader>& readers, const std::function<quint64(const QString&)>& cardOf,
                                   backend::BackendRuntime& runtime, std::shared_ptr<backend::ManualClock> deviceClock)
{
    // Writes the pending users first, so that the card and group links below are made with stored
    // ids.
    persist();
    auto acu = staged.create<db::ACU>();
    acu->setName(controllerName);
    acu->setSerial(controllerSerial);
    auto always = staged.create<db::TimeProfile>();
    always->setName(QStringLiteral("Always"));
    auto everyDay = staged.create<db::TimelineGroup>();
    everyDay->setWeekdays(db::WeekdayType(127));
    auto allDay = staged.create<db::AccessTimeline>();
    allDay->setStartTime(QTime(0, 0));
    allDay->setEndTime(QTime(23, 59));
    staged.link(std::make_shared<db::TimeProfileTimelineRelation>(), always->getId(), everyDay->getId());
    staged.link(std::make_shared<db::TimelineGroupTimelinesRelation>(), everyDay->getId(), allDay->getId());
    // One group, one privilege and one time profile join all users to all the given readers, on
    // the full weekday mask from 00:00 to 23:59. present relies on this when it expects each read
    // to be granted.
    auto staff = staged.create<db::AccessGroup>();
    staff->setName(QStringLiteral("Staff"));
    auto privilege = staged.create<db::AccessPrivilege>();
    staged.link(std::make_shared<db::AccessGroupPrivilegesRelation>(), staff->getId(), privilege->getId());
    staged.link(std::make_shared<db::PrivilegesTimeProfileRelation>(), always->getId(), privilege->getId());
    addReaders(readers);
    for (const Reader& planned : readers) {
        staged.link(std::make_shared<db::ReaderACURelation>(), reader(planned.name), acu->getId());
        staged.link(std::make_shared<db::ReaderPrivilegesRelation>(), reader(planned.name), privilege->getId());
    }
    for (const QString& holder : userNames()) {
        // The number is kept for present, which shows it to the simulator, and is stored below as
        // text on the card.
        cards.insert(holder, cardOf(holder));
        auto card = staged.create<db::Card>();
        card->setNumber(QString::number(cards.value(holder)));
        auto status = staged.create<db::CardStatus>();
        status->setState(db::CardStatusState::Active);
        staged.link(std::make_shared<db::CardUserRelation>(), user(holder), card->getId());
        staged.link(std::make_shared<db::CardStatusRelation>(), card->getId(), status->getId());
        staged.link(std::make_shared<db::AccessGroupUserRelation>(), user(holder), staff->getId());
    }
    remember(controllerName, acu);
    // The configuration is read back from the store by the controller's stored id, so everything
    // must be written before the upload.
    persist();

    // The controller holds what an upload sends it.
    serial = controllerSerial;
    // A plain pointer that owns nothing: the runtime's simulator has to outlive the calls to
    // present. Adding another controller replaces these members, so present uses the last one
    // added.
    simulator = runtime.simulator().get();
    writer = runtime.deviceWriter();
    clock = std::move(deviceClock);
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator->addController(device);
    simulator->uploadConfiguration(
        serial, backend::ControllerConfigurationReader(runtime.store()).read(id(db::EntityType::ACU, controllerName)),
        {});
    // One minute, as the clock counts in milliseconds. Reads planned before this moment cannot get
    // their own time, because present does not turn the clock back.
    clock->advance(60000);
}

// Takes its own copy of the reads to sort. A failed check returns from this method only, so the
// calling test runs on unless it looks for the failure itself.
void AttendanceSite::present(QList<CardRead> reads)
{
    QVERIFY2(simulator && clock, "no controller added");
    // Reads with the same time keep the order in which the caller listed them.
    std::stable_sort(reads.begin(), reads.end(), [](const CardRead& a, const CardRead& b) { return a.at < b.at; });
    const int before = store.getAll(db::EntityType::Event, common::EntityQueryMethod::Current).size();
    for (const CardRead& read : qAsConst(reads)) {
        // Moves the clock forward to the read. From 08:00 to a read at 08:05 that is 300000 ms; a
        // second read at 08:05 adds 0, and an earlier one is also held at 0.
        clock->advance(std::max<qint64>(0, clock->now().msecsTo(read.at)));
        const auto decision = simulator->presentCard(serial, reader(read.reader), cards.value(read.user));
        QVERIFY(decision);
        QCOMPARE(int(decision->outcome), int(backend::AccessDecider::Outcome::Granted));
    }
    // Events are counted only once the writer reports its flush as done, with up to 60 seconds of
    // retries. Counting sooner could miss events still on their way.
    QVERIFY(QTest::qWaitFor([this] { return writer->flush(0); }, 60000));
    // Expects exactly one new event per read: with 10 events before and 3 reads, the store must
    // hold 13.
    QCOMPARE(store.getAll(db::EntityType::Event, common::EntityQueryMethod::Current).size(), before + reads.size());
}

// A staged entity wins over a stored one of the same type and name. A name found in neither gives
// 0, which addReaders takes as a door still to be made.
int AttendanceSite::id(db::EntityType type, const QString& entityName) const
{
    const QPair<db::EntityType, QString> key(type, entityName);
    const auto made = waiting.value(key);
    return made ? made->getId() : stored.value(key);
}

void AttendanceSite::remember(const QString& entityName, const std::shared_ptr<db::Entity>& entity)
{
    // Staging the same type and name again takes over the name; the earlier entity stays staged
    // but can no longer be found by it.
    waiting.insert(qMakePair(entity->getType(), entityName), entity);
}

} // namespace fixtures
