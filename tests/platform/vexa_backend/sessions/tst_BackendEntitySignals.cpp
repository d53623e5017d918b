// Subscriptions to committed changes: order, thread, shapes of the values,
// and the end of a subscription.
#include "BackendFixture.h"

#include "sarvik/backend/sessions/EntitySignalCoreService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QThread>
#include <QtTest>

#include <functional>
#include <mutex>
#include <optional>

using namespace sarvik;
using backend::EntitySignalCoreService;
using common::ConstantPredicate;
using Pair = QPair<int, int>;

namespace {

// What a callback received, and on which thread. It outlives the receiver:
// the subscriptions end with the test's holder, after the test's locals.
template <typename T>
class Received
{
public:
    // The lambda takes a copy of the shared pointer and not this, so a delivery that comes after
    // the receiver is gone still has a list to write to. A context moves the delivery to that
    // object's thread. A token given here lets two callbacks count as one caller's.
    std::shared_ptr<common::Callback<T>> callback(common::CallbackHolder& holder, QObject* context = nullptr,
                                                  std::optional<QUuid> token = std::nullopt)
    {
        return common::Callback<T>::create(
            &holder,
            [heard = _heard](T value) {
                // Deliveries come on another thread than the one that reads. One lock spans both
                // appends, so values.at(i) was received on threads.at(i).
                std::lock_guard<std::mutex> lock(heard->mutex);
                heard->values << value;
                heard->threads << QThread::currentThread();
            },
            context, token);
    }

