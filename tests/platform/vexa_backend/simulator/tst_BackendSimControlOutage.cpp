// porvane_sim while the PostgreSQL server cannot be reached: the controllers
// decide from what they hold and keep their events, stored once each when the
// server is back; the first request after the server ended the requests'
// connection is answered, and so is one whose connection the server ends
// while it looks the reader up.

#include "BackendFixture.h"
#include "SimControlPeer.h"

#include "sarvik/backend/devices/ControllerConfiguration.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/simulator/SimControlServer.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/ScenarioRunner.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/User.h"

#include <QJsonDocument>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

using namespace sarvik;
using Reply = SimControlPeer::Reply;

namespace {

// The annex is on the network, but only the hall is described at the start;
// the annex is known by the configuration it received.
const char* Installation = R"({
    "controllers": [{"serial": "SO-1", "name": "Hall", "auxInputs": [1],
                     "doors": [{"name": "Front door", "readers": [1, 2], "sensor": true}]},
                    {"serial": "SO-2", "name": "Annex", "doors": [{"name": "Gate", "readers": [1]}]}]})";

struct StoredEvent
{
    int code = 0;
    int controller = 0;
    int door = 0;
    int reader = 0;
    int user = 0;
    bool operator==(const StoredEvent& o) const
    {
        return code == o.code && controller == o.controller && door == o.door && reader == o.reader && user == o.user;
    }
};

char* toString(const StoredEvent& event)
{
    return qstrdup(qPrintable(QStringLiteral("code %1 controller %2 door %3 reader %4 user %5")
                                  .arg(event.code)
                                  .arg(event.controller)
                                  .arg(event.door)
                                  .arg(event.reader)
                                  .arg(event.user)));
}

// The database server as the program sees it in an outage: every connection
// to the test's database ended and every new one refused, until it is over.
// The test thread keeps its own connection, to read what was stored.
class Outage
{
public:
    explicit Outage(const QSqlDatabase& store) : _database(store.databaseName())
    {
        QSqlDatabase admin = QSqlDatabase::cloneDatabase(store, Name);
        admin.setDatabaseName(qEnvironmentVariable("PORVANE_TEST_PG_DATABASE"));
        _open = admin.open();
        QSqlQuery own(store);
        if (own.exec(QStringLiteral("SELECT pg_backend_pid()")) && own.next())
            _spared = own.value(0).toLongLong();
    }
    ~Outage()
    {
        over();
        QSqlDatabase::database(Name, false).close();
        QSqlDatabase::removeDatabase(Name);
    }
    bool begin()
    {
        return _open && _spared
            && run(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS false").arg(_database), {}) && cut();
    }
    // Ends every other connection to the database, waiting until each is gone.
    bool cut()
    {
        return run(QStringLiteral("SELECT COUNT(pg_terminate_backend(pid, 10000)) FROM pg_stat_activity "
                                  "WHERE datname = ? AND pid <> ?"),
                   {_database, _spared});
    }
    bool over() { return run(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS true").arg(_database), {}); }
    // Ends the one session that waits for a lock, waiting until it is gone.
    bool cutTheWaiting()
    {
        return run(QStringLiteral("SELECT COUNT(pg_terminate_backend(pid, 10000)) FROM pg_stat_activity "
                                  "WHERE datname = ? AND wait_event_type = 'Lock'"),
                   {_database});
    }
    int waiting()
    {
        QSqlQuery query(QSqlDatabase::database(Name, false));
        query.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ? AND "
                                     "wait_event_type = 'Lock'"));
        query.addBindValue(_database);
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    }

private:
    bool run(const QString& statement, const QVariantList& values)
    {
        QSqlQuery query(QSqlDatabase::database(Name, false));
        // ALTER DATABASE cannot be prepared.
        if (values.isEmpty() ? query.exec(statement) : query.prepare(statement)) {
            for (const QVariant& value : values)
                query.addBindValue(value);
            if (values.isEmpty() || query.exec())
                return true;
        }
        qWarning() << statement << query.lastError().text();
        return false;
    }

    static inline const QString Name = QStringLiteral("outage");
    const QString _database;
    bool _open = false;
    qint64 _spared = 0;
};

} // namespace

