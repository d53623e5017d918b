// Relations in the store: linking, unlinking, relinking against the snapshot,
// dropping them with an entity, and the relation queries.
#include "EntityManagerTestSupport.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/IDSignalProxy.h"
#include "sarvik/common/RelationSignalProxy.h"

#include <QtTest>

using namespace sarvik;
using namespace emtest;
using common::EntityQueryMethod;
using common::RelationQueryMethod;
using common::RelationSignalProxy;
using Membership = db::DepartmentUserRelation;
using Parent = db::DepartmentParentRelation;

namespace {

// A side without a relation prints as "-", and the early return keeps its entity pointers from
// being dereferenced. Otherwise the ids appear in stored order: user 5 in department 7 gives
// "5>7".
QString describe(const RelationSignalProxy::Data& data)
{
    if (!data.relation)
        return QStringLiteral("-");
    return QStringLiteral("%1>%2").arg(data.first->getId()).arg(data.second->getId());
}

// Everything the manager tells about relations, in order: its own signal,
// and the proxies of users, departments and memberships.
class RelationLog : public QObject
{
public:
    // Connections are made in the constructor, so the log holds only what happens after it is
    // built. Tests that need links in place first therefore create the log later.
    explicit RelationLog(EntityManager& manager)
    {
        connect(&manager, &EntityManager::entityRelationsChanged, this,
                [this](const EntityPtr& entity) { events << QStringLiteral("relations %1").arg(entity->getId()); });
        // The type is captured by value because the lambda runs long after the loop variable is
        // gone.
        for (auto type : {db::EntityType::User, db::EntityType::Department}) {
            connect(manager.getAllRelationsChangedSignals().value(type).get(), &common::IDSignalProxy::directSignal,
                    this, [this, type](QList<int> ids) {
                        // One emission becomes one line however many ids it carries, so a signal
                        // for departments 7 and 8 reads "Department changed [7,8]".
                        QStringList texts;
                        for (int id : ids)
                            texts << QString::number(id);
                        events << QStringLiteral("%1 changed [%2]").arg(db::toString(type), texts.join(','));
                    });
        }
        // Only membership proxies are watched. Linking departments to each other would leave no
        // "linked", "unlinked" or "changed" line here.
        const auto type = db::RelationType::DepartmentUserRelation;
        // Only the first item of a batch is written down. value(0) also copes with an empty list,
        // where it yields a default-constructed item instead of asserting.
        connect(manager.getAllRelationLinkedSignals().value(type).get(), &RelationSignalProxy::directSignal, this,
                [this](QList<RelationSignalProxy::Data> data) { events << "linked " + describe(data.value(0)); });
        connect(manager.getAllRelationUnlinkedSignals().value(type).get(), &RelationSignalProxy::directSignal, this,
                [this](QList<RelationSignalProxy::Data> data) { events << "unlinked " + describe(data.value(0)); });
        // Each change is a pair of before and after. A plain link has nothing before it and reads
        // "changed - to 5>7"; a plain unlink reads "changed 5>7 to -".
        connect(manager.getAllRelationChangedSignals().value(type).get(), &RelationSignalProxy::directChangeEmission,
                this, [this](QList<QPair<RelationSignalProxy::Data, RelationSignalProxy::Data>> changes) {
                    const auto change = changes.value(0);
                    events << QStringLiteral("changed %1 to %2").arg(describe(change.first), describe(change.second));
                });
    }
    QStringList events;
};

// A manager already holding two users and three departments, with no links between them. The
// expected strings in the tests rely on the ids 5 to 9, and linking needs these very objects, not
// others with the same id.
struct Staff
{
    std::shared_ptr<EntityManager> manager = managerWithSnapshot();
    std::shared_ptr<db::User> alice = user(5);
    std::shared_ptr<db::User> bob = user(6);
    std::shared_ptr<db::Department> sales = department(7);
    std::shared_ptr<db::Department> support = department(8);
    std::shared_ptr<db::Department> legal = department(9);