    // Gives a copy made under the lock, so the test can walk it while further deliveries come in.
    // It does not wait for any: call settle() first when the list must be complete.
    QList<T> all()
    {
        std::lock_guard<std::mutex> lock(_heard->mutex);
        return _heard->values;
    }
    QList<QThread*> threads()
    {
        std::lock_guard<std::mutex> lock(_heard->mutex);
        return _heard->threads;
    }

private:
    // The mutex lives in the same shared block as the lists it guards, so it lasts as long as the
    // last callback that may lock it.
    struct Heard
    {
        std::mutex mutex;
        QList<T> values;
        QList<QThread*> threads;
    };
    // All callbacks made by one receiver write to this one block. Two subscriptions of a test
    // therefore end up in a single list, in the order they were told.
    const std::shared_ptr<Heard> _heard = std::make_shared<Heard>();
};

// Every delivery of a callback, written out with the names of the ids once
// the test knows them. Names are by (entity type, id): types count their ids
// each on their own. Department-user links are (user, department).
using Names = QHash<QPair<int, int>, QString>;

// These are the enum values, short for the tables and default arguments below. The entity classes
// are still written db::User and db::Department.
const db::EntityType User = db::EntityType::User;
const db::EntityType Department = db::EntityType::Department;

// Joins the names with commas: with (User, 3) named ann, the ids {3, 0} become "ann,none". The
// other overloads for lists end in this one, so ids are looked up in one place.
QString describe(const QList<int>& ids, db::EntityType type, const Names& names)
{
    QStringList out;
    // Id 0 stands for the absent side of a relation. An id that the test has not named gives an
    // empty text, which then shows up as a difference in the comparison.
    for (int id : ids)
        out << (id ? names.value({int(type), id}) : QStringLiteral("none"));
    return out.join(QLatin1Char(','));
}

// The type is ignored, because the sides of a pair settle it: first is a user, second a
// department. The pair (ann's id, sales' id) becomes "ann-sales", and (0, 0) becomes "none-none".
QString describe(const QList<Pair>& pairs, db::EntityType, const Names& names)
{
    QStringList out;
    for (const auto& pair : pairs)
        out << describe({pair.first}, User, names) + QLatin1Char('-') + describe({pair.second}, Department, names);
    return out.join(QLatin1Char(','));
}

// Writes the pair before the change, then the one after it. A new link has no pair before, so it
// reads "none-none>ann-sales"; an ended one reads "bob-sales>none-none".
QString describe(const QList<QPair<Pair, Pair>>& changes, db::EntityType type, const Names& names)
{
    QStringList out;
    // The one-element lists are spelled out with their type so that the overload for pairs is the
    // one called.
    for (const auto& change : changes)
        out << describe(QList<Pair>{change.first}, type, names) + QLatin1Char('>')
                + describe(QList<Pair>{change.second}, type, names);
    return out.join(QLatin1Char(','));
}

// Reduces the records to their two ids and goes on as for pairs. Whatever else a record carries is
// not part of the compared text.
QString describe(const QList<common::RelationWithKeys>& relations, db::EntityType type, const Names& names)
{
    QList<Pair> pairs;
    for (const auto& record : relations)
        pairs << Pair(record.firstId, record.secondId);
    return describe(pairs, type, names);
}

// The ids are read when the text is made and not when the delivery comes; until then the recorded
// value keeps the entities alive.
QString describe(const QList<std::shared_ptr<db::Entity>>& entities, db::EntityType type, const Names& names)
{
    QList<int> ids;
    for (const auto& entity : entities)
        ids << entity->getId();
    return describe(ids, type, names);
}

// QMap runs in key order, so a delivery with several types has a fixed text whatever order they
// were changed in. The key is turned into an entity type for the inner call; for relation types
// that value means nothing, but the overload for pairs does not look at it.
template <typename Type, typename Value>
QString describe(const QMap<Type, Value>& byType, db::EntityType, const Names& names)
{
    // Entity types and relation types share this table by their plain numbers, so it relies on the
    // three numbers being different. A type that is not listed here is written without a name.
    static const QHash<int, QString> typeNames{{int(User), QStringLiteral("User")},
                                               {int(Department), QStringLiteral("Department")},
                                               {int(db::RelationType::DepartmentUserRelation), QStringLiteral("DUR")}};
    QStringList out;
    for (auto it = byType.begin(); it != byType.end(); ++it)
        out << typeNames.value(int(it.key())) + QLatin1Char(':')
                + describe(it.value(), db::EntityType(int(it.key())), names);
    return out.join(QLatin1Char(' '));
}

// Puts the kind of change before what changed, as in "Persisted:ann" or "Unlinked:bob-sales".
template <typename Change, typename Value>
QString describe(const QPair<Change, Value>& change, db::EntityType type, const Names& names)
{
    // The keys are single bits, as the changes can be combined into a mask for listening. A
    // delivery is expected to name one change; a combination such as 3 is not in the table and
    // would be written without a name.
    static const QHash<int, QString> entityChanges{{1, QStringLiteral("Persisted")},
                                                   {2, QStringLiteral("Updated")},
                                                   {4, QStringLiteral("Removing")},
                                                   {8, QStringLiteral("Removed")},
                                                   {16, QStringLiteral("Historic")}};
    static const QHash<int, QString> relationChanges{{1, QStringLiteral("Linked")}, {2, QStringLiteral("Unlinked")}};
    // The same number means different things in the two enums: 1 is Persisted for entities but
    // Linked for relations. The type of the change therefore picks the table, at compile time.
    const auto& changeNames = std::is_same_v<Change, common::RelationChange> ? relationChanges : entityChanges;
    return changeNames.value(int(change.first)) + QLatin1Char(':') + describe(change.second, type, names);
}

// The deliveries in their order, described once the names are known. It
// outlives the recorder: the subscriptions end with the test's holder, after
// the test's locals.
class Recorder
{
public:
    using Delivery = std::function<QString(const Names&)>;

    // type: that of the ids delivered, where the value does not tell.
    template <typename T>
    std::shared_ptr<common::Callback<T>> callback(common::CallbackHolder& holder, db::EntityType type = User)
    {
        // The value is kept as it came, inside a closure that can describe it later. It cannot be
        // turned into text at once, because entities stored during the test get their ids only
        // then and the names are put together at the end.
        return common::Callback<T>::create(&holder, [deliveries = _deliveries, type](T value) {
            deliveries->add([value, type](const Names& names) { return describe(value, type, names); });
        });
    }
    // A delivery of another callback, told in the same order.
    std::function<void(Delivery)> adder() const
    {
        // For callbacks whose signature callback() does not cover, such as one without a value.
        // The function returned shares the list of deliveries, so it may be called after the
        // recorder is gone.
        return [deliveries = _deliveries](Delivery delivery) { deliveries->add(std::move(delivery)); };
    }

