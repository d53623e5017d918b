// The live event sink against plain prepared inserts on one SQLite file:
// batches of door events (opened, closed, forced and held open), as a
// collection hands them over, each batch stored with its doors' statuses and
// its controller's event mark in one transaction. Both sides must leave the
// same, non-empty events, statuses and mark, or the run fails.
#include "BenchStores.h"
#include "BenchTiming.h"
#include "StoreSql.h"

#include "sarvik/backend/devices/EventMarks.h"
#include "sarvik/backend/devices/LiveEventSink.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/db/DoorStatusCommunicationStatus.h"
#include "sarvik/db/EventDeviceType.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <mutex>

using namespace sarvik;
using backend::DeviceGateway;
using Kind = DeviceGateway::LiveEventKind;

namespace {

// With batchSize this makes 200 transactions a round. The last batch runs from index 9950 to 9999,
// so the final mark is sequence 10000.
constexpr int events = 10000;
constexpr int batchSize = 50; // the collector's
constexpr int doors = 4;
constexpr int rounds = 5;
const QString serial = QStringLiteral("BENCH-1");
const QString source = QStringLiteral("bench-source");

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "event_ingest_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// Twenty events make one cycle: ten opened, eight closed, one forced open at remainder 9 and one
// held open at remainder 19. The test for remainder 9 of ten has to come first, since those
// indexes are odd and would otherwise count as closed.
Kind kindOf(int i)
{
    if (i % 10 == 9)
        return i % 20 == 19 ? Kind::HeldOpen : Kind::ForcedOpen;
    return i % 2 ? Kind::DoorClosed : Kind::DoorOpened;
}

class Bench
{
public:
    explicit Bench(const common::DatabaseConnectionData& data) : _store(backend::StoreEntityService::create())
    {
        _store->setConnection(data);
        _marks = std::make_unique<backend::EventMarks>(_store);
        QByteArray scenario = R"({"controllers": [{"serial": "BENCH-1", "doors": [)";
        // The comma goes before every door but the first, which keeps the JSON array valid. Door 0
        // becomes {"name": "Door 0", "readers": [1]} and door 1 becomes ,{"name": "Door 1",
        // "readers": [2]}.
        for (int d = 0; d < doors; ++d)
            scenario += QStringLiteral(R"(%1{"name": "Door %2", "readers": [%3]})")
                            .arg(d ? QStringLiteral(",") : QString())
                            .arg(d)
                            .arg(d + 1)
                            .toUtf8();
        scenario += "]}]}";
        backend::ScenarioInstallation::install(*_store,
                                               backend::SimScenario::parse(QJsonDocument::fromJson(scenario).object()));
        _sql = std::make_unique<bench::StoreSql>(*_store, data, fail);
        // The scenario has one controller, so the loop leaves that row's id in _acu; the baseline
        // writes it into its events by hand.
        for (const QVariantList& row : _sql->run(QStringLiteral("SELECT id FROM e_acu")))
            _acu = row.at(0).toInt();
        for (const QVariantList& row : _sql->run(
                 QStringLiteral("SELECT second_id, first_id FROM r_door_current_status_relation ORDER BY second_id")))
            _doorStatus.insert(row.at(0).toInt(), row.at(1).toInt());
        // A door without a status makes the map too small. The check also guards doorIds.at(i %
        // doors) below, which needs exactly four keys.
        if (_doorStatus.size() != doors)
            fail(QStringLiteral("the doors have no statuses"));
        // A fixed start and a step of one second give each event its own time, from 08:00:00 to
        // 10:46:39. Ordering by time therefore puts both sides' rows in one definite order.
        const QDateTime start(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC);
        const QList<int> doorIds = _doorStatus.keys();
        for (int i = 0; i < events; ++i) {
            DeviceGateway::LiveEvent event{serial, kindOf(i), doorIds.at(i % doors), 0,
                                           start.addMSecs(qint64(i) * 1000)};
            // Sequences start at 1: index 0 carries 1 and index 49, the end of the first batch,
            // carries 50.
            _batch << DeviceGateway::BufferedEvent{quint64(i + 1), std::nullopt, event};
        }
    }

    void ours()
    {
        // A new sink is made for each round, while the marks and the status lock belong to the
        // bench and outlive it.
        backend::LiveEventSink sink(*_store, _statusLock, {});
        const backend::LiveEventSink::Numbering numbering{*_marks, source};
        for (int i = 0; i < events; i += batchSize)
            sink.store(_batch.mid(i, batchSize), &numbering);
    }

