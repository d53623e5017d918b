// The departments operators administer, on the real store: what the
// worktime tab loads, which of its saves are stored and which are refused
// with nothing stored, the privileges that carry them, and the worktime
// data an operator restricted to them is served.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/IBenchmarkAPIService.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/db/CalendarWorkDayEntry.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarDepartmentRelation.h"
#include "sarvik/db/UserCalendarEntriesRelation.h"
#include "sarvik/db/UserCalendarUserRelation.h"

#include <QtTest>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using common::RelationWithKeys;
using db::DepartmentAdministratorsRelation;
using db::EntityType;
using Level = db::DepartmentAdministratorsRelationAccessLevel;

namespace {

// Used for all operators created here: the clerk, the reader and those of the calendar rows.
const QString Password = QStringLiteral("Clerk-Secret-1");

// The page keys are taken from the page interfaces, as the product's own privileges are, so a
// renamed key cannot leave the tests granting a privilege that no longer exists.
QString pageKey()
{
    return common::Privilege::of<common::IOperatorsPage>().getKey();
}

QString calendarKey()
{
    return common::Privilege::of<common::ICalendarPage>().getKey();
}

QString reportsKey()
{
    return common::Privilege::of<common::IBasicReportsPage>().getKey();
}

// Builds a link that is neither tagged nor stored; the caller decides with the tag whether it is
// created. The operator's id comes first and the department's second, and the level is carried by
// the relation itself.
RelationWithKeys link(int admin, int department, Level level)
{
    auto relation = std::make_shared<DepartmentAdministratorsRelation>();
    relation->setAccessLevel(level);
    return RelationWithKeys(relation, admin, department);
}

} // namespace

// One fixture serves all tests, and they run in the order declared. The first expects exactly the
// two links made in initTestCase(); the second adds a third and takes it away again; the later
// ones store operators and links that stay. A new test that changes links belongs after the first
// one or has to undo what it does.
class tst_BackendDepartmentAdministration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theTabLoadsOperatorsDepartmentsGroupsAndLinks();
    void cachedPrivilegesCarryTheDepartments();
    void restrictedOperatorsAreServedTheirDepartmentsCalendars_data();
    void restrictedOperatorsAreServedTheirDepartmentsCalendars();
    void savesAreCheckedAgainstTheSaversDepartments_data();
    void savesAreCheckedAgainstTheSaversDepartments();

private:
    int addDepartment(const QString& name);
    int idOf(const QString& userName) const;
    void storeCalendars();
    QString links() const;
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }

    std::unique_ptr<BackendFixture> fixture;
    std::shared_ptr<common::ISettingsAPIService> settings;
    CallerContext clerk;
    int clerkId = 0;
    int readerId = 0;
    QList<int> departments; // clerk: Modify, Read, none
    // Filled with the ids the store assigned, so a calendar that is served can be named by the
    // person or department it belongs to.
    QMap<int, QString> calendars; // id -> whose
};

// The steps depend on each other. The clerk and the departments must exist before their ids can be
// linked, and storeCalendars() indexes all three departments.
void tst_BackendDepartmentAdministration::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    settings = fixture->runtime().get<common::ISettingsAPIService>();
    // Level 2 on the operators page lets the clerk use the worktime tab without making him an
    // administrator, so his saves are still checked against his own departments.
    clerk = fixture->loggedInOperator(QStringLiteral("clerk"), Password, {{pageKey(), 2}});
    clerkId =
        store()
            .getOne(EntityType::Administrator,
                    common::Predicate(common::Predicate::Equal, db::Administrator::Username, QStringLiteral("clerk")),
                    common::EntityQueryMethod::Current)
            ->getId();
    // Holds no privileges at all. The reader is the other operator, to whom the saves below hand
    // departments.
    readerId = fixture->addOperator(QStringLiteral("reader"), Password, {}, true, QStringLiteral("r@example.com"));
    for (const QString& name : {QStringLiteral("Sales"), QStringLiteral("Plant"), QStringLiteral("Board")})
        departments << addDepartment(name);
    auto set = std::make_shared<DataSet>();
    // Board is left without a link on purpose: it is the department the clerk lacks in the refused
    // save.
    set->addRelations({link(clerkId, departments[0], Level::Modify), link(clerkId, departments[1], Level::Read)},
                      DataSet::createdTag);
    store().persistDataSet(set);
    storeCalendars();
}