    // Joins the deliveries with " | ", while commas separate the items inside one delivery. "ann |
    // bob" is thus two deliveries and "ann,bob" would be one. Without deliveries the text is
    // empty.
    QString text(const Names& names)
    {
        // Held while the closures run. The mutex is not recursive, so a closure must not add a
        // delivery itself.
        std::lock_guard<std::mutex> lock(_deliveries->mutex);
        QStringList out;
        for (const auto& delivery : _deliveries->told)
            out << delivery(names);
        return out.join(QLatin1String(" | "));
    }

private:
    struct Deliveries
    {
        // Called on the delivering thread. The position in told is the order the test compares,
        // across all callbacks made from one recorder.
        void add(Delivery delivery)
        {
            std::lock_guard<std::mutex> lock(mutex);
            told << std::move(delivery);
        }
        std::mutex mutex;
        QList<Delivery> told;
    };
    const std::shared_ptr<Deliveries> _deliveries = std::make_shared<Deliveries>();
};

} // namespace

// Qt Test calls init() and cleanup() around each test function and each of its data rows, so a row
// starts with a fixture, a service and a holder of its own and hears nothing of the row before.
class tst_BackendEntitySignals : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneDeliveryPerCommitInCommitOrderOnTheHubThread();
    void everyListenMethodHearsItsChanges_data();
    void everyListenMethodHearsItsChanges();
    void oneCallerMayListenSeveralTimes_data();
    void oneCallerMayListenSeveralTimes();
    void movedRelationIsAnUnlinkAndALink();
    void aCardHandedOverIsUnlinkedFromTheOldHolderThenLinked();
    void entitiesComeDetachedWithTheirChange();
    void subscriptionEndsWithItsCallback_data();
    void subscriptionEndsWithItsCallback();
    void aDeliveryWaitingForItsContextEndsWithTheContext();
    void aFullReloadIsToldInCommitOrderUntilTheCallbackEnds();

private:
    template <typename T>
    std::shared_ptr<T> stored(std::function<void(T&)> fill = {});
    std::shared_ptr<qorb::common::AsyncTask> listen(const QString& method, Recorder& recorder);
    // Commits return before their deliveries have been made, so this comes before what was heard
    // is compared, and before subscribing when earlier commits must not be heard. The QVERIFY
    // leaves this helper only: after a timeout the test is marked as failed but its next lines
    // still run.
    void settle() { QVERIFY(fixture->runtime().hub()->waitUntilDelivered(5000)); }

    // Declared in the order they depend on each other. Destruction without cleanup() would go in
    // reverse: callbacks, service, then fixture.
    std::unique_ptr<BackendFixture> fixture;
    std::unique_ptr<EntitySignalCoreService> signals_;
    std::unique_ptr<common::CallbackHolder> holder;
    // Not owned. It belongs to the fixture's runtime, is set anew by init() and must not be used
    // once the fixture is reset.
    backend::StoreEntityService* store = nullptr;
};

void tst_BackendEntitySignals::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // A service of the test's own, but on the runtime's hub, the one through which commits to the
    // runtime's store are told. It can be made only after the fixture has started.
    signals_ = std::make_unique<EntitySignalCoreService>(fixture->runtime().taskService(), fixture->runtime().hub());
    holder = std::make_unique<common::CallbackHolder>();
    store = fixture->runtime().store().get();
}

void tst_BackendEntitySignals::cleanup()
{
    // The callbacks go first, which ends their subscriptions while the service and the hub still
    // exist. The fixture goes last, since the other two build on its runtime.
    holder.reset();
    signals_.reset();
    fixture.reset();
}

// Creates, fills and persists one entity in a commit of its own. The instance returned is the one
// that was persisted, so its getId() is the id that the deliveries carry.
template <typename T>
std::shared_ptr<T> tst_BackendEntitySignals::stored(std::function<void(T&)> fill)
{
    auto entity = std::static_pointer_cast<T>(store->create(T::type));
    // Calling an empty std::function would throw. The filling comes before persist(), so that the
    // one commit already holds the values a predicate may ask for.
    if (fill)
        fill(*entity);
    store->persist(T::type, entity);
    return entity;
}

