// The store itself: temporary ids, filing under inherited types, ownership,
// the mass-change bracket, adding, replacing and removing, the entity
// queries, the per-type notifications and the operations it refuses.
#include "EntityManagerTestSupport.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/EntitySignalProxy.h"
#include "sarvik/common/IDSignalProxy.h"
#include "sarvik/common/SignalTag.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/QRPrint_GuestDeletionConfig.h"

#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using namespace emtest;
using common::EntityQueryMethod;
using common::Predicate;

// The call column of refusedOperations_data stores this type in a QVariant, and QTest::addColumn
// and QFETCH only take types known to the meta-type system. The macro has to stand at global
// scope, ahead of the first use.
Q_DECLARE_METATYPE(std::function<void(EntityManager&)>)

class tst_EntityManagerStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order they are declared. This one has to stay on top:
    // a test placed above it that creates an entity would take -65536 and shift the ids expected
    // here.
    void temporaryIdsCountDownAcrossManagers();
    void createMakesOnlyKnownTypes_data();
    void createMakesOnlyKnownTypes();
    void derivedEntitiesAreFiledUnderTheirBaseTypes();
    void addingTheSameObjectTwiceAnnouncesItOnce();
    void anotherObjectWithTheIdTakesTheHeldOnesPlace();
    void ownership_data();
    void ownership();
    void ownershipWithoutASharedHolderIsRefusedBeforeFiling();
    void massChangesNest();
    void clearAnnouncesEveryObjectOnceBeforeRemovingAny();
    void serviceRemoveNotifiesThenDropsEntityAndRelations();
    void removingAnAbsentEntityOnlyWarns();
    void updateAndPersistNotifyTheTypesProxies();
    void queriesListNewEntitiesFirstAndFilterEnded();
    void getOneRefusesSeveralMatches();
    void proxiesExistForEveryTypeAndStay();
    void refusedOperations_data();
    void refusedOperations();
    void destroyedManagerLeavesNoHandlerBehind();
    void debugDumpListsTypesAndSortedEntities();
};

// Both managers draw from one counter, whatever the entity type: first takes -65536, second
// -65537, first again -65538. The log listens to first alone, so its two entries show a gap where
// the other manager's id went.
void tst_EntityManagerStore::temporaryIdsCountDownAcrossManagers()
{
    // Runs first: nothing in this process has taken an id before.
    auto first = std::make_shared<EntityManager>();
    auto second = std::make_shared<EntityManager>();
    SignalLog log(*first);
    QCOMPARE(first->create(db::EntityType::User)->getId(), -65536);
    QCOMPARE(second->create(db::EntityType::User)->getId(), -65537);
    QCOMPARE(first->create(db::EntityType::Department)->getId(), -65538);
    QCOMPARE(log.only(QStringLiteral("added")), (QStringList{"added -65536", "added -65538"}));
}

// The rows sit on both sides of the upper bound: 275 is made, 276 is refused. Lying between 0 and
// 275 is not enough, since 10 has no class behind it, and neither is being a named enumerator,
// since PseudoEntity is refused too.
void tst_EntityManagerStore::createMakesOnlyKnownTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("creates");
    QTest::newRow("first type") << 0 << true;
    QTest::newRow("last type") << 275 << true;
    QTest::newRow("gap without class") << 10 << false;
    QTest::newRow("beyond the model") << 276 << false;
    QTest::newRow("client-only pseudo type") << int(db::EntityType::PseudoEntity) << false;
}

void tst_EntityManagerStore::createMakesOnlyKnownTypes()
{
    QFETCH(int, type);
    QFETCH(bool, creates);
    auto manager = std::make_shared<EntityManager>();
    SignalLog log(*manager);
    if (!creates) {
        // The refusal has to come before anything is filed or announced, so the log and the flat
        // count must still be empty afterwards.
        QVERIFY_EXCEPTION_THROWN(manager->create(db::EntityType(type)), std::invalid_argument);
        QVERIFY(log.events.isEmpty());
        QCOMPARE(Access::flatEntityCount(*manager), 0);
        return;
    }
    const EntityPtr entity = manager->create(db::EntityType(type));
    QVERIFY(entity);
    QCOMPARE(int(entity->getType()), type);
    QVERIFY(entity->getId() < 0);
    // A manager with neither ownership flag set leaves the entity without a service; ownership()
    // covers the flags.
    QVERIFY(!entity->isServiceSet());
    QCOMPARE(manager->findEntity(type, entity->getId()), entity);
    QCOMPARE(log.events, QStringList{QStringLiteral("added %1").arg(entity->getId())});
}

