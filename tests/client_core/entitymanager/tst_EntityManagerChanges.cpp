// Pending changes against the snapshot manager, the change-set templates
// that write them into a data set, and the data set's persisting and
// persisted handlers.
#include "EntityManagerTestSupport.h"

#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/UserCalendarEntryAbstract.h"

#include <QtTest>

using namespace sarvik;
using namespace emtest;
using common::DataSet;
using common::RelationWithKeys;
using sarvik::client::RelationTriple;
using Membership = db::DepartmentUserRelation;
using Parent = db::DepartmentParentRelation;

namespace {

// "first>second" per record, sorted, with "(was first>second)" for moves.
QStringList recordsOf(const DataSet::RelationSet& records)
{
    // Turns records into texts such as "5>8 (was 5>7)", which a data row can spell out.
    QStringList texts;
    for (const auto& record : records) {
        QString text = QStringLiteral("%1>%2").arg(record.firstId).arg(record.secondId);
        // Set for a moved relation alone; a plain created or deleted record has no old form.
        if (const auto* old = record.getOldRelation())
            text += QStringLiteral(" (was %1>%2)").arg(old->firstId).arg(old->secondId);
        texts << text;
    }
    texts.sort();
    return texts;
}

// A working manager with a snapshot taken over two users in sales.
struct Editor
{
    std::shared_ptr<EntityManager> manager = managerWithSnapshot();
    std::shared_ptr<db::User> alice = user(5);
    std::shared_ptr<db::User> bob = user(6);
    std::shared_ptr<db::Department> sales = department(7);
    std::shared_ptr<db::Department> support = department(8);
    std::shared_ptr<Membership> aliceInSales = membership();
    std::shared_ptr<Membership> bobInSales = membership();

    Editor()
    {
        // The explicit EntityPtr gives both elements one type, without which the braces could not
        // be deduced.
        for (const EntityPtr& entity : {EntityPtr(alice), EntityPtr(bob)})
            manager->add(int(db::EntityType::User), entity);
        for (const EntityPtr& entity : {EntityPtr(sales), EntityPtr(support)})
            manager->add(int(db::EntityType::Department), entity);
        // Both users go into sales and none into support, which leaves support free as the target
        // of a move.
        manager->linkRelation(Membership::DepartmentHandle, alice, sales, aliceInSales);
        manager->linkRelation(Membership::DepartmentHandle, bob, sales, bobInSales);
        // Has to come last: what the manager holds now is the state later edits are measured
        // against. A link made after it would count as created.
        manager->snapshotRelations();
    }

    std::shared_ptr<DataSet> entityChanges()
    {
        // Compares the users with the snapshot at the moment of the call, so the edits have to be
        // done before it.
        auto set = manager->getDataSetForPersist();
        manager->addEntityChangesToDataSet<db::User>(set);
        return set;
    }
    std::shared_ptr<DataSet> relationChanges()
    {
        // The same for the memberships, in a data set of its own.
        auto set = manager->getDataSetForPersist();
        manager->addRelationChangesToDataSet<Membership>(set);
        return set;
    }
};

DataSet::EntitySet portion(const std::shared_ptr<DataSet>& set, const QString& tag, const QString& typeName)
{
    // Portions are filed under the tag followed by the type's name. A missing portion reads as an
    // empty one here, so the test of the three empty portions looks at the keys instead.
    return set->getTaggedEntities().value(tag + typeName);
}

QStringList relationPortion(const std::shared_ptr<DataSet>& set, const QString& tag)
{
    return recordsOf(set->getTaggedRelations().value(tag + Membership::typeName));
}

} // namespace

class tst_EntityManagerChanges : public QObject
{
    Q_OBJECT

private slots:
    void entityChangesAgainstTheSnapshot();
    void replacedObjectsCountAsDeletedAndNew();
    void baseTypesLeaveDerivedObjectsOutOfNewButNotOfDirty();
    void changeSetsNeedAnotherManager();
    void unchangedManagerStillWritesThreeEmptyPortions();
    void relationChangesAgainstTheSnapshot_data();
    void relationChangesAgainstTheSnapshot();
    void relationCollectionListsEachRelationOnce();
    void historicRelationsMatchWhateverTheirValidity();
    void persistHandlersRefileNewEntities();
    void persistHandlersOutlivingTheManagerDoNothing();
};

