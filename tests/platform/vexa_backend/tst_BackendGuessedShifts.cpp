// The detected shifts on the real store: which shift a user's passages of a
// day fit (early, late, a night across midnight, a tie, no passage, reads at
// an attendance-exception reader or zone, a shift not assigned
// automatically), and an operator restricted to departments detecting only
// his users' shifts.
#include "AttendanceSite.h"
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/IAttendanceAPIServiceAuthorizator.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QtTest>

using namespace sarvik;
using backend::StoreEntityService;
using common::CallerContext;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using Level = db::DepartmentAdministratorsRelationAccessLevel;

namespace {

const QString Password = QStringLiteral("Shifts-Secret-1");
// A Monday; rows count their days from it.
const QDate FirstDay(2026, 3, 2);

using Records = fixtures::StoreChanges;

} // namespace

// One backend, one attendance site and one set of shifts serve all the rows: initTestCase() stores
// them once, and each row then adds a user of its own. Passages pile up in the store from row to
// row, so guesses are asked for and read by user id and one row's passages never count for
// another.
class tst_BackendGuessedShifts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theShiftThatFitsTheDaysPassages_data();
    void theShiftThatFitsTheDaysPassages();
    void aRestrictedOperatorDetectsHisUsersOnly();

private:
    // Usable only once initTestCase() has started the fixture, since it reaches the store through
    // the running backend.
    StoreEntityService& store() const { return *fixture->runtime().store(); }
    std::shared_ptr<common::IAttendanceAPIService> attendance() const
    {
        return fixture->runtime().get<common::IAttendanceAPIService>();
    }
    // A new user on the profile, in the department when one is given, with
    // the passages "<day> <hh:mm> <reader>"; returns his id.
    int addUser(const QStringList& passages, int department = 0);
    // "<day> <shift>" of the guesses for the user over the first days.
    QStringList guessed(const CallerContext& caller, const QList<int>& users, int days, int user) const;

    std::unique_ptr<BackendFixture> fixture;
    // The profile "Three shifts"; the readers gate-in, gate-out, canteen
    // (exception), lab (exception zone); Sales and Plant.
    std::unique_ptr<fixtures::AttendanceSite> site;
    // Guesses come back as shift ids; this map turns them into the names the rows are written in.
    QMap<int, QString> shifts; // by id
};

// Shifts, profile, readers, zone and departments are gathered first and stored together by
// persist(). The shift ids for the map are read after that.
void tst_BackendGuessedShifts::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);

    // The tuples below give the closing time before the working hours, while addShift() takes it
    // after them. Night closes at 12:00 and not at midnight, which is what lets an exit at 06:10
    // on day 1 still count for day 0.
    site = std::make_unique<fixtures::AttendanceSite>(store());
    // name, order, closing time, work from, work to, assigned automatically
    for (const auto& [name, order, closing, from, to, automatic] :
         {std::tuple{"Manual", 0, QTime(0, 0), QTime(8, 0), QTime(15, 59), false},
          std::tuple{"Early", 1, QTime(0, 0), QTime(6, 0), QTime(13, 59), true},
          std::tuple{"Late", 2, QTime(0, 0), QTime(14, 0), QTime(21, 59), true},
          std::tuple{"Night", 3, QTime(12, 0), QTime(22, 0), QTime(5, 59), true}})
        site->addShift(QString::fromLatin1(name), order, from, to, closing)->setCanBeAssignedAutomatically(automatic);
    // Manual is in the profile too, so when it is not guessed the reason is its automatic flag and
    // not a missing link to the user.
    site->addProfile(QStringLiteral("Three shifts"), {"Manual", "Early", "Late", "Night"});
    using Direction = db::DoorReaderRelationDirection;
    // Both gate readers belong to one door and differ in direction. The canteen reader carries the
    // exception flag itself; the lab reader does not, and becomes an exception only through the
    // zone its door is put in below.
    site->addReaders({{QStringLiteral("gate-in"), QStringLiteral("Gate"), Direction::In},
                      {QStringLiteral("gate-out"), QStringLiteral("Gate"), Direction::Out},
                      {QStringLiteral("canteen"), QStringLiteral("Canteen"), Direction::In, true},
                      {QStringLiteral("lab"), QStringLiteral("Lab"), Direction::In}});
    // Created in the site's own change set, so the zone and its link to the Lab door are stored by
    // the same persist() as the door.
    auto zone = site->changes().create<db::AccessZone>();
    zone->setName(QStringLiteral("Lab zone"));
    zone->setIsAttendanceException(true);
    site->changes().link(std::make_shared<db::ZoneDoorRelation>(), zone->getId(),
                         site->id(EntityType::Door, QStringLiteral("Lab")));
    site->addDepartment(QStringLiteral("Sales"));
    site->addDepartment(QStringLiteral("Plant"));
    site->persist();
    for (const QString& name : QStringList{"Manual", "Early", "Late", "Night"})
        shifts.insert(site->shift(name), name);
}