void tst_BackendEntitySignals::oneDeliveryPerCommitInCommitOrderOnTheHubThread()
{
    Received<QList<int>> ids;
    // Both kinds of change go into one mask, so a single subscription hears the persist and the
    // update alike, one after the other.
    BackendFixture::run(signals_->listenEntities(
        ids.callback(*holder), db::EntityType::User, ConstantPredicate::All,
        common::EntityChange(int(common::EntityChange::Persisted) | int(common::EntityChange::Updated))));
    auto ann = stored<db::User>();
    ann->setDisplayName(QStringLiteral("Ann"));
    store->update(db::EntityType::User, ann);
    // Two new entities in one data set are stored by one commit. They are expected as one delivery
    // with two ids and not as two deliveries.
    auto set = std::make_shared<common::DataSet>();
    auto bob = store->create(db::EntityType::User);
    auto cid = store->create(db::EntityType::User);
    set->addEntities({bob, cid}, common::DataSet::createdTag);
    store->persistDataSet(set);
    stored<db::Department>(); // not listened to
    settle();

    const auto values = ids.all();
    QCOMPARE(values.size(), 3);
    QCOMPARE(values.at(0), QList<int>{ann->getId()});
    QCOMPARE(values.at(1), QList<int>{ann->getId()});
    // Compared as sets, because the order of the ids within one delivery is not part of what is
    // tested. The order of the deliveries is, hence the fixed positions.
    QCOMPARE(QSet<int>(values.at(2).begin(), values.at(2).end()), (QSet<int>{bob->getId(), cid->getId()}));
    // The callback was made without a context object, so nothing moves its deliveries off the
    // hub's own thread.
    for (QThread* thread : ids.threads())
        QCOMPARE(thread, fixture->runtime().hub()->deliveryThread());
}

// Looks the method up by its name and returns its task without running it; the caller does that.
// Only the chosen lambda is called, so one callback is made and one subscription results. The
// lambdas refer to locals of this call and must not be kept beyond it.
std::shared_ptr<qorb::common::AsyncTask> tst_BackendEntitySignals::listen(const QString& method, Recorder& recorder)
{
    using common::EntityChange;
    using common::RelationChange;
    using IdsByType = QMap<db::EntityType, QList<int>>;
    using PairsByType = QMap<db::RelationType, QList<Pair>>;
    using Entities = QPair<EntityChange, QList<std::shared_ptr<db::Entity>>>;
    using Relations = QPair<RelationChange, QList<common::RelationWithKeys>>;
    const auto dur = db::RelationType::DepartmentUserRelation;
    const auto all = ConstantPredicate::All;
    const auto ids = [&](db::EntityType type = User) { return recorder.callback<QList<int>>(*holder, type); };
    // The type is left at its default, as the text for pairs does not depend on it.
    const auto pairs = [&] { return recorder.callback<QList<Pair>>(*holder); };
    auto* const service = signals_.get();
    const QHash<QString, std::function<std::shared_ptr<qorb::common::AsyncTask>()>> methods{
        {"listenEntitiesPersisted", [&] { return service->listenEntitiesPersisted(ids(), User, all); }},
        {"listenEntitiesUpdated", [&] { return service->listenEntitiesUpdated(ids(), User, all); }},
        {"listenEntitiesRemoving", [&] { return service->listenEntitiesRemoving(ids(), User, all); }},
        {"listenEntitiesRemoved", [&] { return service->listenEntitiesRemoved(ids(Department), Department, all); }},
        {"listenEntitiesHistoricChanged", [&] { return service->listenEntitiesHistoricChanged(ids(), User, all); }},
        {"listenRelationLinked", [&] { return service->listenRelationLinked(pairs(), dur, all); }},
        {"listenRelationUnlinked", [&] { return service->listenRelationUnlinked(pairs(), dur, all); }},
        {"listenRelationHistoricChanged", [&] { return service->listenRelationHistoricChanged(pairs(), dur, all); }},
        {"listenRelationChanged",
         [&] {
             return service->listenRelationChanged(recorder.callback<QList<QPair<Pair, Pair>>>(*holder), dur, all);
         }},
        {"listenEntities",
         [&] {
             const auto change = EntityChange(int(EntityChange::Persisted) | int(EntityChange::Updated));
             return service->listenEntities(ids(), User, all, change);
         }},
        {"listenRelation", [&] { return service->listenRelation(pairs(), dur, all, RelationChange::Linked); }},
        {"listenMultipleEntities",
         [&] {
             // With AnyCompleted the removal of cid is told once, as the expected texts show:
             // neither its Removing nor its Historic change adds a delivery.
             return service->listenMultipleEntities(recorder.callback<IdsByType>(*holder), {User, Department},
                                                    EntityChange::AnyCompleted);
         }},
        {"listenMultipleRelations",
         [&] {
             return service->listenMultipleRelations(recorder.callback<PairsByType>(*holder), {dur},
                                                     RelationChange::Any);
         }},
        {"listenEntitiesWithEntities",
         [&] {
             return service->listenEntitiesWithEntities(recorder.callback<Entities>(*holder), User, all,
                                                        EntityChange::AnyCompleted);
         }},
        {"listenRelationWithRelations",
         [&] {
             return service->listenRelationWithRelations(recorder.callback<Relations>(*holder), dur, all,
                                                         RelationChange::Unlinked);
         }},
    };
    // For a name that is not in the table value() gives an empty function, and calling that
    // throws. The names in the data rows must match the keys above exactly.
    return methods.value(method)();
}

