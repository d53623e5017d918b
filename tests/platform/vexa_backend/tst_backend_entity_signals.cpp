// Subscriptions to committed changes: order, thread, shapes of the values,
// and the end of a subscription.
#include "BackendFixture.h"

#include "sarvik/backend/EntitySignalCoreService.h"
#include "sarvik/backend/EntitySignalHub.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QThread>
#include <QtTest>

#include <mutex>

using namespace sarvik;
using backend::EntitySignalCoreService;
using common::ConstantPredicate;
using Pair = QPair<int, int>;

namespace {

// What a callback received, and on which thread.
template <typename T>
struct Received
{
    // Guards both lists: a callback appends on the hub's delivery thread while the test may read
    // from its own.
    std::mutex mutex;
    QList<T> values;
    QList<QThread*> threads;

    // The lambda keeps a bare pointer to this object, so Received has to outlive the deliveries;
    // the tests settle after their last commit for that reason too. The holder, and the context
    // object if one is given, are what can end the callback early.
    std::shared_ptr<common::Callback<T>> callback(common::CallbackHolder& holder, QObject* context = nullptr)
    {
        return common::Callback<T>::create(
            &holder,
            [this](T value) {
                // One lock covers both appends, so values and threads stay the same length and an
                // index means the same delivery in both.
                std::lock_guard<std::mutex> lock(mutex);
                values << value;
                threads << QThread::currentThread();
            },
            context);
    }

    // Hands out a copy taken under the lock, so a test can compare and iterate without holding it.
    QList<T> all()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return values;
    }
};

} // namespace

// Commits changes through the store of a running backend and checks what subscriptions made
// through EntitySignalCoreService hear of them. The path is the same in each test: subscribe with
// a Received callback, commit with stored() or the store itself, call settle() so that the hub has
// delivered, then read the collected values. Without settle() a check could run before the hub's
// thread has called back. init() builds a fresh backend for every test and data row, so no commits
// or subscriptions carry over.
class tst_BackendEntitySignals : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneDeliveryPerCommitInCommitOrderOnTheHubThread();
    void movedRelationIsAnUnlinkAndALink();
    void entitiesComeDetachedWithTheirChange();
    void subscriptionEndsWithItsCallback_data();
    void subscriptionEndsWithItsCallback();

private:
    // Saves one new T in a commit of its own, with fill applied first, so a subscriber sees a
    // single Persisted change that has the filled values.
    template <typename T>
    std::shared_ptr<T> stored(std::function<void(T&)> fill = {});
    // Fails the test when the hub has not delivered within 5000 ms. Checks that nothing arrived
    // depend on it as much as the others: an empty list proves something only after delivery is
    // done.
    void settle() { QVERIFY(fixture->runtime().hub()->waitUntilDelivered(5000)); }

    std::unique_ptr<BackendFixture> fixture;
    std::unique_ptr<EntitySignalCoreService> signals_;
    std::unique_ptr<common::CallbackHolder> holder;
    // Belongs to the fixture's runtime, so it is good from init() until cleanup() resets the
    // fixture.
    backend::StoreEntityService* store = nullptr;
};

void tst_BackendEntitySignals::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // Takes the task service and hub of the started runtime, which is why the fixture comes first.
    signals_ = std::make_unique<EntitySignalCoreService>(fixture->runtime().taskService(), fixture->runtime().hub());
    holder = std::make_unique<common::CallbackHolder>();
    store = fixture->runtime().store().get();
}

void tst_BackendEntitySignals::cleanup()
{
    // Tears down in the reverse order of init(): the callbacks first, then the service that
    // subscribed them, then the runtime whose hub that service uses.
    holder.reset();
    signals_.reset();
    fixture.reset();
}

template <typename T>
std::shared_ptr<T> tst_BackendEntitySignals::stored(std::function<void(T&)> fill)
{
    // The cast is unchecked: it relies on create(T::type) making a T.
    auto entity = std::static_pointer_cast<T>(store->create(T::type));
    if (fill)
        fill(*entity);
    store->persist(T::type, entity);
    return entity;
}

