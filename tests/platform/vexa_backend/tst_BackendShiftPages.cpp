// The work-shift tab's shift-data pages on the real store: which users a
// page holds and how many match (limit and offset, the department and
// profile filters, -1 for users without a profile, no users asked), the
// calendars that come with them, and an operator restricted to departments.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/CalendarWorkDayEntry.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarEntriesRelation.h"
#include "sarvik/db/UserCalendarUserRelation.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"

#include <QtTest>

using namespace sarvik;
using backend::StoreEntityService;
using common::CallerContext;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using Level = db::DepartmentAdministratorsRelationAccessLevel;

namespace {

// Used only for the planner, the restricted operator of the last test; the other tests call as the
// fixture's own operator.
const QString Password = QStringLiteral("Pages-Secret-1");

// One answer of getShiftData() reduced to plain values, so that a data row can compare it with
// QCOMPARE.
struct Page
{
    QStringList users; // by id
    // Matches before limit and offset cut the page, so it can exceed the number of users: the
    // first page of two has a total of 5.
    int total = 0;
    // Calendars and entries are counted over the whole answer; a calendar of a user outside the
    // page would make this larger than the page.
    int calendars = 0;
    int entries = 0;
};

} // namespace

class tst_BackendShiftPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aPageOfTheMatchingUsers_data();
    void aPageOfTheMatchingUsers();
    void aRestrictedOperatorPagesHisUsersOnly();

private:
    // Both accessors go through the fixture, so they may be called only between initTestCase() and
    // cleanupTestCase().
    StoreEntityService& store() const { return *fixture->runtime().store(); }
    std::shared_ptr<common::IAttendanceAPIService> attendance() const
    {
        return fixture->runtime().get<common::IAttendanceAPIService>();
    }
    // The names map to ids; "-1" stays.
    QList<int> ids(const QStringList& names, const QMap<QString, int>& of) const;
    Page page(const CallerContext& caller, const QList<int>& users, const QList<int>& departmentIds,
              bool withoutDepartment, const QList<int>& profileIds, bool withoutProfile, int limit, int offset) const;

    // One backend serves every test and row here, so what a test stores stays there for those that
    // run after it.
    std::unique_ptr<BackendFixture> fixture;
    // These three maps lead from a name to the stored id. initTestCase() fills them after
    // persisting, and users includes Fay, whom the data rows mostly leave out.
    QMap<QString, int> users;
    QMap<QString, int> departments;
    QMap<QString, int> profiles;
    // The runtime's day at the start. The entries are dated on it, and page() asks for the range
    // from it to 30 days later.
    QDate first;
};

// Collects all records and links in one data set and persists it once; the ids used for linking
// are those from create(), and the stored ids are looked up afterwards.
void tst_BackendShiftPages::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    first = fixture->now().date();
    auto set = std::make_shared<DataSet>();
    // The entity joins the set before its fields are filled in. The callers go on changing the
    // same shared object, so everything must be set before persistDataSet() runs.
    const auto create = [&](EntityType type, const QString& typeName) {
        auto entity = store().create(type);
        set->addEntities({entity}, DataSet::createdTag + typeName);
        return entity;
    };
    // The order of the two ids belongs to the relation type: the user comes first for his
    // department, but second for his profile and his calendar.
    const auto link = [&](std::shared_ptr<db::Relation> relation, int firstId, int secondId) {
        set->addRelations({RelationWithKeys(std::move(relation), firstId, secondId)}, DataSet::createdTag);
    };
    // Departments, profiles and users share this map, so their names must differ from one another;
    // a repeated name would replace the earlier record.
    QMap<QString, std::shared_ptr<db::Entity>> made;
    for (const QString& name : {QStringLiteral("Sales"), QStringLiteral("Plant")}) {
        auto department =
            std::static_pointer_cast<db::Department>(create(EntityType::Department, db::Department::typeName));
        department->setName(name);
        made.insert(name, department);
    }
    for (const QString& name : {QStringLiteral("Day"), QStringLiteral("Night")}) {
        auto profile = std::static_pointer_cast<db::WorktimeProfile>(
            create(EntityType::WorktimeProfile, db::WorktimeProfile::typeName));
        profile->setName(name);
        made.insert(name, profile);
    }
    // In the order of their ids; Fay's profile starts on the pages' last day.
    for (const auto& [name, department, profile, from] :
         {std::tuple{"Ann", "Sales", "Day", 0}, std::tuple{"Bob", "Plant", "Day", 0},
          std::tuple{"Cid", "Sales", "Night", 0}, std::tuple{"Dan", "Sales", "", 0}, std::tuple{"Eve", "Plant", "", 0},
          std::tuple{"Fay", "Plant", "Night", 30}}) {
        auto user = std::static_pointer_cast<db::User>(create(EntityType::User, db::User::typeName));
        user->setFirstName(QString::fromLatin1(name));
        made.insert(QString::fromLatin1(name), user);
        link(std::make_shared<db::DepartmentUserRelation>(), user->getId(),
             made.value(QString::fromLatin1(department))->getId());
        // An empty name means no assignment at all, which makes Dan and Eve the users without a
        // profile.
        if (*profile) {
            auto assignment = std::make_shared<db::UserWorktimeProfileRelation>();
            // Only Fay has a start date, 30 days after first. That is the last day page() asks
            // for, so her Night profile overlaps the range by a single day and must still match.
            if (from > 0)
                assignment->setValidFrom(first.addDays(from));
            link(assignment, made.value(QString::fromLatin1(profile))->getId(), user->getId());
        }
        // Exactly one calendar with one entry for each user lets the test expect both counts to
        // equal the size of the page.
        auto calendar = create(EntityType::UserCalendar, db::UserCalendar::typeName);
        link(std::make_shared<db::UserCalendarUserRelation>(), calendar->getId(), user->getId());
        auto entry = std::static_pointer_cast<db::CalendarWorkDayEntry>(
            create(EntityType::CalendarWorkDayEntry, db::CalendarWorkDayEntry::typeName));
        entry->setDate(first);
        link(std::make_shared<db::UserCalendarEntriesRelation>(), calendar->getId(), entry->getId());
    }
    // The result maps, for each entity type, an id in the set to the stored id. The lookup below
    // falls back to the entity's own id when there is no mapping.
    const auto stored = store().persistDataSet(set);
    for (auto it = made.begin(); it != made.end(); ++it) {
        const int id = stored.value(it.value()->getType()).value(it.value()->getId(), it.value()->getId());
        // Sorts the records by type; the last branch can take the rest as profiles because
        // calendars and entries are not put in made.
        if (it.value()->getType() == EntityType::User)
            users.insert(it.key(), id);
        else if (it.value()->getType() == EntityType::Department)
            departments.insert(it.key(), id);
        else
            profiles.insert(it.key(), id);
    }
}

