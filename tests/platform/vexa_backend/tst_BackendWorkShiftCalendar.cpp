// The work-shift tab's backend on the real store: the base data an operator
// restricted to departments is served, which calendar saves are stored and
// which are refused with nothing stored (another department's user or
// calendar, a month another operator locked, also after the grid loaded), settled requests
// stored with their entries or not at all, and another workstation hearing
// a save.
#include "StoreSeeding.h"
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/ChangeFeed.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/db/AttendanceRequestRequesterUserRelation.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDayOffRequestRelation.h"
#include "sarvik/db/CalendarWorkDayEntry.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarDepartmentRelation.h"
#include "sarvik/db/UserCalendarEntriesRelation.h"
#include "sarvik/db/UserCalendarLocking.h"
#include "sarvik/db/UserCalendarLockingAdminRelation.h"
#include "sarvik/db/UserCalendarLockingCalendarRelation.h"
#include "sarvik/db/UserCalendarUserRelation.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"

#include <QtTest>

#include <mutex>

using namespace sarvik;
using backend::StoreEntityService;
using common::CallerContext;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using Level = db::DepartmentAdministratorsRelationAccessLevel;
using Status = db::AttendanceRequestStatus;

namespace {

const QString Password = QStringLiteral("Planner-Secret-1");

// The key under which operators are granted the calendar page. The tests pair it with level 1 or
// 2, where 1 restricts the reader to his departments.
QString calendarKey()
{
    return common::Privilege::of<common::ICalendarPage>().getKey();
}

using Changes = fixtures::StoreChanges;

} // namespace

// All tests share one store, seeded once in initTestCase and not reset between rows, so entries
// and locks pile up as the slots run in the order they are declared. Rows stay independent by
// using separate months (2 to 11 for the save checks, 13 to 18 for settlements, 20 for the change
// feed) and by comparing counts before and after instead of absolute numbers. A new row needs a
// month that no other row locks or fills.
class tst_BackendWorkShiftCalendar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theTabDataFollowsTheReadersDepartments_data();
    void theTabDataFollowsTheReadersDepartments();
    void savesAreCheckedAgainstDepartmentsAndLocks_data();
    void savesAreCheckedAgainstDepartmentsAndLocks();
    void settledRequestsAreStoredWithTheirEntries_data();
    void settledRequestsAreStoredWithTheirEntries();
    void anotherWorkstationHearsTheSavedEntries();

private:
    // Valid only between initTestCase and cleanupTestCase, since the store belongs to the
    // fixture's runtime.
    StoreEntityService& store() const { return *fixture->runtime().store(); }
    std::shared_ptr<common::IAttendanceAPIService> attendance() const
    {
        return fixture->runtime().get<common::IAttendanceAPIService>();
    }
    int idOf(const QString& userName) const;
    // The tenth of the month so many months ahead.
    QDate day(int months) const;
    // A month of the calendar locked by the operator, stored through the given store.
    void lock(StoreEntityService& into, int calendar, const QDate& month, int admin);
    int entriesOn(int calendar) const;
    void save(const CallerContext& saver, const std::shared_ptr<DataSet>& changes);

    std::unique_ptr<BackendFixture> fixture;
    // Another workstation on the same database.
    std::shared_ptr<backend::EntitySignalHub> otherHub;
    std::shared_ptr<StoreEntityService> other;
    CallerContext planner; // the calendar page in full; Sales at Modify, Plant at Read
    int plannerId = 0;
    // Owns the locks that saves run into. Only his id is used; no save is made in his name.
    int rivalId = 0;
    // Names as the rows write them, mapped to the ids the store gave on persisting, not to those
    // the records had while the seed set was built.
    QMap<QString, int> departments;
    QMap<QString, int> users;
    QMap<QString, int> calendars; // by user, the departments' own by department, and "Nobody"'s
    // Bob's work day, stored on day(1). The rows that try to change it are all refused, and each
    // refused row checks that it still has that date, so a row that moved it successfully would
    // break the ones after it.
    int bobsEntry = 0;
};

