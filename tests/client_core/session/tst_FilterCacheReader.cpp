// What a read of the filter cache hands out for a filter's data.
#include "FilterCacheSamples.h"

#include "session/FilterCacheReader.h"
#include "session/FilterCacheStore.h"
#include "session/FilterLoadData.h"

#include <QtTest>

using namespace filtercache;
using client::core::FilterCacheReader;
using client::core::FilterCacheStore;
using client::core::FilterLoadData;
using common::EntityQueryMethod;
using common::RelationQueryMethod;
using db::EntityType;
using db::RelationType;

namespace {

constexpr auto All = EntityQueryMethod::All;

// The defaults ask for no relations and let every user pass, so a row names just what it is about.
FilterLoadData request(QMap<EntityType, EntityQueryMethod> entityTypes,
                       QMap<RelationType, QPair<EntityQueryMethod, RelationQueryMethod>> relationTypes = {},
                       common::Predicate userPredicate = common::ConstantPredicate::All)
{
    return FilterLoadData{std::move(entityTypes), std::move(relationTypes), std::move(userPredicate)};
}

// The first method picks the entities, the second the relations between them; the two filter
// independently, as the membership rows show.
QPair<EntityQueryMethod, RelationQueryMethod> methods(EntityQueryMethod entities, RelationQueryMethod relations)
{
    return qMakePair(entities, relations);
}

} // namespace

class FilterCacheReaderTest : public QObject
{
    Q_OBJECT

private slots:
    // Expected texts list the ids for each entity type, then each relation type by its number with
    // pairs of first and second id. "47:1-100" is the membership of user 1 in department 100. The
    // rows together show the sample: users 1 and 3 are current and 2 is not, and the membership
    // 3-101 is not current.
    void read_data()
    {
        QTest::addColumn<FilterLoadData>("loadData");
        QTest::addColumn<QString>("expected");

        const auto people = QMap<EntityType, EntityQueryMethod>{{EntityType::User, All}, {EntityType::Department, All}};
        const auto allMembers = methods(All, RelationQueryMethod::All);
        const auto currentMembers = methods(All, RelationQueryMethod::Current);
        // The parent and the sub-department relation are the same link seen from its two ends, so
        // the tree row expects 101-100 under one number and 100-101 under the other.
        const auto tree = QMap<RelationType, QPair<EntityQueryMethod, RelationQueryMethod>>{
            {RelationType::DepartmentParentRelation, allMembers},
            {RelationType::DepartmentSubDepartmentsRelation, allMembers}};

        QTest::newRow("every user") << request({{EntityType::User, All}}) << "User:1,2,3";
        QTest::newRow("current users") << request({{EntityType::User, Current}}) << "User:1,3";
        // With no user left, the memberships go too, though all were asked for. The user predicate
        // does not touch the departments.
        QTest::newRow("no user satisfies the condition") << request(
            people, {{RelationType::DepartmentUserRelation, allMembers}}, common::ConstantPredicate::AlwaysFalse)
                                                         << "Department:100,101";
        // Just user 1 passes the predicate, so 2-100 and 3-101 lose their user and are dropped;
        // department 101 stays without members.
        QTest::newRow("a user left out loses the membership")
            << request(people, {{RelationType::DepartmentUserRelation, allMembers}},
                       common::Predicate(common::Predicate::Equal, db::User::FirstName, QStringLiteral("Ann")))
            << "Department:100,101 User:1 47:1-100";
        QTest::newRow("every membership") << request(people, {{RelationType::DepartmentUserRelation, allMembers}})
                                          << "Department:100,101 User:1,2,3 47:1-100,2-100,3-101";
        // Current applies to the relation here: 3-101 goes, while user 3 is still listed.
        QTest::newRow("current memberships")
            << request(people, {{RelationType::DepartmentUserRelation, currentMembers}})
            << "Department:100,101 User:1,2,3 47:1-100,2-100";
        // The other way round: Current applies to the users. User 2 goes and takes 2-100 along,
        // while 3-101 stays although that membership is not current.
        QTest::newRow("memberships of current users")
            << request({{EntityType::User, Current}, {EntityType::Department, All}},
                       {{RelationType::DepartmentUserRelation, methods(Current, RelationQueryMethod::All)}})
            << "Department:100,101 User:1,3 47:1-100,3-101";
        // A relation is handed out just when the entities at both its ends are requested; no
        // departments, no memberships.
        QTest::newRow("memberships without departments")
            << request({{EntityType::User, All}}, {{RelationType::DepartmentUserRelation, allMembers}}) << "User:1,2,3";
        QTest::newRow("department tree") << request({{EntityType::Department, All}}, tree)
                                         << "Department:100,101 44:101-100 46:100-101";
        // One direction alone yields no links at all: this row and the next ask for one each, and
        // just the tree row, with both, gets them.
        QTest::newRow("parents without sub-departments")
            << request({{EntityType::Department, All}}, {{RelationType::DepartmentParentRelation, allMembers}})
            << "Department:100,101";
        QTest::newRow("sub-departments without parents")
            << request({{EntityType::Department, All}}, {{RelationType::DepartmentSubDepartmentsRelation, allMembers}})
            << "Department:100,101";
        // Company 301 has no link to a user and is listed all the same.
        QTest::newRow("companies") << request({{EntityType::User, All}, {EntityType::VisitorCompany, All}},
                                              {{RelationType::VisitorCompanyUserRelation, allMembers}})
                                   << "User:1,2,3 VisitorCompany:300,301 498:300-1";
        QTest::newRow("company links without companies")
            << request({{EntityType::User, All}}, {{RelationType::VisitorCompanyUserRelation, allMembers}})
            << "User:1,2,3";
        QTest::newRow("types the cache does not serve") << request({{EntityType::Administrator, All}}) << "";
    }