    Staff()
    {
        // The casts give the braced list a single element type; shared pointers to different
        // classes could not be deduced as one list.
        for (const EntityPtr& entity : {EntityPtr(alice), EntityPtr(bob)})
            manager->add(int(db::EntityType::User), entity);
        for (const EntityPtr& entity : {EntityPtr(sales), EntityPtr(support), EntityPtr(legal)})
            manager->add(int(db::EntityType::Department), entity);
    }

    // Yields pairs of department and membership, so callers read the department from first. The
    // default method also lists memberships that have ended, which the clearing test depends on.
    EntityManager::EntityRelationList departmentsOf(const EntityPtr& person,
                                                    RelationQueryMethod method = RelationQueryMethod::All)
    {
        return manager->getAllRelation(Membership::DepartmentHandle, person, method, EntityQueryMethod::All);
    }
};

// Noon on the given day of January 2024. Equal days give equal moments, which lets a test place a
// start exactly on the edge of a window.
QDateTime at(int day)
{
    return QDateTime(QDate(2024, 1, day), QTime(12, 0));
}

// A null end means the membership is still open; a set end makes it history from that moment.
std::shared_ptr<Membership> membershipBetween(const QDateTime& from, const QDateTime& to)
{
    auto relation = membership();
    relation->setHistoricValidFrom(from);
    relation->setHistoricValidTo(to);
    return relation;
}

} // namespace

// Each test function builds its own Staff, so links, snapshots and records never carry over and
// the same ids can be used again. A slot ending in _data supplies the rows for the slot of the
// same name without the suffix.
class tst_EntityManagerRelations : public QObject
{
    Q_OBJECT

private slots:
    void linkAndUnlinkNotifyInOrder();
    void linkingTwiceListsTwiceAndOneUnlinkDropsBoth();
    void unlinkingWhatIsNotStoredWarnsButStillNotifies();
    void linkRefusesEntitiesTheStoreDoesNotHold_data();
    void linkRefusesEntitiesTheStoreDoesNotHold();
    void sameTypeRelationsKeepTheOwnerFirst();
    void relinkRecordsOnlyMovesOfSnapshotRelations();
    void relinkChainKeepsTheSnapshotOrigin();
    void relinkMovesTheRelationEvenWhenANotificationFails();
    void removingAHistoricEntityRecordsItsRelations();
    void clearRelationAndLinkAll();
    void queriesRestrictHistoricRelations_data();
    void queriesRestrictHistoricRelations();
    void mostRecentRelation_data();
    void mostRecentRelation();
    void findRelationListsTypesInOrder();
};

void tst_EntityManagerRelations::linkAndUnlinkNotifyInOrder()
{
    Staff s;
    RelationLog log(*s.manager);
    const auto relation = membership();
    // Owned by the department: the user is still stored first, and the
    // records name the user's leading side first.
    s.manager->linkRelation(Membership::UsersHandle, s.sales, s.alice, relation);
    // The "relations" lines follow the stored order, user before department. The id proxies start
    // with the owner passed to the call, so here Department comes first, while the unlink below,
    // owned by alice, starts with User.
    QCOMPARE(log.events,
             (QStringList{"relations 5", "relations 7", "Department changed [7]", "User changed [5]", "linked 5>7",
                          "changed - to 5>7"}));
    QCOMPARE(s.manager->getRelationEntites(relation), qMakePair(EntityPtr(s.alice), EntityPtr(s.sales)));
    QCOMPARE(s.departmentsOf(s.alice).value(0).first, EntityPtr(s.sales));

    log.events.clear();
    // Undone from the opposite end and through the opposite handle: a link is one record whichever
    // side created it.
    s.manager->unlinkRelation(Membership::DepartmentHandle, s.alice, s.sales, relation, false, false, QDateTime());
    QCOMPARE(log.events,
             (QStringList{"relations 5", "relations 7", "User changed [5]", "Department changed [7]", "unlinked 5>7",
                          "changed 5>7 to -"}));
    QVERIFY(s.departmentsOf(s.alice).isEmpty());
    // A relation the store no longer holds gives a pair of null pointers, not an error.
    QCOMPARE(s.manager->getRelationEntites(relation), qMakePair(EntityPtr(), EntityPtr()));
}

