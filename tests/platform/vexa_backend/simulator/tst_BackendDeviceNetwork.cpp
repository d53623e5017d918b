// The simulated controller network: discovery, initialisation, firmware
// upgrades and the maintenance commands, on time the tests move.
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/private/ManualClock.h"

#include <QJsonDocument>
#include <QtTest>

using namespace sarvik::backend;
using Operation = DeviceGateway::Operation;
using OperationState = DeviceGateway::OperationState;

// Test columns hold their cells through Qt's meta-type system, so addColumn and QFETCH need both
// enums declared. The macro specialises a template and has to stand at global scope, ahead of the
// unnamed namespace.
Q_DECLARE_METATYPE(DeviceGateway::Operation)
Q_DECLARE_METATYPE(DeviceGateway::OperationState)

namespace {

// Two new controllers, one an installation locked already and one that is
// silent; the first fails what its injections say.
const char* const Scenario = R"({
    "releasedFirmware": {"ACU-4": "2.4.0"},
    "controllers": [
        {"serial": "A0000001", "mac": "00:1b:2c:00:00:01", "type": "ACU-4", "firmware": "2.1.0", "protocol": 1,
         "ip": "10.0.0.11", "netmask": "255.255.255.0", "gateway": "10.0.0.1", "udpPort": 7000,
         "uncollectedEvents": 3, "tamper": true},
        {"serial": "A0000002", "mac": "00:1b:2c:00:00:02", "type": "ACU-4", "firmware": "2.4.0", "protocol": 0,
         "ip": "10.0.0.12"},
        {"serial": "A0000003", "type": "ACU-4", "firmware": "2.0.0", "ip": "10.0.0.13", "locked": true},
        {"serial": "A0000004", "type": "ACU-4", "ip": "10.0.0.14", "unreachable": true}
    ]
})";

// One fresh network per test or data row, so nothing a test breaks reaches the next. The clock is
// declared before the simulator because members are initialised in that order and the simulator is
// built from it.
struct Network
{
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    DeviceSimulator simulator{clock};

    // No QJsonParseError is passed, so a syntax error in Scenario gives an empty object here and
    // shows up later as missing controllers, not as a parse message.
    Network() { simulator.loadScenario(QJsonDocument::fromJson(Scenario).object()); }

    // Alters the controller as a test API user would: read, change, add back.
    template <typename Change>
    void alter(const QString& serial, Change change)
    {
        // Works on what the simulator hands out and stores the result again under the same serial.
        // Adding a known serial takes over the changed values and leaves the controller's doors in
        // place, which the reboot test depends on.
        auto controller = simulator.networkController(serial);
        // A failing QVERIFY returns from alter alone. The calling test is marked as failed but
        // runs on with the controller unchanged, so the first message is the one to read.
        QVERIFY(controller);
        change(*controller);
        simulator.addController(*controller);
    }
};

const QString First = QStringLiteral("A0000001");

} // namespace

// Qt Test calls the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row. The tests share no simulator or clock, so
// their order does not matter.
class tst_BackendDeviceNetwork : public QObject
{
    Q_OBJECT

private slots:
    void discoveryReportsEveryAnsweringControllerAndEnds_data();
    void discoveryReportsEveryAnsweringControllerAndEnds();
    void aNewDiscoveryEndsTheRunningOne();
    void aBadScenarioAddsNothing();
    void dueWorkOutlivesTheSimulator();
    void operationsStepToTheirEnd_data();
    void operationsStepToTheirEnd();
    void operationsAreRefusedWhenTheyCannotStart();
    void aCanceledUploadLeavesWhatTheControllerHeld();
    void pingAnswersFromWhereTheControllerIs_data();
    void pingAnswersFromWhereTheControllerIs();
    void rebootSilencesTheControllerWhileItBoots_data();
    void rebootSilencesTheControllerWhileItBoots();
    void resetIsRefusedWithUncollectedEventsUnlessForced();
    void commandsAreKeptAndAnsweredFrom();
};

