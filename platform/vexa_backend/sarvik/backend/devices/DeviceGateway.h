#pragma once

#include "qorb/common/DelegateConnection.h"

#include "sarvik/backend/devices/AccessDecider.h"
#include "sarvik/backend/devices/ControllerConfiguration.h"

#include "sarvik/db/BatteryTestResult.h"
#include "sarvik/db/DoorTimelineOperation.h"
#include "sarvik/db/PowerSupplyUnitBatteryStatus.h"

#include <QDateTime>
#include <QHostAddress>
#include <QMap>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

namespace sarvik::backend {

// What the backend's services know of the devices: the readers an operator
// can read cards with, their reads, which of the server's device sockets
// fail to listen, and the controllers with their doors, which take remote
// door commands, and the controllers' network: discovery, initialisation,
// firmware upgrades, the maintenance commands, AUX relays, power supplies
// and battery tests. Controllers are addressed by serial. The simulator is
// the only implementation.
class DeviceGateway
{
public:
    // A card held to a reader: a desk reader (by number) or a serial reader
    // (by name, number 0). A desk reader also scans fingers: then the
    // fingerprint's template is set (empty when the scan failed) and the card
    // number is 0.
    struct CardRead
    {
        int reader = 0;
        QString serialReader;
        quint64 cardNumber = 0;
        QDateTime time;
        std::optional<QByteArray> fingerprint{};
    };
    using CardReadHandler = std::function<void(const CardRead&)>;

    // A controller as the store describes it: its doors by id, each with the
    // ids of its readers and the operation the store last knew it in, and
    // its own id.
    struct ControllerDoor
    {
        QList<int> readers;
        db::DoorTimelineOperation operation = db::DoorTimelineOperation::Controlled;
    };
    struct ControllerLayout
    {
        QString serial;
        QMap<int, ControllerDoor> doors;
        int id = 0; // 0: not told
    };

    enum class DoorCommand {
        Open, // a momentary open; with a direction a tripod turns once
        Close,
        OpenPermanently,
        ClosePermanently,
        UseDoorProfile, // back to the door's scheduled operation
        MasterlockOn,
        MasterlockOff,
    };
    struct DoorCommandRequest
    {
        QString serial;
        int doorId = 0;
        DoorCommand command = DoorCommand::Open;
        // A door-reader direction: 1 inwards, -1 outwards, empty for both.
        std::optional<int> direction{};
    };
    // The controller's answer: the door's operation after the command, the
    // controller's time of it, and whether a command holds the door (it does
    // not follow its profiles until given back to them).
    struct DoorReply
    {
        db::DoorTimelineOperation operation = db::DoorTimelineOperation::Controlled;
        QDateTime time;
        bool held = false;
    };
    // The controller did not answer.
    class Unreachable : public std::runtime_error
    {
    public:
        explicit Unreachable(const QString& serial);
    };

    // A controller's network settings; a udpPort of 0 keeps the port it has.
    struct NetworkSettings
    {
        QHostAddress ip;
        QHostAddress netmask;
        QHostAddress gateway;
        quint16 udpPort = 0;
    };
    // What a controller tells of itself, in a discovery answer and a status.
    struct ControllerInfo
    {
        QString serial;
        QString mac;
        QString type;
        QString firmwareVersion;
        QString hardwareVersion;
        int protocol = 1; // 0 RS485, any other value UDP
        NetworkSettings network;
        // Holds a system's password: configured by an installation already.
        bool locked = false;
    };
    // The AUX inputs (active) and relays (on) of a controller.
    struct AuxStates
    {
        bool input1 = false;
        bool input2 = false;
        bool relay1 = false;
        bool relay2 = false;
        bool operator==(const AuxStates& o) const;
    };
    // What a controller's power supply measures and tells of its battery.
    struct PowerSupply
    {
        QString serial;
        bool ourMaker = true; // others tell only their status
        int inputVoltage = 13800; // mV
        int channel1Voltage = 13600;
        int channel2Voltage = 13600;
        int batteryVoltage = 13500;
        int channel1Current = 450; // mA
        int channel2Current = 300;
        int batteryCurrent = 120; // charging positive
        std::array<int, 4> channelStatuses{1, 1, 1, 1}; // PowerSupplyUnitChannelStatus; 3 overcurrent
        bool acError = false;
        db::PowerSupplyUnitBatteryStatus batteryStatus = db::PowerSupplyUnitBatteryStatus::Charged;
        int batteryCapacity = 7; // Ah
        int estimatedBackupMinutes = 0; // 0: no estimate
        QDateTime outageFrom; // null: no outage known
        QDateTime outageTo; // null while it lasts
        bool operator==(const PowerSupply& o) const;
    };
    struct ControllerStatus
    {
        ControllerInfo info;
        bool serviceMode = false;
        bool tamper = false;
        int uncollectedEvents = 0;
        AuxStates aux;
        std::optional<PowerSupply> powerSupply; // none connected
    };
    // The answer to a ping: the address it came from may differ from the
    // one the store has.
    struct PingReply
    {
        bool reachable = false;
        QHostAddress address;
    };

