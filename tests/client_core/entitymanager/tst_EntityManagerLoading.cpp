// Data sets entering a manager (loading, re-pointing, merging) and copying
// one manager into another, shared or cloned.
#include "EntityManagerTestSupport.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"

#include <QtTest>

using namespace sarvik;
using namespace emtest;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationQueryMethod;
using common::RelationWithKeys;
using Membership = db::DepartmentUserRelation;

namespace {

// Relations name their ends by id alone, so a set can hold a relation whose user or department is
// not among its entities. The cases about absent entities and about merging rely on that. The
// lists are turned into set types, so the order in which a caller writes the entities carries no
// meaning.
std::shared_ptr<DataSet> dataSetOf(const QList<EntityPtr>& entities, const QList<RelationWithKeys>& relations = {})
{
    auto set = std::make_shared<DataSet>();
    set->addEntities(DataSet::EntitySet(entities.begin(), entities.end()));
    set->addRelations(DataSet::RelationSet(relations.begin(), relations.end()));
    return set;
}

// The user id is the first end and the department id the second. The default argument is evaluated
// anew at each call that leaves it out, so a case that later compares relation objects has to pass
// its own pointer, as the merge case does with its kept and repeated memberships.
RelationWithKeys member(int userId, int departmentId, const std::shared_ptr<Membership>& relation = membership())
{
    return RelationWithKeys(relation, userId, departmentId);
}

// Asks from the user's side with both filters open. Each answer pairs the related department
// (first) with the relation object (second), so comparing two such lists compares object identity
// and not just ids.
EntityManager::EntityRelationList departmentsOf(EntityManager& manager, const EntityPtr& person)
{
    return manager.getAllRelation(Membership::DepartmentHandle, person, RelationQueryMethod::All,
                                  EntityQueryMethod::All);
}

} // namespace

// Each slot builds its own managers, so the slots can run alone or in another order. In most of
// them the SignalLog is attached after the setup, which keeps events of the preparation out of the
// expected lists.
class tst_EntityManagerLoading : public QObject
{
    Q_OBJECT

private slots:
    void loadDataAnnouncesReplacedThenNewThenRelations();
    void loadingReplacesHeldObjectsEverywhere();
    void loadingTakesAnObjectListedTwiceOnce();
    void loadingAnEmptyDataSet();
    void relationToAnAbsentEntityIsSkippedWithAWarning_data();
    void relationToAnAbsentEntityIsSkippedWithAWarning();
    void updateEntityPointersAnnouncesWithoutRelations();
    void mergeEntities_data();
    void mergeEntities();
    void mergeRelationsRemovesOnlyOnCompleteSides_data();
    void mergeRelationsRemovesOnlyOnCompleteSides();
    void sharedCopyAnnouncesAndShares();
    void sharedCopyReplacesObjectsTheOtherDoesNotHold();
    void clonedCopySharesNothingAndUpdatesByTypeAndId();
    void copyConstructorSharesTheSnapshotManager();
};

// Expects one sequence across the three sorts of entity: user 5 is held beforehand and counts as
// updated, department 7 is new and counts as added, and the locally created user is not in the set
// and appears in no event.
void tst_EntityManagerLoading::loadDataAnnouncesReplacedThenNewThenRelations()
{
    auto manager = std::make_shared<EntityManager>();
    manager->add(int(db::EntityType::User), user(5));
    const EntityPtr created = manager->create(db::EntityType::User);
    SignalLog log(*manager);
    manager->loadData(dataSetOf({user(5), department(7)}, {member(5, 7)}));
    // Two "end" events are expected: the first comes before any entity is announced, the second
    // after the last relation signal. A listener that reacts to the first one has not yet been
    // told about 5 or 7.
    QCOMPARE(log.events, (QStringList{"start", "end", "updated 5", "added 7", "relations 5", "relations 7", "end"}));
    QCOMPARE(departmentsOf(*manager, manager->findEntity(int(db::EntityType::User), 5)).size(), 1);
    QCOMPARE(manager->findEntity(int(db::EntityType::User), created->getId()), created); // untouched
}

