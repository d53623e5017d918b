// The store inside the runtime: every time it writes comes from the runtime's
// clock, workstations sharing one PostgreSQL database keep the server's time,
// and shutting the runtime down closes every connection on its own thread.
#include "BackendFixture.h"
#include "LogCapture.h"

#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/backend/devices/RealTimeClock.h"
#include "sarvik/backend/sessions/ResourceLockCoreService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QSqlDatabase>
#include <QStandardPaths>
#include <QtTest>

using namespace sarvik;
using backend::BackendRuntime;
using backend::ResourceLockCoreService;
using common::LockableResource;
using common::ResourceLockType;
using E = common::EntityQueryMethod;

namespace {

const qint64 Minute = 60 * 1000;

QMap<LockableResource, ResourceLockType> userLock(int id)
{
    return {{LockableResource{LockableResource::EntityKind, db::EntityType::User, id}, ResourceLockType::Write}};
}

std::shared_ptr<ResourceLockCoreService> locksOf(const BackendRuntime& runtime)
{
    return std::dynamic_pointer_cast<ResourceLockCoreService>(runtime.get<common::IResourceLockService>());
}

// A runtime on real time, initialised on the database, with the operator
// logged in (the first log-in on the database creates it).
std::shared_ptr<BackendRuntime> startOnRealTime(StoreTestDatabase& database, std::shared_ptr<backend::SimClock> clock,
                                                common::CallerContext& context)
{
    BackendRuntime::Options options;
    options.clock = std::move(clock);
    auto runtime = std::make_shared<BackendRuntime>(std::move(options));
    BackendFixture::run(runtime->databaseControl()->setDatabaseConnection(database.node(QStringLiteral("shared"))));
    BackendFixture::run(runtime->lifecycle()->initialize());
    context = BackendFixture::contextOf(BackendFixture::result(runtime->authentication()->login(
        BackendFixture::OperatorName, BackendFixture::OperatorPassword, QStringLiteral("English"), std::nullopt)));
    return runtime;
}

QStringList storeConnections()
{
    QStringList names = QSqlDatabase::connectionNames();
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString& name) { return !name.startsWith(QLatin1String("vexa-")); }),
                names.end());
    return names;
}

} // namespace

class tst_BackendStoreRuntime : public QObject
{
    Q_OBJECT

private slots:
    void storedTimesFollowTheRuntimesClock();
    void aFastWorkstationKeepsTheServersTime();
    void shutDownClosesEveryConnectionQuietly();
};

void tst_BackendStoreRuntime::storedTimesFollowTheRuntimesClock()
{
    BackendFixture fixture;
    BACKEND_FIXTURE_START(fixture);
    auto& store = *fixture.runtime().store();
    const auto storedUser = [&](int id) {
        return std::static_pointer_cast<db::User>(store.getById(db::EntityType::User, id, E::All));
    };

    fixture.advance(60 * Minute);
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    auto department = store.create(db::EntityType::Department);
    store.persist(db::EntityType::User, user);
    store.persist(db::EntityType::Department, department);
    QCOMPARE(storedUser(user->getId())->getHistoricValidFrom(), fixture.now());

    fixture.advance(Minute);
    const auto handle = db::DepartmentUserRelation::UsersHandle;
    store.linkRelation(handle, department, user, nullptr);
    QCOMPARE(std::static_pointer_cast<db::DepartmentUserRelation>(
                 store.getAllRelation(handle, department, common::RelationQueryMethod::All, E::All).first().second)
                 ->getHistoricValidFrom(),
             fixture.now());

    fixture.advance(Minute);
    const auto link = store.getAllRelation(handle, department, common::RelationQueryMethod::All, E::All).first();
    store.unlinkRelation(handle, department, link.first, link.second, false, true, QDateTime());
    QCOMPARE(std::static_pointer_cast<db::DepartmentUserRelation>(
                 store.getAllRelation(handle, department, common::RelationQueryMethod::All, E::All).first().second)
                 ->getHistoricValidTo(),
             fixture.now());

    fixture.advance(Minute);
    store.remove(db::EntityType::User, user);
    QCOMPARE(storedUser(user->getId())->getHistoricValidTo(), fixture.now());

    // Locks expire 120 s after the runtime's now.
    QVERIFY(BackendFixture::result(locksOf(fixture.runtime())->acquireLocks(userLock(1), fixture.operatorContext())));
    QSqlQuery expiry = backend::SqlRunner::run(store.connections().database(),
                                               QStringLiteral("SELECT expires_at FROM vexa_resource_locks"));
    QVERIFY(expiry.next());
    QCOMPARE(expiry.value(0).toLongLong(), fixture.now().addSecs(120).toMSecsSinceEpoch());
}

