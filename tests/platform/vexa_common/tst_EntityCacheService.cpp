/*
 * Checks that the entity cache answers from what it has read until a change that concerns the
 * answer, and reads again after it. The entity service underneath holds the operators and groups,
 * and its counters operatorReads and listReads tell a cached answer from a fresh read. A change
 * reaches the cache by an invalidation call, or by a probe whose number has moved since the last
 * use. The tests also cover privileges merged over several groups, reads that fail or overlap with
 * a change, and the copies handed to callers.
 */
#include "OperatorEntityService.h"

#include "sarvik/common/AuthorizationHelper.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/db/BagcheckRuleCheckGroup.h"
#include "sarvik/db/SettingsData.h"

#include <QTest>

using namespace sarvik;
using common::EntityCacheService;

using Invalidation = std::function<void(EntityCacheService&)>;
// addColumn and QFETCH need the type known to the meta-object system, and the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Invalidation)

namespace {

using Levels = QMap<QString, int>;

struct Fixture
{
    std::shared_ptr<OperatorEntityService> entities = OperatorEntityService::make();
    std::shared_ptr<EntityCacheService> cache = std::make_shared<EntityCacheService>(entities);

    Fixture()
    {
        entities->addOperator(QStringLiteral("anna"), {entities->addGroup(false, {{QStringLiteral("IUsersPage"), 1}})});
    }
};

} // namespace

class tst_EntityCacheService : public QObject
{
    Q_OBJECT

private slots:
    void privilegesOfGroups_data();
    void privilegesOfGroups();
    void invalidation_data();
    void invalidation();
    void invalidationDuringReadIsKept();
    void changeProbe_data();
    void changeProbe();
    void failedReadIsNotCached();
    void servesClones();
    void listsFollowTheHierarchy();
};

void tst_EntityCacheService::privilegesOfGroups_data()
{
    // Entry i of hasAll belongs to entry i of groups, so the two lists of a row need the same
    // length.
    QTest::addColumn<QList<bool>>("hasAll");
    QTest::addColumn<QList<Levels>>("groups");
    QTest::addColumn<common::PrivilegeSet>("expected");

    QTest::newRow("no group") << QList<bool>{} << QList<Levels>{} << common::PrivilegeSet{};
    QTest::newRow("one group") << QList<bool>{false} << QList<Levels>{{{"ISettingsPage", 1}}}
                               << common::PrivilegeSet{false, {{"ISettingsPage", 1}}};
    // For each privilege the highest level counts: IUsersPage has 1 and 2 and ends at 2,
    // RemoteOpen is in the first group alone and keeps its 2.
    QTest::newRow("highest level of two groups")
        << QList<bool>{false, false} << QList<Levels>{{{"IUsersPage", 1}, {"RemoteOpen", 2}}, {{"IUsersPage", 2}}}
        << common::PrivilegeSet{false, {{"IUsersPage", 2}, {"RemoteOpen", 2}}};
    // One group with the flag sets it for the whole, yet the levels of the other group are still
    // reported.
    QTest::newRow("a group with all privileges") << QList<bool>{false, true} << QList<Levels>{{{"IUsersPage", 1}}, {}}
                                                 << common::PrivilegeSet{true, {{"IUsersPage", 1}}};
}

void tst_EntityCacheService::privilegesOfGroups()
{
    QFETCH(QList<bool>, hasAll);
    QFETCH(QList<Levels>, groups);
    QFETCH(common::PrivilegeSet, expected);

    auto entities = OperatorEntityService::make();
    QList<std::shared_ptr<db::AdminGroup>> memberships;
    for (int i = 0; i < groups.size(); ++i)
        memberships << entities->addGroup(hasAll.at(i), groups.at(i));
    entities->addOperator(QStringLiteral("anna"), memberships);
    EntityCacheService cache(entities);

    const auto privileges = cache.getPrivileges(QStringLiteral("anna"));
    QVERIFY(privileges);
    QCOMPARE(*privileges, expected);
    QVERIFY(!cache.getPrivileges(QStringLiteral("nobody")));
    QVERIFY(!cache.getPrivileges(QString()));
}

void tst_EntityCacheService::invalidation_data()
{
    QTest::addColumn<Invalidation>("invalidate");
    QTest::addColumn<bool>("readsAgain");

    using Cache = EntityCacheService;
    // The type is captured by value, since the row's function is called only after this one has
    // returned.
    const auto entity = [](db::EntityType type) { return Invalidation([type](Cache& c) { c.invalidate(type); }); };
    const auto relation = [](db::RelationType type) { return Invalidation([type](Cache& c) { c.invalidate(type); }); };

    QTest::newRow("nothing changed") << Invalidation([](Cache&) {}) << false;
    QTest::newRow("operator") << entity(db::EntityType::Administrator) << true;
    QTest::newRow("group") << entity(db::EntityType::AdminGroup) << true;
    QTest::newRow("privilege record") << entity(db::EntityType::AdminPrivilege) << true;
    QTest::newRow("membership") << relation(db::RelationType::AdminGroupRelation) << true;
    QTest::newRow("group's records") << relation(db::RelationType::AdminGroupsPrivilegesRelation) << true;
    QTest::newRow("unrelated entity") << entity(db::EntityType::Event) << false;
    QTest::newRow("unrelated relation") << relation(db::RelationType::SavedFilterAdminGroupRelation) << false;
    QTest::newRow("everything") << Invalidation([](Cache& c) { c.invalidateAll(); }) << true;
}

