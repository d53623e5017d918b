// The filter cache over the program's in-process backend: it follows a burst
// of stored changes to the same answers as a fresh load, without reloading,
// and waits out the backend's cool-down instead of asking again.
#include "FilterCacheSamples.h"
#include "ProgramHarness.h"
#include "TwoOperatorBackend.h"

#include "injection/InjectorHelper.h"
#include "session/FilterCacheClientService.h"
#include "session/FilterLoadData.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/sessions/FilterCacheCoreService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IFilterCacheAPIService.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <atomic>

using namespace filtercache;
using client::core::FilterCacheClientService;
using client::core::FilterLoadData;
using ProgramHarness::facade;

namespace {

// The program's facade, counting the full loads asked of it.
class CountingFilterCacheAPI : public common::IFilterCacheAPIService
{
public:
    std::shared_ptr<qorb::common::AsyncTask> listenCacheInvalidated(std::shared_ptr<common::Callback<void>> callback,
                                                                    common::CallerContext context) override
    {
        return inner->listenCacheInvalidated(std::move(callback), std::move(context));
    }
    std::shared_ptr<qorb::common::AsyncTask>
    listenCacheChanged(std::shared_ptr<common::Callback<common::FilterEntityChanges>> callback,
                       common::CallerContext context) override
    {
        return inner->listenCacheChanged(std::move(callback), std::move(context));
    }
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForFilterCache(common::CallerContext context) override
    {
        ++loads;
        return inner->getDataForFilterCache(std::move(context));
    }

    const std::shared_ptr<common::IFilterCacheAPIService> inner = facade<common::IFilterCacheAPIService>();
    std::atomic<int> loads{0};
};

// Loads and change deliveries on a busy machine.
constexpr int Patience = 20000;

const FilterLoadData People{
    {{db::EntityType::User, common::EntityQueryMethod::All},
     {db::EntityType::Department, common::EntityQueryMethod::All}},
    {{db::RelationType::DepartmentUserRelation, {common::EntityQueryMethod::All, common::RelationQueryMethod::All}}},
    common::ConstantPredicate::All};

// The digest with every user's first name.
QString answer(FilterCacheClientService& service)
{
    const auto task = service.loadDataToEntityManager(People);
    task->runSync(false);
    if (!task->isFinished())
        return QStringLiteral("failed");
    QStringList names;
    for (const auto& entity : task->result.first.value(db::EntityType::User))
        names << QStringLiteral("%1/%2")
                     .arg(entity->getId())
                     .arg(std::static_pointer_cast<db::User>(entity)->getFirstName());
    names.sort();
    return digest(task->result) + QLatin1Char(' ') + names.join(' ');
}

} // namespace

class FilterCacheBackendTest : public QObject
{
    Q_OBJECT

    // A session's cache with the facade it loads through.
    struct Cache
    {
        std::shared_ptr<CountingFilterCacheAPI> api;
        std::shared_ptr<FilterCacheClientService> service;
    };

    // The facades serve the clerk, who reads the event list, whose filters the cache feeds.
    TwoOperatorBackend backend{
        QStringLiteral("warden"), QStringLiteral("clerk"), {{QStringLiteral("IEventListPage"), 1}}};
    Cache cache;
    QString afterBurst;
    QList<std::shared_ptr<db::Department>> departments;
    QList<std::shared_ptr<db::User>> users;

    backend::StoreEntityService& store() { return backend.store(); }

    std::shared_ptr<db::User> addUser(const QString& name, const std::shared_ptr<db::Department>& department)
    {
        auto user = std::static_pointer_cast<db::User>(store().create(db::EntityType::User));
        user->setFirstName(name);
        store().persist(db::EntityType::User, user);
        store().linkRelation(db::DepartmentUserRelation::UsersHandle, department, user, nullptr);
        return user;
    }

    static Cache startCache(std::shared_ptr<OperatorSession> session)
    {
        Cache started{std::make_shared<CountingFilterCacheAPI>(), nullptr};
        started.service = std::make_shared<FilterCacheClientService>(
            client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>(), started.api,
            std::move(session));
        started.service->initialize();
        return started;
    }

private slots:
    void initTestCase()
    {
        backend.start();
        if (!backend.isStarted())
            return;
        for (int i = 0; i < 2; ++i) {
            auto department = std::static_pointer_cast<db::Department>(store().create(db::EntityType::Department));
            department->setName(QStringLiteral("Department %1").arg(i));
            store().persist(db::EntityType::Department, department);
            departments << department;
        }
        for (int i = 0; i < 10; ++i)
            users << addUser(QStringLiteral("User %1").arg(i), departments.at(i % 2));
    }