void tst_BackendDeviceNetwork::discoveryReportsEveryAnsweringControllerAndEnds_data()
{
    QTest::addColumn<bool>("includeLocked");
    QTest::addColumn<QStringList>("found");
    // A0000003 is locked and appears only when locked ones are asked for. A0000004 is unreachable
    // and therefore missing from both rows.
    QTest::newRow("new controllers only") << false << QStringList{"A0000001", "A0000002"};
    QTest::newRow("locked ones too") << true << QStringList{"A0000001", "A0000002", "A0000003"};
}

// Drives a discovery by hand: the callbacks are set first, the search is started, and answers and
// percentages arrive only as the clock moves.
void tst_BackendDeviceNetwork::discoveryReportsEveryAnsweringControllerAndEnds()
{
    QFETCH(bool, includeLocked);
    QFETCH(QStringList, found);
    Network network;
    QList<DeviceGateway::ControllerInfo> answers;
    QList<int> percents;
    network.simulator.onControllerDiscovered([&](const DeviceGateway::ControllerInfo& info) { answers << info; });
    network.simulator.onDiscoveryPercentChanged([&](int percent) { percents << percent; });

    network.simulator.startDiscovery(includeLocked);
    // Starting must not answer from inside the call; a caller may still be setting itself up when
    // startDiscovery returns.
    QVERIFY(answers.isEmpty());
    network.clock->advance(DeviceSimulator::DiscoveryStepMs);
    QCOMPARE(percents, QList<int>{10});
    // One step has passed and nine more reach 100, so the tenth is a step too many on purpose: it
    // shows that nothing is reported after 100.
    network.clock->advance(10 * DeviceSimulator::DiscoveryStepMs);
    QCOMPARE(percents, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    QStringList serials;
    for (const auto& info : answers)
        serials << info.serial;
    // Comparing the whole list also checks the order and that no controller answers twice.
    QCOMPARE(serials, found);

    // The answer is the controller's own description.
    const auto& first = answers.first();
    // answers cannot be empty here, since the comparison of the serials would have ended the test,
    // so taking its first entry is valid.
    QCOMPARE(first.mac, QStringLiteral("00:1b:2c:00:00:01"));
    QCOMPARE(first.type, QStringLiteral("ACU-4"));
    QCOMPARE(first.firmwareVersion, QStringLiteral("2.1.0"));
    QCOMPARE(first.network.ip, QHostAddress(QStringLiteral("10.0.0.11")));
    // QCOMPARE wants the same type on both sides, hence the cast of the literal to the port's own
    // type.
    QCOMPARE(first.network.udpPort, quint16(7000));
    QCOMPARE(answers.at(1).protocol, 0);
    QVERIFY(!first.locked);
}

void tst_BackendDeviceNetwork::aNewDiscoveryEndsTheRunningOne()
{
    Network network;
    QStringList serials;
    QList<int> percents;
    network.simulator.onControllerDiscovered(
        [&](const DeviceGateway::ControllerInfo& info) { serials << info.serial; });
    network.simulator.onDiscoveryPercentChanged([&](int percent) { percents << percent; });
    network.simulator.startDiscovery(false);
    // Two steps bring 10 and 20 and the first controller's answer. The second controller has not
    // answered yet when the search is started again.
    network.clock->advance(2 * DeviceSimulator::DiscoveryStepMs);
    network.simulator.startDiscovery(false);
    // Twice the steps a full search needs. If the first search were still alive, its 30 to 100
    // would turn up among the numbers of the second.
    network.clock->advance(20 * DeviceSimulator::DiscoveryStepMs);

    QCOMPARE(percents, (QList<int>{10, 20, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // A0000001 was found by both searches and is reported by both; A0000002 only by the one that
    // ran to its end.
    QCOMPARE(serials, (QStringList{"A0000001", "A0000001", "A0000002"}));
}

// Loading is all or nothing. Each scenario puts the valid B1 before the faulty entry, so a loader
// that added controllers while still reading would leave B1 behind.
void tst_BackendDeviceNetwork::aBadScenarioAddsNothing()
{
    auto clock = std::make_shared<ManualClock>();
    DeviceSimulator simulator(clock);
    const auto load = [&](const char* json) { simulator.loadScenario(QJsonDocument::fromJson(json).object()); };
    QVERIFY_EXCEPTION_THROWN(load(R"({"controllers": [{"serial": "B1"}, {"serial": "B2", "ip": "10.0.0.300"}]})"),
                             std::invalid_argument);
    // Percentages run from 0 to 100 inclusive; 101 here and -1 in the next scenario lie just
    // outside at either end.
    QVERIFY_EXCEPTION_THROWN(
        load(R"({"controllers": [{"serial": "B1"}, {"serial": "B3", "upgradeFailsAtPercent": 101}]})"),
        std::invalid_argument);
    QVERIFY_EXCEPTION_THROWN(
        load(R"({"controllers": [{"serial": "B1"}, {"serial": "B3", "uploadFailsAtPercent": -1}]})"),
        std::invalid_argument);
    // The serial is what a controller is looked up by, so an entry with nothing but an address
    // cannot be added.
    QVERIFY_EXCEPTION_THROWN(load(R"({"controllers": [{"serial": "B1"}, {"ip": "10.0.0.1"}]})"), std::invalid_argument);
    // One check after the four attempts is enough: B1 would be found if just one of them had added
    // it.
    QVERIFY(!simulator.networkController(QStringLiteral("B1")));
}

void tst_BackendDeviceNetwork::dueWorkOutlivesTheSimulator()
{
    // The clock and the counter live outside the inner block. The clock still holds the work
    // scheduled by the simulator after that is destroyed, and the callbacks count into steps by
    // reference.
    auto clock = std::make_shared<ManualClock>();
    int steps = 0;
    {
        DeviceSimulator simulator(clock);
        simulator.loadScenario(QJsonDocument::fromJson(Scenario).object());
        simulator.onDiscoveryPercentChanged([&](int) { ++steps; });
        simulator.startDiscovery(true);
        simulator.upgradeFirmware(First, [&](const DeviceGateway::OperationProgress&) { ++steps; });
        // The reboot has no callback to count. It adds a third kind of pending work, which must
        // come due without touching the destroyed simulator.
        simulator.rebootAcu(QStringLiteral("A0000002"));
    }
    // One minute lies beyond the end of discovery, upgrade and reboot, so whatever was scheduled
    // comes due now. The zero below also shows that starting an operation reports nothing from
    // inside the call.
    clock->advance(60000);
    QCOMPARE(steps, 0);
}

// One table for three operations. The percents are the full sequence of reports, and the end state
// belongs to the last of them; the ones before it have to be Running.
void tst_BackendDeviceNetwork::operationsStepToTheirEnd_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<bool>("initFails");
    QTest::addColumn<int>("failsAt"); // an upgrade's or upload's, -1 for none
    QTest::addColumn<qint64>("silentAfterMs"); // -1 for never
    QTest::addColumn<QList<int>>("percents");
    QTest::addColumn<OperationState>("end");

    const auto init = Operation::Initialization;
    const auto upgrade = Operation::FirmwareUpgrade;
    const auto upload = Operation::ConfigurationUpload;
    QTest::newRow("initialisation") << init << false << -1 << qint64(-1) << QList<int>{25, 50, 75, 100}
                                    << OperationState::Succeeded;
    // The failing last step repeats the percentage reached, 75, in place of 100. A listener
    // therefore gets the same number twice and must look at the state to see the end.
    QTest::newRow("initialisation failing")
        << init << true << -1 << qint64(-1) << QList<int>{25, 50, 75, 75} << OperationState::Failed;
    // Silence at 1200 ms has to fall between the second and the third step: 25 and 50 get through,
    // and the third step finds no controller and fails at 50. Another step length would need
    // another time here.
    QTest::newRow("initialisation of a controller that goes silent")
        << init << false << -1 << qint64(1200) << QList<int>{25, 50, 50} << OperationState::Failed;
    QTest::newRow("upgrade") << upgrade << false << -1 << qint64(-1)
                             << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100} << OperationState::Succeeded;
    // An injected failure takes the place of the Running report at its percentage, so 40 appears
    // once, unlike the repeated number after a controller goes silent.
    QTest::newRow("upgrade failing at 40 %")
        << upgrade << false << 40 << qint64(-1) << QList<int>{10, 20, 30, 40} << OperationState::Failed;
    // Zero is a real injection and not the same as none, which is why the table uses -1 for none.
    // The single report is a failure at 0.
    QTest::newRow("upgrade failing at once")
        << upgrade << false << 0 << qint64(-1) << QList<int>{0} << OperationState::Failed;
    // 100 percent does not mean success: the last report says 100 and Failed, and the firmware
    // must stay the old one.
    QTest::newRow("upgrade failing at the end")
        << upgrade << false << 100 << qint64(-1) << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}
        << OperationState::Failed;
    QTest::newRow("upload") << upload << false << -1 << qint64(-1)
                            << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100} << OperationState::Succeeded;
    QTest::newRow("upload failing at 30 %")
        << upload << false << 30 << qint64(-1) << QList<int>{10, 20, 30} << OperationState::Failed;
    QTest::newRow("upload failing at the end")
        << upload << false << 100 << qint64(-1) << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}
        << OperationState::Failed;
    // The same rule as for the initialisation, at the upload's own pace: 500 ms lies after the
    // second step and before the third, giving 10, 20 and a failure that repeats 20.
    QTest::newRow("upload to a controller that goes silent")
        << upload << false << -1 << qint64(500) << QList<int>{10, 20, 20} << OperationState::Failed;
}