void tst_EntityManagerChanges::entityChangesAgainstTheSnapshot()
{
    Editor e;
    // Left without any change, to show that a new entity is listed for being new and not for being
    // dirty.
    const EntityPtr created = e.manager->create(db::EntityType::User);
    e.manager->remove(int(db::EntityType::User), e.bob);
    e.alice->setFirstName(QStringLiteral("changed"));
    // Changed after its creation, yet expected among the created ones alone, because it is not
    // persistent.
    const auto unsaved = std::static_pointer_cast<db::User>(e.manager->create(db::EntityType::User));
    unsaved->setFirstName(QStringLiteral("never stored, so not dirty"));

    const auto set = e.entityChanges();
    QCOMPARE(idsOf(portion(set, DataSet::deletedTag, db::User::typeName)), QList<int>{6});
    QCOMPARE(*portion(set, DataSet::deletedTag, db::User::typeName).begin(), EntityPtr(e.bob)); // the snapshot's
    // New entities get falling ids, so the one made later comes first in the sorted list.
    QCOMPARE(idsOf(portion(set, DataSet::createdTag, db::User::typeName)),
             (QList<int>{unsaved->getId(), created->getId()}));
    // Alice is the one stored user with a change. Bob, removed but unchanged, is not listed here.
    QCOMPARE(idsOf(portion(set, DataSet::updatedTag, db::User::typeName)), QList<int>{5});
}

void tst_EntityManagerChanges::replacedObjectsCountAsDeletedAndNew()
{
    Editor e;
    // The same id 5 as Alice but another object. Entities are compared with the snapshot by
    // object, so the old one counts as deleted and this one as new.
    const auto reloaded = user(5);
    e.manager->add(int(db::EntityType::User), reloaded);
    // The reloaded user is persistent, so this change puts him among the updated ones while he
    // also stays among the created.
    reloaded->setFirstName(QStringLiteral("both new and dirty"));
    const auto set = e.entityChanges();
    // Compared by pointer, since both objects have id 5 and the id could not tell them apart.
    QCOMPARE(*portion(set, DataSet::deletedTag, db::User::typeName).begin(), EntityPtr(e.alice));
    QCOMPARE(*portion(set, DataSet::createdTag, db::User::typeName).begin(), EntityPtr(reloaded));
    QCOMPARE(*portion(set, DataSet::updatedTag, db::User::typeName).begin(), EntityPtr(reloaded));
}

void tst_EntityManagerChanges::baseTypesLeaveDerivedObjectsOutOfNewButNotOfDirty()
{
    auto manager = managerWithSnapshot();
    // Persistent and added before the snapshot, so it is not new. The date set below makes it
    // dirty.
    const auto stored = std::make_shared<db::CalendarShiftEntry>(true, nullptr, 40);
    manager->add(int(db::EntityType::CalendarShiftEntry), stored);
    manager->snapshotRelations();
    // New since the snapshot, but of the derived type, so a call for the abstract base type must
    // leave it out of the created portion.
    manager->create(db::EntityType::CalendarShiftEntry);
    stored->setDate(QDate(2024, 5, 1));
    auto set = std::make_shared<DataSet>();
    manager->addEntityChangesToDataSet<db::UserCalendarEntryAbstract>(set);
    const QString name = db::UserCalendarEntryAbstract::typeName;
    QVERIFY(portion(set, DataSet::createdTag, name).isEmpty());
    QCOMPARE(idsOf(portion(set, DataSet::updatedTag, name)), QList<int>{40});
    // Asked for by its own type, the new entry is found. This call adds its portions beside those
    // of the base type in the same set.
    manager->addEntityChangesToDataSet<db::CalendarShiftEntry>(set);
    QCOMPARE(portion(set, DataSet::createdTag, db::CalendarShiftEntry::typeName).size(), 1);
}