// The store does not merge duplicates when linking, but unlinking matches by equality and takes
// out each equal entry between the two entities.
void tst_EntityManagerRelations::linkingTwiceListsTwiceAndOneUnlinkDropsBoth()
{
    Staff s;
    const auto relation = membership();
    s.manager->linkRelation(Membership::DepartmentHandle, s.alice, s.sales, relation);
    s.manager->linkRelation(Membership::DepartmentHandle, s.alice, s.sales, relation);
    // Asked with the department first although the links were made from the user: the order of the
    // arguments does not matter for this lookup.
    QCOMPARE(s.manager->findRelation(s.sales, s.alice).size(), 2);
    // Related ids are not made unique either; department 7 appears once for each link.
    QCOMPARE(s.manager->getRelatedIds(Membership::DepartmentHandle, s.alice, common::ConstantPredicate::All,
                                      RelationQueryMethod::All, EntityQueryMethod::All),
             (QList<int>{7, 7}));
    RelationLog log(*s.manager);
    // A newly made membership is enough to name the stored ones, since they are compared by value
    // and not by pointer. One call leaves neither of the two links.
    s.manager->unlinkRelation(Membership::DepartmentHandle, s.alice, s.sales, membership(), false, false,
                              QDateTime()); // an equal object
    QCOMPARE(log.events.mid(0, 3), (QStringList{"relations 5", "relations 7", "User changed [5]"}));
    QVERIFY(s.manager->findRelation(s.alice, s.sales).isEmpty());
    QVERIFY(s.manager->findRelation(s.sales, s.alice).isEmpty());
}

void tst_EntityManagerRelations::unlinkingWhatIsNotStoredWarnsButStillNotifies()
{
    Staff s;
    RelationLog log(*s.manager);
    // The expected warning has to be registered before the call that logs it. The test also fails
    // if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nonexistent relation")));
    s.manager->unlinkRelation(Membership::DepartmentHandle, s.alice, s.sales, membership(), false, false, QDateTime());
    // No "relations" lines appear, as neither entity lost anything. The proxies still announce the
    // unlink, so their listeners may hear of a relation that was never stored.
    QCOMPARE(log.events,
             (QStringList{"User changed [5]", "Department changed [7]", "unlinked 5>7", "changed 5>7 to -"}));
}

// The column "which" picks what is wrong: 0 an id the store does not know, 1 a second object with
// a known id, 2 a handle that belongs to no relation.
void tst_EntityManagerRelations::linkRefusesEntitiesTheStoreDoesNotHold_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("not added") << 0 << "EntityManager: Making relation between non-added entities!";
    QTest::newRow("same id, other object")
        << 1 << "EntityManager: Making relation between non-updated entities! (Same Id, different pointer)";
    QTest::newRow("unknown handle") << 2 << "EntityManager: unknown relation handle 123456";
}

void tst_EntityManagerRelations::linkRefusesEntitiesTheStoreDoesNotHold()
{
    QFETCH(int, which);
    QFETCH(QString, message);
    Staff s;
    RelationLog log(*s.manager);
    // Case 2 also gets a second object for department 7. That it still expects the message about
    // the handle shows the handle is checked before the entities.
    const EntityPtr related = which == 0 ? EntityPtr(department(42)) : EntityPtr(department(7));
    const auto handle = which == 2 ? db::HandleType(123456) : Membership::DepartmentHandle;
    try {
        s.manager->linkRelation(handle, s.alice, related, membership());
        QFAIL("the link was stored");
    } catch (const std::exception& error) {
        QCOMPARE(QString::fromLatin1(error.what()), message);
        // Checks the type in both directions: the unknown handle must throw std::invalid_argument,
        // and the two entity errors must not.
        QCOMPARE(which == 2, dynamic_cast<const std::invalid_argument*>(&error) != nullptr);
    }
    // A refused link leaves no trace: the checks come before the first signal and before anything
    // is stored.
    QVERIFY(log.events.isEmpty());
    QVERIFY(s.departmentsOf(s.alice).isEmpty());
}

