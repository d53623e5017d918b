#pragma once

#include "sarvik/backend/devices/private/BagcheckStates.h"
#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/backend/devices/private/DoorRuleStates.h"
#include "sarvik/backend/devices/private/HeldCards.h"

#include "qorb/common/Delegate.h"

#include <QHash>
#include <QSet>
#include <QJsonObject>

#include <memory>
#include <mutex>

namespace sarvik::backend {

class SimClock;

// The simulated devices: desk and serial card readers, the server's device
// sockets and the controllers with their doors. It starts with desk reader
// 1, "Desk reader", sockets listening on the default ports of the
// controllers' UDP and TCP connections and of the terminals' UDP
// connection, and no controller: the backend describes each controller as
// the store has it before it sends a command. Controllers answer at once,
// with the clock's time.
//
// Controllers on the network (added by a test or a scenario) also answer
// discovery, pings and the maintenance commands, keep what they were sent
// and answer from it. Discovery, initialisation, upgrades, uploads and
// reboots take
// simulated time: they advance with the clock's scheduled work.
class DeviceSimulator : public DeviceGateway
{
public:
    explicit DeviceSimulator(std::shared_ptr<SimClock> clock);
    ~DeviceSimulator() override;

    QMap<int, QString> deskReaders() const override;
    QStringList serialReaders() const override;
    qorb::common::DelegateConnection onCardRead(CardReadHandler handler) override;
    QList<quint16> failedServerSockets() const override;
    qorb::common::DelegateConnection onServerSocketsChanged(std::function<void()> handler) override;
    // Doors the controller keeps keep the operation they are in; new ones
    // start in the store's, held there when it is not the controlled one.
    // A door no command holds follows the profile the controller received.
    void configureController(const ControllerLayout& layout) override;
    DoorReply sendDoorCommand(const DoorCommandRequest& request) override;

    void startDiscovery(bool includeLocked) override;
    qorb::common::DelegateConnection
    onControllerDiscovered(std::function<void(const ControllerInfo&)> handler) override;
    qorb::common::DelegateConnection onDiscoveryPercentChanged(std::function<void(int)> handler) override;
    void initializeController(const QString& serial, ProgressHandler handler) override;
    void upgradeFirmware(const QString& serial, ProgressHandler handler) override;
    void uploadConfiguration(const QString& serial, const ControllerConfiguration& configuration,
                             ProgressHandler handler) override;
    bool cancelConfigurationUpload(const QString& serial) override;
    qorb::common::DelegateConnection onAccessDecided(std::function<void(const AccessEvent&)> handler) override;
    qorb::common::DelegateConnection onLiveEvent(std::function<void(const LiveEvent&)> handler) override;
    qorb::common::DelegateConnection onEventsWaiting(std::function<void(const QString& serial)> handler) override;
    qorb::common::DelegateConnection
    onAnswersChanged(std::function<void(const QString& serial, bool answers)> handler) override;
    QList<BufferedEvent> uncollectedEvents(const QString& serial, int max) override;
    void acknowledgeEvents(const QString& serial, quint64 upTo) override;
    void keepEvents(const QString& serial, const QList<LiveEvent>& events) override; // event stress test
    qorb::common::DelegateConnection onConfigurationChanged(ConfigurationHandler handler) override;
    std::optional<OperationProgress> operationProgress(const QString& serial, Operation operation) const override;
    QString releasedFirmware(const QString& type) const override;
    PingReply testCommunication(const QString& serial) override;
    ControllerStatus controllerStatus(const QString& serial) const override;
    void rebootAcu(const QString& serial) override;
    void resetController(const QString& serial, bool force) override;
    void setServiceMode(const QString& serial, bool on) override;
    void deleteTamperInfo(const QString& serial) override;
    void setAcuIp(const QString& serial, const NetworkSettings& network) override;
    AuxStates switchAuxRelays(const QString& serial, bool relay1, bool relay2, bool on) override;
    qorb::common::DelegateConnection onPowerSupplyReported(PowerSupplyHandler handler) override;
    qorb::common::DelegateConnection onBatteryTested(std::function<void(const BatteryTestReport&)> handler) override;