void tst_EntityCacheService::invalidation()
{
    QFETCH(Invalidation, invalidate);
    QFETCH(bool, readsAgain);

    Fixture f;
    QVERIFY(f.cache->getPrivileges(QStringLiteral("anna")));
    QVERIFY(f.cache->getAdministrator(QStringLiteral("anna")));
    // Two different questions, one read: the privileges and the operator are both answered from
    // it.
    QCOMPARE(f.entities->operatorReads, 1);

    invalidate(*f.cache);
    QVERIFY(f.cache->getPrivileges(QStringLiteral("anna")));
    QCOMPARE(f.entities->operatorReads, readsAgain ? 2 : 1);
}

// The hook reports a privilege change while the first read is still under way. Keeping that read's
// answer as current would lose the change, so the second request has to read again, which makes
// two reads.
void tst_EntityCacheService::invalidationDuringReadIsKept()
{
    Fixture f;
    f.entities->duringRead = [&f] {
        f.entities->duringRead = nullptr;
        f.cache->invalidate(db::EntityType::AdminPrivilege);
    };

    QVERIFY(f.cache->getPrivileges(QStringLiteral("anna")));
    // The first answer may predate the change; it must not be served again.
    QVERIFY(f.cache->getPrivileges(QStringLiteral("anna")));
    QCOMPARE(f.entities->operatorReads, 2);
}

void tst_EntityCacheService::changeProbe_data()
{
    QTest::addColumn<QList<qint64>>("answers"); // per use; -1: no answer
    QTest::addColumn<int>("reads");
    QTest::newRow("counter unchanged") << QList<qint64>{5, 5, 5} << 1;
    // The first use reads at 5, the second sees 6 and reads again, the third sees 6 once more and
    // is served from the cache.
    QTest::newRow("counter moved on") << QList<qint64>{5, 6, 6} << 2;
    QTest::newRow("counter moved twice") << QList<qint64>{5, 6, 7} << 3;
    QTest::newRow("counter unreadable") << QList<qint64>{-1, -1, -1} << 3;
    // No answer is no proof that nothing changed, so the use at -1 reads; the first 4 has no
    // earlier number to match and reads too, the second 4 doesn't.
    QTest::newRow("counter readable again") << QList<qint64>{-1, 4, 4} << 2;
}

// Another process's commits reach the cache only through the probe.
void tst_EntityCacheService::changeProbe()
{
    QFETCH(QList<qint64>, answers);
    QFETCH(int, reads);

    Fixture f;
    int use = 0;
    f.cache->setChangeProbe([&]() -> std::optional<qint64> {
        const qint64 answer = answers.value(use++);
        return answer < 0 ? std::nullopt : std::optional<qint64>(answer);
    });
    for (int i = 0; i < answers.size(); ++i)
        QVERIFY(f.cache->getPrivileges(QStringLiteral("anna")));
    // The probe is asked exactly once per use, also when the answer then comes from the cache.
    QCOMPARE(use, answers.size());
    QCOMPARE(f.entities->operatorReads, reads);
}

void tst_EntityCacheService::failedReadIsNotCached()
{
    Fixture f;
    f.entities->failReads = true;
    // The exception passes through the cache to the caller and isn't remembered: the next request,
    // with reads working again, succeeds.
    QVERIFY_EXCEPTION_THROWN(f.cache->getPrivileges(QStringLiteral("anna")), std::runtime_error);
    f.entities->failReads = false;
    QVERIFY(f.cache->getPrivileges(QStringLiteral("anna")));
}

void tst_EntityCacheService::servesClones()
{
    Fixture f;
    const auto first = common::AuthorizationHelper::getAdmin(f.cache, QStringLiteral("anna"));
    const auto second = common::AuthorizationHelper::getAdmin(f.cache, QStringLiteral("anna"));
    const auto uncached = common::AuthorizationHelper::getAdmin(
        std::static_pointer_cast<common::IEntityService>(f.entities), QStringLiteral("anna"));
    for (const auto& admin : {first, second, uncached}) {
        QVERIFY(admin);
        QCOMPARE(admin->getUsername(), QStringLiteral("anna"));
        // A copy carries no entity service, whether it came through the cache or straight from the
        // service.
        QVERIFY(!admin->isServiceSet());
    }
    // Each caller may change its own copy.
    QVERIFY(first != second);
    QVERIFY(!common::AuthorizationHelper::getAdmin(f.cache, QStringLiteral("nobody")));
}

void tst_EntityCacheService::listsFollowTheHierarchy()
{
    Fixture f;
    f.entities->addEntity(std::make_shared<db::BagcheckRuleCheckGroup>(true, f.entities, 100));
    f.entities->addEntity(std::make_shared<db::SettingsData>(true, f.entities, 101));

    QCOMPARE(f.cache->getAll(db::EntityType::BagcheckRuleAbstract).size(), 1);
    QCOMPARE(f.cache->getAll(db::EntityType::SettingsData).size(), 1);
    QCOMPARE(f.cache->getAll(db::EntityType::BagcheckRuleAbstract).first()->isServiceSet(), false);
    // Three calls, two reads: the third asks for a list already held.
    QCOMPARE(f.entities->listReads, 2);

    // A derived type's change reaches the lists of its base types only.
    f.cache->invalidate(db::EntityType::BagcheckRuleCheckGroup);
    f.cache->getAll(db::EntityType::BagcheckRuleAbstract);
    f.cache->getAll(db::EntityType::SettingsData);
    // Only the abstract rule's list is read again, 2 + 1 = 3; the settings list, outside that
    // hierarchy, still comes from the cache.
    QCOMPARE(f.entities->listReads, 3);
}

QTEST_MAIN(tst_EntityCacheService)
#include "tst_EntityCacheService.moc"