// With departments at both ends, the entity type cannot tell which side is which, so the order in
// which the pair is stored has to carry that.
void tst_EntityManagerRelations::sameTypeRelationsKeepTheOwnerFirst()
{
    Staff s;
    const auto relation = std::make_shared<Parent>();
    // Handle of the second side: the owner (support) is stored first all the same.
    s.manager->linkRelation(Parent::ChildDepartmentsHandle, s.support, s.sales, relation);
    QCOMPARE(s.manager->getRelationEntites(relation), qMakePair(EntityPtr(s.support), EntityPtr(s.sales)));
    const auto fromOwner = s.manager->getAllRelation(Parent::ChildDepartmentsHandle, s.support,
                                                     RelationQueryMethod::All, EntityQueryMethod::All);
    QCOMPARE(fromOwner.size(), 1);
    QCOMPARE(fromOwner.first().first, EntityPtr(s.sales));
    // Sales is stored second, so asking from its end through the other handle finds nothing,
    // although the link exists and is found from support.
    QVERIFY(s.manager->getAllRelation(Parent::ParentHandle, s.sales, RelationQueryMethod::All, EntityQueryMethod::All)
                .isEmpty());
}

void tst_EntityManagerRelations::relinkRecordsOnlyMovesOfSnapshotRelations()
{
    Staff s;
    const auto relation = membership();
    const auto moved = membership();
    s.manager->linkRelation(Membership::DepartmentHandle, s.alice, s.sales, relation);
    // Before any snapshot: moved, neither recorded nor announced as a move.
    RelationLog log(*s.manager);
    // Without a snapshot there is no earlier state to compare with. The link still moves from 7 to
    // 8, but without any proxy signal and without a record.
    s.manager->relinkRelation(Membership::DepartmentHandle, s.alice, s.sales, s.support, relation, moved);
    // The first two lines come from leaving department 7, the last two from joining 8. User 5 is
    // told twice, once for each step.
    QCOMPARE(log.events, (QStringList{"relations 5", "relations 7", "relations 5", "relations 8"}));
    QVERIFY(Access::relinkedRelations(*s.manager).isEmpty());
    QCOMPARE(s.departmentsOf(s.alice).value(0).first, EntityPtr(s.support));

    // Into a department with a temporary id: moved without a record.
    s.manager->snapshotRelations();
    const EntityPtr fresh = s.manager->create(db::EntityType::Department);
    log.events.clear();
    s.manager->relinkRelation(Membership::DepartmentHandle, s.alice, s.support, fresh, moved, membership());
    QVERIFY(Access::relinkedRelations(*s.manager).isEmpty());
    QVERIFY(!log.events.contains(QStringLiteral("linked 5>%1").arg(fresh->getId())));

    // Linked after the snapshot: no record either.
    const auto late = membership();
    s.manager->linkRelation(Membership::DepartmentHandle, s.bob, s.sales, late);
    // Both departments have ordinary ids this time. What is missing is a snapshot entry for the
    // link of bob, so there is no origin to record.
    s.manager->relinkRelation(Membership::DepartmentHandle, s.bob, s.sales, s.legal, late, membership());
    QVERIFY(Access::relinkedRelations(*s.manager).isEmpty());
}