// An entity created as CalendarShiftEntry can also be looked up as UserCalendarEntryAbstract, yet
// it counts once in the flat store. Removing it under the derived type must clear the base type as
// well, or the base listing would keep handing out an entity the manager no longer holds.
void tst_EntityManagerStore::derivedEntitiesAreFiledUnderTheirBaseTypes()
{
    auto manager = std::make_shared<EntityManager>();
    const EntityPtr entry = manager->create(db::EntityType::CalendarShiftEntry);
    QCOMPARE(manager->findEntity(int(db::EntityType::UserCalendarEntryAbstract), entry->getId()), entry);
    QCOMPARE(manager->getAll(db::EntityType::UserCalendarEntryAbstract, EntityQueryMethod::All), {entry});
    QCOMPARE(Access::flatEntityCount(*manager), 1);

    manager->remove(int(db::EntityType::CalendarShiftEntry), entry);
    QVERIFY(manager->getAll(db::EntityType::UserCalendarEntryAbstract, EntityQueryMethod::All).isEmpty());
    QVERIFY(!manager->findEntity(int(db::EntityType::CalendarShiftEntry), entry->getId()));
    // The dump must not mention the base type once its last entity has gone.
    QString dump;
    QDebug(&dump) << *manager;
    QVERIFY2(!dump.contains(QLatin1String("UserCalendarEntryAbstract")), qPrintable(dump));
}

// Adding an object that is already held changes nothing the second time. Had it connected the
// change handler again, the single setFirstName below would be logged as two updates.
void tst_EntityManagerStore::addingTheSameObjectTwiceAnnouncesItOnce()
{
    auto manager = std::make_shared<EntityManager>();
    SignalLog log(*manager);
    const auto alice = user(5);
    manager->add(int(db::EntityType::User), alice);
    manager->add(int(db::EntityType::User), alice);
    QCOMPARE(log.events, QStringList{"added 5"});
    alice->setFirstName(QStringLiteral("Alice"));
    QCOMPARE(log.only(QStringLiteral("updated")), QStringList{"updated 5"}); // one handler, not two
}

// A different object with an id already held replaces the held one in place: listeners hear one
// update rather than a removal and an addition, and existing relations move over to the new
// object. Here user 5 is linked to department 7, and after the swap the same relation joins the
// new user 5 to 7 in both directions.
void tst_EntityManagerStore::anotherObjectWithTheIdTakesTheHeldOnesPlace()
{
    auto manager = std::make_shared<EntityManager>();
    const auto old = user(5);
    const auto sales = department(7);
    const auto relation = membership();
    manager->add(int(db::EntityType::User), old);
    manager->add(int(db::EntityType::Department), sales);
    manager->linkRelation(db::DepartmentUserRelation::DepartmentHandle, old, sales, relation);
    // Attached only after the set-up, so the log holds nothing but what the swap announces.
    SignalLog log(*manager);

    const auto fresh = user(5);
    manager->add(int(db::EntityType::User), fresh);
    QCOMPARE(log.events, QStringList{"updated 5"});
    QCOMPARE(manager->findEntity(int(db::EntityType::User), 5), EntityPtr(fresh));
    QCOMPARE(manager->getRelationEntites(relation), qMakePair(EntityPtr(fresh), EntityPtr(sales)));
    QCOMPARE(manager->findRelation(fresh, sales), EntityManager::RelationList{relation});
    QCOMPARE(manager->findRelation(sales, fresh), EntityManager::RelationList{relation});
    // Relations are looked up by object, not by id: old still carries id 5 but no longer has a
    // link.
    QVERIFY(manager->findRelation(old, sales).isEmpty());
    QCOMPARE(manager
                 ->getAllRelation(db::DepartmentUserRelation::UsersHandle, sales, common::RelationQueryMethod::All,
                                  EntityQueryMethod::All)
                 .value(0)
                 .first,
             EntityPtr(fresh));

    // The change handler has to move with the place: the displaced object must fall silent, and
    // the new one must be heard exactly once.
    log.clear();
    old->setFirstName(QStringLiteral("stale"));
    QVERIFY(log.events.isEmpty());
    fresh->setFirstName(QStringLiteral("current"));
    QCOMPARE(log.events, QStringList{"updated 5"});
}