    enum class Operation {
        Initialization,
        FirmwareUpgrade,
        ConfigurationUpload,
    };
    enum class OperationState {
        Running,
        Succeeded,
        Failed,
    };
    struct OperationProgress
    {
        QString serial;
        int percent = 0;
        OperationState state = OperationState::Running;
        QString error; // why it failed
        bool unanswered = false; // failed because the controller stopped answering
    };
    using ProgressHandler = std::function<void(const OperationProgress&)>;

    // The controller answered and refused the command.
    class Refused : public std::runtime_error
    {
    public:
        explicit Refused(const QString& message);
    };
    // A reset would lose events the backend has not collected.
    class UncollectedEvents : public Refused
    {
    public:
        UncollectedEvents(const QString& serial, int count);
        int count() const;

    private:
        int _count;
    };

    virtual ~DeviceGateway();

    // Reader number (1 or more) -> name.
    virtual QMap<int, QString> deskReaders() const = 0;
    virtual QStringList serialReaders() const = 0;
    // Handlers run on the thread where the read happens; they must not block.
    virtual qorb::common::DelegateConnection onCardRead(CardReadHandler handler) = 0;
    // The ports of the server's device sockets that do not listen, ascending;
    // empty while all of them listen.
    virtual QList<quint16> failedServerSockets() const = 0;
    // Handlers run on the thread that changed a socket; they must not block.
    virtual qorb::common::DelegateConnection onServerSocketsChanged(std::function<void()> handler) = 0;

    // Brings the controller's doors and readers in line with the store's.
    virtual void configureController(const ControllerLayout& layout) = 0;
    // Throws Unreachable when the controller does not answer, and
    // std::invalid_argument for a door the controller does not have.
    virtual DoorReply sendDoorCommand(const DoorCommandRequest& request) = 0;

    // A search of the network: each answering controller reaches the
    // discovered handlers, then the percent handlers hear the progress, 100
    // when the search is over. Locked controllers answer only when included.
    // A new search ends the one that runs. Handlers run on the clock's
    // thread; they must not block.
    virtual void startDiscovery(bool includeLocked) = 0;
    virtual qorb::common::DelegateConnection
    onControllerDiscovered(std::function<void(const ControllerInfo&)> handler) = 0;
    virtual qorb::common::DelegateConnection onDiscoveryPercentChanged(std::function<void(int)> handler) = 0;

    // Initialisation, firmware upgrade and upload run on after these return; the
    // handler (which may be empty) hears each step on the clock's thread,
    // the last one Succeeded or Failed. A controller runs one of them at a
    // time. Both throw Unreachable, and Refused while one runs or, for an
    // upgrade, when no firmware is released for the controller's type. A
    // successful initialisation locks the controller; a successful upgrade
    // brings it to the released firmware.
    virtual void initializeController(const QString& serial, ProgressHandler handler) = 0;
    virtual void upgradeFirmware(const QString& serial, ProgressHandler handler) = 0;
    // Sends the whole configuration, like the two above; the controller
    // holds it only once the last step Succeeded, and keeps what it held
    // before until then.
    virtual void uploadConfiguration(const QString& serial, const ControllerConfiguration& configuration,
                                     ProgressHandler handler) = 0;
    // Ends the controller's running upload: its handler hears a last step
    // Failed before this returns. False when none runs.
    virtual bool cancelConfigurationUpload(const QString& serial) = 0;
    // A card a controller decided at one of its readers, as it tells the
    // server.
    struct AccessEvent
    {
        QString serial;
        int reader = 0;
        quint64 cardNumber = 0;
        AccessDecider::Decision decision;
        QDateTime time; // the controller's
        bool pinEntry = false; // a user ID and PIN at the keypad: no card
        // The controller's number of the event: each of its events, told or
        // kept, one more than the one before (eventSource()).
        quint64 sequence = 0;
    };
    // Handlers run on the thread where the card was presented, or on a thread
    // telling an event of any controller at the same time, and must not
    // block: a handler that cannot store the event gives it back
    // (keepUnstored). The decisions and live events are told in the order
    // they were numbered, whatever threads made them, and a controller's
    // events waiting (onEventsWaiting) after what was told before it kept
    // them.
    virtual qorb::common::DelegateConnection onAccessDecided(std::function<void(const AccessEvent&)> handler) = 0;