// Two moves in a row, from 7 to 8 and on to 9, must leave one record that leads from the current
// place straight back to the snapshot, with no mention of 8.
void tst_EntityManagerRelations::relinkChainKeepsTheSnapshotOrigin()
{
    Staff s;
    const auto inSales = membership();
    s.manager->linkRelation(Membership::DepartmentHandle, s.alice, s.sales, inSales);
    s.manager->snapshotRelations();
    RelationLog log(*s.manager);
    const auto inSupport = membershipBetween(at(2), QDateTime());
    s.manager->relinkRelation(Membership::DepartmentHandle, s.alice, s.sales, s.support, inSales, inSupport);
    // A recorded move is announced first and carried out afterwards: the proxy lines precede the
    // "relations" lines. Both departments share one id signal, and the change is a single step
    // from 5>7 to 5>8.
    QCOMPARE(log.events,
             (QStringList{"User changed [5]", "Department changed [7,8]", "unlinked 5>7", "linked 5>8",
                          "changed 5>7 to 5>8", "relations 5", "relations 7", "relations 5", "relations 8"}));
    const auto inLegal = membershipBetween(at(3), QDateTime());
    s.manager->relinkRelation(Membership::DepartmentHandle, s.alice, s.support, s.legal, inSupport, inLegal);

    const auto& relinked = Access::relinkedRelations(*s.manager);
    // The second move replaces the record of the first instead of adding another.
    QCOMPARE(relinked.size(), 1);
    // The key is where the relation is now, 5 and 9 with inLegal; the value is where the snapshot
    // had it, 5 and 7 with inSales.
    const auto key = relinked.keys().first();
    const auto origin = relinked.value(key);
    QCOMPARE(qMakePair(key.firstId, key.secondId), qMakePair(5, 9));
    QCOMPARE(key.relation, std::static_pointer_cast<db::Relation>(inLegal));
    QCOMPARE(qMakePair(origin.firstId, origin.secondId), qMakePair(5, 7));
    QCOMPARE(origin.relation, std::static_pointer_cast<db::Relation>(inSales));
    QCOMPARE(s.departmentsOf(s.alice).value(0).first, EntityPtr(s.legal));
}

void tst_EntityManagerRelations::relinkMovesTheRelationEvenWhenANotificationFails()
{
    Staff s;
    const auto inSales = membership();
    s.manager->linkRelation(Membership::DepartmentHandle, s.alice, s.sales, inSales);
    // Needed for the failure to happen at all: a relink of something outside the snapshot does not
    // emit the unlinked signal.
    s.manager->snapshotRelations();
    QObject context;
    // The slot runs inside the emission, so its exception travels out through relinkRelation. The
    // context object keeps the listener connected for the second half of the test too.
    connect(s.manager->getAllRelationUnlinkedSignals().value(db::RelationType::DepartmentUserRelation).get(),
            &RelationSignalProxy::directSignal, &context, [] { throw std::runtime_error("listener failed"); });
    // The move itself fails too (the department is not held): that second
    // failure is logged, the listener's reaches the caller, nothing terminates.
    const auto elsewhere = department(77);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("relinking failed to move")));
    // Two failures occur in one call, and only the first may reach the caller. If the second
    // replaced it, the text compared in the handler would be about the department instead.
    try {
        s.manager->relinkRelation(Membership::DepartmentHandle, s.alice, s.sales, elsewhere, inSales, membership());
        QFAIL("the listener's failure was swallowed");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("listener failed"));
    }
    QVERIFY(s.departmentsOf(s.alice).isEmpty()); // the old relation left before the new one failed

    // A notification failure alone still moves the relation.
    const auto again = membership();
    // Linking does not emit the unlinked signal, so the throwing listener stays quiet until the
    // relink. This time the target is held by the store, which leaves the listener as the only
    // failure.
    s.manager->linkRelation(Membership::DepartmentHandle, s.bob, s.sales, again);
    s.manager->snapshotRelations();
    QVERIFY_EXCEPTION_THROWN(
        s.manager->relinkRelation(Membership::DepartmentHandle, s.bob, s.sales, s.support, again, membership()),
        std::runtime_error);
    // The caller gets an exception and yet the move is complete, so a throw from relinkRelation
    // does not mean that nothing changed.
    QCOMPARE(s.departmentsOf(s.bob).value(0).first, EntityPtr(s.support));
}