void tst_BackendWorkShiftCalendar::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // Level 2 of the page serves a reader every department, yet saves still follow the department
    // grants made below. That is why the planner can be refused for Bob while holding the page in
    // full.
    planner = fixture->loggedInOperator(QStringLiteral("planner"), Password, {{calendarKey(), 2}});
    plannerId = idOf(QStringLiteral("planner"));
    rivalId = fixture->addOperator(QStringLiteral("rival"), Password, {{calendarKey(), 2}});

    // Everything goes into one set, where records refer to each other by the ids they got from
    // create. The ids that count afterwards are those persist returns.
    Changes base(store());
    QMap<QString, int> made;
    for (const QString& name : {QStringLiteral("Company"), QStringLiteral("Sales"), QStringLiteral("Plant")}) {
        auto department = base.create<db::Department>();
        department->setName(name);
        made.insert(name, department->getId());
    }
    // The child comes first and the parent second. Plant gets no parent, so the tab data holds
    // exactly one parent link.
    base.link(std::make_shared<db::DepartmentParentRelation>(), made.value("Sales"), made.value("Company"));
    auto profile = base.create<db::WorktimeProfile>();
    profile->setName(QStringLiteral("Day"));
    QMap<QString, int> madeCalendars;
    QMap<QString, int> madeUsers;
    for (const auto& [name, department] : {std::pair{QStringLiteral("Ann"), QStringLiteral("Sales")},
                                           std::pair{QStringLiteral("Bob"), QStringLiteral("Plant")}}) {
        auto user = base.create<db::User>();
        user->setFirstName(name);
        madeUsers.insert(name, user->getId());
        base.link(std::make_shared<db::DepartmentUserRelation>(), user->getId(), made.value(department));
        // The order of the two ids depends on the relation: here profile then user, one line above
        // user then department. Both are plain ints, so the compiler would not notice a swap.
        base.link(std::make_shared<db::UserWorktimeProfileRelation>(), profile->getId(), user->getId());
        const int calendar = base.create<db::UserCalendar>()->getId();
        madeCalendars.insert(name, calendar);
        base.link(std::make_shared<db::UserCalendarUserRelation>(), calendar, user->getId());
    }
    // Company gets no calendar of its own, which is why no row expects one under that name.
    for (const QString& department : {QStringLiteral("Sales"), QStringLiteral("Plant")}) {
        const int calendar = base.create<db::UserCalendar>()->getId();
        madeCalendars.insert(department, calendar);
        base.link(std::make_shared<db::UserCalendarDepartmentRelation>(), calendar, made.value(department));
    }
    // Linked to neither a user nor a department, so no grant can cover it.
    madeCalendars.insert(QStringLiteral("Nobody"), base.create<db::UserCalendar>()->getId());
    auto entry = base.create<db::CalendarWorkDayEntry>();
    entry->setDate(day(1));
    base.link(std::make_shared<db::UserCalendarEntriesRelation>(), madeCalendars.value("Bob"), entry->getId());
    const auto ids = base.persist();
    // Exchanges each id from create for the stored one: if persist maps an id to 7, 7 is kept; if
    // it has no entry for it, the id stays as it was. The loops below do the same for users and
    // calendars.
    for (auto it = made.begin(); it != made.end(); ++it)
        departments.insert(it.key(), ids.value(EntityType::Department).value(it.value(), it.value()));
    for (auto it = madeUsers.begin(); it != madeUsers.end(); ++it)
        users.insert(it.key(), ids.value(EntityType::User).value(it.value(), it.value()));
    for (auto it = madeCalendars.begin(); it != madeCalendars.end(); ++it)
        calendars.insert(it.key(), ids.value(EntityType::UserCalendar).value(it.value(), it.value()));
    bobsEntry = ids.value(EntityType::CalendarWorkDayEntry).value(entry->getId(), entry->getId());

    // A second set, since the grants link to the stored department ids, which are known only after
    // the first persist.
    Changes administered(store());
    const auto administers = [&](int admin, const QString& department, Level level) {
        auto relation = std::make_shared<db::DepartmentAdministratorsRelation>();
        relation->setAccessLevel(level);
        administered.link(relation, admin, departments.value(department));
    };
    administers(plannerId, QStringLiteral("Sales"), Level::Modify);
    administers(plannerId, QStringLiteral("Plant"), Level::Read);
    administered.persist();

    // A second store with its own hub, connected to the fixture's database. It places the lock
    // that arrives after the grid was loaded, and its hub is where the last test listens.
    otherHub = std::make_shared<backend::EntitySignalHub>();
    other = StoreEntityService::create(otherHub);
    other->setConnection(fixture->database().data());
}