    // -- live events: door sensors, alerts, tamper and AUX inputs --
    enum class LiveEventKind {
        DoorOpened,
        DoorClosed,
        ForcedOpen, // opened without a grant or an open operation
        HeldOpen, // open longer than its open time
        Tamper,
        AuxActivated,
        AuxDeactivated,
        // -- event stress test --
        StressTest,
        // -- bag checks: how a check at a reader ended --
        BagcheckReleased,
        BagcheckFailed,
        BagcheckTimedOut,
    };
    struct LiveEvent
    {
        QString serial;
        LiveEventKind kind = LiveEventKind::DoorOpened;
        int doorId = 0; // the store's door, for the door kinds
        int input = 0; // AUX input 1 or 2, for the AUX kinds
        QDateTime time; // the controller's
        int reader = 0; // the reader and the user of a bag check
        std::optional<int> userId{};
        quint64 sequence = 0; // as an access event's
    };
    // What a controller that did not answer kept, numbered in the order it
    // happened; one of the two is set.
    struct BufferedEvent
    {
        quint64 sequence = 0;
        std::optional<AccessEvent> access;
        std::optional<LiveEvent> live;
        QString serial() const { return access ? access->serial : live ? live->serial : QString(); }
    };
    // Handlers run as the access decisions' do, in the same order.
    virtual qorb::common::DelegateConnection onLiveEvent(std::function<void(const LiveEvent&)> handler) = 0;
    // A controller holding uncollected events answers again. Handlers run on
    // the clock's thread, or where events are told then.
    virtual qorb::common::DelegateConnection onEventsWaiting(std::function<void(const QString& serial)> handler) = 0;
    // The controller's oldest uncollected events, at most max, in the order
    // it made them; they stay until acknowledged. Both throw Unreachable.
    virtual QList<BufferedEvent> uncollectedEvents(const QString& serial, int max) = 0;
    // The controller forgets its events up to that sequence number.
    virtual void acknowledgeEvents(const QString& serial, quint64 upTo) = 0;
    // Events the controller told that the server could not store: as a real
    // controller keeps an event until the server acknowledges it, it keeps
    // them as uncollected ones, in the order it made them. A controller that
    // keeps events keeps every new one as well, without telling it, until
    // they were all collected: the server gets them in their order. The
    // handlers of onEventsWaiting are not told: the server collects them
    // once its store takes writes again. Never throws; an unknown serial
    // keeps nothing.
    virtual void keepUnstored(const QString& serial, const QList<BufferedEvent>& events) = 0;
    // What the controllers' sequence numbers count within: a restarted
    // simulator (the program started again) counts from 1 again, under
    // another source.
    virtual QString eventSource() const = 0;
    // How many uncollected events each controller on the network keeps, by
    // serial, whether it answers or not; none for a controller that keeps
    // nothing. The simulated controllers end with the program, and what
    // they keep with them.
    virtual QMap<QString, int> keptEvents() const = 0;
    // The database the controllers kept their events for closed: each
    // forgets them, answering or not, so that the server of another database
    // never collects them. How many each forgot, by serial, as keptEvents.
    virtual QMap<QString, int> forgetKeptEvents() = 0;
    // -- event stress test --
    // The answering controller keeps the events as uncollected ones and
    // tells the server they wait. Throws Unreachable.
    virtual void keepEvents(const QString& serial, const QList<LiveEvent>& events) = 0;
    // What a controller holds changed: an upload succeeded (the new
    // configuration) or a reset wiped it (empty). The server keeps it as the
    // controller's memory. Handlers run on the clock's or the resetting thread.
    using ConfigurationHandler =
        std::function<void(const QString& serial, const std::optional<ControllerConfiguration>& held)>;
    virtual qorb::common::DelegateConnection onConfigurationChanged(ConfigurationHandler handler) = 0;
    // The last step of the controller's last operation of that kind; empty
    // when none ran since it was added or reset.
    virtual std::optional<OperationProgress> operationProgress(const QString& serial, Operation operation) const = 0;
    // The firmware version released for a controller type; empty when none is.
    virtual QString releasedFirmware(const QString& type) const = 0;