void tst_BackendShiftPages::cleanupTestCase()
{
    fixture.reset();
}

QList<int> tst_BackendShiftPages::ids(const QStringList& names, const QMap<QString, int>& of) const
{
    QList<int> list;
    // A name that is not in the map becomes 0 without any error, so a misspelled name in a data
    // row shows up only as a wrong page.
    for (const QString& name : names)
        list << (name == QLatin1String("-1") ? -1 : of.value(name));
    return list;
}

Page tst_BackendShiftPages::page(const CallerContext& caller, const QList<int>& asked, const QList<int>& departmentIds,
                                 bool withoutDepartment, const QList<int>& profileIds, bool withoutProfile, int limit,
                                 int offset) const
{
    QPair<std::shared_ptr<DataSet>, int> result;
    // The caller is given twice, as the one the call runs as and as the argument of the call; the
    // two must be the same operator.
    BackendFixture::callAs(caller, [&] {
        result = BackendFixture::result(attendance()->getShiftData(first, first.addDays(30), departmentIds,
                                                                   withoutDepartment, asked, profileIds, withoutProfile,
                                                                   limit, offset, caller));
    });
    Page served;
    // Keyed by id, so the names come out in id order whatever order the answer lists the users in.
    QMap<int, QString> byId;
    for (const auto& user : result.first->getEntitiesOfType<db::User>())
        byId.insert(user->getId(), user->getFirstName());
    served.users = byId.values();
    served.total = result.second;
    served.calendars = result.first->getEntitiesOfType<db::UserCalendar>().size();
    served.entries = result.first->getEntitiesOfType<db::CalendarWorkDayEntry>().size();
    return served;
}