void tst_BackendGuessedShifts::cleanupTestCase()
{
    fixture.reset();
}

// Works in two change sets, because the events need the id the user has once he is stored.
int tst_BackendGuessedShifts::addUser(const QStringList& passages, int department)
{
    Records records(store());
    auto user = records.create<db::User>();
    user->setFirstName(QStringLiteral("Worker"));
    records.link(std::make_shared<db::UserWorktimeProfileRelation>(), site->profile(QStringLiteral("Three shifts")),
                 user->getId());
    // Department 0 means none: the user is stored without a department link.
    if (department)
        records.link(std::make_shared<db::DepartmentUserRelation>(), user->getId(), department);
    records.persist();
    // Asked for after persist(): the id to use from here on is the stored one.
    const int id = records.stored(user);
    Records events(store());
    for (const QString& passage : passages) {
        // "1 06:10 gate-out" becomes 3 March 2026, 06:10, at the reader gate-out. A passage needs
        // all three words, parted by single spaces.
        const QStringList words = passage.split(QLatin1Char(' '));
        auto event = events.create<db::Event>();
        fixtures::grantedPassage(
            *event, id, site->reader(words.at(2)),
            QDateTime(FirstDay.addDays(words.at(0).toInt()), QTime::fromString(words.at(1), "hh:mm")));
    }
    events.persist();
    return id;
}

// The period includes both ends: days = 2 asks for 2 and 3 March. A day without a guess leaves no
// text at all, so an empty list means that nothing was detected for the user.
QStringList tst_BackendGuessedShifts::guessed(const CallerContext& caller, const QList<int>& users, int days,
                                              int user) const
{
    common::WorktimeReportParams params;
    params.userIds_ = users;
    params.startDate_ = FirstDay;
    params.endDate_ = FirstDay.addDays(days - 1);
    params.requiredReportLevel_ = common::ReportLevel::Raw;
    QMap<QDate, QMap<int, int>> guesses;
    // The lambda fills a local variable by reference, and the loop below reads it as soon as
    // callAs() returns.
    BackendFixture::callAs(caller,
                           [&] { guesses = BackendFixture::result(attendance()->guessWorkShifts(params, caller)); });
    QStringList found;
    // QMap runs in date order, so the texts come out by day. A shift id missing from the map would
    // show as a day with an empty name and fail the comparison.
    for (auto it = guesses.begin(); it != guesses.end(); ++it) {
        if (it.value().contains(user))
            found << QStringLiteral("%1 %2").arg(FirstDay.daysTo(it.key())).arg(shifts.value(it.value().value(user)));
    }
    return found;
}