    // Steps of simulated time.
    static constexpr qint64 DiscoveryStepMs = 200; // ten steps of 10 %
    static constexpr qint64 InitializationStepMs = 500; // four steps of 25 %
    static constexpr qint64 UpgradeStepMs = 1000; // ten steps of 10 %
    static constexpr qint64 UploadStepMs = 200; // ten steps of 10 %
    static constexpr qint64 RebootMs = 3000;

    // A controller on the network as a test sets it up, with its injected
    // failures.
    struct NetworkController
    {
        ControllerStatus status;
        bool reachable = true;
        bool initFails = false;
        std::optional<int> upgradeFailsAtPercent; // 0 to 100
        std::optional<int> uploadFailsAtPercent; // 0 to 100
        bool rebootFails = false;
        // Stops answering once it handed over that many events in a
        // collection, before it forgets the last of them.
        std::optional<int> dropsAfterCollecting;
    };
    // Adds the controller, or alters the one with its serial (its doors and
    // the state of its operations stay). An empty serial or a failure
    // percent outside 0..100 is refused (std::invalid_argument).
    void addController(const NetworkController& controller);
    std::optional<NetworkController> networkController(const QString& serial) const;
    void setReleasedFirmware(const QString& type, const QString& version);
    // {"releasedFirmware": {type: version}, "controllers": [{"serial", "mac",
    // "type", "firmware", "hardware", "protocol", "ip", "netmask", "gateway", "udpPort",
    // "locked", "unreachable", "tamper", "serviceMode", "uncollectedEvents",
    // "initFails", "upgradeFailsAtPercent", "uploadFailsAtPercent",
    // "rebootFails", "dropsAfterCollecting", "powerSupply" (SimScenario), and the installation's "name",
    // "doors" and "auxInputs"}], with "cameras", "plateReaders",
    // "terminals", "events", "seed" and "traffic" (SimScenario). A bad
    // entry is refused (std::invalid_argument, naming the entry and its
    // field) before anything is added. Only the network is added here: the
    // installation and the traffic are the store's and ScenarioRunner's.
    void loadScenario(const QJsonObject& scenario);
    // The configuration the controller received last, completely; empty
    // before its first successful upload and after a reset.
    std::optional<ControllerConfiguration> configuration(const QString& serial) const;
    // What the controller kept across a restart of the server, as the
    // server stored it; the handlers are not told.
    void restoreConfiguration(const QString& serial, const ControllerConfiguration& held);
    // -- the power supply and its battery tests --
    // What the controller's power supply measures from now on (empty: none
    // connected). An answering controller reports it, when it changed,
    // before this returns (a silent one once it answers again), and once
    // initialised. False for a controller not on the network.
    bool setPowerSupply(const QString& serial, const std::optional<PowerSupply>& supply);
    // A test runs on the schedule of the configuration the controller holds,
    // first at the next scheduled moment after it received the schedule,
    // then every frequency weeks, while it has a power supply of ours
    // (others test no battery); its samples follow each other every
    // BatterySampleMs and the report comes when the last is taken (or, from
    // a controller that does not answer then, once it answers again). Unless
    // told otherwise a test passes with DefaultBatterySamples samples, the
    // voltage falling from 13 V, the current about constant.
    static constexpr int DefaultBatterySamples = 60;
    struct BatteryTestOutcome
    {
        db::BatteryTestResult result = db::BatteryTestResult::Passed;
        int samples = DefaultBatterySamples;
    };
    // The outcomes of the controller's next tests, in order; a sample
    // count below 0 is refused (std::invalid_argument).
    void injectBatteryTests(const QString& serial, const QList<BatteryTestOutcome>& next);
    // The discharge curve of a test with that many samples.
    static QList<BatterySample> dischargeCurve(int samples);

    // Every controller forgets who is inside its anti-passback areas.
    void resetAntiPassbackStates();
    // How often each controller booted since it was added.
    int bootCount(const QString& serial) const;

    // Numbers below 1 are refused (std::invalid_argument); a known number is renamed.
    void addDeskReader(int number, const QString& name);
    void addSerialReader(const QString& name);
    // An unknown port adds a socket; the handlers hear only real changes.
    void setServerSocketListening(quint16 port, bool listening);

