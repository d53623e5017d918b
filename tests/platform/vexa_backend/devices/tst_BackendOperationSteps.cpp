// A controller's initialisation tells its steps on the thread that moves the
// simulator's clock, in the program the window's: what its end stores waits
// for a store another writer holds on the device writer, never there.

#include "BackendFixture.h"

#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/db/ACU.h"

#include <QSemaphore>
#include <QTemporaryFile>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace sarvik;
using backend::DeviceSimulator;

namespace {

const QString Serial = QStringLiteral("M2-0801");
// How long the holder waits to be let go before it lets go by itself.
constexpr int HolderPatienceMs = 60000;

// A transaction of another writer of the program, on a thread of its own,
// holding the controllers' table: on SQLite every writer waits for it, on
// PostgreSQL a writer of that table.
class HeldStore
{
public:
    explicit HeldStore(backend::StoreEntityService& store)
    {
        _thread.reset(QThread::create([this, &store] {
            backend::Transaction transaction(store.transactions());
            const QSqlDatabase db = store.connections().database();
            if (!backend::SqlDialect::of(db).isSQLite()) {
                const QString table = store.mapping().entityClass(int(db::EntityType::ACU))->table->name;
                backend::SqlRunner::run(db, QStringLiteral("LOCK TABLE \"%1\" IN EXCLUSIVE MODE").arg(table));
            }
            _held.release();
            _gaveUp = !_letGo.tryAcquire(1, HolderPatienceMs);
        }));
        _thread->start();
    }
    ~HeldStore()
    {
        letGo();
        _thread->wait();
    }
    bool held() { return _held.tryAcquire(1, HolderPatienceMs); }
    void letGo()
    {
        if (!std::exchange(_released, true))
            _letGo.release();
    }
    // Whether it let go by itself: the one it held waited all that time.
    bool gaveUp() const { return _gaveUp; }

private:
    std::unique_ptr<QThread> _thread;
    QSemaphore _held;
    QSemaphore _letGo;
    std::atomic<bool> _gaveUp{false};
    bool _released = false;
};

} // namespace

class tst_BackendOperationSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void anInitialisationsEndWaitsForTheStoreOnTheWriter();

private:
    QTemporaryFile _emptyNetwork;
};

void tst_BackendOperationSteps::initTestCase()
{
    QVERIFY(_emptyNetwork.open());
    _emptyNetwork.write("{}");
    _emptyNetwork.flush();
    qputenv("VEXA_SIM_SCENARIO", _emptyNetwork.fileName().toLocal8Bit());
}

void tst_BackendOperationSteps::anInitialisationsEndWaitsForTheStoreOnTheWriter()
{
    BackendFixture fixture;
    fixture.writeDevicesOnOwnThread();
    BACKEND_FIXTURE_START(fixture);
    const int acuId = fixture.registerController(
        BackendFixture::networkController(Serial, QStringLiteral("M2"), QStringLiteral("10.0.0.60")));
    QVERIFY(acuId);
    backend::StoreEntityService& store = *fixture.runtime().store();
    const auto initialised = [&store, acuId] {
        const auto acu = std::static_pointer_cast<db::ACU>(
            store.getById(db::EntityType::ACU, acuId, common::EntityQueryMethod::Current));
        return acu && acu->getIsInitialized();
    };
    QVERIFY(!initialised());
    {
        HeldStore other(store);
        QVERIFY(other.held());
        // The steps run here, the last one with the store held.
        fixture.advance(4 * DeviceSimulator::InitializationStepMs);
        QVERIFY2(!other.gaveUp(), "the clock's thread waited for the held store");
        other.letGo();
    }
    QVERIFY(fixture.devicesWritten());
    QVERIFY(initialised());
}

QTEST_MAIN(tst_BackendOperationSteps)
#include "tst_BackendOperationSteps.moc"