void tst_EntityManagerRelations::removingAHistoricEntityRecordsItsRelations()
{
    Staff s;
    const auto relation = membership();
    s.manager->linkRelation(Membership::UsersHandle, s.sales, s.alice, relation);
    RelationLog log(*s.manager);
    s.manager->remove(int(db::EntityType::User), s.alice);
    // Only the department that stays behind is told. The removed user gets no "relations" line,
    // and the membership proxies do not report an unlink.
    QCOMPARE(log.events, QStringList{"relations 7"});
    const auto& removed = Access::removedRelations(*s.manager);
    QCOMPARE(removed.size(), 1);
    // The record keeps the stored order, user then department, although the link was made from the
    // department.
    QCOMPARE(qMakePair(removed.begin()->firstId, removed.begin()->secondId), qMakePair(5, 7));
    QVERIFY(
        s.manager->getAllRelation(Membership::UsersHandle, s.sales, RelationQueryMethod::All, EntityQueryMethod::All)
            .isEmpty());

    // Departments keep history too: the member's link is recorded.
    s.manager->linkRelation(Membership::DepartmentHandle, s.bob, s.support, membership());
    s.manager->remove(int(db::EntityType::Department), s.support);
    // Records add up over removals: one from removing alice and one from removing the department
    // of bob.
    QCOMPARE(Access::removedRelations(*s.manager).size(), 2);
    QVERIFY(s.departmentsOf(s.bob).isEmpty());
}

void tst_EntityManagerRelations::clearRelationAndLinkAll()
{
    Staff s;
    // The two lists are matched by position: alice gets the first pair and bob the second. A pair
    // without an entity is skipped, so bob stays without a department instead of causing an error.
    s.manager->linkAll(Membership::DepartmentHandle, {s.alice, s.bob},
                       {{s.sales, membership()}, {EntityPtr(), membership()}});
    QCOMPARE(s.departmentsOf(s.alice).size(), 1);
    QVERIFY(s.departmentsOf(s.bob).isEmpty());

    // This membership ran from day 1 to day 2 and is already over, unlike the one in sales.
    s.manager->linkRelation(Membership::DepartmentHandle, s.alice, s.support, membershipBetween(at(1), at(2)));
    s.manager->clearRelation(Membership::DepartmentHandle, s.alice);
    const auto left = s.departmentsOf(s.alice);
    QCOMPARE(left.size(), 1); // the ended one stays
    QCOMPARE(left.first().first, EntityPtr(s.support));
}

// The rows differ only in the moment or window asked for; the three memberships are the same each
// time.
void tst_EntityManagerRelations::queriesRestrictHistoricRelations_data()
{
    QTest::addColumn<int>("query"); // 0: at day 5, 1: between days 5 and 6, 2: between without start
    QTest::addColumn<QList<int>>("departments");
    // sales: open since day 1; support: open since day 6; legal: days 1 to 4.
    QTest::newRow("at a moment: open and begun") << 0 << QList<int>{7};
    // Support begins exactly at the end of the window, on day 6, and is still found, so the end
    // counts as inside. Legal ended on day 4, before the window opens.
    QTest::newRow("within a window: open and begun in it") << 1 << QList<int>{7, 8};
    // Leaving out the start does not bring back history: legal has an end and stays out.
    QTest::newRow("null window: every open one") << 2 << QList<int>{7, 8};
}