// The owner flag claims an entity only if it has no service yet, while the force flag claims it
// even from another manager. managerIsService says whether the manager under test ends up as the
// service.
void tst_EntityManagerStore::ownership_data()
{
    QTest::addColumn<bool>("owner");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("hasService");
    QTest::addColumn<bool>("managerIsService");
    QTest::newRow("neither flag leaves it alone") << false << false << false << false;
    QTest::newRow("owner takes one without service") << true << false << false << true;
    QTest::newRow("owner keeps another service") << true << false << true << false;
    QTest::newRow("force replaces another service") << false << true << true << true;
}

void tst_EntityManagerStore::ownership()
{
    QFETCH(bool, owner);
    QFETCH(bool, force);
    QFETCH(bool, hasService);
    QFETCH(bool, managerIsService);
    auto manager = std::make_shared<EntityManager>();
    auto other = std::make_shared<EntityManager>();
    manager->setAsOwnerOfEntities(owner);
    manager->setForceOwnershipOfEntities(force);
    const auto alice = user(5);
    if (hasService)
        alice->setService(other);
    manager->add(int(db::EntityType::User), alice);
    // Two checks are needed to tell the negative rows apart: with neither flag alice has no
    // service at all, while in the third row she keeps other, so a service is set but it is not
    // this manager.
    QCOMPARE(alice->getService() == manager, managerIsService);
    QCOMPARE(alice->isServiceSet(), hasService || managerIsService);
}

// To become an entity's service the manager needs a shared pointer to itself, which an object on
// the stack cannot give; std::bad_weak_ptr is the result. The throw must come before the entity is
// filed or its change handler connected, otherwise a failed add would leave a half-registered
// entity behind.
void tst_EntityManagerStore::ownershipWithoutASharedHolderIsRefusedBeforeFiling()
{
    EntityManager manager; // not held by a shared pointer
    manager.setAsOwnerOfEntities(true);
    SignalLog log(manager);
    const auto alice = user(5);
    QVERIFY_EXCEPTION_THROWN(manager.add(int(db::EntityType::User), alice), std::bad_weak_ptr);
    QVERIFY(!manager.findEntity(int(db::EntityType::User), 5));
    QCOMPARE(Access::flatEntityCount(manager), 0);

    const auto bob = user(6);
    // Bulk loading keeps the same rule. The log stays empty, so not even the start of a mass
    // change is announced before the refusal.
    QMap<db::EntityType, EntityManager::EntitySet> entities{{db::EntityType::User, {bob}}};
    QVERIFY_EXCEPTION_THROWN(manager.loadData(entities, {}), std::bad_weak_ptr);
    QVERIFY(!manager.findEntity(int(db::EntityType::User), 6));
    QVERIFY(log.events.isEmpty());
    alice->setFirstName(QStringLiteral("no handler was left"));
    QVERIFY(log.events.isEmpty());
}

// Start is announced by the outermost begin only, but end by both calls that lower the depth. The
// depth runs 1, 2, 1, 0 and then stays at 0, which gives start, nothing, end, end, nothing.
void tst_EntityManagerStore::massChangesNest()
{
    EntityManager manager;
    SignalLog log(manager);
    Access::beginMassChange(manager);
    Access::beginMassChange(manager);
    Access::endMassChange(manager);
    Access::endMassChange(manager);
    Access::endMassChange(manager); // depth 0: nothing
    QCOMPARE(log.events, (QStringList{"start", "end", "end"}));
}

// Clearing sends removing for the whole content before the first removed, all inside one start and
// end pair that appears even for an empty manager. A listener that hears the first removal has by
// then been warned of all of them.
void tst_EntityManagerStore::clearAnnouncesEveryObjectOnceBeforeRemovingAny()
{
    EntityManager manager;
    SignalLog log(manager);
    manager.clear();
    QCOMPARE(log.events, (QStringList{"start", "end"}));

    const auto alice = user(5);
    const auto sales = department(7);
    manager.add(int(db::EntityType::User), alice);
    manager.add(int(db::EntityType::Department), sales);
    const EntityPtr entry = manager.create(db::EntityType::CalendarShiftEntry); // filed under two types
    manager.linkRelation(db::DepartmentUserRelation::DepartmentHandle, alice, sales, membership());
    log.clear();
    manager.clear();
    QCOMPARE(log.events.first(), QStringLiteral("start"));
    QCOMPARE(log.events.last(), QStringLiteral("end"));
    // Two bracket events plus a removing and a removed for each of three objects make 8. The
    // calendar entry, filed under two types, must not be announced twice, and the dropped relation
    // adds no entry to this log.
    QCOMPARE(log.events.size(), 2 + 3 + 3);
    for (int i = 1; i <= 3; ++i)
        QVERIFY(log.events.at(i).startsWith(QLatin1String("removing ")));
    for (int i = 4; i <= 6; ++i)
        QVERIFY(log.events.at(i).startsWith(QLatin1String("removed ")));
    QVERIFY(manager.findRelation(alice, sales).isEmpty());
    QVERIFY(manager.getAll(db::EntityType::UserCalendarEntryAbstract, EntityQueryMethod::All).isEmpty());
    Q_UNUSED(entry)
}

