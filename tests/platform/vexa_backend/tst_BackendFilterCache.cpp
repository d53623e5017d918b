// The filter lists' data: the whole set with its cool-down, and the changes
// and invalidations that follow it.
#include "BackendFixture.h"

#include "sarvik/backend/sessions/FilterCacheCoreService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/User.h"

#include <QtTest>

#include <atomic>
#include <mutex>

using namespace sarvik;
using backend::FilterCacheCoreService;
using common::APIException;
using common::CallerContext;
using common::FilterEntityChanges;
using common::RelationChange;
using Pair = QPair<int, int>;

namespace {

// Builds the caller for a load. The cool-down tests vary the token and the name, since these
// decide whose cool-down applies.
CallerContext session(const QString& token, const QString& name = QStringLiteral("admin"))
{
    CallerContext context;
    context.token = token;
    context.userName = name;
    context.authenticated = 1;
    return context;
}

// Sorted, so a comparison does not depend on the order in which the set holds its entities. A type
// that is absent gives an empty list.
QList<int> idsOf(const common::DataSet& data, db::EntityType type)
{
    QList<int> ids;
    for (const auto& entity : data.getEntities().value(type))
        ids << entity->getId();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Keeps the order of the records. For the relation used here the first id is the user's and the
// second the department's.
QList<Pair> pairsOf(const QList<common::RelationWithKeys>& relations)
{
    QList<Pair> pairs;
    for (const auto& record : relations)
        pairs << Pair(record.firstId, record.secondId);
    return pairs;
}

} // namespace

// Runs a cache of its own on the fixture's store and clock. Listeners append to changes under the
// mutex; the tests change the store and then collect the results one at a time through
// nextChange().
class tst_BackendFilterCache : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadsAreCooledDownPerSession_data();
    void loadsAreCooledDownPerSession();
    void theWholeSetIsServedAsClones();
    void changesReachTheListeners();
    void invalidationReachesLiveListeners();

private:
    // Creates, names and persists an entity in one step. Each call therefore makes one change that
    // a listener will hear of.
    template <typename T>
    std::shared_ptr<T> stored(const QString& name = QString());
    std::shared_ptr<common::DataSet> load(const CallerContext& context)
    {
        return BackendFixture::result(cache->getDataForFilterCache(context));
    }
    FilterEntityChanges nextChange();

    std::unique_ptr<BackendFixture> fixture;
    std::unique_ptr<FilterCacheCoreService> cache;
    std::unique_ptr<common::CallbackHolder> holder;
    // Borrowed from the fixture's runtime, so it is valid between init() and cleanup().
    backend::StoreEntityService* store = nullptr;
    // Guards changes, which the listener fills and nextChange() empties.
    std::mutex mutex;
    QList<FilterEntityChanges> changes;
};

void tst_BackendFilterCache::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    store = fixture->runtime().store().get();
    // Gets the fixture's clock, so advance() can end a cool-down without the test having to wait
    // for it.
    cache = std::make_unique<FilterCacheCoreService>(fixture->runtime().taskService(), fixture->runtime().store(),
                                                     [this] { return fixture->now(); });
    holder = std::make_unique<common::CallbackHolder>();
    // One test object serves all tests, so changes left unread by the previous one have to go.
    changes.clear();
}

// The reverse of init(): the callbacks' holder goes before the cache they listen to, and the cache
// before the runtime whose store and task service it was given.
void tst_BackendFilterCache::cleanup()
{
    holder.reset();
    cache.reset();
    fixture.reset();
}

template <typename T>
std::shared_ptr<T> tst_BackendFilterCache::stored(const QString& name)
{
    auto entity = std::static_pointer_cast<T>(store->create(T::type));
    // Has to be if constexpr: a user is named through setDisplayName() and the other types through
    // setName(), and the branch not taken is then not compiled for T.
    if constexpr (std::is_same_v<T, db::User>)
        entity->setDisplayName(name);
    else
        entity->setName(name);
    store->persist(T::type, entity);
    return entity;
}

