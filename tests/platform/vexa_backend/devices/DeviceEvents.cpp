/*
 * Puts two controllers into a started backend and its simulated network, makes card and door
 * events on them and reads back what the store kept, so that a test can compare the two. Made is
 * the common form: present and open build it from what they caused, stored builds it from the
 * event rows. HeldLock works beside them on a second connection to the same database, where it
 * blocks or refuses the backend's writes. startDeviceEvents comes first, because the store, the
 * simulator and the writer are reached through the fixture it makes.
 */
#include "DeviceEvents.h"

#include "sarvik/backend/devices/DeviceEventIntake.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/devices/EventCollector.h"
#include "sarvik/backend/devices/RemoteDoorCommands.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/Event.h"

#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>
#include <iterator>

using namespace sarvik;
using Kind = backend::DeviceGateway::LiveEventKind;

namespace {

const char* Installation = R"({
    "controllers": [{"serial": "EW-1", "name": "Hall", "doors": [{"name": "Entry", "readers": [1, 2]}]},
                    {"serial": "EW-2", "name": "Dock", "doors": [{"name": "Ramp", "readers": [1]}]}]})";

} // namespace

// QtTest finds this overload when a QCOMPARE of Made values fails and prints its text. It frees
// the result with delete[], hence qstrdup.
char* toString(const Made& made)
{
    return qstrdup(qPrintable(QStringLiteral("%1 %2 %3 %4")
                                  .arg(made.serial, made.card)
                                  .arg(made.code)
                                  .arg(made.time.toString(Qt::ISODateWithMs))));
}

// The connection is registered under one fixed name, so only one HeldLock may live at a time. A
// failed open is not reported here; take returns false for it.
HeldLock::HeldLock(const QSqlDatabase& store) : _name(QStringLiteral("holder"))
{
    QSqlDatabase other = QSqlDatabase::cloneDatabase(store, _name);
    _open = other.open();
    _postgres = other.driverName() == QLatin1String("QPSQL");
}

HeldLock::~HeldLock()
{
    {
        // The inner block ends before removeDatabase because Qt wants no QSqlDatabase or QSqlQuery
        // object of a connection alive when it is removed. The rollback frees a lock the test
        // never released; without an open transaction it changes nothing, so its result is
        // ignored.
        QSqlDatabase other = QSqlDatabase::database(_name, false);
        QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        other.close();
    }
    QSqlDatabase::removeDatabase(_name);
}