void tst_BackendEntitySignals::oneDeliveryPerCommitInCommitOrderOnTheHubThread()
{
    Received<QList<int>> ids;
    // Change kinds are flags, so one subscription takes Persisted and Updated together.
    BackendFixture::run(signals_->listenEntities(ids.callback(*holder), db::EntityType::User, ConstantPredicate::All,
                                                 common::EntityChange(int(common::EntityChange::Persisted)
                                                                      | int(common::EntityChange::Updated))));
    auto ann = stored<db::User>();
    ann->setDisplayName(QStringLiteral("Ann"));
    store->update(db::EntityType::User, ann);
    // Two users in one data set make one commit, which must give one delivery with both ids and
    // not two deliveries.
    auto set = std::make_shared<common::DataSet>();
    auto bob = store->create(db::EntityType::User);
    auto cid = store->create(db::EntityType::User);
    set->addEntities({bob, cid}, common::DataSet::createdTag);
    store->persistDataSet(set);
    stored<db::Department>(); // not listened to
    settle();

    const auto values = ids.all();
    // Three commits touched users: Ann persisted, Ann updated, and the set with Bob and Cid. A
    // fourth value would mean that the department came through.
    QCOMPARE(values.size(), 3);
    QCOMPARE(values.at(0), QList<int>{ann->getId()});
    QCOMPARE(values.at(1), QList<int>{ann->getId()});
    // Compared as sets, because the order of ids within one commit is not promised here; the order
    // of the commits is.
    QCOMPARE(QSet<int>(values.at(2).begin(), values.at(2).end()), (QSet<int>{bob->getId(), cid->getId()}));
    // The list is read without the mutex, which works since settle() has returned and no further
    // commit follows.
    for (QThread* thread : ids.threads)
        QCOMPARE(thread, fixture->runtime().hub()->deliveryThread());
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
    // Puts Bob in Ann's place in a single commit, with a new relation object for the new link.
    store->relinkRelation(handle, department, ann, bob, relation, std::make_shared<db::DepartmentUserRelation>());
    settle();

    // The pairs hold the user's id first and the department's second, although linkRelation() is
    // given the department before the user.
    const Pair before{ann->getId(), department->getId()};
    const Pair after{bob->getId(), department->getId()};
    // The one commit reaches four kinds of listener, each once: linked gets the new pair, unlinked
    // the old one, changed both as (before, after), and the listener for several types a map from
    // the type to the old pair followed by the new.
    QCOMPARE(linked.all(), QList<QList<Pair>>{{after}});
    QCOMPARE(unlinked.all(), QList<QList<Pair>>{{before}});
    QCOMPARE(changed.all(), (QList<QList<QPair<Pair, Pair>>>{{qMakePair(before, after)}}));
    QCOMPARE(any.all(), (QList<QMap<db::RelationType, QList<Pair>>>{{{type, {before, after}}}}));
}

void tst_BackendEntitySignals::entitiesComeDetachedWithTheirChange()
{
    using Change = QPair<common::EntityChange, QList<std::shared_ptr<db::Entity>>>;
    Received<Change> received;
    // The predicate narrows by field value: the "Stock" department below is committed as well, but
    // must not be delivered.
    const common::Predicate named(common::Predicate::Equal, db::Department::Name, QStringLiteral("Sales"));
    BackendFixture::run(signals_->listenEntitiesWithEntities(received.callback(*holder), db::EntityType::Department,
                                                             named, common::EntityChange::AnyCompleted));
    stored<db::Department>([](db::Department& d) { d.setName(QStringLiteral("Stock")); });
    auto sales = stored<db::Department>([](db::Department& d) { d.setName(QStringLiteral("Sales")); });
    // The removed department still has the name "Sales", so the predicate has to match on removal
    // too.
    store->remove(db::EntityType::Department, sales);
    settle();

    const auto values = received.all();
    // One value for saving "Sales" and one for removing it, in that order.
    QCOMPARE(values.size(), 2);
    QCOMPARE(values.at(0).first, common::EntityChange::Persisted);
    QCOMPARE(values.at(1).first, common::EntityChange::Removed);
    for (const auto& value : values) {
        QCOMPARE(value.second.size(), 1);
        QCOMPARE(value.second.first()->getId(), sales->getId());
        // A delivered entity has no service set, so it is a detached copy of the data that does
        // not reach back into the store.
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
    // Counts are compared with this start value, so subscriptions the runtime may hold itself do
    // not matter.
    const int before = hub->subscriptionCount();
    auto context = std::make_unique<QObject>();
    Received<QList<int>> ids;
    // Kept in a variable because the test needs the callback again, to clean it up and to ask
    // isRemoved().
    const auto callback = ids.callback(*holder, context.get());
    BackendFixture::run(signals_->listenEntitiesPersisted(callback, db::EntityType::User, ConstantPredicate::All));
    QCOMPARE(hub->subscriptionCount(), before + 1);

    if (contextDies)
        context.reset();
    else
        callback->doCleanup();
    // A commit the subscription would have heard, made after its end; together with settle() it
    // shows that the silence is real.
    stored<db::User>();
    settle();

    QVERIFY(ids.all().isEmpty());
    QVERIFY(callback->isRemoved());
    // The hub must also drop its entry, or ended subscriptions would pile up in it.
    QCOMPARE(hub->subscriptionCount(), before);
}

QTEST_MAIN(tst_BackendEntitySignals)
#include "tst_backend_entity_signals.moc"