void tst_BackendEntitySignals::everyListenMethodHearsItsChanges_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("heard");
    // What happens: ann is stored, bob updated, ann linked to sales, bob's
    // link to sales ended, the stock department deleted, cid's validity ended.
    QTest::newRow("persisted") << "listenEntitiesPersisted"
                               << "ann";
    QTest::newRow("updated") << "listenEntitiesUpdated"
                             << "bob";
    // Listens to users and so hears of cid alone; the stock department, removed in the same run,
    // is of another type.
    QTest::newRow("removing") << "listenEntitiesRemoving"
                              << "cid";
    QTest::newRow("removed") << "listenEntitiesRemoved"
                             << "stock";
    QTest::newRow("historic") << "listenEntitiesHistoricChanged"
                              << "cid";
    QTest::newRow("linked") << "listenRelationLinked"
                            << "ann-sales";
    QTest::newRow("unlinked") << "listenRelationUnlinked"
                              << "bob-sales";
    // Hears of bob's ended link but not of ann's new one, which has no end.
    QTest::newRow("relation historic") << "listenRelationHistoricChanged"
                                       << "bob-sales";
    // Two commits, so two deliveries. Each has an empty side, because neither commit moves a link
    // from one user to another.
    QTest::newRow("relation changed") << "listenRelationChanged"
                                      << "none-none>ann-sales | bob-sales>none-none";
    QTest::newRow("chosen changes") << "listenEntities"
                                    << "ann | bob";
    QTest::newRow("chosen relation change") << "listenRelation"
                                            << "ann-sales";
    // In the order of the commits. Each commit touches entities of one type, so each map has one
    // key; the links between them are no entities and do not show up.
    QTest::newRow("several types") << "listenMultipleEntities"
                                   << "User:ann | User:bob | Department:stock | User:cid";
    QTest::newRow("several relation types") << "listenMultipleRelations"
                                            << "DUR:ann-sales | DUR:bob-sales";
    QTest::newRow("with entities") << "listenEntitiesWithEntities"
                                   << "Persisted:ann | Updated:bob | Removed:cid";
    QTest::newRow("with relations") << "listenRelationWithRelations"
                                    << "Unlinked:bob-sales";
}