// A loaded object with a known id takes the place of the held one. The case follows that through
// lookup by id, the ends of a relation, the search from either end and the change signals.
void tst_EntityManagerLoading::loadingReplacesHeldObjectsEverywhere()
{
    auto manager = std::make_shared<EntityManager>();
    const auto held = user(5);
    const auto sales = department(7);
    manager->loadData(dataSetOf({held, sales}, {member(5, 7)}));
    held->setFirstName(QStringLiteral("local change"));
    // Fetched while the old user object is still held, so the later checks can show that this same
    // relation object now leads to the new one. value(0) gives null instead of failing on an empty
    // list.
    const auto relation = manager->findRelation(held, sales).value(0);

    const auto incoming = user(5);
    // The set holds neither the department nor the relation, yet both must still be there
    // afterwards: loading adds and replaces but does not remove what the set leaves out.
    manager->loadData(dataSetOf({incoming}));
    QCOMPARE(manager->findEntity(int(db::EntityType::User), 5), EntityPtr(incoming));
    QVERIFY(incoming->getFirstName().isEmpty()); // the change stays with the replaced object
    QCOMPARE(manager->getRelationEntites(relation), qMakePair(EntityPtr(incoming), EntityPtr(sales)));
    // The ends are given in the opposite order from the first search, so this also shows that the
    // relation is found from the department's side.
    QCOMPARE(manager->findRelation(sales, incoming), EntityManager::RelationList{relation});
    SignalLog log(*manager);
    held->setFirstName(QStringLiteral("ignored"));
    incoming->setFirstName(QStringLiteral("heard"));
    // Both objects were changed but one event is expected. A second "updated 5" would mean that
    // the manager still listens to the object it has replaced.
    QCOMPARE(log.events, QStringList{"updated 5"});

    // The same relation object loaded again is listed twice.
    manager->loadData(dataSetOf({}, {member(5, 7, std::static_pointer_cast<Membership>(relation))}));
    QCOMPARE(manager->findRelation(incoming, sales).size(), 2);
}

// The map files the same pointer under User and under Department. Announcements go by object and
// not by map entry, so two entries give a single "added 5".
void tst_EntityManagerLoading::loadingTakesAnObjectListedTwiceOnce()
{
    auto manager = std::make_shared<EntityManager>();
    SignalLog log(*manager);
    const auto alice = user(5);
    QMap<db::EntityType, EntityManager::EntitySet> entities{{db::EntityType::User, {alice}},
                                                            {db::EntityType::Department, {alice}}};
    manager->loadData(entities, {});
    QCOMPARE(log.only(QStringLiteral("added")), QStringList{"added 5"});
}

// The frame of start and two ends is sent even with nothing between, so a listener that waits for
// the end is released by an empty load too.
void tst_EntityManagerLoading::loadingAnEmptyDataSet()
{
    EntityManager manager;
    SignalLog log(manager);
    manager.loadData(DataSet());
    QCOMPARE(log.events, (QStringList{"start", "end", "end"}));
}

// Id 99 exists neither in the manager nor in the loaded set. The side column is the text expected
// in the warning, telling which end could not be found.
void tst_EntityManagerLoading::relationToAnAbsentEntityIsSkippedWithAWarning_data()
{
    QTest::addColumn<int>("userId");
    QTest::addColumn<int>("departmentId");
    QTest::addColumn<QString>("side");
    QTest::newRow("first end absent") << 99 << 7 << "(1)";
    QTest::newRow("second end absent") << 5 << 99 << "(2)";
}

void tst_EntityManagerLoading::relationToAnAbsentEntityIsSkippedWithAWarning()
{
    QFETCH(int, userId);
    QFETCH(int, departmentId);
    QFETCH(QString, side);
    auto manager = std::make_shared<EntityManager>();
    // Department 7 comes from the manager alone, so member(6, 7) can be loaded only if ends are
    // also looked up among entities held before the load.
    manager->add(int(db::EntityType::Department), department(7)); // held before, not in the data set
    SignalLog log(*manager);
    // Has to be registered before the load that triggers the warning, and QtTest fails the case if
    // no matching message arrives. The escape is needed because the parentheses would otherwise
    // form a group, and "(1)" would match any message containing a 1.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(side)));
    manager->loadData(dataSetOf({user(5), user(6)}, {member(userId, departmentId), member(6, 7)}));
    // Everything else is loaded and announced; the store is whole.
    QCOMPARE(log.only(QStringLiteral("added")).size(), 2);
    // Users 5 and 6 are both added, but 5 gets no relation signal: in either row its one possible
    // membership is the skipped one. The sound relation 6 to 7 is announced for both of its ends.
    QCOMPARE(log.only(QStringLiteral("relations")), (QStringList{"relations 6", "relations 7"}));
    QCOMPARE(log.events.last(), QStringLiteral("end"));
    const EntityPtr alice = manager->findEntity(int(db::EntityType::User), 5);
    QVERIFY(alice);
    QVERIFY(departmentsOf(*manager, alice).isEmpty());
    QCOMPARE(departmentsOf(*manager, manager->findEntity(int(db::EntityType::User), 6)).size(), 1);
}