    // Never throws: an unknown or silent controller is not reachable.
    virtual PingReply testCommunication(const QString& serial) = 0;
    // A controller stopped answering or answers again, as the server hears
    // its heartbeat stop or come back. Handlers run on the thread where it
    // changed.
    virtual qorb::common::DelegateConnection
    onAnswersChanged(std::function<void(const QString& serial, bool answers)> handler) = 0;
    // The rest throw Unreachable when the controller does not answer.
    virtual ControllerStatus controllerStatus(const QString& serial) const = 0;
    // Throws Refused when the controller does not reboot; it is silent while
    // it boots.
    virtual void rebootAcu(const QString& serial) = 0;
    // Wipes the controller's doors, lock, service mode and events, and ends
    // what runs on it failed; throws UncollectedEvents, and changes nothing,
    // while it holds events unless forced.
    virtual void resetController(const QString& serial, bool force) = 0;
    virtual void setServiceMode(const QString& serial, bool on) = 0;
    virtual void deleteTamperInfo(const QString& serial) = 0;
    // The controller answers at the new address from then on; a null
    // address, netmask or gateway is refused (std::invalid_argument).
    virtual void setAcuIp(const QString& serial, const NetworkSettings& network) = 0;

    // -- AUX relays, the power supply and its battery tests --
    // Switches the chosen relays on or off, the others keep their state;
    // returns the controller's states after it. Throws Unreachable.
    virtual AuxStates switchAuxRelays(const QString& serial, bool relay1, bool relay2, bool on) = 0;
    // What the power supply of an answering controller reports, each time
    // it changes. Handlers run on the thread that changed it.
    using PowerSupplyHandler = std::function<void(const QString& serial, const PowerSupply&)>;
    virtual qorb::common::DelegateConnection onPowerSupplyReported(PowerSupplyHandler handler) = 0;
    // A battery test the controller ran on the schedule it holds (see
    // ControllerConfiguration::batteryTests), told once it ended: the
    // battery's voltage (mV) and current (mA) every BatterySampleMs from
    // its start. Handlers run on the clock's thread.
    static constexpr qint64 BatterySampleMs = 10000;
    struct BatterySample
    {
        int voltage = 0;
        int current = 0;
    };
    struct BatteryTestReport
    {
        QString serial;
        QDateTime performed; // its start
        db::BatteryTestResult result = db::BatteryTestResult::Passed;
        QList<BatterySample> samples;
    };
    virtual qorb::common::DelegateConnection onBatteryTested(std::function<void(const BatteryTestReport&)> handler) = 0;

    // -- the server's listening sockets, with their addresses --
    // What each of the server's device sockets serves; each has one port at
    // a time, on every address of the server.
    enum class ServerSocketRole {
        ControllerUdp,
        ControllerTcp,
        TerminalUdp,
    };
    struct ServerSocket
    {
        quint32 address = 0; // IPv4, first octet most significant
        quint16 port = 0;
    };
    // Moves the role's socket to the port, where it listens unless that port
    // fails; the socket-change handlers hear it when the failed ports change.
    virtual void listenOn(ServerSocketRole role, quint16 port) = 0;
    virtual quint16 portOf(ServerSocketRole role) const = 0;
    // The role's sockets that listen, by address; empty while its port fails.
    virtual QList<ServerSocket> listeningSockets(ServerSocketRole role) const = 0;
    // -- device tools: the password and the clock of controllers and attendance terminals --
    enum class DeviceKind {
        Controller,
        Terminal,
    };
    struct Device
    {
        DeviceKind kind = DeviceKind::Controller;
        QString serial;
    };
    // Told once the device confirmed a command: on the clock's thread, or
    // never. It must not block.
    using Confirmed = std::function<void()>;
    // The device takes the 16-byte MD5 digest of its new password (any other
    // length is Refused); throws Unreachable.
    virtual void setDevicePassword(const Device& device, const QByteArray& digest, Confirmed confirmed) = 0;
    // The device's clock shows the time from now on; throws Unreachable.
    virtual void setDeviceTime(const Device& device, const QDateTime& time, Confirmed confirmed) = 0;
    // The devices of one hand-over that confirmed it, by their places in its
    // list, in that order: told once, on the clock's thread, or never.
    using ConfirmedTogether = std::function<void(const QList<int>& places)>;
    // The same command to every device of the list in one hand-over, each
    // taking it as it would alone; the devices that answer confirm together.
    // Returns the places of the unreachable ones, which take nothing.
    // A digest of other than 16 bytes is Refused before any device takes it.
    virtual QList<int> setDevicePasswords(const QList<Device>& devices, const QByteArray& digest,
                                          ConfirmedTogether confirmed) = 0;
    virtual QList<int> setDeviceTimes(const QList<Device>& devices, const QDateTime& time,
                                      ConfirmedTogether confirmed) = 0;
};

} // namespace sarvik::backend