// The service pointer is released first, so it does not outlive the runtime it came from.
void tst_BackendDepartmentAdministration::cleanupTestCase()
{
    settings.reset();
    fixture.reset();
}

// Returns the id under which the department is stored. A created entity has an id before it is
// persisted, and persistDataSet() returns a map from old ids to stored ones for each entity type.
// The fallback keeps the old id when the map has no entry for it.
int tst_BackendDepartmentAdministration::addDepartment(const QString& name)
{
    auto department = std::static_pointer_cast<db::Department>(store().create(EntityType::Department));
    department->setName(name);
    auto set = std::make_shared<DataSet>();
    set->addEntities({department}, DataSet::createdTag + db::Department::typeName);
    return store().persistDataSet(set).value(EntityType::Department).value(department->getId(), department->getId());
}

// The operator must already be stored, since the result is dereferenced without a check.
int tst_BackendDepartmentAdministration::idOf(const QString& userName) const
{
    return store()
        .getOne(EntityType::Administrator,
                common::Predicate(common::Predicate::Equal, db::Administrator::Username, userName),
                common::EntityQueryMethod::Current)
        ->getId();
}

// A person in each department with a calendar of one entry, and a calendar
// of the first and of the last department.
void tst_BackendDepartmentAdministration::storeCalendars()
{
    // Everything goes into one set, and its relations refer to the ids the entities have before
    // they are stored. The set is persisted once, at the end, when both ends of each relation are
    // in it.
    auto set = std::make_shared<DataSet>();
    const auto created = [&](EntityType type) {
        auto entity = store().create(type);
        set->addEntities({entity}, DataSet::createdTag);
        return entity;
    };
    // Hides the function of the same name above for the rest of this method. This one takes any
    // relation and adds it to the set at once.
    const auto link = [&](std::shared_ptr<db::Relation> relation, int first, int second) {
        set->addRelations({RelationWithKeys(std::move(relation), first, second)}, DataSet::createdTag);
    };
    QMap<int, QString> whose;
    // Makes a calendar with exactly one entry, dated today by the backend's clock. That one to one
    // ratio is what lets the calendar test compare the number of entries with the number of
    // calendars.
    const auto calendar = [&](const QString& label) {
        const int id = created(EntityType::UserCalendar)->getId();
        auto entry = std::static_pointer_cast<db::CalendarWorkDayEntry>(created(EntityType::CalendarWorkDayEntry));
        entry->setDate(fixture->now().date());
        link(std::make_shared<db::UserCalendarEntriesRelation>(), id, entry->getId());
        whose.insert(id, label);
        return id;
    };
    // Matched with departments by position: Ann is in Sales, Bob in Plant, Cid in Board. The loop
    // indexes both lists, so a fourth person would need a fourth department.
    const QStringList people{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid")};
    for (int i = 0; i < people.size(); ++i) {
        auto user = std::static_pointer_cast<db::User>(created(EntityType::User));
        user->setFirstName(people[i]);
        link(std::make_shared<db::DepartmentUserRelation>(), user->getId(), departments[i]);
        link(std::make_shared<db::UserCalendarUserRelation>(), calendar(people[i]), user->getId());
    }
    // With the three personal ones this makes five calendars. Plant gets none of its own, so an
    // operator for Sales and Plant is due three: Ann, Bob and Sales.
    link(std::make_shared<db::UserCalendarDepartmentRelation>(), calendar(QStringLiteral("Sales")), departments[0]);
    link(std::make_shared<db::UserCalendarDepartmentRelation>(), calendar(QStringLiteral("Board")), departments[2]);
    // The labels were noted under the ids from before the save. Here they move to the stored ids,
    // which are the ones the service returns.
    const auto ids = store().persistDataSet(set).value(EntityType::UserCalendar);
    for (auto it = whose.begin(); it != whose.end(); ++it)
        calendars.insert(ids.value(it.key(), it.key()), it.value());
}

// Every current link as "operator>department=level", sorted.
QString tst_BackendDepartmentAdministration::links() const
{
    QStringList found;
    for (const auto& record : store().getRelationRecords(db::RelationType::DepartmentAdministratorsRelation,
                                                         common::EntityQueryMethod::Current))
        found << QStringLiteral("%1>%2=%3")
                     .arg(record.firstId)
                     .arg(record.secondId)
                     .arg(int(std::static_pointer_cast<DepartmentAdministratorsRelation>(record.relation)
                                  ->getAccessLevel()));
    // Sorting makes the text independent of the order in which the store returns its records, so
    // two texts can be compared to show that no link was added, removed or changed.
    found.sort();
    return found.join(QLatin1Char(' '));
}

// Operators without their password digests, departments, groups with their
// privilege records, and the links the grid and its details read.
void tst_BackendDepartmentAdministration::theTabLoadsOperatorsDepartmentsGroupsAndLinks()
{
    const auto data = BackendFixture::result(settings->getDataForOperatorWorktimeTab(clerk));
    const auto admins = data->getEntitiesOfType<db::Administrator>();
    // Compared with the store's own count and not a fixed number, because the fixture brings
    // operators of its own besides the clerk and the reader.
    QCOMPARE(admins.size(),
             store().getCount(EntityType::Administrator, common::ConstantPredicate::All,
                              common::EntityQueryMethod::Current));
    for (const auto& admin : admins)
        QVERIFY2(admin->getPasswordHash().isEmpty(), qPrintable(admin->getUsername()));
    QCOMPARE(data->getEntities().value(EntityType::Department).size(), departments.size());
    QVERIFY(!data->getEntities().value(EntityType::AdminGroup).isEmpty());
    QVERIFY(!data->getEntities().value(EntityType::AdminPrivilege).isEmpty());
    // These are the clerk's links to Sales and Plant. The exact number holds because this test
    // runs before those that store more.
    QCOMPARE(data->getRelations().value(db::RelationType::DepartmentAdministratorsRelation).size(), 2);
    // Asks for at least as many group memberships as there are operators, without limiting how
    // many groups one of them may be in.
    QVERIFY(data->getRelations().value(db::RelationType::AdminGroupRelation).size() >= admins.size());
    QVERIFY(!data->getRelations().value(db::RelationType::AdminGroupsPrivilegesRelation).isEmpty());
}

// The cached privileges list the departments with their levels and follow
// a save of the worktime tab at once.
void tst_BackendDepartmentAdministration::cachedPrivilegesCarryTheDepartments()
{
    auto& cache = *fixture->runtime().entityCache();
    // Fetches the privileges from the cache on each call. Keeping one result would compare an old
    // object with itself and miss a cache that does not follow the save.
    const auto departmentsOf = [&cache] {
        return common::getDepartmentAdministratorAccessLevel(*cache.getPrivileges(QStringLiteral("clerk")))
            .departments_;
    };
    // Modify appears as 2 and Read as 1. Comparing the whole map also shows that Board is absent
    // before it is granted.
    QCOMPARE(departmentsOf(), (QMap<int, int>{{departments[0], 2}, {departments[1], 1}}));
    auto grant = std::make_shared<DataSet>();
    grant->addRelations({link(clerkId, departments[2], Level::Modify)}, DataSet::createdTag);
    // Saved in the fixture operator's name, because the clerk may not change his own departments.
    // The cache is read right after, so it must be up to date when the save returns.
    BackendFixture::run(settings->saveDataForOperatorWorktimeTab(grant, fixture->operatorContext()));
    QCOMPARE(departmentsOf().value(departments[2]), 2);

    auto revoke = std::make_shared<DataSet>();
    // The deletion uses the record as it is stored, found by its two ids, and not a newly built
    // link with the same ends.
    for (const auto& record : store().getRelationRecords(db::RelationType::DepartmentAdministratorsRelation,
                                                         common::EntityQueryMethod::Current)) {
        if (record.firstId == clerkId && record.secondId == departments[2])
            revoke->addRelations({record}, DataSet::deletedTag);
    }
    BackendFixture::run(settings->saveDataForOperatorWorktimeTab(revoke, fixture->operatorContext()));
    // Besides checking the cache, this confirms that the clerk is back to his first two
    // departments. The later row in which he grants a department he lacks depends on it.
    QVERIFY(!departmentsOf().contains(departments[2]));
    // The administrator has all departments through a flag, not through links, so code that looks
    // only at the departments map would take him for someone with none.
    QVERIFY(
        common::getDepartmentAdministratorAccessLevel(*cache.getPrivileges(QStringLiteral("admin"))).allDepartments_);
}

// The names differ from row to row because the fixture is shared and each row creates its operator
// in the same store. Level 1 on a worktime page restricts the caller to his departments, and
// without any he is served nothing. Level 2 lifts the restriction. Without a worktime page no
// restriction applies either, so the porter is served everything despite his links.
void tst_BackendDepartmentAdministration::restrictedOperatorsAreServedTheirDepartmentsCalendars_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page"); // the worktime page the operator's group holds
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("administers"); // Sales at Modify, Plant at Read
    QTest::addColumn<QStringList>("served");

    const QStringList all{"Ann", "Bob", "Cid", "Sales", "Board"};
    QTest::newRow("calendar restricted") << "planner" << calendarKey() << 1 << true
                                         << QStringList{"Ann", "Bob", "Sales"};
    QTest::newRow("reports restricted, no departments") << "auditor" << reportsKey() << 1 << false << QStringList{};
    QTest::newRow("calendar full") << "chief" << calendarKey() << 2 << true << all;
    QTest::newRow("no worktime page") << "porter" << pageKey() << 1 << true << all;
}