void tst_EntityManagerChanges::changeSetsNeedAnotherManager()
{
    // Made without a snapshot manager, unlike the one an Editor works on.
    auto manager = std::make_shared<EntityManager>();
    manager->add(int(db::EntityType::User), user(5));
    auto set = std::make_shared<DataSet>();
    // Wrapped as functions, so the three calls go through the same check of the exception.
    for (const auto& call : QList<std::function<void()>>{[&] { manager->addEntityChangesToDataSet<db::User>(set); },
                                                         [&] { manager->addRelationChangesToDataSet<Membership>(set); },
                                                         [&] { manager->getRelationChanges<Membership>(); }}) {
        // A call that returns normally reaches QFAIL, which ends the test. Another exception type
        // would pass this catch and fail the test as well.
        try {
            call();
            QFAIL("worked without another manager");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("There is no other EntityManager!"));
        }
    }
    // The refusal has to come before anything is written, so not even empty portions may be left
    // in the set.
    QVERIFY(set->getTaggedEntities().isEmpty());
    QVERIFY(set->getTaggedRelations().isEmpty());
    // Given another manager, the collection needs no snapshot manager.
    QVERIFY(manager->getRelationChanges<Membership>(manager.get()).isEmpty());
}

void tst_EntityManagerChanges::unchangedManagerStillWritesThreeEmptyPortions()
{
    Editor e;
    const auto set = e.entityChanges();
    e.manager->addRelationChangesToDataSet<Membership>(set);
    // The keys are compared, not just the contents: all three portions are written even with
    // nothing in them.
    QCOMPARE(set->getTaggedEntities().keys(),
             (QStringList{DataSet::createdTag + db::User::typeName, DataSet::deletedTag + db::User::typeName,
                          DataSet::updatedTag + db::User::typeName}));
    for (const auto& entities : set->getTaggedEntities())
        QVERIFY(entities.isEmpty());
    // Three again, one for each tag, as a single relation type was asked for.
    QCOMPARE(set->getTaggedRelations().size(), 3);
    for (const auto& records : set->getTaggedRelations())
        QVERIFY(records.isEmpty());
}

void tst_EntityManagerChanges::relationChangesAgainstTheSnapshot_data()
{
    // The edit is a keyword that picks the branch in the test; the other columns are the records
    // expected under each tag.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("deleted");
    QTest::addColumn<QStringList>("created");
    QTest::addColumn<QStringList>("updated");
    const QStringList none;
    QTest::newRow("unlinked on its own") << "unlink" << QStringList{"5>7"} << none << none;
    // The ids of new entities are not known here, so "new>new" is a placeholder that the test
    // replaces.
    QTest::newRow("linked between new entities") << "link new" << none << QStringList{"new>new"} << none;
    // A relation that went with its removed user is not reported as deleted by itself, in contrast
    // to one unlinked on its own.
    QTest::newRow("dropped with its entity") << "remove user" << none << none << none;
    QTest::newRow("moved once") << "move" << none << none << QStringList{"5>8 (was 5>7)"};
    QTest::newRow("moved twice keeps the first form") << "move twice" << none << none << QStringList{"5>9 (was 5>7)"};
    QTest::newRow("equal relation on reloaded objects") << "reload" << none << none << none;
    QTest::newRow("relation object changed in place")
        << "replace object" << QStringList{"5>7"} << QStringList{"5>7"} << none;
}