// The set carries a relation on purpose, to show that this call takes in the entities and leaves
// relations alone, both the arriving one and the one already held.
void tst_EntityManagerLoading::updateEntityPointersAnnouncesWithoutRelations()
{
    auto manager = std::make_shared<EntityManager>();
    manager->loadData(dataSetOf({user(5), department(7)}, {member(5, 7)}));
    SignalLog log(*manager);
    manager->updateEntityPointers(dataSetOf({user(5), user(6)}, {member(6, 7)}));
    // Here the entity signals lie between "start" and the first "end", unlike loadData, where that
    // "end" comes before them.
    QCOMPARE(log.events, (QStringList{"start", "updated 5", "added 6", "end", "end"}));
    QVERIFY(departmentsOf(*manager, manager->findEntity(int(db::EntityType::User), 6)).isEmpty());
    // User 5 is now another object, yet his earlier membership in department 7 is still found
    // through it.
    QCOMPARE(departmentsOf(*manager, manager->findEntity(int(db::EntityType::User), 5)).size(), 1);
}

// The manager starts with users 1 and 2. With 2 and 3 arriving, 2 is updated and 3 is added in
// either mode, while 1 stays when the set is incomplete and goes when it is complete. An empty
// complete set therefore leaves no user at all.
void tst_EntityManagerLoading::mergeEntities_data()
{
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QList<int>>("incoming");
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<QList<int>>("updated");
    QTest::newRow("incomplete never removes") << false << QList<int>{2, 3} << QList<int>{1, 2, 3} << QList<int>{2};
    QTest::newRow("complete removes the rest") << true << QList<int>{2, 3} << QList<int>{2, 3} << QList<int>{2};
    QTest::newRow("complete and empty removes all") << true << QList<int>{} << QList<int>{} << QList<int>{};
}

void tst_EntityManagerLoading::mergeEntities()
{
    QFETCH(bool, complete);
    QFETCH(QList<int>, incoming);
    QFETCH(QList<int>, held);
    QFETCH(QList<int>, updated);
    auto manager = std::make_shared<EntityManager>();
    const auto two = user(2);
    manager->add(int(db::EntityType::User), user(1));
    manager->add(int(db::EntityType::User), two);
    QList<EntityPtr> arriving;
    for (int id : incoming)
        arriving << user(id, QStringLiteral("new %1").arg(id));
    QList<int> calls;
    // The callback runs for an id present on both sides. It is the callback that copies the
    // fields, so a caller passing an empty one would keep the held object's old values.
    Access::mergeEntities(*manager, db::EntityType::User, dataSetOf(arriving), complete,
                          [&](const EntityPtr& current, const EntityPtr& fresh) {
                              calls << current->getId();
                              current->importFieldsFrom(*fresh, true);
                          });
    QCOMPARE(calls, updated);
    QList<int> ids;
    for (const auto& entity : manager->getAll(db::EntityType::User, EntityQueryMethod::All))
        ids << entity->getId();
    // The ids are compared without sorting, so the held column also fixes the order in which
    // getAll answers.
    QCOMPARE(ids, held);
    // In the row where everything is removed, user 2 is gone from the manager, so there is nothing
    // to look up.
    if (!updated.isEmpty()) {
        QCOMPARE(manager->findEntity(int(db::EntityType::User), 2), EntityPtr(two)); // kept, fields copied
        QCOMPARE(two->getDisplayName(), QStringLiteral("new 2"));
    }
}