// Calendars of users outside the departments held at Read or Modify, and of
// other departments, are left out with their entries.
void tst_BackendDepartmentAdministration::restrictedOperatorsAreServedTheirDepartmentsCalendars()
{
    QFETCH(QString, name);
    QFETCH(QString, page);
    QFETCH(int, level);
    QFETCH(bool, administers);
    QFETCH(QStringList, served);
    const CallerContext context = fixture->loggedInOperator(name, Password, {{page, level}});
    if (administers) {
        auto set = std::make_shared<DataSet>();
        // Board is linked too, but at NoAccess. The planner must still not see Cid or the Board
        // calendar, which shows that it is the level that counts and not the mere existence of a
        // link.
        set->addRelations({link(idOf(name), departments[0], Level::Modify),
                           link(idOf(name), departments[1], Level::Read),
                           link(idOf(name), departments[2], Level::NoAccess)},
                          DataSet::createdTag);
        store().persistDataSet(set);
    }
    std::shared_ptr<DataSet> data;
    // The benchmark call takes no caller context as an argument, so the operator is supplied
    // around it.
    BackendFixture::callAs(context, [&] {
        data = BackendFixture::result(
            fixture->runtime().get<common::IBenchmarkAPIService>()->benchmarkCalendarEntriesWithData());
    });
    QStringList got;
    // A calendar whose id was not noted during setup becomes a question mark and fails the
    // comparison instead of going unnoticed.
    for (const auto& calendar : data->getEntities().value(EntityType::UserCalendar))
        got << calendars.value(calendar->getId(), QStringLiteral("?"));
    // Both lists are sorted because the service's order is not part of what is tested.
    got.sort();
    served.sort();
    QCOMPARE(got, served);
    // Counts whatever is served besides calendars. For the planner three calendars must come with
    // three entries and three relations. An entry left behind by a calendar that was filtered out
    // would raise the sum, and so would an entity of another type.
    int entries = 0;
    for (auto it = data->getEntities().begin(); it != data->getEntities().end(); ++it) {
        if (it.key() != EntityType::UserCalendar)
            entries += it.value().size();
    }
    QCOMPARE(entries, served.size());
    QCOMPARE(data->getRelations().value(db::RelationType::UserCalendarEntriesRelation).size(), served.size());
}