void tst_EntityManagerRelations::queriesRestrictHistoricRelations()
{
    QFETCH(int, query);
    QFETCH(QList<int>, departments);
    Staff s;
    s.manager->linkRelation(Membership::DepartmentHandle, s.alice, s.sales, membershipBetween(at(1), QDateTime()));
    s.manager->linkRelation(Membership::DepartmentHandle, s.alice, s.support, membershipBetween(at(6), QDateTime()));
    s.manager->linkRelation(Membership::DepartmentHandle, s.alice, s.legal, membershipBetween(at(1), at(4)));
    const auto h = Membership::DepartmentHandle;
    const auto found = query == 0 ? s.manager->getRelationAt(h, s.alice, at(5), EntityQueryMethod::All)
        : query == 1              ? s.manager->getRelationBetween(h, s.alice, at(5), at(6), EntityQueryMethod::All)
                     : s.manager->getRelationBetween(h, s.alice, QDateTime(), at(6), EntityQueryMethod::All);
    QList<int> ids;
    for (const auto& pair : found)
        ids << pair.first->getId();
    // Sorting makes the comparison independent of the order in which the query lists its results,
    // so the expected ids must be written in ascending order.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, departments);
}

void tst_EntityManagerRelations::mostRecentRelation_data()
{
    QTest::addColumn<QList<int>>("endDays"); // per membership of alice: 0 = open
    QTest::addColumn<int>("winner"); // index, -1 = empty pair, -2 = error
    QTest::newRow("nothing") << QList<int>{} << -1;
    QTest::newRow("open beats ended") << QList<int>{3, 0} << 1;
    QTest::newRow("later end wins") << QList<int>{3, 5} << 1;
    // Two open memberships leave no way to choose, which is reported as an error rather than
    // settled by position.
    QTest::newRow("two open") << QList<int>{0, 0} << -2;
}

void tst_EntityManagerRelations::mostRecentRelation()
{
    QFETCH(QList<int>, endDays);
    QFETCH(int, winner);
    Staff s;
    const QList<EntityPtr> places{s.sales, s.support};
    // Entry i of endDays belongs to place i, so a row can have two entries at most. With {3, 0},
    // sales ends on day 3 and support stays open, and index 1 wins. The start is the same for
    // both, which leaves the end to decide.
    for (int i = 0; i < endDays.size(); ++i)
        s.manager->linkRelation(Membership::DepartmentHandle, s.alice, places.at(i),
                                membershipBetween(at(1), endDays.at(i) ? at(endDays.at(i)) : QDateTime()));
    if (winner == -2) {
        QVERIFY_EXCEPTION_THROWN(s.manager->getMostRecentRelation(Membership::DepartmentHandle, s.alice),
                                 std::runtime_error);
        return;
    }
    const auto pair = s.manager->getMostRecentRelation(Membership::DepartmentHandle, s.alice);
    QCOMPARE(pair.first, winner < 0 ? EntityPtr() : places.at(winner));
}

// Looks up relations by their two entities, first across relation types, then restricted to one. A
// type that does not join the two gives an empty list.
void tst_EntityManagerRelations::findRelationListsTypesInOrder()
{
    Staff s;
    const auto parent = std::make_shared<Parent>();
    const auto calendarLink = std::make_shared<db::UserCalendarEntriesRelation>();
    s.manager->linkRelation(Parent::ParentHandle, s.sales, s.support, parent);
    QVERIFY(s.manager->findRelation(s.sales, s.legal).isEmpty());
    QCOMPARE(s.manager->findRelation(s.sales, s.support), EntityManager::RelationList{parent});
    QCOMPARE(s.manager->findRelation(int(db::RelationType::DepartmentParentRelation), s.sales, s.support).size(), 1);
    QVERIFY(s.manager->findRelation(int(db::RelationType::DepartmentUserRelation), s.sales, s.support).isEmpty());
    // An entry of a derived class is reached through the abstract end type.
    const EntityPtr calendar = s.manager->create(db::EntityType::UserCalendar);
    const EntityPtr entry = s.manager->create(db::EntityType::CalendarShiftEntry);
    // Entities made by create are already held by the manager, so they can be linked without a
    // separate add.
    s.manager->linkRelation(db::UserCalendarEntriesRelation::CalendarEntriesHandle, calendar, entry, calendarLink);
    QCOMPARE(s.manager->getRelationEntites(calendarLink), qMakePair(calendar, entry));
}

QTEST_GUILESS_MAIN(tst_EntityManagerRelations)
#include "tst_EntityManagerRelations.moc"