class tst_BackendSimControlOutage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theControllersAnswerWhileTheServerIsOutOfReach_data();
    void theControllersAnswerWhileTheServerIsOutOfReach();
    void aRequestAfterTheServerEndedTheConnectionIsAnswered();
    void aCardWhoseLookUpLosesTheConnectionIsDecided_data();
    void aCardWhoseLookUpLosesTheConnectionIsDecided();

private:
    backend::StoreEntityService& store() { return *fixture->runtime().store(); }
    backend::DeviceSimulator& simulator() { return *fixture->runtime().simulator(); }
    Reply ask(const QString& request) { return SimControlPeer::ask(fixture->runtime().simControl()->path(), request); }
    QList<StoredEvent> events();
    // Ann's card, with a right at the reader of the door, as the controller received it.
    void upload(const QString& serial, int door, int reader);

    std::unique_ptr<BackendFixture> fixture;
    std::unique_ptr<backend::ScenarioRunner> runner;
    // Of the installation.
    int hall = 0;
    int front = 0;
    int reader = 0;
    int annex = 0;
    int gate = 0;
    int gateReader = 0;
    int ann = 0;
};

void tst_BackendSimControlOutage::init()
{
    if (!StoreTestDatabase::postgres())
        QSKIP("A PostgreSQL server's outage");
    fixture = std::make_unique<BackendFixture>();
    fixture->writeDevicesOnOwnThread();
    BACKEND_FIXTURE_START(*fixture);
    const auto scenario = backend::SimScenario::parse(QJsonDocument::fromJson(Installation).object());
    backend::ScenarioInstallation::install(store(), scenario);
    for (const auto& controller : scenario.controllers)
        simulator().addController(controller.network);
    // The scenario describes its controllers to the simulator as the program starts.
    auto described = scenario;
    described.controllers.removeLast();
    runner = std::make_unique<backend::ScenarioRunner>(simulator(), *fixture->runtime().clock(), described);
    runner->start(store());
    for (const auto& entity : store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current))
        (std::static_pointer_cast<db::ACU>(entity)->getName() == QLatin1String("Hall") ? hall : annex) =
            entity->getId();
    for (const auto& entity : store().getAll(db::EntityType::Door, common::EntityQueryMethod::Current))
        (std::static_pointer_cast<db::Door>(entity)->getName() == QLatin1String("Gate") ? gate : front) =
            entity->getId();
    reader = simulator().controller(QStringLiteral("SO-1"))->doors.value(front).readers.value(0);
    const auto wired = store()
                           .getRelationsOf(db::HandleType::DoorReaderRelation_ReadersHandle, {gate},
                                           common::RelationQueryMethod::Current, common::EntityQueryMethod::Current)
                           .value(gate);
    gateReader = wired.isEmpty() ? 0 : wired.first().first->getId();
    QVERIFY(hall && annex && front && gate && reader && gateReader);
    QVERIFY(!simulator().controller(QStringLiteral("SO-2")));
    auto user = std::static_pointer_cast<db::User>(store().create(db::EntityType::User));
    store().persist(db::EntityType::User, user);
    ann = user->getId();
    upload(QStringLiteral("SO-1"), front, reader);
    upload(QStringLiteral("SO-2"), gate, gateReader);
    QTRY_VERIFY(!fixture->runtime().simControl()->path().isEmpty());
}

void tst_BackendSimControlOutage::upload(const QString& serial, int door, int reader)
{
    backend::ControllerConfiguration held;
    held.users.insert(ann, {});
    held.cards.insert(0xBEEF, {ann, db::CardStatusState::Active, {}, {}});
    held.rights.insert(ann, {{reader, 7}});
    held.timeProfiles.insert(7, {{{127, QTime(0, 0), QTime(23, 59)}, 0, 0}});
    held.doors.insert(door, {{{reader, 1}}, {}, {}});
    simulator().restoreConfiguration(serial, held);
}

void tst_BackendSimControlOutage::cleanup()
{
    runner.reset();
    fixture.reset();
}