void tst_BackendShiftPages::aPageOfTheMatchingUsers_data()
{
    QTest::addColumn<QStringList>("asked"); // user names; "-1" for nobody
    QTest::addColumn<QStringList>("inDepartments");
    QTest::addColumn<bool>("withoutDepartment");
    QTest::addColumn<QStringList>("withProfiles"); // names; "-1" for none
    QTest::addColumn<bool>("withoutProfile");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("page");
    QTest::addColumn<int>("total");

    // Fay is left out, so an unfiltered row has a total of 5; only the row about the last day asks
    // for her.
    const QStringList all{"Ann", "Bob", "Cid", "Dan", "Eve"};
    QTest::newRow("first page") << all << QStringList{} << true << QStringList{} << true << 2 << 0
                                << QStringList{"Ann", "Bob"} << 5;
    // The offset counts users, not pages: 2 skips Ann and Bob.
    QTest::newRow("second page") << all << QStringList{} << true << QStringList{} << true << 2 << 2
                                 << QStringList{"Cid", "Dan"} << 5;
    QTest::newRow("a short last page") << all << QStringList{} << true << QStringList{} << true << 2 << 4
                                       << QStringList{"Eve"} << 5;
    // Past the end the page is empty, but the total still tells of the 5 matches.
    QTest::newRow("past the end") << all << QStringList{} << true << QStringList{} << true << 2 << 10 << QStringList{}
                                  << 5;
    // An empty list of users means nobody, while the empty department and profile lists, with
    // their flags true, filter nothing.
    QTest::newRow("no user asked") << QStringList{} << QStringList{} << true << QStringList{} << true << 10 << 0
                                   << QStringList{} << 0;
    QTest::newRow("the user that matches nobody")
        << QStringList{"-1"} << QStringList{} << true << QStringList{} << true << 10 << 0 << QStringList{} << 0;
    QTest::newRow("some users") << QStringList{"Eve", "Bob"} << QStringList{} << true << QStringList{} << true << 10
                                << 0 << QStringList{"Bob", "Eve"} << 2;
    QTest::newRow("a profile") << all << QStringList{} << true << QStringList{"Day"} << false << 10 << 0
                               << QStringList{"Ann", "Bob"} << 2;
    // The listed values add up: Cid has Night, and -1 brings in Dan and Eve.
    QTest::newRow("a profile and users without one") << all << QStringList{} << true << QStringList{"Night", "-1"}
                                                     << true << 10 << 0 << QStringList{"Cid", "Dan", "Eve"} << 3;
    QTest::newRow("a profile from the last day") << QStringList{"Fay"} << QStringList{} << true << QStringList{"Night"}
                                                 << false << 10 << 0 << QStringList{"Fay"} << 1;
    // It is the -1 in the list that narrows the result; the flag is also true in the rows that
    // return everyone.
    QTest::newRow("users without a profile")
        << all << QStringList{} << true << QStringList{"-1"} << true << 10 << 0 << QStringList{"Dan", "Eve"} << 2;
    QTest::newRow("a department") << all << QStringList{"Plant"} << false << QStringList{} << true << 10 << 0
                                  << QStringList{"Bob", "Eve"} << 2;
    // The filters come before the paging: Sales has Ann, Cid and Dan, Cid drops out with Night,
    // and offset 1 skips Ann. Dan is left on the page, and the total is 2.
    QTest::newRow("a department and a profile, paged")
        << all << QStringList{"Sales"} << false << QStringList{"-1", "Day"} << true << 1 << 1 << QStringList{"Dan"}
        << 2;
}

// Each page user comes with his calendar and its entry, and nobody else's.
void tst_BackendShiftPages::aPageOfTheMatchingUsers()
{
    QFETCH(QStringList, asked);
    QFETCH(QStringList, inDepartments);
    QFETCH(bool, withoutDepartment);
    QFETCH(QStringList, withProfiles);
    QFETCH(bool, withoutProfile);
    QFETCH(int, limit);
    QFETCH(int, offset);
    QFETCH(QStringList, page);
    QFETCH(int, total);
    // The fetched column page hides the method of the same name, hence the explicit this.
    const Page served = this->page(fixture->operatorContext(), ids(asked, users), ids(inDepartments, departments),
                                   withoutDepartment, ids(withProfiles, profiles), withoutProfile, limit, offset);
    QCOMPARE(served.users, page);
    QCOMPARE(served.total, total);
    QCOMPARE(served.calendars, page.size());
    QCOMPARE(served.entries, page.size());
}

// Users of departments he does not read are left out of the page and of
// the count, not refused; so is a page out of bounds.
void tst_BackendShiftPages::aRestrictedOperatorPagesHisUsersOnly()
{
    const QString key = common::Privilege::of<common::ICalendarPage>().getKey();
    // The log-in has to come first: the lookup below needs the planner's administrator record for
    // its id.
    const CallerContext planner = fixture->loggedInOperator(QStringLiteral("planner"), Password, {{key, 1}});
    auto set = std::make_shared<DataSet>();
    auto relation = std::make_shared<db::DepartmentAdministratorsRelation>();
    relation->setAccessLevel(Level::Read);
    const int plannerId =
        store()
            .getOne(EntityType::Administrator,
                    common::Predicate(common::Predicate::Equal, db::Administrator::Username, QStringLiteral("planner")),
                    common::EntityQueryMethod::Current)
            ->getId();
    // The administrator's id goes first, the department's second. With this link the planner reads
    // Sales and not Plant.
    set->addRelations({RelationWithKeys(relation, plannerId, departments.value("Sales"))}, DataSet::createdTag);
    store().persistDataSet(set);

    const QList<int> all = users.values();
    // All six users are asked for. Ann, Cid and Dan are in Sales, so the total is 3 and the limit
    // of 2 leaves Dan for the next page.
    const Page served = page(planner, all, {}, true, {}, true, 2, 0);
    QCOMPARE(served.users, (QStringList{"Ann", "Cid"}));
    QCOMPARE(served.total, 3);
    // Eve has no profile either, but she is in Plant, so Dan alone remains.
    QCOMPARE(page(planner, all, {}, true, {-1}, true, 10, 0).users, QStringList{"Dan"});
    // Naming a user of an unread department directly gives a count of 0 and no error.
    QCOMPARE(page(planner, {users.value("Bob")}, {}, true, {}, true, 10, 0).total, 0);
    // A negative limit, in contrast, is an invalid request and fails with this message.
    QVERIFY(BackendFixture::refusal([&] {
                page(planner, all, {}, true, {}, true, -1, 0);
            }).contains(QStringLiteral("The page of the shift data is not valid.")));
}

QTEST_GUILESS_MAIN(tst_BackendShiftPages)
#include "tst_BackendShiftPages.moc"
