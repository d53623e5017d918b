// The departments operators administer, on the real store: what the
// worktime tab loads, which of its saves are stored and which are refused
// with nothing stored.
#include "BackendFixture.h"

#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"

#include <QtTest>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using common::RelationWithKeys;
using db::DepartmentAdministratorsRelation;
using db::EntityType;
using Level = db::DepartmentAdministratorsRelationAccessLevel;

namespace {

const QString Password = QStringLiteral("Clerk-Secret-1");

// The clerk is given this key in initTestCase and no other privilege, so what he may do as a saver
// depends on it and on his department links.
QString pageKey()
{
    return common::Privilege::of<common::IOperatorsPage>().getKey();
}

// Builds a link in memory; nothing is stored until it travels in a DataSet. The administrator id
// goes first and the department id second, the order in which links() and the revoke branch read
// firstId and secondId. Both are plain ints, so swapped arguments would still compile.
RelationWithKeys link(int admin, int department, Level level)
{
    auto relation = std::make_shared<DepartmentAdministratorsRelation>();
    relation->setAccessLevel(level);
    return RelationWithKeys(relation, admin, department);
}

} // namespace

// One store serves the whole class, and Qt Test runs the slots in declaration order. The loading
// test counts exactly the two links from initTestCase, so it has to stay ahead of the save test,
// whose accepted rows add links that remain for later rows.
class tst_BackendDepartmentAdministration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theTabLoadsOperatorsDepartmentsGroupsAndLinks();
    void savesAreCheckedAgainstTheSaversDepartments_data();
    void savesAreCheckedAgainstTheSaversDepartments();

private:
    int addDepartment(const QString& name);
    QString links() const;
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }

    std::unique_ptr<BackendFixture> fixture;
    std::shared_ptr<common::ISettingsAPIService> settings;
    CallerContext clerk;
    int clerkId = 0;
    int readerId = 0;
    // The save rows address these by position: 0 is Sales, 1 is Plant and 2 is Board, so the order
    // of creation in initTestCase matters.
    QList<int> departments; // clerk: Modify, Read, none
};

void tst_BackendDepartmentAdministration::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    settings = fixture->runtime().get<common::ISettingsAPIService>();
    clerk = fixture->loggedInOperator(QStringLiteral("clerk"), Password, {{pageKey(), 2}});
    // The login helper hands back a caller context, so the id that links need is looked up by user
    // name.
    clerkId =
        store()
            .getOne(EntityType::Administrator,
                    common::Predicate(common::Predicate::Equal, db::Administrator::Username, QStringLiteral("clerk")),
                    common::EntityQueryMethod::Current)
            ->getId();
    // The reader never logs in here. He is the other person in the rows, which lets a grant by the
    // clerk be tested apart from a grant to himself.
    readerId = fixture->addOperator(QStringLiteral("reader"), Password, {}, true, QStringLiteral("r@example.com"));
    for (const QString& name : {QStringLiteral("Sales"), QStringLiteral("Plant"), QStringLiteral("Board")})
        departments << addDepartment(name);
    auto set = std::make_shared<DataSet>();
    // These links go straight to the store and not through the settings service, so the starting
    // state does not depend on the checks being tested. Board is left without a link on purpose.
    set->addRelations({link(clerkId, departments[0], Level::Modify), link(clerkId, departments[1], Level::Read)},
                      DataSet::createdTag);
    store().persistDataSet(set);
}

void tst_BackendDepartmentAdministration::cleanupTestCase()
{
    // The service came from the fixture's runtime, so this reference is dropped before the runtime
    // goes.
    settings.reset();
    fixture.reset();
}

// Stores one department and returns the id to use from then on. persistDataSet answers with a map
// per entity type from the id in the set to the stored id. If it maps -1 to 12, the result is 12;
// if it has no entry, the entity's own id is returned.
int tst_BackendDepartmentAdministration::addDepartment(const QString& name)
{
    auto department = std::static_pointer_cast<db::Department>(store().create(EntityType::Department));
    department->setName(name);
    auto set = std::make_shared<DataSet>();
    // Entities are filed under the tag followed by their type name, whereas the relations in this
    // test use the bare tag.
    set->addEntities({department}, DataSet::createdTag + db::Department::typeName);
    return store().persistDataSet(set).value(EntityType::Department).value(department->getId(), department->getId());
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
    // Sorting makes two snapshots comparable as text whatever order the store returns its records
    // in.
    found.sort();
    return found.join(QLatin1Char(' '));
}