    void read()
    {
        QFETCH(FilterLoadData, loadData);
        QFETCH(QString, expected);
        // Each row loads a store of its own, so no read can affect the next.
        FilterCacheStore store;
        store.load(sampleData());
        const auto data = FilterCacheReader::read(store, loadData);
        QCOMPARE(digest(data), expected);
    }

    // The caller owns what it gets: copies, not the cache's objects.
    void handsOutCopies()
    {
        FilterCacheStore store;
        store.load(sampleData());
        // The same request as the row "every membership", so the loops below go through users 1, 2
        // and 3 and three memberships.
        const auto data = FilterCacheReader::read(
            store,
            request({{EntityType::User, All}, {EntityType::Department, All}},
                    {{RelationType::DepartmentUserRelation, methods(All, RelationQueryMethod::All)}}));
        for (const auto& entity : data.first.value(EntityType::User)) {
            // The copy is not bound to an entity service.
            QVERIFY(!entity->isServiceSet());
            const auto held = store.withCurrent([&](client::EntityManager& manager) {
                return manager.findEntity(int(EntityType::User), entity->getId());
            });
            // The cache must really hold an entity of that type and id; a null result would also
            // differ from the copy and prove nothing.
            QVERIFY(held && held != entity);
        }
        for (const auto& record : data.second.value(RelationType::DepartmentUserRelation)) {
            // A record carries ids, not entities, so both ends are looked up in the cache's own
            // manager: the user by firstId, the department by secondId.
            const auto held = store.withCurrent([&](client::EntityManager& manager) {
                return manager.findRelation(int(RelationType::DepartmentUserRelation),
                                            manager.findEntity(int(EntityType::User), record.firstId),
                                            manager.findEntity(int(EntityType::Department), record.secondId));
            });
            // Exactly one relation joins the two in the cache, so first() is the counterpart of
            // the copy; the pointers must differ.
            QCOMPARE(held.size(), 1);
            QVERIFY(held.first() != record.relation);
        }
    }
};

QTEST_GUILESS_MAIN(FilterCacheReaderTest)
#include "tst_FilterCacheReader.moc"