    // The read reaches the handlers before these return; false (and no read)
    // for a reader the simulator does not have.
    bool presentCard(int reader, quint64 cardNumber);
    bool presentCard(const QString& serialReader, quint64 cardNumber);
    // A finger on a desk reader, scanned into that template (empty: the scan
    // failed); false (and no scan) for a desk reader it does not have.
    bool presentFinger(int reader, const QByteArray& scanned);
    // The template a desk reader scans from a finger: the same for the same
    // finger, so that a finger registered once is known again.
    static QByteArray fingerTemplate(const QString& finger);
    // A card at one of a controller's readers, decided from what the
    // controller holds alone by the clock's time (nothing held: unknown
    // card). A controller that does not answer keeps the event uncollected;
    // otherwise the handlers hear it before this returns. Empty for a
    // controller the simulator does not know.
    std::optional<AccessDecider::Decision> presentCard(const QString& serial, int reader, quint64 cardNumber);
    // A user ID and PIN typed at a controller's reader, decided the same
    // way; also empty when the reader, by what the controller holds, takes
    // no user ID and PIN (AccessDecider::takesUserIdAndPin): no event then.
    std::optional<AccessDecider::Decision> presentPin(const QString& serial, int reader, int userNumber,
                                                      const QString& pin);
    // A card the controller knows, at a reader that asks a PIN after it
    // (AccessDecider::asksPinAfterCard), waits that long for the PIN: the
    // card's presentation gives WaitingForPin and no event.
    static constexpr qint64 PinWaitMs = 10000;
    // Digits typed alone at a controller's reader, ended with "#": the PIN
    // of the card waiting there (AccessDecider::decideCardPin), else a
    // threatcode or supercode (AccessDecider::decideCode). Empty, without an
    // event, when the reader has no keyboard by what the controller holds.
    std::optional<AccessDecider::Decision> enterPin(const QString& serial, int reader, const QString& digits);
    // A door sensor, alert, tamper or AUX input of a controller: kept
    // uncollected while it does not answer, else heard before this returns.
    // A tamper also sets the controller's tamper state, an AUX event the
    // state of its input. False for a controller the simulator does not know.
    bool raiseLiveEvent(const LiveEvent& event);

    // An unreachable controller answers nothing until it is reachable again;
    // a serial not described yet is remembered for when it is. A change of a
    // controller on the network is told (onAnswersChanged).
    void setReachable(const QString& serial, bool reachable);
    // The controller as it was last described; empty for an unknown serial.
    std::optional<ControllerLayout> controller(const QString& serial) const;
    struct ReceivedCommand
    {
        DoorCommandRequest request;
        QDateTime time;
    };
    // Every command a controller took, oldest first.
    QList<ReceivedCommand> receivedCommands() const;