// The overload used here takes the enumerator rather than an int and notifies the type's proxies
// ahead of the manager's own signals. Both proxies have fired before entityAboutToBeRemoved;
// department 7 hears of its lost relation between that signal and entityRemoved.
void tst_EntityManagerStore::serviceRemoveNotifiesThenDropsEntityAndRelations()
{
    auto manager = std::make_shared<EntityManager>();
    const auto alice = user(5);
    const auto sales = department(7);
    manager->add(int(db::EntityType::User), alice);
    manager->add(int(db::EntityType::Department), sales);
    manager->linkRelation(db::DepartmentUserRelation::DepartmentHandle, alice, sales, membership());
    QStringList order;
    // Declared after order, context is destroyed before it, which cuts the connections while the
    // list they write to still exists.
    QObject context;
    // The map is a temporary, so the raw pointer taken from it is usable only because the manager
    // keeps its proxies alive.
    connect(manager->getAllRemovingSignals().value(db::EntityType::User).get(), &common::IDSignalProxy::directSignal,
            &context, [&](QList<int> ids) { order << QStringLiteral("removing proxy %1").arg(ids.value(0)); });
    connect(manager->getAllRemovedSignals().value(db::EntityType::User).get(), &common::IDSignalProxy::directSignal,
            &context, [&](QList<int> ids) { order << QStringLiteral("removed proxy %1").arg(ids.value(0)); });
    connect(manager.get(), &EntityManager::entityAboutToBeRemoved, &context,
            [&](const EntityPtr& entity) { order << QStringLiteral("removing %1").arg(entity->getId()); });
    connect(manager.get(), &EntityManager::entityRemoved, &context,
            [&](const EntityPtr& entity) { order << QStringLiteral("removed %1").arg(entity->getId()); });
    connect(manager.get(), &EntityManager::entityRelationsChanged, &context,
            [&](const EntityPtr& entity) { order << QStringLiteral("relations %1").arg(entity->getId()); });

    manager->remove(db::EntityType::User, EntityPtr(alice));
    // The department, still held, hears that its relations changed.
    QCOMPARE(order, (QStringList{"removing proxy 5", "removed proxy 5", "removing 5", "relations 7", "removed 5"}));
    QVERIFY(!manager->findEntity(int(db::EntityType::User), 5));
    // The link must be gone when asked from the department's side too, or it would lead to a user
    // no longer held.
    QVERIFY(manager
                ->getAllRelation(db::DepartmentUserRelation::UsersHandle, sales, common::RelationQueryMethod::All,
                                 EntityQueryMethod::All)
                .isEmpty());
    // With no relation left, value(0) yields a null pointer, so this also checks that
    // getRelationEntites answers null with a null first entity.
    QVERIFY(!manager->getRelationEntites(manager->findRelation(alice, sales).value(0)).first);
}

void tst_EntityManagerStore::removingAnAbsentEntityOnlyWarns()
{
    EntityManager manager;
    SignalLog log(manager);
    // ignoreMessage does more than silence the output: the test fails if the warning does not
    // arrive. It has to be set before the call, and the text must match exactly, including 63 for
    // the User type.
    QTest::ignoreMessage(QtWarningMsg, "Nonexistent entity (type=63,id=5) removed!");
    manager.remove(int(db::EntityType::User), user(5));
    QVERIFY(log.events.isEmpty());
}