void tst_BackendWorkShiftCalendar::cleanupTestCase()
{
    // The second store goes first, because it works on the hub it was created with and on the
    // database the fixture provides.
    other.reset();
    otherHub.reset();
    fixture.reset();
}

int tst_BackendWorkShiftCalendar::idOf(const QString& userName) const
{
    // The operator must already exist, as the result is used without a null check.
    return store()
        .getOne(EntityType::Administrator,
                common::Predicate(common::Predicate::Equal, db::Administrator::Username, userName),
                EntityQueryMethod::Current)
        ->getId();
}

QDate tst_BackendWorkShiftCalendar::day(int months) const
{
    // Counting from the fixture's clock keeps all dates of a run consistent. addMonths shortens a
    // day the target month lacks, so January 31 plus one month is the end of February and the
    // result February 10. From the tenth, an entry can also move by one day without leaving its
    // month.
    const QDate month = fixture->now().date().addMonths(months);
    return QDate(month.year(), month.month(), 10);
}

void tst_BackendWorkShiftCalendar::lock(StoreEntityService& into, int calendar, const QDate& month, int admin)
{
    Changes locking(into);
    auto lock = locking.create<db::UserCalendarLocking>();
    // A lock is stored by the first day of its month, whichever day was passed in. March 10 gives
    // March 1, and the lock then covers the work day on the tenth.
    lock->setFromDate(QDate(month.year(), month.month(), 1));
    locking.link(std::make_shared<db::UserCalendarLockingCalendarRelation>(), lock->getId(), calendar);
    auto owner = std::make_shared<db::UserCalendarLockingAdminRelation>();
    // The link to the operator, not the lock itself, carries the time of locking.
    owner->setTimestamp(fixture->now());
    locking.link(owner, lock->getId(), admin);
    locking.persist();
}

int tst_BackendWorkShiftCalendar::entriesOn(int calendar) const
{
    // Read afresh from the store on each call, so counts taken before and after a save can be
    // compared.
    const auto owner = store().getById(EntityType::UserCalendar, calendar, EntityQueryMethod::Current);
    return std::static_pointer_cast<db::UserCalendar>(owner)->getCalendarEntries().size();
}

void tst_BackendWorkShiftCalendar::save(const CallerContext& saver, const std::shared_ptr<DataSet>& changes)
{
    // The saver is passed twice, as the context the call runs in and as the argument of the
    // service, and the two must agree. A refusal has to leave this method, since the tests catch
    // it around save.
    BackendFixture::callAs(saver, [&] { BackendFixture::run(attendance()->saveWorkShiftTabData(changes, saver)); });
}

void tst_BackendWorkShiftCalendar::theTabDataFollowsTheReadersDepartments_data()
{
    QTest::addColumn<int>("level"); // of the calendar page; 1 restricts him to his departments
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<QStringList>("departments");
    QTest::addColumn<QStringList>("calendars"); // of users and of departments

    // Only Sales is granted, but Company comes along as its parent. Plant, Bob and their calendars
    // are left out, and so is the calendar that belongs to nobody.
    QTest::newRow("restricted: Sales with its parent")
        << 1 << QStringList{"Ann"} << QStringList{"Company", "Sales"} << QStringList{"Ann", "Sales"};
    // This reader has the same single grant on Sales as the restricted one, so the difference
    // comes from the page level alone.
    QTest::newRow("full control") << 2 << QStringList{"Ann", "Bob"} << QStringList{"Company", "Plant", "Sales"}
                                  << QStringList{"Ann", "Bob", "Nobody", "Plant", "Sales"};
}