    // -- device tools: attendance terminals; each device's password digest, clock and confirmations --
    // A device confirms a command that long after taking it, through the
    // clock, unless deliverConfirmations() came first.
    static constexpr qint64 ConfirmationDelayMs = 100;
    // A terminal on the network; adding it again alters its reachability.
    // An empty serial is refused (std::invalid_argument).
    void addTerminal(const QString& serial, bool reachable = true);
    void setDevicePassword(const Device& device, const QByteArray& digest, Confirmed confirmed) override;
    void setDeviceTime(const Device& device, const QDateTime& time, Confirmed confirmed) override;
    QList<int> setDevicePasswords(const QList<Device>& devices, const QByteArray& digest,
                                  ConfirmedTogether confirmed) override;
    QList<int> setDeviceTimes(const QList<Device>& devices, const QDateTime& time,
                              ConfirmedTogether confirmed) override;
    // The digest the device holds; empty before it took one.
    QByteArray passwordDigest(const Device& device) const;
    // The clock's time plus the device's offset; setting its time zeroes
    // the offset against the sender's clock.
    QDateTime deviceTime(const Device& device) const;
    void setClockOffset(const Device& device, qint64 offsetMs);
    // A device that does not confirm still takes the commands; by serial,
    // controllers and terminals alike.
    void setConfirms(const QString& serial, bool confirms);
    // Tells every confirmation still due now, in the order the commands
    // came; returns how many.
    int deliverConfirmations();

private:
    std::shared_ptr<SimClock> _clock;
    std::shared_ptr<void> _alive = std::make_shared<int>(0);
    mutable std::mutex _mutex;
    QMap<int, QString> _deskReaders;
    QStringList _serialReaders;
    QMap<quint16, bool> _listening; // port -> listening
    struct Controller
    {
        bool reachable = true;
        bool described = false;
        QMap<int, ControllerDoor> doors;
        // Set for controllers on the network.
        std::optional<NetworkController> device;
        bool booting = false;
        int boots = 0;
        struct Run
        {
            quint64 id = 0; // steps of a run that a reset or a new run ended do nothing
            OperationProgress progress;
            ProgressHandler handler;
            ControllerConfiguration sent; // an upload's
        };
        QMap<Operation, Run> operations;
        std::optional<ControllerConfiguration> configuration;
        // Per door: a remote command holds its operation, else it follows
        // its profile; a manager opened its manager operation.
        struct DoorRun
        {
            bool held = false;
            std::optional<db::DoorTimelineOperation> lastOperation;
            bool managerArrived = false;
            QDateTime managerUntil; // the end of the range the manager came in
        };
        QHash<int, DoorRun> doorRuns;
        // By reader: the card that waits for its PIN, until then.
        struct PinWait
        {
            quint64 card = 0;
            QDateTime until;
        };
        QHash<int, PinWait> pinWaits;
        DoorRuleStates rules;
        HeldCards heldCards; // of the configuration
        // Seeded with the serial once a card is judged by bag-check locations.
        std::optional<BagcheckStates> bagchecks;
        // What the controller kept while it did not answer.
        QList<BufferedEvent> buffer;
        quint64 nextSequence = 1;
        int collected = 0; // handed over since the last drop
        // The battery tests of the schedule it holds.
        quint64 batteryPlan = 0; // tests of an older plan do nothing
        ControllerConfiguration::BatteryTests batterySchedule;
        QList<BatteryTestOutcome> batteryOutcomes; // injected
        QList<BatteryTestReport> unreportedTests; // ended while it did not answer
        bool powerSupplyUnreported = false; // changed while it did not answer
    };

    void later(qint64 delayMs, std::function<void()> fn);
    // The controller on the network that answers now; throws Unreachable.
    Controller& answering(const QString& serial);
    const Controller& answering(const QString& serial) const;
    static bool answers(const Controller& controller);
    // A card read or live event reaches nobody now: it is kept.
    static bool silent(const Controller& controller);
    // Keeps the event uncollected when the controller is silent; with
    // _mutex held.
    bool buffered(Controller& controller, BufferedEvent event);
    // Tells the collectors soon, when the controller answers and holds
    // events, and the power supply and battery tests it could not report.
    void announceWaiting(const QString& serial);
    void startOperation(const QString& serial, Operation operation, ProgressHandler handler,
                        const ControllerConfiguration& sent = {});
    void stepOperation(const QString& serial, Operation operation, quint64 run);
    // Moves the run one step on, with _mutex held.
    static void advanceRun(Controller& controller, Operation operation, Controller::Run& run,
                           const QString& releasedFirmware);
    void stepDiscovery(quint64 run, int step, bool includeLocked);
    // The door's operation at the time (the clock's now): held by a command or by its profile.
    static db::DoorTimelineOperation operationOf(const Controller& controller, int doorId, const QDateTime& time);
    // Plans the tests of the schedule the controller holds now, unless it
    // holds that schedule planned already.
    void planBatteryTests(const QString& serial);
    void runBatteryTest(const QString& serial, quint64 plan, const QDateTime& at);
    // Decides an entry at the reader with what the controller holds, keeps
    // the door rules' state and reports the event, which gets the serial
    // when it is reported; empty for an unknown controller or when decide
    // gives nothing. Decide is called as std::optional<AccessDecider::Decision>
    // (const ControllerConfiguration* held, const HeldCards& cards, const
    // AccessDecider::DoorState& door, const QDateTime& time); a template, as
    // every card read passes here, instantiated in the source only.
    template <typename Decide>
    std::optional<AccessDecider::Decision> enter(const QString& serial, int reader, AccessEvent event,
                                                 const Decide& decide);
    // The door stands open without a grant: its operation opens it. Static:
    // what the door rules ask it at every card captures little.
    static bool keptOpen(const Controller& controller, int doorId, const QDateTime& time);
    // -- bag checks --
    // Judges the granted decision of a controller that holds a bag-check
    // location or held one before, with _mutex held; a check begun holds its
    // relays on.
    std::optional<BagcheckStates::Check> judgeBagcheck(Controller& controller, const QString& serial, int reader,
                                                       AccessDecider::Decision& decision);
    // A check's time runs out later, unless an input ended it first.
    void timeBagcheck(const QString& serial, const BagcheckStates::Check& check);
    // Ends the checks the function gives, switches off the relays no other
    // check holds and tells how each ended.
    using BagcheckEnds = std::function<QList<std::pair<BagcheckStates::Check, BagcheckStates::End>>(BagcheckStates&)>;
    void endBagchecks(const QString& serial, const BagcheckEnds& ends);