QList<StoredEvent> tst_BackendSimControlOutage::events()
{
    auto all = store().getAll(db::EntityType::Event, common::EntityQueryMethod::All);
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    QList<StoredEvent> stored;
    for (const auto& entity : all) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        stored << StoredEvent{int(event->getCode()), event->getAcuId().value_or(0), event->getDoorId().value_or(0),
                              event->getReaderId().value_or(0), event->getUserId().value_or(0)};
    }
    return stored;
}

void tst_BackendSimControlOutage::theControllersAnswerWhileTheServerIsOutOfReach_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("said"); // the reply's first line, or how it starts
    QTest::addColumn<int>("code"); // of the event stored once the server is back; 0: none
    QTest::addColumn<bool>("answers"); // the controller answers afterwards
    QTest::addColumn<bool>("atTheAnnex"); // else at the hall

    QTest::newRow("a card it holds") << "present {reader} 0xbeef" << true
                                     << "Card 48879 at reader {reader}: granted (event 40)." << 40 << true << false;
    QTest::newRow("an unknown card") << "present {reader} 4711" << true
                                     << "Card 4711 at reader {reader}: refused: unknown card (event 370)." << 370
                                     << true << false;
    QTest::newRow("a card at a controller known by what it received")
        << "present {gate reader} 0xbeef" << true << "Card 48879 at reader {gate reader}: granted (event 40)." << 40
        << true << true;
    // The door's name is the store's.
    QTest::newRow("a door sensor") << "door {door} open" << true << "The sensor of door {door} reports it open." << 432
                                   << true << false;
    QTest::newRow("an AUX input") << "aux {controller} 1 on" << true << "AUX input 1 of controller {controller} is on."
                                  << 1910 << true << false;
    QTest::newRow("the controller falls silent")
        << "controller {controller} silent" << true << "Controller {controller} is silent." << 0 << false << false;
    QTest::newRow("a reader no controller holds")
        << "present 99999 5" << false
        << "No simulated controller holds reader 99999, and the store cannot be read: " << 0 << true << false;
    QTest::newRow("a door no controller holds")
        << "door 99999 close" << false
        << "No simulated controller holds door 99999, and the store cannot be read: " << 0 << true << false;
    QTest::newRow("a controller never described")
        << "controller 99999 answer" << false
        << "No simulated controller was described as controller 99999, and the store cannot be read: " << 0 << true
        << false;
    // The names are the store's alone.
    QTest::newRow("the list") << "list" << false << "The database cannot be opened: " << 0 << true << false;
}

void tst_BackendSimControlOutage::theControllersAnswerWhileTheServerIsOutOfReach()
{
    QFETCH(QString, request);
    QFETCH(bool, ok);
    QFETCH(QString, said);
    QFETCH(int, code);
    QFETCH(bool, answers);
    QFETCH(bool, atTheAnnex);
    const QString serial = atTheAnnex ? QStringLiteral("SO-2") : QStringLiteral("SO-1");
    for (QString* text : {&request, &said}) {
        text->replace(QLatin1String("{gate reader}"), QString::number(gateReader));
        text->replace(QLatin1String("{reader}"), QString::number(reader));
        text->replace(QLatin1String("{door}"), QString::number(front));
        text->replace(QLatin1String("{controller}"), QString::number(hall));
    }
    // A request while the store is there has made the requests' connection.
    QVERIFY(ask(QStringLiteral("list")).ok);
    {
        Outage outage(store().connections().database());
        QVERIFY(outage.begin());
        const Reply reply = ask(request);
        QVERIFY2(reply.wellFormed(), reply.text.constData());
        QCOMPARE(reply.ok, ok);
        QVERIFY2(ok ? reply.lines.value(0) == said : reply.lines.value(0).startsWith(said),
                 qPrintable(reply.lines.join('\n')));
        QCOMPARE(simulator().networkController(serial)->reachable, answers);
        QVERIFY(outage.over());
    }
    // Once the server takes connections again, what the controller kept is stored.
    const bool card = code == 40 || code == 370;
    QList<StoredEvent> expected;
    if (code && atTheAnnex)
        expected << StoredEvent{code, annex, gate, gateReader, ann};
    else if (code)
        expected << StoredEvent{code, hall, code == 1910 ? 0 : front, card ? reader : 0, code == 40 ? ann : 0};
    QVERIFY(fixture->advanceUntil(
        [&] {
            return fixture->runtime().deviceWriter()->flush(10000) && events().size() >= expected.size()
                && (!answers || simulator().networkController(serial)->status.uncollectedEvents == 0);
        },
        1000, 60000));
    QCOMPARE(events(), expected);
}