// Users, departments, calendars and their links leave out what a restricted
// reader may not read; profiles come whole.
void tst_BackendWorkShiftCalendar::theTabDataFollowsTheReadersDepartments()
{
    QFETCH(int, level);
    QFETCH(QStringList, users);
    QFETCH(QStringList, departments);
    QFETCH(QStringList, calendars);
    // Each row gets an operator of its own, reader1 or reader2, so no grant carries over from one
    // row to the next.
    const QString name = QStringLiteral("reader%1").arg(level);
    const CallerContext reader = fixture->loggedInOperator(name, Password, {{calendarKey(), level}});
    Changes administered(store());
    auto relation = std::make_shared<db::DepartmentAdministratorsRelation>();
    relation->setAccessLevel(Level::Read);
    administered.link(relation, idOf(name), this->departments.value("Sales"));
    administered.persist();

    std::shared_ptr<DataSet> data;
    BackendFixture::callAs(reader, [&] { data = BackendFixture::result(attendance()->getWorkShiftTabData(reader)); });
    QStringList servedUsers;
    for (const auto& user : data->getEntitiesOfType<db::User>())
        servedUsers << user->getFirstName();
    QStringList servedDepartments;
    for (const auto& department : data->getEntitiesOfType<db::Department>())
        servedDepartments << department->getName();
    // The order in which records are served is not part of the test. The lists in the rows must
    // therefore be written in sorted order.
    servedUsers.sort();
    servedDepartments.sort();
    QCOMPARE(servedUsers, users);
    QCOMPARE(servedDepartments, departments);
    QCOMPARE(data->getEntitiesOfType<db::WorktimeProfile>().size(), 1);
    const auto& relations = data->getRelations();
    // Each seeded user has one department and one profile, so both links must number as many as
    // the served users: 1 for the restricted reader, 2 with full control. A larger number would
    // give away a user who was left out.
    QCOMPARE(relations.value(db::RelationType::DepartmentUserRelation).size(), users.size());
    QCOMPARE(relations.value(db::RelationType::UserWorktimeProfileRelation).size(), users.size());
    QCOMPARE(relations.value(db::RelationType::DepartmentParentRelation).size(), 1);
    // The calendars of the served users and departments come with them, Bob's work day only with his.
    QStringList servedCalendars;
    // Translates ids back to names. A calendar that was not seeded gives an empty name and makes
    // the comparison fail.
    for (const auto& calendar : data->getEntitiesOfType<db::UserCalendar>())
        servedCalendars << this->calendars.key(calendar->getId());
    servedCalendars.sort();
    QCOMPARE(servedCalendars, calendars);
    // Counts the calendars of users only; those of departments hang on another relation.
    QCOMPARE(relations.value(db::RelationType::UserCalendarUserRelation).size(), users.size());
    QCOMPARE(bool(data->get<db::CalendarWorkDayEntry>(bobsEntry)), users.contains(QStringLiteral("Bob")));
}

void tst_BackendWorkShiftCalendar::savesAreCheckedAgainstDepartmentsAndLocks_data()
{
    QTest::addColumn<bool>("asPlanner"); // otherwise the first operator, of every department
    // "<user>+<months>": a new work day of the user's (or the department's) calendar on that day;
    // "edit Bob": his stored entry moved by a day, "move Bob": to another month;
    // "rename Ann": her user record.
    QTest::addColumn<QStringList>("changes");
    // "<user>+<months> <owner>": that month of the user's calendar locked;
    // "later" locks it from the other workstation after the tab data was read.
    QTest::addColumn<QStringList>("locks");
    QTest::addColumn<QString>("refusal"); // empty: stored

    const QString elsewhere = QStringLiteral("not in a department you may change");
    QTest::newRow("his department's user") << true << QStringList{"Ann+2"} << QStringList{} << "";
    QTest::newRow("another department's user") << true << QStringList{"Bob+2"} << QStringList{} << elsewhere;
    // The set holds the changed entry without any link to a calendar, so whose entry it is can
    // only be found from what is stored.
    QTest::newRow("another department's stored entry") << true << QStringList{"edit Bob"} << QStringList{} << elsewhere;
    QTest::newRow("his department's calendar") << true << QStringList{"Sales+2"} << QStringList{} << "";
    // The planner holds Plant at Read, which does not allow changing its calendar.
    QTest::newRow("the calendar of a department he reads")
        << true << QStringList{"Plant+2"} << QStringList{} << "The calendar of a department you do not administer";
    QTest::newRow("a calendar of nobody's") << true << QStringList{"Nobody+2"} << QStringList{} << "belongs to nobody";
    QTest::newRow("a calendar of nobody's, of every department")
        << false << QStringList{"Nobody+2"} << QStringList{} << "";
    QTest::newRow("every department") << false << QStringList{"Bob+3"} << QStringList{} << "";
    QTest::newRow("a month another locked")
        << false << QStringList{"Ann+4"} << QStringList{"Ann+4 rival"} << "locked on %1 by rival";
    QTest::newRow("locked after the grid loaded")
        << false << QStringList{"Bob+5"} << QStringList{"Bob+5 rival later"} << "locked on %1 by rival";
    // Only month 1, which the entry leaves, is locked; month 12, where it goes, is free. The
    // stored date has to be checked as well as the new one.
    QTest::newRow("an entry moved out of a locked month")
        << false << QStringList{"move Bob"} << QStringList{"Bob+1 rival"} << "locked on %1 by rival";
    QTest::newRow("his own lock") << true << QStringList{"Ann+6"} << QStringList{"Ann+6 planner"} << "";
    // The lock on month 8 must not reach back to month 7.
    QTest::newRow("the next month locked") << false << QStringList{"Ann+7"} << QStringList{"Ann+8 rival"} << "";
    // Ann's entry alone would be accepted. The row shows that it is not stored when Bob's, later
    // in the same set, is refused.
    QTest::newRow("the second of two in another department")
        << true << QStringList{"Ann+9", "Bob+9"} << QStringList{} << elsewhere;
    QTest::newRow("the second of two locked")
        << false << QStringList{"Ann+10", "Bob+10"} << QStringList{"Bob+10 rival"} << "locked on %1 by rival";
    // Here too the first change is allowed by itself and must not remain.
    QTest::newRow("not a calendar record")
        << false << QStringList{"Ann+11", "rename Ann"} << QStringList{} << "Only calendar changes";
}