// Each step notifies two proxies of the type: the one before it carries the entities, the one
// after it their ids. persist hands back the temporary id unchanged, and the entity stays filed
// under it.
void tst_EntityManagerStore::updateAndPersistNotifyTheTypesProxies()
{
    auto manager = std::make_shared<EntityManager>();
    const EntityPtr created = manager->create(db::EntityType::User);
    QStringList heard;
    QObject context;
    // Builds one handler per signal. kind has to be captured by value, because the handler
    // outlives the call that made it; heard is shared by reference so that all four handlers write
    // into one ordered list.
    const auto entities = [&](const char* kind) {
        return [&heard, kind](QList<EntityPtr> list, std::shared_ptr<common::SignalTag> tag) {
            heard << QStringLiteral("%1 %2%3").arg(QLatin1String(kind)).arg(list.size()).arg(tag ? " tagged" : "");
        };
    };
    const auto ids = [&](const char* kind) {
        return [&heard, kind](QList<int> list, std::shared_ptr<common::SignalTag> tag) {
            QStringList texts;
            for (int id : list)
                texts << QString::number(id);
            heard << QStringLiteral("%1 [%2]%3")
                         .arg(QLatin1String(kind), texts.join(QLatin1Char(',')), QLatin1String(tag ? " tagged" : ""));
        };
    };
    const auto type = db::EntityType::User;
    connect(manager->getAllUpdatingSignals().value(type).get(), &common::EntitySignalProxy::directSignal, &context,
            entities("updating"));
    connect(manager->getAllUpdatedSignals().value(type).get(), &common::IDSignalProxy::directSignal, &context,
            ids("updated"));
    connect(manager->getAllPersistingSignals().value(type).get(), &common::EntitySignalProxy::directSignal, &context,
            entities("persisting"));
    connect(manager->getAllPersistedSignals().value(type).get(), &common::IDSignalProxy::directSignal, &context,
            ids("persisted"));

    manager->update(type, created);
    QCOMPARE(manager->persist(type, created), created->getId()); // still temporary
    QCOMPARE(manager->persistAll(type, {}), QList<int>());
    const QString id = QString::number(created->getId());
    // Six entries for three calls: the empty persistAll still notifies both proxies, with 0
    // entities and an empty id list. No entry ends in tagged, so the proxies pass a null tag here.
    QCOMPARE(heard,
             (QStringList{"updating 1", "updated [" + id + "]", "persisting 1", "persisted [" + id + "]",
                          "persisting 0", "persisted []"}));
    QCOMPARE(manager->findEntity(int(type), created->getId()), created);
}

// The list expected from getAll is in ascending order of id. Temporary ids count down, so the
// entity created last has the lowest one and leads, followed by the first created, then 3 and 4.
void tst_EntityManagerStore::queriesListNewEntitiesFirstAndFilterEnded()
{
    auto manager = std::make_shared<EntityManager>();
    const EntityPtr createdFirst = manager->create(db::EntityType::User);
    const EntityPtr createdSecond = manager->create(db::EntityType::User);
    const auto stored = user(3, QStringLiteral("Stored"));
    const auto left = user(4, QStringLiteral("Left"));
    // Ends the validity at this moment, so the queries below, which run later, no longer count
    // user 4 as current. All still returns it; Current gives 3 out of 4.
    left->setHistoricValidTo(QDateTime::currentDateTime());
    manager->add(int(db::EntityType::User), stored);
    manager->add(int(db::EntityType::User), left);

    const auto all = manager->getAll(db::EntityType::User, EntityQueryMethod::All);
    QCOMPARE(all, (EntityManager::EntityList{createdSecond, createdFirst, stored, left}));
    QCOMPARE(manager->getAll(db::EntityType::User, EntityQueryMethod::Current).size(), 3);
    QCOMPARE(manager->getById(db::EntityType::User, 4, EntityQueryMethod::All), EntityPtr(left));
    QVERIFY(!manager->getById(db::EntityType::User, 4, EntityQueryMethod::Current));
    QVERIFY(!manager->getById(db::EntityType::User, 99, EntityQueryMethod::All));
    // A type under which nothing was filed gives an empty list, not an error.
    QVERIFY(manager->getAll(db::EntityType::Card, EntityQueryMethod::All).isEmpty());

    const Predicate named(Predicate::StartsWith, db::User::DisplayName, QStringLiteral("S"));
    QCOMPARE(manager->getMany(db::EntityType::User, named, EntityQueryMethod::All), {stored});
    // Temporary ids are negative, so this predicate keeps the stored users only: 3 and 4 with All,
    // 3 alone with Current since 4 has ended.
    const Predicate positive(Predicate::Greater, db::Entity::Id, 0);
    QCOMPARE(manager->getIds(db::EntityType::User, positive, EntityQueryMethod::All), (QList<int>{3, 4}));
    QCOMPARE(manager->getIds(db::EntityType::User, positive, EntityQueryMethod::Current), QList<int>{3});
    QCOMPARE(manager->getCount(db::EntityType::User, common::ConstantPredicate::All, EntityQueryMethod::All), 4);
    // The typed forms take the type from the template argument and need no cast, and they must
    // agree with the untyped calls above.
    QCOMPARE(manager->getMany<db::User>(named).value(0)->getDisplayName(), QStringLiteral("Stored"));
    QCOMPARE(manager->getById<db::User>(3), stored);
    QCOMPARE(manager->getOne<db::User>(named), stored);
    QVERIFY(!manager->getOne<db::User>(Predicate(Predicate::StartsWith, db::User::DisplayName, QStringLiteral("X"))));
    const auto made = manager->create<db::User>();
    QCOMPARE(manager->getById<db::User>(made->getId()), made);
}