// Waits up to five seconds for the hub to deliver, then takes the oldest change from the list.
// Each call uses up one change, so a test has to call it for changes it does not care about too.
// Gives an empty change if there is none or the wait runs out.
FilterEntityChanges tst_BackendFilterCache::nextChange()
{
    if (!fixture->runtime().hub()->waitUntilDelivered(5000))
        return {};
    std::lock_guard<std::mutex> lock(mutex);
    return changes.isEmpty() ? FilterEntityChanges() : changes.takeFirst();
}

// The second load comes after the given number of milliseconds. The cool-down is 10,000 ms and its
// end is exclusive: at 9999 a load is still refused, at 10000 it is served.
void tst_BackendFilterCache::loadsAreCooledDownPerSession_data()
{
    QTest::addColumn<CallerContext>("second");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<bool>("served");
    const auto first = session(QStringLiteral("session-1"));
    QTest::newRow("same session at once") << first << qint64(0) << false;
    QTest::newRow("same session just before the end") << first << qint64(9999) << false;
    QTest::newRow("same session after the cool-down") << first << qint64(10000) << true;
    QTest::newRow("another session of the operator") << session(QStringLiteral("session-2")) << qint64(0) << true;
    // A caller without a token still must not share the cool-down of session-1; here the name
    // differs as well.
    QTest::newRow("no token, another name") << session(QString(), QStringLiteral("clerk")) << qint64(0) << true;
}

void tst_BackendFilterCache::loadsAreCooledDownPerSession()
{
    QFETCH(CallerContext, second);
    QFETCH(qint64, after);
    QFETCH(bool, served);
    // Starts the cool-down the row is about, so this load has to succeed in each row.
    QVERIFY(load(session(QStringLiteral("session-1"))));
    fixture->advance(after);
    // Both outcomes are checked against served: returning fails a row that expects a refusal, and
    // throwing fails one that expects data. A refusal must also carry the cool-down's own code.
    try {
        QVERIFY(load(second));
        QVERIFY(served);
    } catch (const APIException& e) {
        QVERIFY2(!served, e.what());
        QCOMPARE(e.getCode(), APIException::CooldownActive);
    }
}

void tst_BackendFilterCache::theWholeSetIsServedAsClones()
{
    auto sales = stored<db::Department>(QStringLiteral("Sales"));
    auto ann = stored<db::User>(QStringLiteral("Ann"));
    auto gone = stored<db::User>(QStringLiteral("Gone"));
    store->linkRelation(db::DepartmentUserRelation::UsersHandle, sales, ann, nullptr);
    store->remove(db::EntityType::User, gone); // historic: closed, still offered to lists that show ended users
    stored<db::Door>(QStringLiteral("Gate"));

    const auto data = load(session(QStringLiteral("session-1")));
    // Both users are expected, the removed one included. Ann was stored first, so the list expects
    // her id before the other in ascending order.
    QCOMPARE(idsOf(*data, db::EntityType::User), (QList<int>{ann->getId(), gone->getId()}));
    QCOMPARE(idsOf(*data, db::EntityType::Department), QList<int>{sales->getId()});
    QCOMPARE(data->getEntities().value(db::EntityType::Door).size(), 1);
    const auto relations = data->getRelations().value(db::RelationType::DepartmentUserRelation);
    // The link was made from the department's side, yet the pair has the user first: the order
    // belongs to the relation and not to the call.
    QCOMPARE(pairsOf(relations.values()), QList<Pair>{Pair(ann->getId(), sales->getId())});
    // An entity that is handed out must not be bound to a service, otherwise a list that holds it
    // could reach into the store through it.
    for (const auto& entities : data->getEntities()) {
        for (const auto& entity : entities)
            QVERIFY(!entity->isServiceSet());
    }
}