// Operators without their password digests, departments, groups with their
// privilege records, and the links the grid and its details read.
void tst_BackendDepartmentAdministration::theTabLoadsOperatorsDepartmentsGroupsAndLinks()
{
    // The call is made as the clerk, so the full lists below are what an operator with just the
    // page privilege receives.
    const auto data = BackendFixture::result(settings->getDataForOperatorWorktimeTab(clerk));
    const auto admins = data->getEntitiesOfType<db::Administrator>();
    // Comparing with the store's own count avoids fixing how many accounts the fixture brings
    // along.
    QCOMPARE(admins.size(),
             store().getCount(EntityType::Administrator, common::ConstantPredicate::All,
                              common::EntityQueryMethod::Current));
    for (const auto& admin : admins)
        QVERIFY2(admin->getPasswordHash().isEmpty(), qPrintable(admin->getUsername()));
    // All three departments are expected, including Board, to which the clerk has no link.
    QCOMPARE(data->getEntities().value(EntityType::Department).size(), departments.size());
    QVERIFY(!data->getEntities().value(EntityType::AdminGroup).isEmpty());
    QVERIFY(!data->getEntities().value(EntityType::AdminPrivilege).isEmpty());
    QCOMPARE(data->getRelations().value(db::RelationType::DepartmentAdministratorsRelation).size(), 2);
    // This is a lower bound, with room for an operator who belongs to several groups.
    QVERIFY(data->getRelations().value(db::RelationType::AdminGroupRelation).size() >= admins.size());
    QVERIFY(!data->getRelations().value(db::RelationType::AdminGroupsPrivilegesRelation).isEmpty());
}

void tst_BackendDepartmentAdministration::savesAreCheckedAgainstTheSaversDepartments_data()
{
    QTest::addColumn<bool>("asClerk");
    QTest::addColumn<QString>("kind"); // "grant" (created), "revoke" (the stored link deleted), "entity"
    QTest::addColumn<int>("who"); // 0 the clerk, 1 the reader
    QTest::addColumn<int>("department"); // index into departments
    // A fragment of the expected message, matched with contains(), so two rows can share "Modify
    // level".
    QTest::addColumn<QString>("refusal"); // empty: stored

    QTest::newRow("clerk grants a Modify department") << true << "grant" << 1 << 0 << "";
    QTest::newRow("clerk grants a Read department") << true << "grant" << 1 << 1 << "Modify level";
    QTest::newRow("clerk grants a department he lacks") << true << "grant" << 1 << 2 << "Modify level";
    QTest::newRow("clerk grants himself") << true << "grant" << 0 << 0 << "themselves";
    QTest::newRow("clerk revokes his own Read") << true << "revoke" << 0 << 1 << "themselves";
    // The operator context replaces the clerk here, and the grant covers Board, which the clerk
    // could not hand out two rows of grants earlier.
    QTest::newRow("administrator grants anything") << false << "grant" << 0 << 2 << "";
    // The set also carries the link from reader to Sales, a grant the first row shows to be
    // acceptable, so it is the added operator that causes the refusal. It is sent with the
    // operator context, so the rule binds that saver too.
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
        // A revoke sends the stored record itself under the deleted tag, rather than a newly built
        // link.
        for (const auto& record : store().getRelationRecords(db::RelationType::DepartmentAdministratorsRelation,
                                                             common::EntityQueryMethod::Current)) {
            if (record.firstId == admin && record.secondId == departmentId)
                changes->addRelations({record}, DataSet::deletedTag);
        }
        // Without a match the set would be empty and the row would no longer exercise a deletion.
        QVERIFY(!changes->getRelations().isEmpty());
    } else {
        // Grants are made at Read, the level the success check looks for. The "entity" row passes
        // through here as well and then adds the operator.
        changes->addRelations({link(admin, departmentId, Level::Read)}, DataSet::createdTag);
    }
    if (kind == QLatin1String("entity")) {
        auto reader = store().getById(EntityType::Administrator, readerId, common::EntityQueryMethod::Current);
        std::static_pointer_cast<db::Administrator>(reader)->setFullName(QStringLiteral("Renamed"));
        changes->addEntities({reader}, DataSet::updatedTag + db::Administrator::typeName);
    }
    // Taken before the save, so a refused set that was stored in part would show up as a
    // difference in the links.
    const QString before = links();
    // Kept as a callable because accepted rows run it directly, while refused rows pass it to
    // BackendFixture::refusal, which returns the message.
    const auto save = [&] {
        BackendFixture::run(
            settings->saveDataForOperatorWorktimeTab(changes, asClerk ? clerk : fixture->operatorContext()));
    };
    if (refusal.isEmpty()) {
        save();
        QVERIFY(links().contains(QStringLiteral("%1>%2=%3").arg(admin).arg(departmentId).arg(int(Level::Read))));
        return;
    }
    const QString refused = BackendFixture::refusal(save);
    QVERIFY2(refused.contains(refusal), qPrintable(refused));
    QCOMPARE(links(), before);
}

QTEST_GUILESS_MAIN(tst_BackendDepartmentAdministration)
#include "tst_backend_department_administration.moc"