// Rows that are stored change the shared store for those after them. The clerk's grant leaves the
// reader with Sales, and the administrator's grant gives the clerk Board, so that row has to stay
// behind the one where he lacks it. The refusal is a part of the expected message, which tells
// apart the reasons for refusing.
void tst_BackendDepartmentAdministration::savesAreCheckedAgainstTheSaversDepartments_data()
{
    QTest::addColumn<bool>("asClerk");
    QTest::addColumn<QString>("kind"); // "grant" (created), "revoke" (the stored link deleted), "entity"
    QTest::addColumn<int>("who"); // 0 the clerk, 1 the reader
    QTest::addColumn<int>("department"); // index into departments
    QTest::addColumn<QString>("refusal"); // empty: stored

    QTest::newRow("clerk grants a Modify department") << true << "grant" << 1 << 0 << "";
    QTest::newRow("clerk grants a Read department") << true << "grant" << 1 << 1 << "Modify level";
    QTest::newRow("clerk grants a department he lacks") << true << "grant" << 1 << 2 << "Modify level";
    QTest::newRow("clerk grants himself") << true << "grant" << 0 << 0 << "themselves";
    QTest::newRow("clerk revokes his own Read") << true << "revoke" << 0 << 1 << "themselves";
    QTest::newRow("administrator grants anything") << false << "grant" << 0 << 2 << "";
    // Saved by the fixture's operator, who passes the department checks, so the refusal can come
    // only from the operator record travelling along with the link.
    QTest::newRow("an operator in the set") << false << "entity" << 1 << 0 << "Only the departments";
}