// Every user-day a save touches is checked before anything is written; a
// refused save leaves every calendar as it was.
void tst_BackendWorkShiftCalendar::savesAreCheckedAgainstDepartmentsAndLocks()
{
    QFETCH(bool, asPlanner);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, locks);
    QFETCH(QString, refusal);
    const CallerContext saver = asPlanner ? planner : fixture->operatorContext();
    const auto userDay = [this](const QString& word) {
        const QStringList parts = word.split(QLatin1Char('+'));
        return std::pair{parts.at(0), day(parts.at(1).toInt())};
    };
    // The day of the row's lock, put into the expected refusal in place of %1. It is the tenth of
    // the locked month, not the first that the lock itself stores. Rows without a lock leave it
    // invalid, which does no harm as their texts have no %1.
    QDate lockedDay;
    QStringList later;
    for (const QString& text : locks) {
        const QStringList words = text.split(QLatin1Char(' '));
        const auto [user, date] = userDay(words.at(0));
        const int owner = words.at(1) == QLatin1String("planner") ? plannerId : rivalId;
        lockedDay = date;
        // A third word, as in "Bob+5 rival later", holds the lock back until the tab data has been
        // read.
        if (words.size() > 2)
            later << text;
        else
            lock(store(), calendars.value(user), date, owner);
    }
    // The saver reads the grid first and the other store locks the month afterwards. The save must
    // therefore notice a lock that was neither in the data he loaded nor written through his own
    // store. Only the first such lock is placed, and its owner is always rival.
    if (!later.isEmpty()) {
        BackendFixture::callAs(saver, [&] { BackendFixture::result(attendance()->getWorkShiftTabData(saver)); });
        const auto [user, date] = userDay(later.first().section(QLatin1Char(' '), 0, 0));
        lock(*other, calendars.value(user), date, rivalId);
    }

    Changes set(store());
    for (const QString& change : changes) {
        // The leading space matters: it matches "edit Bob" and "move Bob" but not "Bob+2", which
        // asks for a new entry.
        if (change.endsWith(QLatin1String(" Bob"))) {
            // A clone is changed, not the object the store handed out, so the new date can reach
            // the store only through the save.
            auto entry = std::static_pointer_cast<db::CalendarWorkDayEntry>(
                store().getById(EntityType::CalendarWorkDayEntry, bobsEntry, EntityQueryMethod::Current)->clone());
            // "edit" goes from the tenth to the eleventh of the same month, "move" from month 1 to
            // month 12.
            entry->setDate(change.startsWith(QLatin1String("move")) ? day(12) : entry->getDate().addDays(1));
            // The tag in front of the type name marks the record as an update of a stored one.
            set.set->addEntities({entry}, DataSet::updatedTag + db::CalendarWorkDayEntry::typeName);
        } else if (change == QLatin1String("rename Ann")) {
            auto user = store().getById(EntityType::User, users.value("Ann"), EntityQueryMethod::Current)->clone();
            std::static_pointer_cast<db::User>(user)->setFirstName(QStringLiteral("Anna"));
            set.set->addEntities({user}, DataSet::updatedTag + db::User::typeName);
        } else {
            // A new work day comes with its link to the calendar. The link is what ties the day to
            // a user or department.
            const auto [user, date] = userDay(change);
            auto entry = set.create<db::CalendarWorkDayEntry>();
            entry->setDate(date);
            set.link(std::make_shared<db::UserCalendarEntriesRelation>(), calendars.value(user), entry->getId());
        }
    }
    const auto entries = [this] {
        QMap<QString, int> counts;
        for (auto it = calendars.cbegin(); it != calendars.cend(); ++it)
            counts.insert(it.key(), entriesOn(it.value()));
        return counts;
    };
    // Taken after the locks are placed and before the save, so that only the save can make a
    // difference.
    const QMap<QString, int> before = entries();
    if (refusal.isEmpty()) {
        save(saver, set.set);
        // The growth over all calendars must equal the number of changes. This holds because the
        // rows that are stored contain only new work days; a changed entry would add nothing.
        int added = 0;
        for (const int count : entries())
            added += count;
        for (const int count : before)
            added -= count;
        QCOMPARE(added, changes.size());
        return;
    }
    const QString refused = BackendFixture::refusal([&] { save(saver, set.set); });
    QVERIFY2(refused.contains(refusal.arg(lockedDay.toString(Qt::ISODate))), qPrintable(refused));
    QCOMPARE(entries(), before);
    // Counts cannot show an entry that merely changed its date, so Bob's is read again and
    // compared with the day it was seeded on.
    const auto stored = store().getById(EntityType::CalendarWorkDayEntry, bobsEntry, EntityQueryMethod::Current);
    QVERIFY(stored);
    QCOMPARE(std::static_pointer_cast<db::CalendarWorkDayEntry>(stored)->getDate(), day(1));
}