void tst_BackendDeviceNetwork::operationsStepToTheirEnd()
{
    QFETCH(Operation, operation);
    QFETCH(bool, initFails);
    QFETCH(int, failsAt);
    QFETCH(qint64, silentAfterMs);
    QFETCH(QList<int>, percents);
    QFETCH(OperationState, end);
    Network network;
    network.alter(First, [&](DeviceSimulator::NetworkController& c) {
        c.initFails = initFails;
        // The injection goes to the field of the operation under test. With -1 neither field is
        // touched and the controller keeps its defaults.
        if (failsAt >= 0 && operation == Operation::FirmwareUpgrade)
            c.upgradeFailsAtPercent = failsAt;
        if (failsAt >= 0 && operation == Operation::ConfigurationUpload)
            c.uploadFailsAtPercent = failsAt;
    });
    // Scheduled before the operation starts and with the clock standing still, so the delay counts
    // from the same moment as the operation's own steps.
    if (silentAfterMs >= 0)
        network.clock->schedule(silentAfterMs, [&] { network.simulator.setReachable(First, false); });

    QList<DeviceGateway::OperationProgress> steps;
    const auto note = [&](const DeviceGateway::OperationProgress& p) { steps << p; };
    if (operation == Operation::Initialization)
        network.simulator.initializeController(First, note);
    else if (operation == Operation::FirmwareUpgrade)
        network.simulator.upgradeFirmware(First, note);
    else
        network.simulator.uploadConfiguration(First, {}, note);
    // The progress can be asked for as soon as the operation is started, before a first report has
    // been made.
    QCOMPARE(network.simulator.operationProgress(First, operation)->state, OperationState::Running);
    network.clock->advance(60000);

    QList<int> seen;
    for (const auto& step : steps) {
        QCOMPARE(step.serial, First);
        seen << step.percent;
    }
    QCOMPARE(seen, percents);
    // The list is known to hold at least one step, since it matched a row's percents and no row is
    // empty. That also makes the use of last() below valid.
    for (int i = 0; i + 1 < steps.size(); ++i)
        QCOMPARE(steps.at(i).state, OperationState::Running);
    QCOMPARE(steps.last().state, end);
    // An error text goes with failure and only with it: succeeded means empty, failed means some
    // text.
    QCOMPARE(steps.last().error.isEmpty(), end == OperationState::Succeeded);
    // The last progress stays available after the operation has ended, so a page that asks late
    // still learns how it went.
    QCOMPARE(network.simulator.operationProgress(First, operation)->percent, percents.last());
    QCOMPARE(network.simulator.operationProgress(First, operation)->state, end);

    // Only success changes the controller.
    const bool succeeded = end == OperationState::Succeeded;
    const auto info = network.simulator.networkController(First)->status.info;
    QCOMPARE(info.locked, succeeded && operation == Operation::Initialization);
    // 2.1.0 is what the scenario gave the controller and 2.4.0 what it lists as released for
    // ACU-4. A failed upgrade must not leave a version in between.
    QCOMPARE(info.firmwareVersion,
             succeeded && operation == Operation::FirmwareUpgrade ? QStringLiteral("2.4.0") : QStringLiteral("2.1.0"));
    QCOMPARE(network.simulator.configuration(First).has_value(),
             succeeded && operation == Operation::ConfigurationUpload);
}