void tst_BackendEntitySignals::everyListenMethodHearsItsChanges()
{
    QFETCH(QString, method);
    QFETCH(QString, heard);
    const auto named = [](const QString& name) { return [name](db::User& u) { u.setDisplayName(name); }; };
    // All this is stored before the subscription exists. The settle() that follows lets the hub
    // finish with it, or the recorder would start with the persists of bob and cid.
    auto sales = stored<db::Department>([](db::Department& d) { d.setName(QStringLiteral("sales")); });
    auto stock = stored<db::Department>([](db::Department& d) { d.setName(QStringLiteral("stock")); });
    auto bob = stored<db::User>(named(QStringLiteral("bob")));
    auto cid = stored<db::User>(named(QStringLiteral("cid")));
    const auto handle = db::DepartmentUserRelation::UsersHandle;
    auto bobInSales = std::make_shared<db::DepartmentUserRelation>();
    store->linkRelation(handle, sales, bob, bobInSales);
    settle();

    Recorder recorder;
    BackendFixture::run(listen(method, recorder));
    auto ann = stored<db::User>(named(QStringLiteral("ann")));
    // This is the name bob already has. The update is expected to be told all the same.
    bob->setDisplayName(QStringLiteral("bob"));
    store->update(db::EntityType::User, bob);
    store->linkRelation(handle, sales, ann, std::make_shared<db::DepartmentUserRelation>());
    store->unlinkRelation(handle, sales, bob, bobInSales, false, true, QDateTime());
    store->remove(db::EntityType::Department, stock);
    store->remove(db::EntityType::User, cid);
    settle();

    // Put together last, as ann's id exists only since she was stored during the recording.
    Names names;
    for (const auto& user : {ann, bob, cid})
        names.insert({int(User), user->getId()}, user->getDisplayName());
    for (const auto& department : {sales, stock})
        names.insert({int(Department), department->getId()}, department->getName());
    QCOMPARE(recorder.text(names), heard);
}

void tst_BackendEntitySignals::oneCallerMayListenSeveralTimes_data()
{
    // The facade hands the backend a relay of its own per call, carrying the
    // caller's token.
    QTest::addColumn<bool>("relays");
    QTest::newRow("one callback") << false;
    QTest::newRow("two callbacks, one token") << true;
}

void tst_BackendEntitySignals::oneCallerMayListenSeveralTimes()
{
    QFETCH(bool, relays);
    Received<QList<int>> ids;
    const auto first = ids.callback(*holder);
    // In the first row the same callback object is subscribed twice, in the second another one
    // with the first one's token. Either way both write to ids, and the second subscription must
    // not take the place of the first.
    const auto second = relays ? ids.callback(*holder, nullptr, first->getToken()) : first;
    BackendFixture::run(signals_->listenEntitiesPersisted(first, db::EntityType::User, ConstantPredicate::All));
    BackendFixture::run(signals_->listenEntitiesUpdated(second, db::EntityType::User, ConstantPredicate::All));
    auto ann = stored<db::User>();
    store->update(db::EntityType::User, ann);
    settle();
    // Each commit matches one of the two subscriptions. Had one replaced the other, a delivery
    // would be missing here.
    QCOMPARE(ids.all(), (QList<QList<int>>{{ann->getId()}, {ann->getId()}}));
}

void tst_BackendEntitySignals::movedRelationIsAnUnlinkAndALink()
{
    auto department = stored<db::Department>();
    auto ann = stored<db::User>();
    auto bob = stored<db::User>();
    const auto type = db::RelationType::DepartmentUserRelation;
    const auto handle = db::DepartmentUserRelation::UsersHandle;
    auto relation = std::make_shared<db::DepartmentUserRelation>();
    store->linkRelation(handle, department, ann, relation);
    settle(); // subscriptions made now would still hear of the link

    Received<QList<Pair>> linked;
    Received<QList<Pair>> unlinked;
    Received<QList<QPair<Pair, Pair>>> changed;
    Received<QMap<db::RelationType, QList<Pair>>> any;
    BackendFixture::run(signals_->listenRelationLinked(linked.callback(*holder), type, ConstantPredicate::All));
    BackendFixture::run(signals_->listenRelationUnlinked(unlinked.callback(*holder), type, ConstantPredicate::All));
    BackendFixture::run(signals_->listenRelationChanged(changed.callback(*holder), type, ConstantPredicate::All));
    BackendFixture::run(signals_->listenMultipleRelations(any.callback(*holder), {type}, common::RelationChange::Any));
    // Moves the link from ann to bob in a single commit, with a new relation record for bob. Four
    // subscriptions hear of that commit, each in its own form.
    store->relinkRelation(handle, department, ann, bob, relation, std::make_shared<db::DepartmentUserRelation>());
    settle();

    // The pairs are (user, department), although the store's calls are given the department first.
    const Pair before{ann->getId(), department->getId()};
    const Pair after{bob->getId(), department->getId()};
    QCOMPARE(linked.all(), QList<QList<Pair>>{{after}});
    QCOMPARE(unlinked.all(), QList<QList<Pair>>{{before}});
    // The two halves come together as one change from before to after, and not as an ended and a
    // new link with an empty side each.
    QCOMPARE(changed.all(), (QList<QList<QPair<Pair, Pair>>>{{qMakePair(before, after)}}));
    // One delivery holds both pairs, the ended one first.
    QCOMPARE(any.all(), (QList<QMap<db::RelationType, QList<Pair>>>{{{type, {before, after}}}}));
}