    void cleanupTestCase()
    {
        cache = {};
        backend.stop();
    }

    void burstAnswersAsAFreshLoad()
    {
        cache = startCache(backend.warden);
        QTRY_VERIFY_WITH_TIMEOUT(answer(*cache.service) != QLatin1String("failed"), Patience);
        const QString before = answer(*cache.service);

        for (int i = 0; i < 10; ++i)
            addUser(QStringLiteral("New %1").arg(i), departments.at(i % 2)); // insert
        for (int i = 0; i < 3; ++i) { // update
            users.at(i)->setFirstName(QStringLiteral("Renamed %1").arg(i));
            store().persist(db::EntityType::User, users.at(i));
        }
        for (int i = 3; i < 5; ++i) // relink
            store().relinkRelation(db::DepartmentUserRelation::DepartmentHandle, users.at(i), departments.at(i % 2),
                                   departments.at((i + 1) % 2), nullptr, nullptr);
        store().unlinkRelation(db::DepartmentUserRelation::DepartmentHandle, users.at(5), departments.at(1), nullptr,
                               true, false, QDateTime());
        store().forceRemove(db::EntityType::User, users.at(6)); // delete
        store().remove(db::EntityType::User, users.at(7)); // close
        departments.at(0)->setName(QStringLiteral("Renamed department"));
        store().persist(db::EntityType::Department, departments.at(0));

        // Another session's first load sees the stored state.
        const Cache fresh = startCache(backend.clerk);
        QTRY_VERIFY_WITH_TIMEOUT(answer(*fresh.service) != QLatin1String("failed"), Patience);
        const QString expected = answer(*fresh.service);
        QVERIFY(expected != before);
        QVERIFY(expected.contains(QLatin1String("Renamed 0")) && expected.contains(QLatin1String("New 9")));
        QTRY_COMPARE_WITH_TIMEOUT(answer(*cache.service), expected, Patience);
        QCOMPARE(cache.api->loads.load(), 1); // every change came as a change, none needed a reload
        afterBurst = expected;
    }

    // A session's loads within the cool-down are refused; the cache asks
    // again, once, when it has passed, whatever invalidations come meanwhile.
    void coolDownIsWaitedOut()
    {
        cache = {}; // no other cache of the session asks meanwhile
        // The session loads now, so the cache's first load comes too early.
        facade<common::IFilterCacheAPIService>()
            ->getDataForFilterCache(backend.warden->getCallerContext())
            ->runSync(false);
        // Timed from before the cache's first load: every later load waits a
        // whole cool-down after the refusal before it.
        QElapsedTimer since;
        since.start();
        const Cache early = startCache(backend.warden);
        QTRY_VERIFY_WITH_TIMEOUT(early.service->findChild<QTimer*>(), Patience);
        QCOMPARE(answer(*early.service), QStringLiteral("failed"));
        QCOMPARE(early.api->loads.load(), 1);
        auto core =
            std::dynamic_pointer_cast<backend::FilterCacheCoreService>(client::InjectorHelper::getInstance()
                                                                           ->get<backend::BackendRuntime>()
                                                                           ->get<common::IFilterCacheAPIService>());
        QVERIFY(core);
        core->invalidate();
        QTest::qWait(200);
        QCOMPARE(early.api->loads.load(), 1);
        // The backend's clock may need one more round.
        QTRY_VERIFY_WITH_TIMEOUT(answer(*early.service) != QLatin1String("failed"),
                                 2 * FilterCacheClientService::ApiCooldownInMs + 5000);
        QVERIFY2(early.api->loads <= 1 + since.elapsed() / FilterCacheClientService::ApiCooldownInMs,
                 qPrintable(QStringLiteral("asked again within a cool-down: %1 loads in %2 ms")
                                .arg(early.api->loads.load())
                                .arg(since.elapsed())));
        QCOMPARE(answer(*early.service), afterBurst);
    }
};

QTEST_GUILESS_MAIN(FilterCacheBackendTest)
#include "tst_FilterCacheBackend.moc"