// getOne has three outcomes: null for no match, the entity for one, and an exception for several
// instead of an arbitrary pick. Two users and a predicate that accepts everything force the last.
void tst_EntityManagerStore::getOneRefusesSeveralMatches()
{
    auto manager = std::make_shared<EntityManager>();
    manager->add(int(db::EntityType::User), user(3));
    manager->add(int(db::EntityType::User), user(4));
    try {
        manager->getOne(db::EntityType::User, common::ConstantPredicate::All, EntityQueryMethod::All);
        // Reached only when nothing was thrown; QFAIL records the failure and returns from the
        // function.
        QFAIL("two matches were accepted");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("EntityManager: getOne has multiple results!"));
    }
    const Predicate nobody(Predicate::Equal, db::Entity::Id, 99);
    QVERIFY(!manager->getOne(db::EntityType::User, nobody, EntityQueryMethod::All));
    const Predicate three(Predicate::Equal, db::Entity::Id, 3);
    QCOMPARE(manager->getOne(db::EntityType::User, three, EntityQueryMethod::All)->getId(), 3);
}

// Each known entity type has its updated proxy even though this manager holds nothing. Asking
// again must give the same proxy object, since a listener connected to the first would hear
// nothing from a second.
void tst_EntityManagerStore::proxiesExistForEveryTypeAndStay()
{
    EntityManager manager;
    const auto updated = manager.getAllUpdatedSignals();
    QCOMPARE(updated.size(), db::EntityTypeHelper::EntityTypes.size());
    QCOMPARE(manager.getAllUpdatedSignals().value(db::EntityType::User), updated.value(db::EntityType::User));
    QCOMPARE(manager.getAllRelationChangedSignals().size(), db::RelationTypeHelper::RelationTypes.size());
    // The two historic maps are empty, so a look-up by type in them gives a null proxy.
    QVERIFY(manager.getAllHistoricChangedSignals().isEmpty());
    QVERIFY(manager.getAllRelationHistoricChangedSignals().isEmpty());
}

// Each row wraps one call in a function taking the manager, so that refusedOperations can run it
// against a manager of its own and compare the exception's text. The last two rows carry messages
// of their own.
void tst_EntityManagerStore::refusedOperations_data()
{
    using Call = std::function<void(EntityManager&)>;
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("message");
    const QString notImplemented = QStringLiteral("Method not implemented in EntityManager");
    // Captured by value in the rows, because the calls run after this function has returned.
    const auto all = common::ConstantPredicate::All;
    QTest::newRow("countQuery") << Call([all](EntityManager& m) { m.countQuery(QStringLiteral("q"), all); })
                                << notImplemented;
    QTest::newRow("entityQuery") << Call([all](EntityManager& m) {
        m.entityQuery(db::EntityType::User, QStringLiteral("q"), all, 0, false);
    }) << notImplemented;
    QTest::newRow("getAt") << Call([](EntityManager& m) { m.getAt(db::EntityType::User, QDateTime()); })
                           << notImplemented;
    QTest::newRow("setSignalTag") << Call([](EntityManager& m) { m.setSignalTag(nullptr); }) << notImplemented;
    // Asking for one type's proxy is refused, although getAllUpdatedSignals hands out the whole
    // map.
    QTest::newRow("per-type proxy") << Call([](EntityManager& m) { m.updatedSignal(db::EntityType::User); })
                                    << notImplemented;
    QTest::newRow("begin") << Call([](EntityManager& m) { m.begin(); }) << notImplemented;
    QTest::newRow("onCommitted") << Call([](EntityManager& m) { m.onCommitted([] {}); }) << notImplemented;
    QTest::newRow("revert") << Call([](EntityManager& m) { m.revert(db::EntityType::User, user(1)); })
                            << notImplemented;
    QTest::newRow("cloneEntity") << Call([](EntityManager& m) { m.cloneEntity(user(1)); })
                                 << QStringLiteral("not supported");
    QTest::newRow("forceRemove") << Call([](EntityManager& m) { m.forceRemove(db::EntityType::User, user(1)); })
                                 << QStringLiteral("EntityManager forceRemove not implemented yet");
}