bool HeldLock::take()
{
    QSqlQuery query(QSqlDatabase::database(_name, false));
    // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait for the
    // first write. On PostgreSQL BEGIN locks nothing, so the table is locked in a second
    // statement; EXCLUSIVE mode still lets plain SELECTs read it.
    if (!_open || !query.exec(_postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    return !_postgres || query.exec(QStringLiteral("LOCK TABLE e_event IN EXCLUSIVE MODE"));
}

bool HeldLock::release()
{
    // Ending the transaction is what frees the lock; take itself writes nothing that this could
    // commit.
    return QSqlQuery(QSqlDatabase::database(_name, false)).exec(QStringLiteral("COMMIT"));
}

bool HeldLock::refuse(const QString& table, bool newRows)
{
    if (!_postgres) {
        // A SQLite trigger serves one kind of statement, so e_event gets refuse_changed_e_event
        // for updates and, with newRows, refuse_e_event for inserts. Deletes still pass. Creating
        // them again before takeAgain fails, as the names are taken.
        QStringList triggers{QStringLiteral("CREATE TRIGGER refuse_changed_%1 BEFORE UPDATE ON %1 "
                                            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                                 .arg(table)};
        if (newRows)
            triggers << QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                            .arg(table);
        return run(triggers);
    }
    // The function comes first because the trigger names it, and OR REPLACE lets several tables be
    // refused one after another. Here one trigger covers inserts and updates together.
    return run({QStringLiteral("CREATE OR REPLACE FUNCTION refuse_rows() RETURNS trigger AS $$ BEGIN RAISE "
                               "EXCEPTION 'could not extend file: No space left on device'; END $$ LANGUAGE plpgsql"),
                QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION refuse_rows()")
                    .arg(table, newRows ? QStringLiteral("INSERT OR UPDATE") : QStringLiteral("UPDATE"))});
}

bool HeldLock::takeAgain(const QString& table)
{
    if (_postgres)
        return run({QStringLiteral("DROP TRIGGER refuse_%1 ON %1").arg(table)});
    // IF EXISTS is for a refusal made with newRows false, which created no insert trigger; the
    // update trigger is there in both cases.
    return run({QStringLiteral("DROP TRIGGER IF EXISTS refuse_%1").arg(table),
                QStringLiteral("DROP TRIGGER refuse_changed_%1").arg(table)});
}

bool HeldLock::run(const QStringList& statements)
{
    QSqlQuery query(QSqlDatabase::database(_name, false));
    // Stops at the first failure and, unless a transaction is open, leaves the earlier statements
    // in effect.
    for (const QString& statement : statements) {
        if (!query.exec(statement)) {
            qWarning() << statement << query.lastError().text();
            return false;
        }
    }
    return true;
}

QVariant HeldLock::value(const QString& statement)
{
    QSqlQuery query(QSqlDatabase::database(_name, false));
    if (!query.exec(statement) || !query.next()) {
        qWarning() << statement << query.lastError().text();
        // An invalid QVariant means either that the statement failed or that it gave no row; the
        // logged text tells them apart.
        return {};
    }
    return query.value(0);
}

void DeviceEvents::startDeviceEvents(bool writeInline, std::shared_ptr<backend::ManualClock> clock)
{
    fixture = std::make_unique<BackendFixture>(StoreTestDatabase::Start::WithSchema, std::move(clock));
    // The choice of thread is made before the fixture starts, and the controllers are installed
    // only once it runs.
    if (!writeInline)
        fixture->writeDevicesOnOwnThread();
    BACKEND_FIXTURE_START(*fixture);
    installControllers();
}

void DeviceEvents::installControllers(bool onTheNetwork)
{
    const auto scenario = backend::SimScenario::parse(QJsonDocument::fromJson(Installation).object());
    // A store that already has controllers is left alone, so a backend started again on the same
    // database does not get them twice.
    if (store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current).isEmpty())
        backend::ScenarioInstallation::install(store(), scenario);
    for (const auto& controller : scenario.controllers) {
        if (onTheNetwork)
            simulator().addController(controller.network);
    }
    // Layouts are built from the stored entities, not from the scenario, so the simulator knows
    // doors and readers by the store's ids. Those are the ids readersOf and doorOf return.
    for (const auto& entity : store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current))
        simulator().configureController(
            backend::RemoteDoorCommands(store(), simulator()).layoutOf(*std::static_pointer_cast<db::ACU>(entity)));
    QVERIFY(writer().flush(5000));
}

const backend::EventCollector& DeviceEvents::collector()
{
    return fixture->runtime().eventIntake()->collector();
}

QList<int> DeviceEvents::readersOf(const QString& serial)
{
    // Gathers the readers of every door and sorts them by id: two ids for EW-1, one for EW-2. The
    // serial must be known to the simulator, since the layout is used unchecked.
    QList<int> readers;
    const auto layout = simulator().controller(serial);
    for (const auto& door : layout->doors)
        readers << door.readers;
    std::sort(readers.begin(), readers.end());
    return readers;
}

int DeviceEvents::doorOf(const QString& serial)
{
    const auto layout = simulator().controller(serial);
    // Each controller here has one door, so the first key is that door's id; a layout without
    // doors must not be asked.
    return layout->doors.firstKey();
}

int DeviceEvents::communicationOf(const QString& serial)
{
    int acu = 0;
    for (const auto& entity : store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::ACU>(entity)->getSerial() == serial)
            acu = entity->getId();
    }
    const auto status =
        store().getRelationsOf(db::HandleType::ACUCurrentStatusRelation_CurrentStatusHandle, {acu},
                               common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    const auto linked = status.value(acu);
    // -1 stands for no linked status, so it cannot be confused with a stored status of 0.
    return linked.isEmpty()
        ? -1
        : int(std::static_pointer_cast<db::ACUStatus>(linked.first().first)->getCommunicationStatus());
}

Made DeviceEvents::present(const QString& serial, int reader, quint64 card)
{
    const auto decision = simulator().presentCard(serial, reader, card);
    // The clock moves on 100 ms after the event so that the next one gets a later time. An event
    // made at 12:00:00.000 leaves the clock at 12:00:00.100, and taking 100 ms off again returns
    // the event's own time. A missing decision gives code -1.
    fixture->advance(100);
    return {serial, QString::number(card), decision ? int(decision->code()) : -1, fixture->now().addMSecs(-100)};
}

Made DeviceEvents::open(const QString& serial)
{
    simulator().raiseLiveEvent({serial, Kind::DoorOpened, doorOf(serial), 0, fixture->now()});
    fixture->advance(100);
    // The code is the one the store is expected to give a door opening; it is not read back from
    // the simulator.
    return {serial, QString(), int(db::EventCode::OpenCloseEvent432), fixture->now().addMSecs(-100)};
}

QList<Made> DeviceEvents::stored()
{
    QHash<int, QString> serials;
    // Asks for all controllers rather than the current ones, so an event can still be given its
    // serial when its controller is no longer current. An event without a controller looks up id 0
    // and gets an empty serial.
    for (const auto& entity : store().getAll(db::EntityType::ACU, common::EntityQueryMethod::All))
        serials.insert(entity->getId(), std::static_pointer_cast<db::ACU>(entity)->getSerial());
    auto events = store().getAll(db::EntityType::Event, common::EntityQueryMethod::All);
    // Sorted by id, so that lists can be compared element by element whatever order getAll
    // returns.
    std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    QList<Made> out;
    for (const auto& entity : events) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        out << Made{serials.value(event->getAcuId().value_or(0)), event->getCardNumber().value_or(QString()),
                    int(event->getCode()), event->getTime()};
    }
    return out;
}

QList<Made> DeviceEvents::storedOf(const QString& serial)
{
    return ofController(stored(), serial);
}

QList<Made> DeviceEvents::ofController(const QList<Made>& made, const QString& serial)
{
    QList<Made> out;
    std::copy_if(made.begin(), made.end(), std::back_inserter(out),
                 [&serial](const Made& each) { return each.serial == serial; });
    return out;
}

bool DeviceEvents::retriedUntilStored(int count)
{
    return fixture->advanceUntil(
        [&] {
            // The flush comes first: counting rows is worth doing only when nothing is left
            // waiting, neither events in the collector nor states in the writer.
            if (!writer().flush(10000) || !collector().waiting().isEmpty() || !writer().waitingStates().isEmpty())
                return false;
            try {
                // More rows than count also end the wait, so a test that must rule out duplicates
                // has to compare the list itself.
                return stored().size() >= count;
            } catch (const std::exception&) {
                return false; // this thread's own connection was cut too
            }
        },
        backend::DeviceWriter::RetryMs, 60000);
}