void tst_BackendDeviceNetwork::aCanceledUploadLeavesWhatTheControllerHeld()
{
    Network network;
    QList<DeviceGateway::OperationProgress> steps;
    const auto note = [&](const DeviceGateway::OperationProgress& p) { steps << p; };
    // With no upload running there is nothing to cancel, and the call says so by returning false
    // instead of throwing.
    QVERIFY(!network.simulator.cancelConfigurationUpload(First));
    network.simulator.uploadConfiguration(First, {}, note);
    // A controller does one operation at a time: while the upload runs, an initialisation and a
    // second upload are both refused.
    QVERIFY_EXCEPTION_THROWN(network.simulator.initializeController(First, {}), DeviceGateway::Refused);
    QVERIFY_EXCEPTION_THROWN(network.simulator.uploadConfiguration(First, {}, {}), DeviceGateway::Refused);
    network.clock->advance(3 * DeviceSimulator::UploadStepMs);
    QVERIFY(network.simulator.cancelConfigurationUpload(First));
    // Three running reports at 10, 20 and 30, then the one made by the cancel. The clock has not
    // moved since, so the cancel reports from inside the call, with the percentage last reached.
    QCOMPARE(steps.size(), 4);
    QCOMPARE(steps.last().state, OperationState::Failed);
    QCOMPARE(steps.last().percent, 30);
    QVERIFY(!steps.last().error.isEmpty());
    network.clock->advance(60000);
    QCOMPARE(steps.size(), 4); // nothing after the cancel
    QVERIFY(!network.simulator.configuration(First));
    QVERIFY(!network.simulator.cancelConfigurationUpload(First));

    // A held configuration survives a canceled upload and goes with a reset.
    network.simulator.uploadConfiguration(First, {}, {});
    // Lets the upload finish so that there is a configuration to lose. It was started with an
    // empty callback, which is allowed.
    network.clock->advance(60000);
    QVERIFY(network.simulator.configuration(First));
    network.simulator.uploadConfiguration(First, {}, {});
    QVERIFY(network.simulator.cancelConfigurationUpload(First));
    QVERIFY(network.simulator.configuration(First));
    // Forced, because this controller still has the three uncollected events of the scenario and
    // would refuse a plain reset.
    network.simulator.resetController(First, true);
    QVERIFY(!network.simulator.configuration(First));
    QVERIFY_EXCEPTION_THROWN(network.simulator.uploadConfiguration(QStringLiteral("A0000004"), {}, {}),
                             DeviceGateway::Unreachable);
}