void tst_BackendWorkShiftCalendar::settledRequestsAreStoredWithTheirEntries_data()
{
    QTest::addColumn<int>("months"); // the request's day; each row its own month
    QTest::addColumn<bool>("accept"); // a day off in its place; otherwise its pending entry goes
    QTest::addColumn<bool>("lockedSecondDay"); // the settlement also assigns a day of a month rival locked
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("entries"); // on Ann's calendar afterwards, more than before

    // The count before already includes the pending entry. Accepting adds a day off without
    // deleting that entry, hence 1; declining deletes it, hence -1.
    QTest::newRow("accepted") << 13 << true << false << int(Status::Accepted) << 1;
    QTest::newRow("declined") << 14 << false << false << int(Status::Declined) << -1;
    // The second day falls in the month after the request, so this row uses months 15 and 16 and
    // the next one 17 and 18. Skipping 16 keeps this row's lock away from the next request.
    QTest::newRow("accepted, the second day locked") << 15 << true << true << int(Status::Pending) << 0;
    QTest::newRow("declined, the second day locked") << 17 << false << true << int(Status::Pending) << 0;
}

// The status and the entries of a settlement travel in one set and are
// stored together or not at all.
void tst_BackendWorkShiftCalendar::settledRequestsAreStoredWithTheirEntries()
{
    QFETCH(int, months);
    QFETCH(bool, accept);
    QFETCH(bool, lockedSecondDay);
    QFETCH(int, status);
    QFETCH(int, entries);
    const int calendar = calendars.value("Ann");
    // The request and its pending entry are written straight to the store, not through the save
    // being tested.
    Changes pending(store());
    auto request = pending.create<db::DayOffRequest>();
    request->setStatus(Status::Pending);
    request->setFromDate(day(months));
    request->setToDate(day(months));
    pending.link(std::make_shared<db::AttendanceRequestRequesterUserRelation>(), request->getId(), users.value("Ann"));
    auto requested = pending.create<db::CalendarDayOffEntry>();
    requested->setDate(day(months));
    pending.link(std::make_shared<db::UserCalendarEntriesRelation>(), calendar, requested->getId());
    pending.link(std::make_shared<db::CalendarDayOffRequestRelation>(), requested->getId(), request->getId());
    const auto ids = pending.persist();
    const int requestId = ids.value(EntityType::DayOffRequest).value(request->getId(), request->getId());
    const int entryId = ids.value(EntityType::CalendarDayOffEntry).value(requested->getId(), requested->getId());
    // Only the month after the request is locked. The request's own day stays free, so a status
    // left at Pending shows that the whole set was turned down because of its other entry.
    if (lockedSecondDay)
        lock(store(), calendar, day(months + 1), rivalId);
    // Counted once the pending entry is stored, so the expected differences concern the settlement
    // alone.
    const int before = entriesOn(calendar);

    Changes settlement(store());
    auto settled = std::static_pointer_cast<db::DayOffRequest>(
        store().getById(EntityType::DayOffRequest, requestId, EntityQueryMethod::Current)->clone());
    settled->setStatus(accept ? Status::Accepted : Status::Declined);
    settlement.set->addEntities({settled}, DataSet::updatedTag + db::DayOffRequest::typeName);
    if (accept) {
        auto dayOff = settlement.create<db::CalendarDayOffEntry>();
        dayOff->setDate(day(months));
        settlement.link(std::make_shared<db::UserCalendarEntriesRelation>(), calendar, dayOff->getId());
    } else {
        // A deletion travels in the same set as the new status, as a copy of the stored entry
        // under the deleted tag.
        settlement.set->addEntities(
            {store().getById(EntityType::CalendarDayOffEntry, entryId, EntityQueryMethod::Current)->clone()},
            DataSet::deletedTag + db::CalendarDayOffEntry::typeName);
    }
    if (lockedSecondDay) {
        auto next = settlement.create<db::CalendarWorkDayEntry>();
        next->setDate(day(months + 1));
        settlement.link(std::make_shared<db::UserCalendarEntriesRelation>(), calendar, next->getId());
    }
    // Every row goes through the refusal check, including those expected to be stored. Should one
    // of these fail for a reason other than a lock, the status and count below would reveal it.
    const QString refused = BackendFixture::refusal([&] { save(fixture->operatorContext(), settlement.set); });
    QCOMPARE(refused.contains(QLatin1String("locked")), lockedSecondDay);
    const auto stored = store().getById(EntityType::DayOffRequest, requestId, EntityQueryMethod::Current);
    QCOMPARE(int(std::static_pointer_cast<db::DayOffRequest>(stored)->getStatus()), status);
    QCOMPARE(entriesOn(calendar) - before, entries);
}