// Two workstations on one database, one of them with a clock ten minutes
// fast: on PostgreSQL both keep the server's time, so the fast one neither
// sees the other's lock as expired nor purges it.
void tst_BackendStoreRuntime::aFastWorkstationKeepsTheServersTime()
{
    StoreTestDatabase database;
    STORE_TEST_DATABASE(database);
    QStandardPaths::setTestModeEnabled(true);
    common::SecretStore::setKeyringEnabled(false);
    backend::PasswordHasher::setIterationsForTesting(1000);
    const qint64 skew = 10 * Minute;
    const auto accurate = std::make_shared<backend::RealTimeClock>();
    const auto fast = std::make_shared<backend::RealTimeClock>(skew);
    common::CallerContext first;
    common::CallerContext second;
    const auto firstRuntime = startOnRealTime(database, accurate, first);
    const auto secondRuntime = startOnRealTime(database, fast, second);
    const qint64 apart = accurate->now().msecsTo(fast->now());
    if (!StoreTestDatabase::postgres()) {
        // One machine: its own clock is the one clock, followed as it is.
        QVERIFY2(qAbs(apart - skew) < 5000, qPrintable(QString::number(apart)));
        return;
    }

    const auto firstLocks = locksOf(*firstRuntime);
    const auto secondLocks = locksOf(*secondRuntime);
    QVERIFY(BackendFixture::result(firstLocks->acquireLocks(userLock(42), first)));
    secondLocks->purgeExpired();
    QVERIFY(!BackendFixture::result(secondLocks->acquireLocks(userLock(42), second)));
    QCOMPARE(BackendFixture::result(secondLocks->getConcurrentLockOwnerNames(userLock(42), second)),
             (QSet<QPair<QString, QString>>{{userLock(42).firstKey().toString(), BackendFixture::OperatorName}}));
    QCOMPARE(BackendFixture::result(firstLocks->getLocks(db::EntityType::User)),
             (QMap<int, QString>{{42, BackendFixture::OperatorName}}));
    QVERIFY2(qAbs(apart) < 5000, qPrintable(QString::number(apart)));
}

void tst_BackendStoreRuntime::shutDownClosesEveryConnectionQuietly()
{
    const QStringList before = storeConnections();
    LogCapture capture;
    {
        BackendFixture fixture;
        BACKEND_FIXTURE_START(fixture);
        // On a worker of the runtime's pool, which keeps its connection.
        const auto read = locksOf(fixture.runtime())->getLocks(db::EntityType::User)->runUnmanaged();
        QTRY_VERIFY(read->isEnded());
        // This thread's, the worker's, the upload queue's, which read the
        // schedule, and the change feed's; the automated report scheduler
        // reads its rules on a worker of the pool too, perhaps another one.
        QTRY_VERIFY(storeConnections().size() >= before.size() + 4);
    }
    QCOMPARE(capture.containing(QStringLiteral("QSqlDatabase")), QStringList());
    QCOMPARE(storeConnections(), before);
}

QTEST_MAIN(tst_BackendStoreRuntime)
#include "tst_BackendStoreRuntime.moc"