    // The same rows: each event inserted, each touched door's status
    // updated, the mark read and moved to the batch's last event.
    void baseline()
    {
        const QString readMark =
            QStringLiteral("SELECT sequence FROM %1 WHERE serial = ? AND source = ?").arg(markTable());
        const QString moveMark =
            QStringLiteral("UPDATE %1 SET sequence = ?, stored_at = ? WHERE serial = ? AND source = ?")
                .arg(markTable());
        const QString addMark =
            QStringLiteral("INSERT INTO %1 (sequence, stored_at, serial, source) VALUES (?, ?, ?, ?)").arg(markTable());
        const QString insert = QStringLiteral(
            "INSERT INTO e_event (entity_type, code, device_type, is_alert, acu_id, door_id, time, received_time) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        const QString update =
            QStringLiteral("UPDATE e_door_status SET communication_status = ?, sensor_status = ? WHERE id = ?");
        const qint64 received = QDateTime::currentMSecsSinceEpoch();
        for (int i = 0; i < events; i += batchSize) {
            _sql->run(QStringLiteral("BEGIN IMMEDIATE"));
            // The mark is read inside the transaction that will move it. In a round's first batch
            // there is no row, as takeStored has deleted it, so the mark is inserted; the other
            // 199 batches update it.
            const bool marked = !_sql->run(readMark, {serial, source}).empty();
            // Inserting under the same door overwrites, so the last event of a door in the batch
            // decides its sensor status. Fifty events thus end in four updates, not fifty.
            QHash<int, bool> sensors;
            for (const auto& each : _batch.mid(i, batchSize)) {
                // The constructor fills live in every buffered event, so the dereference has a
                // value here.
                const DeviceGateway::LiveEvent& live = *each.live;
                _sql->run(insert,
                          {int(db::EntityType::Event), int(backend::LiveEventSink::codeOf(live)),
                           int(db::EventDeviceType::Controller), int(backend::LiveEventSink::isAlert(live.kind)), _acu,
                           live.doorId, live.time.toMSecsSinceEpoch(), received});
                sensors.insert(live.doorId, *backend::LiveEventSink::sensorAfter(live.kind));
            }
            for (auto it = sensors.begin(); it != sensors.end(); ++it)
                _sql->run(
                    update,
                    {int(db::DoorStatusCommunicationStatus::Reliable), int(it.value()), _doorStatus.value(it.key())});
            // The values serve both statements, because addMark lists its columns in the order of
            // moveMark's placeholders. The min keeps the index inside the list should events ever
            // stop being a multiple of batchSize.
            const QVariantList mark{qint64(_batch.at(std::min(i + batchSize, events) - 1).sequence),
                                    QDateTime::currentMSecsSinceEpoch(), serial, source};
            _sql->run(marked ? moveMark : addMark, mark);
            _sql->run(QStringLiteral("COMMIT"));
        }
    }

    // What a side stored, then forgotten for the other side.
    std::vector<QVariantList> takeStored()
    {
        // Event ids, received_time and the mark's stored_at are left out, since they differ
        // between two runs that stored the same thing.
        auto rows = _sql->run(QStringLiteral("SELECT code, device_type, is_alert, acu_id, door_id, time FROM e_event "
                                             "ORDER BY time, code"));
        for (const QVariantList& status :
             _sql->run(QStringLiteral("SELECT id, communication_status, sensor_status FROM e_door_status ORDER BY id")))
            rows.push_back(status);
        for (const QVariantList& mark :
             _sql->run(QStringLiteral("SELECT serial, source, sequence FROM %1").arg(markTable())))
            rows.push_back(mark);
        _sql->run(QStringLiteral("DELETE FROM %1").arg(markTable()));
        _sql->run(QStringLiteral("DELETE FROM e_event"));
        // Without the reset, a status that one side failed to write would still hold the other
        // side's value and pass the comparison.
        _sql->run(QStringLiteral("UPDATE e_door_status SET communication_status = 0, sensor_status = 0"));
        return rows;
    }

private:
    static const QString& markTable() { return backend::SchemaManager::DeviceEventMarkTable; }

    // Declared first and so destroyed last: _marks and _sql are both built on this store.
    std::shared_ptr<backend::StoreEntityService> _store;
    std::unique_ptr<backend::EventMarks> _marks;
    std::unique_ptr<bench::StoreSql> _sql;
    std::mutex _statusLock;
    int _acu = 0;
    QMap<int, int> _doorStatus; // door -> its status
    QList<DeviceGateway::BufferedEvent> _batch;
};

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QCoreApplication app(argc, argv);
    db::ModelDescriptors::staticInit();
    // Declared before the bench, so on return the bench and its store go first and the folder is
    // removed after them.
    QTemporaryDir folder;
    common::DatabaseConnectionData data;
    data.type_ = common::DatabaseType::SQLite3;
    data.path_ = folder.filePath(QStringLiteral("events.db3"));
    Bench run(data);
    std::vector<QVariantList> oursStored, baselineStored;
    // Both callbacks end with takeStored, so each side begins with empty tables and carries the
    // same extra work.
    const auto medians = bench::medianRounds(
        rounds,
        [&] {
            run.ours();
            oursStored = run.takeStored();
        },
        [&] {
            run.baseline();
            baselineStored = run.takeStored();
        },
        [&] {
            // 10000 events, four statuses and one mark make 10005 rows. The count is checked as
            // well as equality, because two sides that both stored nothing would be equal too.
            if (oursStored.size() != std::size_t(events + doors + 1))
                fail(QStringLiteral("the sink stored %1 rows").arg(oursStored.size()));
            if (oursStored != baselineStored)
                fail(QStringLiteral("the sink and the baseline stored different rows"));
        });
    std::printf("event_ingest: %d events in batches of %d: sink %.1f ms, prepared inserts %.1f ms\n", events, batchSize,
                medians.ours, medians.baseline);
    // Above 1 the sink is the slower side: 300 ms against 250 ms would print 1.20.
    std::printf("ratio event_ingest %.2f\n", medians.ours / medians.baseline);
    return 0;
}