// Through the change feed, as every save.
void tst_BackendWorkShiftCalendar::anotherWorkstationHearsTheSavedEntries()
{
    // Guarded by a mutex, as the hub may call back on a thread other than the test's.
    struct Heard
    {
        std::mutex mutex;
        QSet<int> ids;
    };
    // Shared with the callback, which holds its own reference. A failing QVERIFY returns before
    // the unsubscribe at the end, and a later call would still find the object alive.
    const auto heard = std::make_shared<Heard>();
    // The changes of the earlier tests are worked off before subscribing, so that they are not
    // taken for this save.
    QVERIFY(other->changeFeed().waitUntilCaughtUp(5000));
    const QUuid token = QUuid::createUuid();
    otherHub->subscribeEntities(token, {EntityType::CalendarWorkDayEntry}, common::ConstantPredicate::All,
                                backend::EntitySignalHub::Persisted,
                                [heard](int, EntityType, const QList<std::shared_ptr<db::Entity>>& entities) {
                                    const std::lock_guard<std::mutex> guard(heard->mutex);
                                    for (const auto& entity : entities)
                                        heard->ids << entity->getId();
                                });
    Changes set(store());
    auto entry = set.create<db::CalendarWorkDayEntry>();
    entry->setDate(day(20));
    set.link(std::make_shared<db::UserCalendarEntriesRelation>(), calendars.value("Ann"), entry->getId());
    save(planner, set.set);
    // The save hands back no ids, so the entry is looked up by its date. No other row uses month
    // 20, which makes the match unique.
    const auto saved =
        store().getOne(EntityType::CalendarWorkDayEntry,
                       common::Predicate(common::Predicate::Equal, db::CalendarWorkDayEntry::Date, day(20)),
                       EntityQueryMethod::Current);
    QVERIFY(saved);
    // Waits until the second store has read the save from the feed. The subscriber may be called
    // somewhat later, so its result is polled for up to five seconds below.
    QVERIFY(other->changeFeed().waitUntilCaughtUp(5000));
    const auto isHeard = [&] {
        const std::lock_guard<std::mutex> guard(heard->mutex);
        return heard->ids.contains(saved->getId());
    };
    QTRY_VERIFY_WITH_TIMEOUT(isHeard(), 5000);
    otherHub->unsubscribe(token);
}

// Runs on a QCoreApplication, so the test needs no display but still has an event loop.
QTEST_GUILESS_MAIN(tst_BackendWorkShiftCalendar)
#include "tst_BackendWorkShiftCalendar.moc"