void tst_BackendGuessedShifts::theShiftThatFitsTheDaysPassages_data()
{
    QTest::addColumn<QStringList>("passages"); // "<day> <hh:mm> <reader>"
    QTest::addColumn<QStringList>("guesses"); // "<day> <shift>" over days 0 and 1

    QTest::newRow("early") << QStringList{"0 05:55 gate-in", "0 14:03 gate-out"} << QStringList{"0 Early"};
    // The passages lie on day 1, so day 0 has to stay without a guess.
    QTest::newRow("late") << QStringList{"1 13:50 gate-in", "1 22:10 gate-out"} << QStringList{"1 Late"};
    // The guess belongs to the day of the entry; day 1, which holds only the exit, gets none.
    QTest::newRow("night across midnight")
        << QStringList{"0 21:50 gate-in", "1 06:10 gate-out"} << QStringList{"0 Night"};
    QTest::newRow("two days") << QStringList{"0 05:50 gate-in", "0 14:00 gate-out", "1 13:58 gate-in",
                                             "1 22:01 gate-out"}
                              << QStringList{"0 Early", "1 Late"};
    // The entry at 10:00 is four hours from the start of Early (06:00) and of Late (14:00). Early
    // has order 1, Late order 2, so Early is expected.
    QTest::newRow("a tie goes to the lower order")
        << QStringList{"0 10:00 gate-in", "0 18:00 gate-out"} << QStringList{"0 Early"};
    QTest::newRow("no passage") << QStringList{} << QStringList{};
    QTest::newRow("in only") << QStringList{"0 05:55 gate-in"} << QStringList{};
    // Counted, the read at 05:30 would point to Early. Passed over, it leaves 13:55 as the first
    // entry, five minutes before Late begins.
    QTest::newRow("the day's first in at an exception reader")
        << QStringList{"0 05:30 canteen", "0 13:55 gate-in", "0 22:05 gate-out"} << QStringList{"0 Late"};
    // Same times as the row before, but here the exception comes from the door's zone and not from
    // the reader.
    QTest::newRow("the day's first in in an exception zone")
        << QStringList{"0 05:30 lab", "0 13:55 gate-in", "0 22:05 gate-out"} << QStringList{"0 Late"};
    // Without the canteen read only an exit is left, and an exit alone gives no guess.
    QTest::newRow("only at an exception reader") << QStringList{"0 05:55 canteen", "0 14:03 gate-out"} << QStringList{};
    // Manual (08:00 to 15:59) is within six minutes at both ends but may not be guessed. Of the
    // others Early starts nearest to 07:55: 1 h 55 min away, against 6 h 05 min for Late.
    QTest::newRow("a shift not assigned automatically fits best")
        << QStringList{"0 07:55 gate-in", "0 16:05 gate-out"} << QStringList{"0 Early"};
}

void tst_BackendGuessedShifts::theShiftThatFitsTheDaysPassages()
{
    QFETCH(QStringList, passages);
    QFETCH(QStringList, guesses);
    const int user = addUser(passages);
    QCOMPARE(guessed(fixture->operatorContext(), {user}, 2, user), guesses);
}

// Through the facade's check and in the service itself: the users of a
// department he does not read are dropped, not refused.
void tst_BackendGuessedShifts::aRestrictedOperatorDetectsHisUsersOnly()
{
    // Both users get the same passages, so a difference between their guesses can come only from
    // the department.
    const QStringList early{"0 05:55 gate-in", "0 14:03 gate-out"};
    const int ann = addUser(early, site->department("Sales"));
    const int bob = addUser(early, site->department("Plant"));
    const QString key = common::Privilege::of<common::ICalendarPage>().getKey();
    // He logs in before his link to Sales is stored, so the restriction has to hold for a session
    // that is already open.
    const CallerContext planner = fixture->loggedInOperator(QStringLiteral("planner"), Password, {{key, 1}});
    Records administered(store());
    auto relation = std::make_shared<db::DepartmentAdministratorsRelation>();
    relation->setAccessLevel(Level::Read);
    // The login returns only a caller context, so his administrator id is looked up by username
    // for the link.
    const int plannerId =
        store()
            .getOne(EntityType::Administrator,
                    common::Predicate(common::Predicate::Equal, db::Administrator::Username, QStringLiteral("planner")),
                    common::EntityQueryMethod::Current)
            ->getId();
    administered.link(relation, plannerId, site->department("Sales"));
    administered.persist();

    common::WorktimeReportParams params;
    params.userIds_ = {ann, bob};
    // The check lets the request through although Bob is in it; leaving him out is left to the
    // service.
    QVERIFY(fixture->authorizator<common::IAttendanceAPIServiceAuthorizator>()->guessWorkShifts(planner, params));
    QCOMPARE(guessed(planner, {ann, bob}, 1, ann), QStringList{"0 Early"});
    QCOMPARE(guessed(planner, {ann, bob}, 1, bob), QStringList{});
    // The same request from the unrestricted operator finds Bob's shift, which shows that the
    // empty list above is due to the restriction and not to his passages.
    QCOMPARE(guessed(fixture->operatorContext(), {ann, bob}, 1, bob), QStringList{"0 Early"});
}

QTEST_GUILESS_MAIN(tst_BackendGuessedShifts)
#include "tst_BackendGuessedShifts.moc"
