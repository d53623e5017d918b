#pragma once

// The attendance site the calendar, work-shift and report tests stand on,
// seeded in the store by name: departments, shifts working every day, the
// profiles that offer them, users with their calendars, day-off types and
// calendar entries; and, for proofs over card reads, one controller whose
// readers everyone with a card may pass at any time. What is added waits in
// one change set until persist(); the ids asked by name are the set's until
// then and the store's after.
//
//     fixtures::AttendanceSite site(store);
//     site.addShift(QStringLiteral("Early"), 1, QTime(6, 0), QTime(13, 59));
//     site.addProfile(QStringLiteral("Office"), {QStringLiteral("Early")});
//     site.addDepartment(QStringLiteral("Sales"));
//     site.addUser(QStringLiteral("S01"), QStringLiteral("Sales"), QStringLiteral("Office"));
//     site.persist();
//     const int calendar = site.calendar(QStringLiteral("S01"));

#include "StoreSeeding.h"

#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelationAccessLevel.h"
#include "sarvik/db/DoorReaderRelationDirection.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendarEntriesRelation.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <memory>

namespace sarvik::backend {
class BackendRuntime;
class DeviceSimulator;
class DeviceWriter;
class ManualClock;
} // namespace sarvik::backend

namespace fixtures {

class AttendanceSite
{
public:
    // A reader on the door of its name.
    struct Reader
    {
        QString name;
        QString door;
        sarvik::db::DoorReaderRelationDirection direction = sarvik::db::DoorReaderRelationDirection::In;
        bool attendanceException = false;
    };
    // A user's card held to a reader.
    struct CardRead
    {
        QDateTime at;
        QString reader;
        QString user;
    };

    explicit AttendanceSite(sarvik::backend::StoreEntityService& store);

    // A shift of one work timeline from..to (its last minute) on every day;
    // the closing time stays unset when none is given.
    std::shared_ptr<sarvik::db::WorktimeShift> addShift(const QString& name, int order, const QTime& from,
                                                        const QTime& to, const QTime& closing = QTime());
    // A profile offering the shifts of the names, added before.
    std::shared_ptr<sarvik::db::WorktimeProfile> addProfile(const QString& name, const QStringList& shifts = {});
    std::shared_ptr<sarvik::db::Department> addDepartment(const QString& name);
    std::shared_ptr<sarvik::db::DayOffType> addDayOffType(const QString& name);
    // A user named name with his calendar, in the department and on the
    // profile (from the date, when valid) unless their names are empty.
    std::shared_ptr<sarvik::db::User> addUser(const QString& name, const QString& department = {},
                                              const QString& profile = {}, const QDate& profileFrom = QDate());
    // An entry of the date in the user's calendar.
    template <typename Entry>
    std::shared_ptr<Entry> addEntry(const QString& user, const QDate& date)
    {
        auto entry = staged.create<Entry>();
        entry->setDate(date);
        staged.link(std::make_shared<sarvik::db::UserCalendarEntriesRelation>(), calendar(user), entry->getId());
        return entry;
    }
    std::shared_ptr<sarvik::db::CalendarShiftEntry> addShiftEntry(const QString& user, const QDate& date,
                                                                  const QString& shift);
    std::shared_ptr<sarvik::db::CalendarDayOffEntry> addDayOff(const QString& user, const QDate& date,
                                                               const QString& type, int accountedMinutes);
    // The stored operator of the user name administers the department at
    // the level.
    void administer(const QString& operatorName, const QString& department,
                    sarvik::db::DepartmentAdministratorsRelationAccessLevel level);
    int operatorId(const QString& operatorName) const;

    // The change set waiting, for what only one proof adds; remember names
    // an entity of it, whose id id() then gives.
    StoreChanges& changes() { return staged; }
    void remember(const QString& name, const std::shared_ptr<sarvik::db::Entity>& entity);
    // The entity of T of the name that waits for persist(); a shift's work
    // timeline goes by the shift's name.
    template <typename T>
    std::shared_ptr<T> made(const QString& name) const
    {
        return std::static_pointer_cast<T>(waiting.value(qMakePair(T::type, name)));
    }
    // Stores what waits; the names then give the stored ids.
    void persist();

    int id(sarvik::db::EntityType type, const QString& name) const;
    int user(const QString& name) const { return id(sarvik::db::EntityType::User, name); }
    QList<int> users(const QStringList& names) const;
    int calendar(const QString& user) const { return id(sarvik::db::EntityType::UserCalendar, user); }
    int department(const QString& name) const { return id(sarvik::db::EntityType::Department, name); }
    int profile(const QString& name) const { return id(sarvik::db::EntityType::WorktimeProfile, name); }
    int shift(const QString& name) const { return id(sarvik::db::EntityType::WorktimeShift, name); }
    int dayOffType(const QString& name) const { return id(sarvik::db::EntityType::DayOffType, name); }
    int reader(const QString& name) const { return id(sarvik::db::EntityType::Reader, name); }
    QStringList userNames() const;

    // The readers, each on the door of its name, made with the first.
    void addReaders(const QList<Reader>& readers);
    // Persists what waits, then stores the controller of the serial with the
    // readers, a card of cardOf's number for every user, and uploads its
    // configuration to the runtime's simulated controller, which then stamps
    // each read with the clock's time.
    void addController(const QString& serial, const QString& name, const QList<Reader>& readers,
                       const std::function<quint64(const QString&)>& cardOf, sarvik::backend::BackendRuntime& runtime,
                       std::shared_ptr<sarvik::backend::ManualClock> clock);
    // The reads in the order of time, the clock moved to each; the
    // controller must grant every one and the backend store its event (also
    // when its device writer runs on its own thread). Uses QVERIFY.
    void present(QList<CardRead> reads);

private:
    sarvik::backend::StoreEntityService& store;
    StoreChanges staged;
    QMap<QPair<sarvik::db::EntityType, QString>, std::shared_ptr<sarvik::db::Entity>> waiting;
    QMap<QPair<sarvik::db::EntityType, QString>, int> stored;
    QMap<QString, quint64> cards;
    QString serial;
    sarvik::backend::DeviceSimulator* simulator = nullptr;
    std::shared_ptr<sarvik::backend::DeviceWriter> writer;
    std::shared_ptr<sarvik::backend::ManualClock> clock;
};

} // namespace fixtures