// A card keeps its holders as history: the old holder's span ends, told
// before the new holder's begins, in two deliveries.
void tst_BackendEntitySignals::aCardHandedOverIsUnlinkedFromTheOldHolderThenLinked()
{
    auto card = stored<db::Card>([](db::Card& made) { made.setNumber(QStringLiteral("4711")); });
    auto ann = stored<db::User>();
    auto bob = stored<db::User>();
    const auto type = db::RelationType::CardUserRelation;
    const auto handle = db::CardUserRelation::UserHandle;
    auto held = std::make_shared<db::CardUserRelation>();
    store->linkRelation(handle, card, ann, held);
    settle();

    Received<QPair<common::RelationChange, QList<common::RelationWithKeys>>> records;
    Received<QList<QPair<Pair, Pair>>> changed;
    BackendFixture::run(signals_->listenRelationWithRelations(records.callback(*holder), type, ConstantPredicate::All,
                                                              common::RelationChange::Any));
    BackendFixture::run(signals_->listenRelationChanged(changed.callback(*holder), type, ConstantPredicate::All));
    store->relinkRelation(handle, card, ann, bob, held, std::make_shared<db::CardUserRelation>());
    settle();

    const Pair before{ann->getId(), card->getId()};
    const Pair after{bob->getId(), card->getId()};
    const Pair none{0, 0};
    // Unlike the move between department members, the two halves are not joined: each has an empty
    // side and a delivery of its own, (ann, card) to none and then none to (bob, card).
    QCOMPARE(changed.all(), (QList<QList<QPair<Pair, Pair>>>{{qMakePair(before, none)}, {qMakePair(none, after)}}));
    // The records are reduced to their ids and the change to a number, so that the comparison goes
    // by these values.
    QList<QPair<int, QList<Pair>>> told;
    for (const auto& [change, list] : records.all()) {
        QList<Pair> pairs;
        for (const auto& record : list)
            pairs << Pair(record.firstId, record.secondId);
        told << qMakePair(int(change), pairs);
    }
    QCOMPARE(told,
             (QList<QPair<int, QList<Pair>>>{{int(common::RelationChange::Unlinked), {before}},
                                             {int(common::RelationChange::Linked), {after}}}));
}

void tst_BackendEntitySignals::entitiesComeDetachedWithTheirChange()
{
    using Change = QPair<common::EntityChange, QList<std::shared_ptr<db::Entity>>>;
    Received<Change> received;
    // Lets through one of the two departments stored below, so Stock must not turn up in any
    // delivery.
    const common::Predicate named(common::Predicate::Equal, db::Department::Name, QStringLiteral("Sales"));
    BackendFixture::run(signals_->listenEntitiesWithEntities(received.callback(*holder), db::EntityType::Department,
                                                             named, common::EntityChange::AnyCompleted));
    stored<db::Department>([](db::Department& d) { d.setName(QStringLiteral("Stock")); });
    auto sales = stored<db::Department>([](db::Department& d) { d.setName(QStringLiteral("Sales")); });
    store->remove(db::EntityType::Department, sales);
    settle();

    const auto values = received.all();
    QCOMPARE(values.size(), 2);
    QCOMPARE(values.at(0).first, common::EntityChange::Persisted);
    // The predicate still matches on removal, and the delivery still brings the entity with its id
    // although it is no longer stored.
    QCOMPARE(values.at(1).first, common::EntityChange::Removed);
    for (const auto& value : values) {
        QCOMPARE(value.second.size(), 1);
        QCOMPARE(value.second.first()->getId(), sales->getId());
        // No service is set on the entities delivered: they are detached from the store.
        QVERIFY(!value.second.first()->isServiceSet());
    }
}