// Alice starts in 7 and 8, and the set brings 7 and 9. Incomplete gives the union 7, 8, 9;
// complete on the user side drops 8, because the set holds user 5 without it.
void tst_EntityManagerLoading::mergeRelationsRemovesOnlyOnCompleteSides_data()
{
    QTest::addColumn<bool>("firstComplete");
    QTest::addColumn<QList<int>>("departmentsOfAlice");
    QTest::newRow("incomplete keeps held relations") << false << QList<int>{7, 8, 9};
    QTest::newRow("complete user side drops what the set lacks") << true << QList<int>{7, 9};
}

void tst_EntityManagerLoading::mergeRelationsRemovesOnlyOnCompleteSides()
{
    QFETCH(bool, firstComplete);
    QFETCH(QList<int>, departmentsOfAlice);
    auto manager = std::make_shared<EntityManager>();
    const auto kept = membership();
    manager->loadData(
        dataSetOf({user(5), department(7), department(8), department(9)}, {member(5, 7, kept), member(5, 8)}));
    // The set repeats the relation with sales, lacks support and adds legal.
    const auto repeated = membership();
    int updates = 0;
    // The two flags belong to the first and second entity type in that order. The department side
    // stays incomplete in both rows, so any removal comes from the user side.
    Access::mergeRelations(*manager, db::RelationType::DepartmentUserRelation, db::EntityType::User,
                           db::EntityType::Department, dataSetOf({user(5)}, {member(5, 7, repeated), member(5, 9)}),
                           firstComplete, false,
                           [&](const EntityManager::RelationPtr& current, const EntityManager::RelationPtr& incoming) {
                               ++updates;
                               // A failing QCOMPARE returns from the lambda, not from the test
                               // function, so the merge still runs to its end and the failure is
                               // recorded.
                               QCOMPARE(current, std::static_pointer_cast<db::Relation>(kept));
                               QCOMPARE(incoming, std::static_pointer_cast<db::Relation>(repeated));
                           });
    // Without this count the comparisons inside the callback would pass unnoticed if it were not
    // called.
    QCOMPARE(updates, 1);
    QList<int> ids;
    for (const auto& pair : departmentsOf(*manager, manager->findEntity(int(db::EntityType::User), 5)))
        ids << pair.first->getId();
    // Makes the comparison independent of the order in which the relations are answered.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, departmentsOfAlice);
}

// With the second argument false, both managers hold the same entity and relation objects, so one
// change to an entity is heard by both.
void tst_EntityManagerLoading::sharedCopyAnnouncesAndShares()
{
    auto source = std::make_shared<EntityManager>();
    const auto alice = user(5);
    const auto sales = department(7);
    source->loadData(dataSetOf({alice, sales}, {member(5, 7)}));
    auto copy = std::make_shared<EntityManager>();
    SignalLog log(*copy);
    copy->copyData(source, false);
    QCOMPARE(log.events.first(), QStringLiteral("start"));
    QCOMPARE(log.events.last(), QStringLiteral("end"));
    QCOMPARE(log.only(QStringLiteral("added")).size(), 2);
    QCOMPARE(copy->findEntity(int(db::EntityType::User), 5), EntityPtr(alice));
    QCOMPARE(departmentsOf(*copy, alice), departmentsOf(*source, alice));

    log.clear();
    copy->copyData(source, false);
    // The second copy finds the very objects it already holds, so it reports two updates and
    // neither removes nor adds them again.
    QCOMPARE(log.only(QStringLiteral("updated")).size(), 2);
    QVERIFY(log.only(QStringLiteral("removing")).isEmpty());

    SignalLog sourceLog(*source);
    log.clear();
    alice->setFirstName(QStringLiteral("shared"));
    QCOMPARE(log.events, QStringList{"updated 5"});
    QCOMPARE(sourceLog.events, QStringList{"updated 5"});

    log.clear();
    // Source and target are one manager here, so the copy must not lose its content while reading
    // from it.
    copy->copyData(copy, false); // into itself
    QCOMPARE(log.only(QStringLiteral("updated")).size(), 2);
    QCOMPARE(copy->findEntity(int(db::EntityType::Department), 7), EntityPtr(sales));
}

