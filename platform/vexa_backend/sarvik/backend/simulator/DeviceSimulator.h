#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/backend/simulator/SimBatteryTestOutcome.h"
#include "sarvik/backend/simulator/SimNetworkController.h"
#include "sarvik/backend/simulator/SimReceivedCommand.h"
#include "sarvik/backend/simulator/SimTiming.h"

#include <QJsonObject>

#include <memory>

namespace sarvik::backend {

class SimClock;
class SimControllers;
class SimDeviceTools;
class SimReaders;
class SimServerSockets;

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
// reboots take simulated time: they advance with the clock's scheduled work.
//
// Its parts, in private/: the readers (SimReaders), the server's sockets
// (SimServerSockets), the controllers (SimControllers, each a SimController)
// and the device tools' passwords and clocks (SimDeviceTools).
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
    void keepUnstored(const QString& serial, const QList<BufferedEvent>& events) override;
    // Made once for each simulator.
    QString eventSource() const override;
    QMap<QString, int> keptEvents() const override;
    QMap<QString, int> forgetKeptEvents() override;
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
    static constexpr qint64 DiscoveryStepMs = SimTiming::DiscoveryStepMs;
    static constexpr qint64 InitializationStepMs = SimTiming::InitializationStepMs;
    static constexpr qint64 UpgradeStepMs = SimTiming::UpgradeStepMs;
    static constexpr qint64 UploadStepMs = SimTiming::UploadStepMs;
    static constexpr qint64 RebootMs = SimTiming::RebootMs;

    // A controller on the network as a test sets it up, with its injected
    // failures.
    using NetworkController = SimNetworkController;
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
    static constexpr int DefaultBatterySamples = SimBatteryTestOutcome::DefaultSamples;
    using BatteryTestOutcome = SimBatteryTestOutcome;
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
    static constexpr qint64 PinWaitMs = SimTiming::PinWaitMs;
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
    // Runs on the thread that tells the handlers the controllers' events,
    // between taking the next one off their queue and telling it: a test
    // holds that thread there while another numbers an event. Set while no
    // event is told.
    void setTellingForTesting(std::function<void()> telling);

    // An unreachable controller answers nothing until it is reachable again;
    // a serial not described yet is remembered for when it is. A change of a
    // controller on the network is told (onAnswersChanged).
    void setReachable(const QString& serial, bool reachable);
    // The controller as it was last described; empty for an unknown serial.
    std::optional<ControllerLayout> controller(const QString& serial) const;
    // What each controller on the network holds, by serial: its doors with
    // their readers by the configuration it received, else by its
    // description, and the id it was described with. What porvane_sim's
    // requests reach while the store cannot be read.
    QList<ControllerLayout> heldLayouts() const;
    using ReceivedCommand = SimReceivedCommand;
    // Every command a controller took, oldest first.
    QList<ReceivedCommand> receivedCommands() const;

    // -- device tools: attendance terminals; each device's password digest, clock and confirmations --
    // A device confirms a command that long after taking it, through the
    // clock, unless deliverConfirmations() came first.
    static constexpr qint64 ConfirmationDelayMs = SimTiming::ConfirmationDelayMs;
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
    std::unique_ptr<SimReaders> _readers;
    std::unique_ptr<SimServerSockets> _sockets;
    std::unique_ptr<SimControllers> _controllers;
    std::unique_ptr<SimDeviceTools> _tools;
    const QString _eventSource;
};

} // namespace sarvik::backend
