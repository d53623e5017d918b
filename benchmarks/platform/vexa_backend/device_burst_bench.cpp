// How long the thread that the devices report on (the window's, in the
// program) waits during a burst of 1,000 card reads at two controllers, ten
// every 10 ms, on SQLite: once with the store free, once while another
// connection holds its write lock for 1.5 s of the burst. Ours: the device
// writer on its own thread, as the program runs it. The baseline: the same
// reads stored at once on the reporting thread, as the device side did
// before it had a writer. The wait is the longest lateness of a 10 ms timer
// of that thread. Both sides must store the same 1,000 events, once each.
#include "BackendFixture.h"
#include "BenchStores.h"

#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/devices/EventCollector.h"
#include "sarvik/backend/devices/RemoteDoorCommands.h"
#include "sarvik/backend/monitoring/MonitorCoreService.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Event.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace sarvik;

namespace {

// 1,000 reads at ten per tick need 100 ticks, about 1 s when nothing stalls. The lock is taken
// before the first read and held for 1.5 s, so it outlasts a burst that runs on time.
constexpr int Reads = 1000;
constexpr int PerTick = 10;
constexpr int TickMs = 10;
constexpr int LockMs = 1500;

// Three readers in all, two at Entry and one at Ramp; burst() checks for exactly that number.
const char* Installation = R"({
    "controllers": [{"serial": "DB-1", "name": "Hall", "doors": [{"name": "Entry", "readers": [1, 2]}]},
                    {"serial": "DB-2", "name": "Dock", "doors": [{"name": "Ramp", "readers": [1]}]}]})";

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "device_burst_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// Holds the store's write lock from a thread of its own for LockMs.
class LockHolder : public QThread
{
public:
    explicit LockHolder(QString file) : _file(std::move(file)) {}
    bool taken() const { return _taken; }

protected:
    void run() override
    {
        // The connection is opened here and not in the constructor, because a QSqlDatabase
        // connection may only be used in the thread that created it. The inner block destroys the
        // handle before removeDatabase, which needs the connection to be out of use.
        const QString name = QStringLiteral("device-burst-holder");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(_file);
            // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. The
            // flag is set only after that succeeds and stays set after the commit; if opening or
            // locking fails, burst() gives up after its 5 s wait.
            if (db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                _taken = true;
                QThread::msleep(LockMs);
                QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    const QString _file;
    std::atomic<bool> _taken{false};
};

// The set drops repeats and storedRows does not, so check() needs both: 1,000 rows with one card
// stored twice would hold only 999 different cards.
struct Burst
{
    qint64 longestWaitMs = 0;
    QSet<QString> stored; // card numbers
    int storedRows = 0;
};

Burst burst(bool ownThread, bool locked)
{
    BackendFixture fixture;
    if (ownThread)
        fixture.writeDevicesOnOwnThread();
    if (const QString reason = fixture.start(); !reason.isEmpty())
        fail(reason);
    auto& store = *fixture.runtime().store();
    auto& simulator = *fixture.runtime().simulator();
    const auto scenario = backend::SimScenario::parse(QJsonDocument::fromJson(Installation).object());
    backend::ScenarioInstallation::install(store, scenario);
    for (const auto& controller : scenario.controllers)
        simulator.addController(controller.network);
    QList<QPair<QString, int>> readers;
    // The layouts are built from the controllers as stored, not from the parsed scenario, and then
    // given to the simulator. The serial and reader pairs collected on the way are the places
    // where cards are presented.
    for (const auto& entity : store.getAll(db::EntityType::ACU, common::EntityQueryMethod::Current)) {
        const auto layout =
            backend::RemoteDoorCommands(store, simulator).layoutOf(*std::static_pointer_cast<db::ACU>(entity));
        simulator.configureController(layout);
        for (const auto& door : layout.doors)
            for (const int reader : door.readers)
                readers << qMakePair(layout.serial, reader);
    }
    if (readers.size() != 3)
        fail(QStringLiteral("the installation has %1 readers").arg(readers.size()));
    fixture.runtime().deviceWriter()->flush(10000);

    LockHolder holder(fixture.database().sqlitePath());
    if (locked) {
        holder.start();
        if (!QTest::qWaitFor([&] { return holder.taken(); }, 5000))
            fail(QStringLiteral("the write lock was not taken"));
    }
    Burst result;
    QElapsedTimer since;
    QTimer lateness;
    lateness.setInterval(TickMs);
    // restart() returns the time since the previous tick, so a tick that comes after 47 ms counts
    // as 37 ms late. An early tick gives a negative value, which the maximum ignores. The timer
    // lives on the reporting thread, so whatever blocks that thread delays it.
    QObject::connect(&lateness, &QTimer::timeout,
                     [&] { result.longestWaitMs = std::max(result.longestWaitMs, since.restart() - TickMs); });
    int presented = 0;
    QTimer reads;
    reads.setInterval(TickMs);
    QObject::connect(&reads, &QTimer::timeout, [&] {
        // The reads go round the three readers in turn. Each has its own card number, from 100000
        // to 100999, so that the stored cards can be counted afterwards. Once all are presented,
        // further ticks do nothing.
        for (int i = 0; i < PerTick && presented < Reads; ++i, ++presented) {
            const auto& [serial, reader] = readers.at(presented % readers.size());
            simulator.presentCard(serial, reader, quint64(100000 + presented));
            fixture.advance(1);
        }
    });
    since.start();
    lateness.start();
    reads.start();
    if (!QTest::qWaitFor([&] { return presented == Reads; }, 60000))
        fail(QStringLiteral("the burst did not end"));
    QTest::qWait(2 * TickMs); // the timer's turn after the last read
    // Stopped before holder.wait(), which blocks this thread and would otherwise be measured as
    // lateness. The wait returns at once when the holder was never started.
    lateness.stop();
    reads.stop();
    holder.wait();

    const auto& collector =
        std::dynamic_pointer_cast<backend::MonitorCoreService>(fixture.runtime().get<common::IMonitorAPIService>())
            ->eventCollector();
    const auto stored = [&] { return store.getAll(db::EntityType::Event, common::EntityQueryMethod::All); };
    if (!fixture.advanceUntil(
            [&] {
                // The writer is flushed first, then the collector must have nothing waiting, and
                // only then is the store queried. At least Reads rows are enough here, so that
                // surplus rows end the wait and are rejected by check(). Steps of RetryMs give
                // failed writes their turn to be retried.
                return fixture.runtime().deviceWriter()->flush(10000) && collector.waiting().isEmpty()
                    && stored().size() >= Reads;
            },
            backend::DeviceWriter::RetryMs, 120000))
        fail(QStringLiteral("the reads were not all stored"));
    // An event without a card number adds an empty string, which shows up as a wrong set.
    for (const auto& entity : stored())
        result.stored << std::static_pointer_cast<db::Event>(entity)->getCardNumber().value_or(QString());
    result.storedRows = stored().size();
    return result;
}

void check(const Burst& side, const char* name)
{
    if (side.storedRows != Reads || side.stored.size() != Reads)
        fail(QStringLiteral("%1 stored %2 rows of %3 cards").arg(name).arg(side.storedRows).arg(side.stored.size()));
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QCoreApplication app(argc, argv);
    // Each call builds its own fixture, so no run sees events stored by another.
    const Burst ours = burst(true, false);
    const Burst oursLocked = burst(true, true);
    const Burst inline_ = burst(false, false);
    const Burst inlineLocked = burst(false, true);
    for (const auto& [side, name] :
         {std::pair(&ours, "ours"), std::pair(&oursLocked, "ours with the lock"), std::pair(&inline_, "the baseline"),
          std::pair(&inlineLocked, "the baseline with the lock")})
        check(*side, name);
    if (ours.stored != inline_.stored || oursLocked.stored != inlineLocked.stored)
        fail(QStringLiteral("the sides stored different cards"));
    std::printf("device_burst: %d card reads, %d every %d ms; longest wait of the reading thread: writer %lld ms, "
                "with a write lock held %d ms %lld ms; stored on that thread %lld ms, with the lock %lld ms\n",
                Reads, PerTick, TickMs, ours.longestWaitMs, LockMs, oursLocked.longestWaitMs, inline_.longestWaitMs,
                inlineLocked.longestWaitMs);
    // Both waits are raised to at least 1 ms, so a wait of 0 neither divides by zero nor gives a
    // ratio of 0: 0 ms against 20 ms gives 0.05, and 0 against 0 gives 1.
    const auto ratio = [](qint64 a, qint64 b) {
        return double(std::max<qint64>(a, 1)) / double(std::max<qint64>(b, 1));
    };
    std::printf("ratio device_burst_wait %.2f\n", ratio(ours.longestWaitMs, inline_.longestWaitMs));
    std::printf("ratio device_burst_locked_wait %.2f\n", ratio(oursLocked.longestWaitMs, inlineLocked.longestWaitMs));
    return 0;
}