// A refused call has to throw before it changes or announces anything. Some rows pass a user(1) of
// their own, another object with the id already held, so the last check shows that id 1 is still
// filed after revert and forceRemove.
void tst_EntityManagerStore::refusedOperations()
{
    QFETCH(std::function<void(EntityManager&)>, call);
    QFETCH(QString, message);
    EntityManager manager;
    manager.add(int(db::EntityType::User), user(1));
    // Connected after the add, so that the addition itself is not in the log.
    SignalLog log(manager);
    try {
        call(manager);
        QFAIL("the operation was served");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromLatin1(error.what()), message);
    }
    QVERIFY(log.events.isEmpty());
    QVERIFY(manager.findEntity(int(db::EntityType::User), 1));
}

// One entity can be held by two managers at once. When one of them is destroyed its change handler
// must go with it, or alice's next change would call into a dead object; the surviving manager's
// handler must stay and report the change once.
void tst_EntityManagerStore::destroyedManagerLeavesNoHandlerBehind()
{
    const auto alice = user(5);
    auto survivor = std::make_shared<EntityManager>();
    survivor->add(int(db::EntityType::User), alice);
    {
        // The inner scope ends this manager while alice and survivor live on.
        auto gone = std::make_shared<EntityManager>();
        gone->add(int(db::EntityType::User), alice);
        gone->copyData(survivor, false);
    }
    SignalLog log(*survivor);
    alice->setFirstName(QStringLiteral("changed after the other manager went"));
    QCOMPARE(log.events, QStringList{"updated 5"});
}

void tst_EntityManagerStore::debugDumpListsTypesAndSortedEntities()
{
    const auto dumpOf = [](const EntityManager& manager) {
        QString text;
        // The temporary QDebug is destroyed at the end of the statement, which flushes its stream,
        // so text is complete on the next line.
        QDebug(&text) << manager;
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    EntityManager empty;
    QStringList lines = dumpOf(empty);
    for (QString& line : lines)
        line = line.trimmed();
    // Both headings are printed even when there is nothing beneath them.
    QCOMPARE(lines, (QStringList{"EntityManager [", "entities: [", "]", "relations: [", "]", "]"}));

    EntityManager manager;
    const auto alice = user(12);
    const auto bob = user(3);
    // Entities print as the id followed by the user data in brackets, so alice becomes 12 (a) and
    // bob, who has none, 3 ().
    alice->setUserData(QStringLiteral("a"));
    const auto sales = department(7);
    manager.add(int(db::EntityType::User), alice);
    manager.add(int(db::EntityType::User), bob);
    manager.add(int(db::EntityType::Department), sales);
    manager.linkRelation(db::DepartmentUserRelation::DepartmentHandle, alice, sales, membership());
    const QString dump = dumpOf(manager).join(QLatin1Char('\n'));
    // Texts sort as strings: "12 (a)" before "3 ()"; a relation appears once.
    QVERIFY2(dump.indexOf(QLatin1String("\"12 (a)\"")) < dump.indexOf(QLatin1String("\"3 ()\"")), qPrintable(dump));
    // Either order of the two ends is accepted, but the sum must be 1: a relation can be found
    // from both ends, and the dump must not list it once for each.
    QCOMPARE(dump.count(QLatin1String("12, 7 ()")) + dump.count(QLatin1String("7, 12 ()")), 1);
    QVERIFY(dump.contains(QLatin1String("\"DepartmentUserRelation\"")));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_EntityManagerStore)
#include "tst_EntityManagerStore.moc"