void tst_BackendFilterCache::changesReachTheListeners()
{
    auto* hub = fixture->runtime().hub().get();
    // Taken as a baseline, because the runtime may have subscriptions of its own. The end of the
    // test compares with it and not with zero.
    const int before = hub->subscriptionCount();
    // The lock pairs with the one in nextChange(), so a delivery cannot touch the list while the
    // test reads it.
    const auto listener = common::Callback<FilterEntityChanges>::create(holder.get(), [this](FilterEntityChanges c) {
        std::lock_guard<std::mutex> lock(mutex);
        changes << c;
    });
    BackendFixture::run(cache->listenCacheChanged(listener, fixture->operatorContext()));

    auto sales = stored<db::Department>(QStringLiteral("Sales"));
    QCOMPARE(idsOf(*nextChange().dataset_, db::EntityType::Department), QList<int>{sales->getId()});

    auto ann = stored<db::User>(QStringLiteral("Ann"));
    // Takes Ann's creation off the list, so the next call returns her removal.
    nextChange();
    store->remove(db::EntityType::User, ann); // closed: an update, not a deletion
    const auto closed = nextChange();
    QVERIFY(closed.deletedEntities_.isEmpty());
    const auto users = closed.dataset_->getEntitiesOfType<db::User>();
    QCOMPARE(users.size(), 1);
    // The end of validity is what tells a listener that the user is closed, since she arrives as
    // an ordinary updated entity.
    QVERIFY(users.first()->getHistoricValidTo().isValid());

    auto stock = stored<db::Department>(QStringLiteral("Stock"));
    nextChange();
    store->linkRelation(db::DepartmentUserRelation::UsersHandle, sales, ann, nullptr);
    const Pair inSales(ann->getId(), sales->getId());
    QCOMPARE(pairsOf(nextChange().relationChanges_.value(RelationChange::Linked)), QList<Pair>{inSales});

    // Ann was closed above, so the query asks for all entities and not just the current ones. The
    // record it finds is the one the relink replaces.
    const auto record = store->getAllRelation(db::DepartmentUserRelation::UsersHandle, sales,
                                              common::RelationQueryMethod::Current, common::EntityQueryMethod::All);
    store->relinkRelation(db::DepartmentUserRelation::DepartmentHandle, ann, sales, stock, record.first().second,
                          std::make_shared<db::DepartmentUserRelation>());
    // Moving Ann from Sales to Stock arrives as one change that holds both halves: the old pair
    // unlinked and the new one linked. Two separate changes would fail the second comparison.
    const auto moved = nextChange();
    QCOMPARE(pairsOf(moved.relationChanges_.value(RelationChange::Unlinked)), QList<Pair>{inSales});
    QCOMPARE(pairsOf(moved.relationChanges_.value(RelationChange::Linked)),
             QList<Pair>{Pair(ann->getId(), stock->getId())});

    // A department keeps its history as a user does: closed, not deleted.
    store->remove(db::EntityType::Department, sales);
    const auto ended = nextChange();
    QVERIFY(ended.deletedEntities_.isEmpty());
    const auto departments = ended.dataset_->getEntitiesOfType<db::Department>();
    QCOMPARE(departments.size(), 1);
    QVERIFY(departments.first()->getHistoricValidTo().isValid());

    // The hub stops taking snapshots for the cache once nobody listens.
    QCOMPARE(hub->subscriptionCount(), before + 2);
    listener->doCleanup();
    QCOMPARE(hub->subscriptionCount(), before);
}

void tst_BackendFilterCache::invalidationReachesLiveListeners()
{
    // Atomic, since the callbacks may run on another thread than the one that compares the counts.
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    const auto one = common::Callback<void>::create(holder.get(), [&first] { ++first; });
    const auto two = common::Callback<void>::create(holder.get(), [&second] { ++second; });
    BackendFixture::run(cache->listenCacheInvalidated(one, fixture->operatorContext()));
    BackendFixture::run(cache->listenCacheInvalidated(two, fixture->operatorContext()));
    cache->invalidate();
    // Delivery is asynchronous, so the check is repeated until it holds or times out. A sum of 2
    // stands for one call to each listener.
    QTRY_COMPARE(first.load() + second.load(), 2);
    two->doCleanup();
    cache->invalidate();
    // Waiting for the remaining listener shows that the second invalidation has been delivered
    // before the other count is judged.
    QTRY_COMPARE(first.load(), 2);
    // Leaves a stray call to the cleaned-up listener time to arrive. Without the pause, the count
    // could still be 1 just because the call was late.
    QTest::qWait(50);
    QCOMPARE(second.load(), 1);
}

QTEST_MAIN(tst_BackendFilterCache)
#include "tst_BackendFilterCache.moc"