// A shared copy goes by object, not by id: the own user 5 is removed and the other manager's user
// 5 is added, where a load would report one update.
void tst_EntityManagerLoading::sharedCopyReplacesObjectsTheOtherDoesNotHold()
{
    auto source = std::make_shared<EntityManager>();
    source->add(int(db::EntityType::User), user(5));
    auto copy = std::make_shared<EntityManager>();
    const auto own = user(5); // the same id, another object
    copy->add(int(db::EntityType::User), own);
    SignalLog log(*copy);
    copy->copyData(source, false);
    QCOMPARE(log.events, (QStringList{"start", "removing 5", "removed 5", "added 5", "end"}));
    log.clear();
    own->setFirstName(QStringLiteral("no longer held"));
    // After the copy the manager must no longer listen to the object it gave up.
    QVERIFY(log.events.isEmpty());
}

void tst_EntityManagerLoading::clonedCopySharesNothingAndUpdatesByTypeAndId()
{
    auto source = std::make_shared<EntityManager>();
    const auto alice = user(5);
    const auto sales = department(7);
    source->loadData(dataSetOf({alice, sales}, {member(5, 7)}));
    const EntityPtr entry = source->create(db::EntityType::CalendarShiftEntry);
    auto copy = std::make_shared<EntityManager>();
    // Set before anything is added, since the case later expects the held user to name this
    // manager as his service.
    copy->setAsOwnerOfEntities(true);
    copy->add(int(db::EntityType::User), user(5));
    SignalLog log(*copy);
    copy->copyData(source, true);
    QCOMPARE(log.only(QStringLiteral("updated")), QStringList{"updated 5"});
    // User 5 was held and counts as updated; department 7 and the calendar entry are the two
    // additions.
    QCOMPARE(log.only(QStringLiteral("added")).size(), 2);
    QVERIFY(log.only(QStringLiteral("removing")).isEmpty());

    const EntityPtr cloned = copy->findEntity(int(db::EntityType::User), 5);
    QVERIFY(cloned != alice);
    QCOMPARE(cloned->getService(), std::static_pointer_cast<common::IEntityService>(copy));
    const auto related = departmentsOf(*copy, cloned);
    QCOMPARE(related.size(), 1);
    QVERIFY(related.first().first != sales);
    // The cloned relation must lead to the cloned department. Were it still tied to the source's
    // object, the two managers would remain linked through their relations.
    QCOMPARE(related.first().first, copy->findEntity(int(db::EntityType::Department), 7));
    QVERIFY(related.first().second != source->findRelation(alice, sales).value(0));
    // One clone for an object filed under two types.
    QCOMPARE(copy->findEntity(int(db::EntityType::CalendarShiftEntry), entry->getId()),
             copy->findEntity(int(db::EntityType::UserCalendarEntryAbstract), entry->getId()));
    // User, department and calendar entry make three; the entry counts once although it can be
    // found under two types.
    QCOMPARE(Access::flatEntityCount(*copy), 3);

    copy->copyData(copy, true); // into itself: fresh clones of its own content
    QCOMPARE(Access::flatEntityCount(*copy), 3);
    const EntityPtr again = copy->findEntity(int(db::EntityType::User), 5);
    QVERIFY(again != cloned);
    // After cloning itself the manager must have moved its relations to the new clones as well, so
    // the answer is the department it holds now.
    QCOMPARE(departmentsOf(*copy, again).value(0).first, copy->findEntity(int(db::EntityType::Department), 7));
}

// Copy construction shares the snapshot manager by pointer instead of duplicating it, and shares
// the entities too.
void tst_EntityManagerLoading::copyConstructorSharesTheSnapshotManager()
{
    auto source = managerWithSnapshot();
    source->add(int(db::EntityType::User), user(5));
    const EntityManager copy(*source);
    QCOMPARE(copy.getRelationSnapshotEntityManager(), source->getRelationSnapshotEntityManager());
    QCOMPARE(copy.findEntity(int(db::EntityType::User), 5), source->findEntity(int(db::EntityType::User), 5));
}

// Runs on QCoreApplication, so no display is needed. The moc file is included because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(tst_EntityManagerLoading)
#include "tst_EntityManagerLoading.moc"