// A saver without every privilege hands out only departments he holds at
// Modify, and never to himself; nothing else travels in the set.
void tst_BackendDepartmentAdministration::savesAreCheckedAgainstTheSaversDepartments()
{
    QFETCH(bool, asClerk);
    QFETCH(QString, kind);
    QFETCH(int, who);
    QFETCH(int, department);
    QFETCH(QString, refusal);
    const int admin = who == 0 ? clerkId : readerId;
    const int departmentId = departments[department];
    auto changes = std::make_shared<DataSet>();
    if (kind == QLatin1String("revoke")) {
        for (const auto& record : store().getRelationRecords(db::RelationType::DepartmentAdministratorsRelation,
                                                             common::EntityQueryMethod::Current)) {
            if (record.firstId == admin && record.secondId == departmentId)
                changes->addRelations({record}, DataSet::deletedTag);
        }
        // Makes sure the stored link was found. An empty set would hold no change to refuse, and
        // the row would prove nothing about revoking.
        QVERIFY(!changes->getRelations().isEmpty());
    } else {
        // Reached by the entity rows as well as the grants: there the link is one the saver may
        // hand out, and the changed operator added below is what makes the set unacceptable.
        changes->addRelations({link(admin, departmentId, Level::Read)}, DataSet::createdTag);
    }
    if (kind == QLatin1String("entity")) {
        auto reader = store().getById(EntityType::Administrator, readerId, common::EntityQueryMethod::Current);
        std::static_pointer_cast<db::Administrator>(reader)->setFullName(QStringLiteral("Renamed"));
        changes->addEntities({reader}, DataSet::updatedTag + db::Administrator::typeName);
    }
    // Taken after the set is built and just before the save, so it includes the links that earlier
    // rows have stored.
    const QString before = links();
    const auto save = [&] {
        BackendFixture::run(
            settings->saveDataForOperatorWorktimeTab(changes, asClerk ? clerk : fixture->operatorContext()));
    };
    if (refusal.isEmpty()) {
        save();
        // The link is looked for in the store and not in the answer of the service, with the level
        // Read that the set asked for.
        QVERIFY(links().contains(QStringLiteral("%1>%2=%3").arg(admin).arg(departmentId).arg(int(Level::Read))));
        return;
    }
    const QString refused = BackendFixture::refusal(save);
    // The text received is printed on failure. It is empty when the save was accepted although a
    // refusal was expected.
    QVERIFY2(refused.contains(refusal), qPrintable(refused));
    // A refused save must leave the links exactly as they were, so the check has to come before
    // anything is written.
    QCOMPARE(links(), before);
}

// No graphical application is started. The moc output is included below because the test class is
// declared in this source file.
QTEST_GUILESS_MAIN(tst_BackendDepartmentAdministration)
#include "tst_BackendDepartmentAdministration.moc"