void tst_BackendDeviceNetwork::operationsAreRefusedWhenTheyCannotStart()
{
    Network network;
    QCOMPARE(network.simulator.releasedFirmware(QStringLiteral("ACU-4")), QStringLiteral("2.4.0"));
    network.simulator.initializeController(First, {});
    // Refused stands for a controller that answers but cannot do this now; Unreachable, further
    // down, for one that does not answer.
    QVERIFY_EXCEPTION_THROWN(network.simulator.upgradeFirmware(First, {}), DeviceGateway::Refused);
    QVERIFY_EXCEPTION_THROWN(network.simulator.initializeController(First, {}), DeviceGateway::Refused);
    network.clock->advance(10000);
    QCOMPARE(network.simulator.operationProgress(First, Operation::Initialization)->state, OperationState::Succeeded);
    // The refused upgrade left no trace: there is no progress for it, not even a failed one.
    QVERIFY(!network.simulator.operationProgress(First, Operation::FirmwareUpgrade));
    network.simulator.upgradeFirmware(First, {}); // free again

    // The scenario releases firmware for ACU-4 alone, so a controller of type X has no version to
    // go to and the upgrade is refused before it starts.
    network.alter(QStringLiteral("A0000002"), [](DeviceSimulator::NetworkController& c) { c.status.info.type = "X"; });
    QVERIFY_EXCEPTION_THROWN(network.simulator.upgradeFirmware(QStringLiteral("A0000002"), {}), DeviceGateway::Refused);
    QVERIFY_EXCEPTION_THROWN(network.simulator.initializeController(QStringLiteral("A0000004"), {}),
                             DeviceGateway::Unreachable);
    // An unknown serial gives the same error as a silent controller; a caller cannot tell the two
    // apart.
    QVERIFY_EXCEPTION_THROWN(network.simulator.initializeController(QStringLiteral("nobody"), {}),
                             DeviceGateway::Unreachable);
}