    // By serial, hashed: every card read looks its controller up.
    QHash<QString, Controller> _controllers;
    QMap<QString, QString> _releasedFirmware; // by controller type
    quint64 _discoveryRun = 0;
    quint64 _operationRun = 0;
    QList<ReceivedCommand> _received;
    qorb::common::Delegate<const CardRead&> _cardRead;
    qorb::common::Delegate<> _socketsChanged;
    qorb::common::Delegate<const ControllerInfo&> _discovered;
    qorb::common::Delegate<int> _discoveryPercent;
    qorb::common::Delegate<const AccessEvent&> _accessDecided;
    qorb::common::Delegate<const LiveEvent&> _liveEvent;
    qorb::common::Delegate<const QString&> _eventsWaiting;
    qorb::common::Delegate<const QString&, bool> _answersChanged;
    qorb::common::Delegate<const QString&, const std::optional<ControllerConfiguration>&> _configurationChanged;
    qorb::common::Delegate<const QString&, const PowerSupply&> _powerSupplyReported;
    qorb::common::Delegate<const BatteryTestReport&> _batteryTested;

public:
    // -- the server's listening sockets, with their addresses --
    // The sockets start on the defaults of settings 25, 64 and 91, on the
    // addresses 127.0.0.1 and 192.168.1.10.
    void listenOn(ServerSocketRole role, quint16 port) override;
    quint16 portOf(ServerSocketRole role) const override;
    QList<ServerSocket> listeningSockets(ServerSocketRole role) const override;
    // The server's own addresses, each socket listening on every one.
    void setServerAddresses(const QList<quint32>& addresses);
    QList<quint32> serverAddresses() const;

private:
    QMap<ServerSocketRole, quint16> _rolePorts; // with _mutex
    QList<quint32> _serverAddresses{0x7f000001u, 0xc0a8010au}; // with _mutex
    // -- device tools --
    struct DeviceState
    {
        QByteArray digest;
        qint64 clockOffsetMs = 0;
    };
    // The state of the device that answers now, with _mutex held; throws Unreachable.
    DeviceState& commandable(const Device& device);
    // With _mutex held; the confirmation comes later unless the device is silent.
    void confirmLater(const QString& serial, Confirmed confirmed);
    // With _mutex held: the devices take the command one by one, and those
    // that answer and are not silent confirm it together later.
    QList<int> handOver(const QList<Device>& devices, const std::function<void(DeviceState&)>& take,
                        ConfirmedTogether confirmed);
    // With _mutex held: told later, counting as that many confirmations.
    void dueLater(int devices, Confirmed confirmed);
    void deliverConfirmation(quint64 id);
    static QString stateKey(const Device& device);
    QHash<QString, bool> _terminals; // serial -> reachable
    QHash<QString, DeviceState> _deviceStates; // by stateKey
    QSet<QString> _silentSerials;
    quint64 _lastConfirmation = 0;
    struct Due
    {
        int devices = 0;
        Confirmed confirmed;
    };
    QMap<quint64, Due> _dueConfirmations; // in the order the commands came
};

} // namespace sarvik::backend