// The server ends the connections (an administrator, a restart): the next
// request opens the requests' anew, however long after.
void tst_BackendSimControlOutage::aRequestAfterTheServerEndedTheConnectionIsAnswered()
{
    QVERIFY(ask(QStringLiteral("list")).ok);
    {
        Outage outage(store().connections().database());
        QVERIFY(outage.cut());
    }
    const Reply listed = ask(QStringLiteral("list"));
    QVERIFY2(listed.ok, qPrintable(listed.lines.join('\n')));
    QVERIFY(listed.lines.contains(QStringLiteral("controller %1 \"Hall\" serial SO-1 answering").arg(hall)));
    // And the requests that read the store before the card reaches the controller.
    const Reply presented = ask(QStringLiteral("present %1 0xbeef").arg(reader));
    QVERIFY2(presented.ok, qPrintable(presented.lines.join('\n')));
    QVERIFY(fixture->advanceUntil([&] { return events().size() == 1; }, 1000, 60000));
    QCOMPARE(events(), (QList<StoredEvent>{{40, hall, front, reader, ann}}));
}

void tst_BackendSimControlOutage::aCardWhoseLookUpLosesTheConnectionIsDecided_data()
{
    QTest::addColumn<bool>("outOfReach"); // afterwards, until the reply
    QTest::newRow("the server takes connections again at once") << false;
    QTest::newRow("the server is out of reach") << true;
}

// The request's probe finds the connection alive; then, while the reader's
// look-up waits behind another session's lock, the server ends the
// request's session, as a restart does. The card is decided all the same,
// from the store on a new connection or from what the controller holds, and
// its event is stored once.
void tst_BackendSimControlOutage::aCardWhoseLookUpLosesTheConnectionIsDecided()
{
    QFETCH(bool, outOfReach);
    QVERIFY(ask(QStringLiteral("list")).ok);
    const QString locker = QStringLiteral("locker");
    QSqlDatabase::cloneDatabase(store().connections().database(), locker).open();
    const auto unlock = qScopeGuard([&locker] {
        QSqlDatabase::database(locker, false).close();
        QSqlDatabase::removeDatabase(locker);
    });
    QSqlQuery lock(QSqlDatabase::database(locker, false));
    QVERIFY(lock.exec(QStringLiteral("BEGIN"))
            && lock.exec(QStringLiteral("LOCK TABLE e_reader IN ACCESS EXCLUSIVE MODE")));

    Reply presented;
    const QString path = fixture->runtime().simControl()->path();
    std::unique_ptr<QThread> peer(QThread::create(
        [&] { presented = SimControlPeer::ask(path, QStringLiteral("present %1 0xbeef").arg(reader)); }));
    peer->start();
    {
        Outage outage(store().connections().database());
        QTRY_COMPARE_WITH_TIMEOUT(outage.waiting(), 1, 5000);
        QVERIFY(outOfReach ? outage.begin() : outage.cutTheWaiting() && lock.exec(QStringLiteral("ROLLBACK")));
        QVERIFY(peer->wait(20000));
        QVERIFY(outage.over());
    }
    QVERIFY2(presented.ok, qPrintable(presented.lines.join('\n')));
    QCOMPARE(presented.lines.value(0), QStringLiteral("Card 48879 at reader %1: granted (event 40).").arg(reader));
    QVERIFY(fixture->advanceUntil(
        [&] {
            return fixture->runtime().deviceWriter()->flush(10000) && !events().isEmpty()
                && simulator().networkController(QStringLiteral("SO-1"))->status.uncollectedEvents == 0;
        },
        1000, 60000));
    QCOMPARE(events(), (QList<StoredEvent>{{40, hall, front, reader, ann}}));
}

QTEST_GUILESS_MAIN(tst_BackendSimControlOutage)
#include "tst_BackendSimControlOutage.moc"