void tst_EntityManagerChanges::relationChangesAgainstTheSnapshot()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, deleted);
    QFETCH(QStringList, created);
    QFETCH(QStringList, updated);
    Editor e;
    const auto h = Membership::DepartmentHandle;
    if (edit == QLatin1String("unlink")) {
        // Alice and sales both stay in the manager, so the missing relation is a deletion in its
        // own right: 5>7.
        e.manager->unlinkRelation(h, e.alice, e.sales, e.aliceInSales, false, false, QDateTime());
    } else if (edit == QLatin1String("link new")) {
        const EntityPtr person = e.manager->create(db::EntityType::User);
        const EntityPtr place = e.manager->create(db::EntityType::Department);
        e.manager->linkRelation(h, person, place, membership());
        // Replaces the row's placeholder with the ids the manager has just given out.
        created = QStringList{QStringLiteral("%1>%2").arg(person->getId()).arg(place->getId())};
    } else if (edit == QLatin1String("remove user")) {
        e.manager->remove(int(db::EntityType::User), e.alice);
    } else if (edit.startsWith(QLatin1String("move"))) {
        const auto moved = membership();
        // A move is told to the manager in one call with the old and the new relation object. That
        // is why it is reported as one update rather than as a deletion and a creation.
        e.manager->relinkRelation(h, e.alice, e.sales, e.support, e.aliceInSales, moved);
        if (edit == QLatin1String("move twice")) {
            // Department 9 is added after the snapshot, so the second move leads to a place the
            // snapshot does not know.
            const auto legal = department(9);
            e.manager->add(int(db::EntityType::Department), legal);
            // Starts from support and from the object of the first move. The record still has to
            // name 5>7 as the old form, because 5>8 was never part of the snapshot.
            e.manager->relinkRelation(h, e.alice, e.support, legal, moved, membership());
        }
    } else if (edit == QLatin1String("reload")) {
        // Other objects with the same ids, related by an equal relation.
        auto set = std::make_shared<DataSet>();
        // Fresh objects under the ids of Alice and sales, as a reload from the store would bring
        // them.
        set->addEntities({user(5), department(7)});
        set->addRelations({RelationWithKeys(membership(), 5, 7)});
        // Unlinked first, so the relation between 5 and 7 that is found afterwards comes from the
        // loaded set. It equals the one in the snapshot, and no change is expected.
        e.manager->unlinkRelation(h, e.alice, e.sales, e.aliceInSales, false, false, QDateTime());
        e.manager->loadData(set);
    } else if (edit == QLatin1String("replace object")) {
        e.manager->unlinkRelation(h, e.alice, e.sales, e.aliceInSales, false, false, QDateTime());
        auto changed = membership();
        // The new object differs from the old one in this date. Linked without relinkRelation(),
        // it is reported as 5>7 deleted and 5>7 created, not as updated.
        changed->setValidFrom(QDate(2024, 1, 1));
        e.manager->linkRelation(h, e.alice, e.sales, changed);
    }
    const auto set = e.relationChanges();
    QCOMPARE(relationPortion(set, DataSet::deletedTag), deleted);
    QCOMPARE(relationPortion(set, DataSet::createdTag), created);
    QCOMPARE(relationPortion(set, DataSet::updatedTag), updated);
}

void tst_EntityManagerChanges::relationCollectionListsEachRelationOnce()
{
    Editor e;
    const auto parent = std::make_shared<Parent>();
    // Linked after the snapshot, from the parent department to its child.
    e.manager->linkRelation(Parent::ChildDepartmentsHandle, e.sales, e.support, parent);
    const auto triples = e.manager->getRelationChanges<Parent>();
    // Both ends are departments, so the relation can be met from either side and must still be
    // listed once, with its ends in the order they were linked.
    QCOMPARE(triples.size(), 1);
    QCOMPARE(triples.first().first, EntityPtr(e.sales));
    QCOMPARE(triples.first().second, EntityPtr(e.support));
    QCOMPARE(triples.first().relation, parent);
    // The user-department relations are the snapshot's too.
    QVERIFY(e.manager->getRelationChanges<Membership>().isEmpty());
    // Against a manager with other objects of the same ids, all count as absent.
    auto other = std::make_shared<EntityManager>();
    // The other manager gets its own objects with ids 5 and 7 and a membership between them.
    other->add(int(db::EntityType::User), user(5));
    other->add(int(db::EntityType::Department), department(7));
    other->linkRelation(Membership::DepartmentHandle, other->findEntity(int(db::EntityType::User), 5),
                        other->findEntity(int(db::EntityType::Department), 7), membership());
    // Ends are matched by object, so even 5>7, which the other manager has by id, counts as
    // absent. With Bob's 6>7 that makes two.
    QCOMPARE(e.manager->getRelationChanges<Membership>(other.get()).size(), 2);
}