void tst_BackendDeviceNetwork::pingAnswersFromWhereTheControllerIs_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("movedTo");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("address");
    QTest::newRow("at its address") << First << QString() << true << "10.0.0.11";
    QTest::newRow("at another address") << First << "10.0.0.99" << true << "10.0.0.99";
    QTest::newRow("silent") << "A0000004" << QString() << false << QString();
    QTest::newRow("unknown") << "nobody" << QString() << false << QString();
}

void tst_BackendDeviceNetwork::pingAnswersFromWhereTheControllerIs()
{
    QFETCH(QString, serial);
    QFETCH(QString, movedTo);
    QFETCH(bool, reachable);
    QFETCH(QString, address);
    Network network;
    if (!movedTo.isEmpty())
        network.alter(serial,
                      [&](DeviceSimulator::NetworkController& c) { c.status.info.network.ip.setAddress(movedTo); });
    // Unlike the other commands, the ping does not throw for a silent or unknown controller; being
    // unreachable is one of its answers.
    const auto reply = network.simulator.testCommunication(serial);
    QCOMPARE(reply.reachable, reachable);
    QCOMPARE(reply.address, address.isEmpty() ? QHostAddress() : QHostAddress(address));
}

void tst_BackendDeviceNetwork::rebootSilencesTheControllerWhileItBoots_data()
{
    QTest::addColumn<bool>("rebootFails");
    QTest::newRow("reboots") << false;
    QTest::newRow("fails to reboot") << true;
}

void tst_BackendDeviceNetwork::rebootSilencesTheControllerWhileItBoots()
{
    QFETCH(bool, rebootFails);
    Network network;
    // Gives the controller door 7 before the reboot, so that the door command at the end can show
    // it was kept.
    network.simulator.configureController({First, {{7, {}}}});
    network.alter(First, [&](DeviceSimulator::NetworkController& c) { c.rebootFails = rebootFails; });
    if (rebootFails)
        QVERIFY_EXCEPTION_THROWN(network.simulator.rebootAcu(First), DeviceGateway::Refused);
    else
        network.simulator.rebootAcu(First);
    // A boot is counted when it begins, not when the controller is back; a refused reboot counts
    // none and leaves the controller answering.
    QCOMPARE(network.simulator.bootCount(First), rebootFails ? 0 : 1);
    QCOMPARE(network.simulator.testCommunication(First).reachable, rebootFails);
    if (!rebootFails) {
        QVERIFY_EXCEPTION_THROWN(network.simulator.controllerStatus(First), DeviceGateway::Unreachable);
        QVERIFY_EXCEPTION_THROWN(network.simulator.sendDoorCommand({First, 7}), DeviceGateway::Unreachable);
    }
    // Exactly the boot time is enough for the controller to answer again. After a refused reboot
    // the advance changes nothing.
    network.clock->advance(DeviceSimulator::RebootMs);
    QVERIFY(network.simulator.testCommunication(First).reachable);
    network.simulator.sendDoorCommand({First, 7}); // its doors survive a reboot
    QVERIFY_EXCEPTION_THROWN(network.simulator.rebootAcu(QStringLiteral("A0000004")), DeviceGateway::Unreachable);
}