void tst_BackendEntitySignals::subscriptionEndsWithItsCallback_data()
{
    QTest::addColumn<bool>("contextDies");
    QTest::newRow("callback cleaned up") << false;
    QTest::newRow("context object destroyed") << true;
}

void tst_BackendEntitySignals::subscriptionEndsWithItsCallback()
{
    QFETCH(bool, contextDies);
    auto* hub = fixture->runtime().hub().get();
    // Taken as a base, so the test does not depend on how many subscriptions the runtime holds for
    // itself.
    const int before = hub->subscriptionCount();
    auto context = std::make_unique<QObject>();
    Received<QList<int>> ids;
    const auto callback = ids.callback(*holder, context.get());
    BackendFixture::run(signals_->listenEntitiesPersisted(callback, db::EntityType::User, ConstantPredicate::All));
    QCOMPARE(hub->subscriptionCount(), before + 1);

    if (contextDies)
        context.reset();
    else
        callback->doCleanup();
    // Committed after the end of the subscription. Were it still there in the row where the
    // context lives on, its delivery would wait for this thread, which runs no events, and
    // settle() would time out.
    stored<db::User>();
    settle();

    QVERIFY(ids.all().isEmpty());
    QVERIFY(callback->isRemoved());
    QCOMPARE(hub->subscriptionCount(), before);
}

void tst_BackendEntitySignals::aDeliveryWaitingForItsContextEndsWithTheContext()
{
    auto* hub = fixture->runtime().hub().get();
    auto context = std::make_unique<QObject>(); // of this thread, which runs no events meanwhile
    Received<QList<int>> ids;
    BackendFixture::run(signals_->listenEntitiesPersisted(ids.callback(*holder, context.get()), db::EntityType::User,
                                                          ConstantPredicate::All));
    stored<db::User>();
    // This thread sits in the wait and so cannot run the delivery meant for its own object. That
    // it is still pending after 200 ms shows that the hub does wait for the context.
    QVERIFY(!hub->waitUntilDelivered(200));

    // Destroying the context must free the waiting hub. The delivery then counts as done without
    // the callback having been called, as the two checks below show.
    context.reset();
    QVERIFY(hub->waitUntilDelivered(5000));
    QVERIFY(ids.all().isEmpty());
}

void tst_BackendEntitySignals::aFullReloadIsToldInCommitOrderUntilTheCallbackEnds()
{
    auto* hub = fixture->runtime().hub().get();
    const int before = hub->subscriptionCount();
    Recorder recorder;
    // A reload carries no value, so a fixed word is recorded. Going through adder() puts it into
    // the same list as the ids, which makes their order comparable.
    const auto reloaded = common::Callback<void>::create(
        holder.get(), [add = recorder.adder()] { add([](const Names&) { return QStringLiteral("reload"); }); });
    BackendFixture::run(
        signals_->listenEntitiesPersisted(recorder.callback<QList<int>>(*holder), User, ConstantPredicate::All));
    BackendFixture::run(signals_->listenFullReload(reloaded));
    QCOMPARE(hub->subscriptionCount(), before + 2);

    const auto ann = stored<db::User>();
    // Published between two commits, it must be told between their deliveries: neither ahead of
    // Ann nor after Bob.
    hub->publishReload();
    const auto bob = stored<db::User>();
    settle();
    const Names names{{{int(User), ann->getId()}, QStringLiteral("Ann")},
                      {{int(User), bob->getId()}, QStringLiteral("Bob")}};
    QCOMPARE(recorder.text(names), QStringLiteral("Ann | reload | Bob"));

    // Ends the reload subscription alone. The second reload adds nothing to the text, and the
    // subscription for persisted users is the one left in the count.
    reloaded->doCleanup();
    hub->publishReload();
    settle();
    QCOMPARE(recorder.text(names), QStringLiteral("Ann | reload | Bob"));
    QCOMPARE(hub->subscriptionCount(), before + 1);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the output of moc
// is included right after it.
QTEST_MAIN(tst_BackendEntitySignals)
#include "tst_BackendEntitySignals.moc"