void tst_EntityManagerChanges::historicRelationsMatchWhateverTheirValidity()
{
    Editor e;
    const auto h = Membership::DepartmentHandle;
    // The same ends, a copy whose validity alone differs: no change.
    const auto ended = std::make_shared<Membership>(*e.aliceInSales);
    ended->setHistoricValidTo(QDateTime::currentDateTime());
    e.manager->unlinkRelation(h, e.alice, e.sales, e.aliceInSales, false, false, QDateTime());
    e.manager->linkRelation(h, e.alice, e.sales, ended);
    QVERIFY(e.manager->getRelationChanges<Membership>().isEmpty());
    // Any other attribute is a change.
    const auto changed = std::make_shared<Membership>(*e.bobInSales);
    // This is the relation's own end date, not the historic one set above, and it does count as a
    // difference.
    changed->setValidTo(QDate(2030, 1, 1));
    e.manager->unlinkRelation(h, e.bob, e.sales, e.bobInSales, false, false, QDateTime());
    e.manager->linkRelation(h, e.bob, e.sales, changed);
    const auto set = e.relationChanges();
    // Alice's ended relation does not appear in either portion, although it too is another object
    // than before.
    QCOMPARE(relationPortion(set, DataSet::deletedTag), QStringList{"6>7"});
    QCOMPARE(relationPortion(set, DataSet::createdTag), QStringList{"6>7"});
}

void tst_EntityManagerChanges::persistHandlersRefileNewEntities()
{
    Editor e;
    const EntityPtr created = e.manager->create(db::EntityType::User);
    // Kept now, because the persisted handlers change the id on the object itself.
    const int temporary = created->getId();
    const auto first = e.manager->getDataSetForPersist();
    // A second set from the same manager. The handlers of the first alone are invoked below, so
    // each signal has to be logged once.
    const auto second = e.manager->getDataSetForPersist();
    QVERIFY(first != second);
    // Connected after the entity was made, so its creation is not in the log.
    SignalLog log(*e.manager);
    // The manager holds no user 999, and the signal then comes with a null entity, logged as
    // "persisting 0".
    first->invokePersistingHandlers({{db::EntityType::User, {temporary, 999}}});
    QCOMPARE(log.events, (QStringList{QStringLiteral("persisting %1").arg(temporary), "persisting 0"}));

    log.clear();
    // Through a facade the store stored a copy: the handlers alone tell the ids.
    first->invokePersistedHandlers({{db::EntityType::User, {{temporary, 41}, {5, 5}, {999, 1000}}}});
    QCOMPARE(log.events, (QStringList{QStringLiteral("persisted 41 from %1").arg(temporary), "persisted 5 from 5"}));
    // The same object is now filed under its new id, and the lookup by the temporary one finds
    // nothing.
    QCOMPARE(e.manager->findEntity(int(db::EntityType::User), 41), created);
    QCOMPARE(created->getId(), 41);
    QVERIFY(!e.manager->findEntity(int(db::EntityType::User), temporary));
    QCOMPARE(e.manager->findEntity(int(db::EntityType::User), 5), EntityPtr(e.alice));
    // What is made with it afterwards finds it.
    e.manager->linkRelation(Membership::DepartmentHandle, created, e.support, membership());
    // A relation linked after the change of id is found by its ends, so the manager's records
    // agree on the new id.
    QCOMPARE(e.manager->findRelation(created, e.support).size(), 1);
}

void tst_EntityManagerChanges::persistHandlersOutlivingTheManagerDoNothing()
{
    // The set and the entity are declared outside the block, as both have to outlive the manager
    // made in it.
    std::shared_ptr<DataSet> set;
    EntityPtr created;
    {
        // A snapshot is not needed here, since no changes are collected.
        auto manager = std::make_shared<EntityManager>();
        created = manager->create(db::EntityType::User);
        // Leaving the block releases the test's one reference to the manager, while the set still
        // has its handlers.
        set = manager->getDataSetForPersist();
    }
    // The service may finish after the editor is gone.
    set->invokePersistingHandlers({{db::EntityType::User, {created->getId()}}});
    // Without a manager nothing refiles the entity. Returning normally from both calls is what is
    // tested, more than the check that follows.
    set->invokePersistedHandlers({{db::EntityType::User, {{created->getId(), 41}}}});
    QVERIFY(created);
}

// The manager and its data sets need no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_EntityManagerChanges)
#include "tst_EntityManagerChanges.moc"