void tst_BackendDeviceNetwork::resetIsRefusedWithUncollectedEventsUnlessForced()
{
    Network network;
    network.simulator.configureController({First, {{7, {{1, 2}, sarvik::db::DoorTimelineOperation::Controlled}}}});
    network.simulator.setServiceMode(First, true);
    // The initialisation locks the controller, so the reset has a lock to remove besides the door,
    // the service mode and the events.
    network.simulator.initializeController(First, {});
    network.clock->advance(10000);
    QVERIFY(network.simulator.controllerStatus(First).info.locked);

    // Caught by hand because the number of events in the exception matters. If no exception comes,
    // QFAIL ends the test.
    try {
        network.simulator.resetController(First, false);
        QFAIL("A reset that loses events went through.");
    } catch (const DeviceGateway::UncollectedEvents& refused) {
        QCOMPARE(refused.count(), 3);
    }
    // Refused: nothing changed.
    QCOMPARE(network.simulator.controllerStatus(First).uncollectedEvents, 3);
    QCOMPARE(network.simulator.controller(First)->doors.keys(), QList<int>{7});
    QVERIFY(network.simulator.controllerStatus(First).serviceMode);

    network.simulator.resetController(First, true);
    const auto status = network.simulator.controllerStatus(First);
    QCOMPARE(status.uncollectedEvents, 0);
    QVERIFY(!status.serviceMode);
    QVERIFY(!status.info.locked);
    QVERIFY(network.simulator.controller(First)->doors.isEmpty());
    // The reset also forgets how earlier operations went, although this initialisation had
    // succeeded.
    QVERIFY(!network.simulator.operationProgress(First, Operation::Initialization));
    // The controller answers but no longer knows door 7, so this is an invalid argument and not an
    // unreachable controller.
    QVERIFY_EXCEPTION_THROWN(network.simulator.sendDoorCommand({First, 7}), std::invalid_argument);

    // Without events no force is needed.
    network.simulator.resetController(QStringLiteral("A0000002"), false);
    // Force overrides the uncollected events, not the silence.
    QVERIFY_EXCEPTION_THROWN(network.simulator.resetController(QStringLiteral("A0000004"), true),
                             DeviceGateway::Unreachable);
}

void tst_BackendDeviceNetwork::commandsAreKeptAndAnsweredFrom()
{
    Network network;
    network.simulator.setServiceMode(First, true);
    QVERIFY(network.simulator.controllerStatus(First).serviceMode);
    network.simulator.setServiceMode(First, false);
    QVERIFY(!network.simulator.controllerStatus(First).serviceMode);

    QVERIFY(network.simulator.controllerStatus(First).tamper);
    network.simulator.deleteTamperInfo(First);
    QVERIFY(!network.simulator.controllerStatus(First).tamper);
    // Sets the tamper state again after it was deleted. The last check of this test needs it to be
    // on.
    network.alter(First, [](DeviceSimulator::NetworkController& c) { c.status.tamper = true; });
    QVERIFY(network.simulator.controllerStatus(First).tamper);

    const DeviceGateway::NetworkSettings moved{QHostAddress(QStringLiteral("192.0.2.20")),
                                               QHostAddress(QStringLiteral("255.255.0.0")),
                                               QHostAddress(QStringLiteral("192.0.2.1")), 0};
    network.simulator.setAcuIp(First, moved);
    const auto network2 = network.simulator.controllerStatus(First).info.network;
    QCOMPARE(network2.ip, moved.ip);
    QCOMPARE(network2.netmask, moved.netmask);
    QCOMPARE(network2.gateway, moved.gateway);
    QCOMPARE(network2.udpPort, quint16(7000)); // no port given: kept
    QCOMPARE(network.simulator.testCommunication(First).address, moved.ip);
    // A null address is refused before anything is changed; the address set above is still in
    // force afterwards.
    QVERIFY_EXCEPTION_THROWN(network.simulator.setAcuIp(First, {QHostAddress(), moved.netmask, moved.gateway, 0}),
                             std::invalid_argument);
    QCOMPARE(network.simulator.controllerStatus(First).info.network.ip, moved.ip);

    network.simulator.setReachable(First, false);
    // While silent, the controller takes none of the three commands, and being refused they must
    // leave no effect for when it answers again.
    QVERIFY_EXCEPTION_THROWN(network.simulator.setServiceMode(First, true), DeviceGateway::Unreachable);
    QVERIFY_EXCEPTION_THROWN(network.simulator.deleteTamperInfo(First), DeviceGateway::Unreachable);
    QVERIFY_EXCEPTION_THROWN(network.simulator.setAcuIp(First, moved), DeviceGateway::Unreachable);
    network.simulator.setReachable(First, true);
    QVERIFY(network.simulator.controllerStatus(First).tamper); // a silent controller kept it
}

QTEST_MAIN(tst_BackendDeviceNetwork)
#include "tst_BackendDeviceNetwork.moc"
