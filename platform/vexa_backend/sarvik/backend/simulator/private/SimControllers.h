#pragma once

#include "sarvik/backend/simulator/SimReceivedCommand.h"
#include "sarvik/backend/simulator/private/SimController.h"
#include "sarvik/backend/simulator/private/SimSchedule.h"

#include "qorb/common/Delegate.h"

#include <QHash>
#include <QMutex>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace sarvik::backend {

// The simulated controllers, by serial, and what they tell the server:
// DeviceSimulator's controller half, with the same contract. One lock
// guards every controller; handlers are told outside it, the events in the
// order they were numbered under it.
class SimControllers
{
public:
    using Gateway = DeviceGateway;
    using NetworkController = SimNetworkController;
    using Decision = AccessDecider::Decision;

    explicit SimControllers(std::shared_ptr<SimClock> clock);

    // Whether the controller on the network answers now.
    bool answers(const QString& serial) const;

    // -- as the store describes them, and their doors --
    void configureController(const Gateway::ControllerLayout& layout);
    Gateway::DoorReply sendDoorCommand(const Gateway::DoorCommandRequest& request);
    std::optional<Gateway::ControllerLayout> controller(const QString& serial) const;
    // What each controller on the network holds (SimController::held), by serial.
    QList<Gateway::ControllerLayout> heldLayouts() const;
    QList<SimReceivedCommand> receivedCommands() const;
    void setReachable(const QString& serial, bool reachable);
    qorb::common::DelegateConnection onAnswersChanged(std::function<void(const QString&, bool)> handler);

    // -- the network, discovery and the operations --
    void addController(const NetworkController& controller);
    std::optional<NetworkController> networkController(const QString& serial) const;
    void setReleasedFirmware(const QString& type, const QString& version);
    QString releasedFirmware(const QString& type) const;
    int bootCount(const QString& serial) const;
    void startDiscovery(bool includeLocked);
    qorb::common::DelegateConnection
    onControllerDiscovered(std::function<void(const Gateway::ControllerInfo&)> handler);
    qorb::common::DelegateConnection onDiscoveryPercentChanged(std::function<void(int)> handler);
    void startOperation(const QString& serial, Gateway::Operation operation, Gateway::ProgressHandler handler,
                        const ControllerConfiguration& sent = {});
    bool cancelConfigurationUpload(const QString& serial);
    std::optional<Gateway::OperationProgress> operationProgress(const QString& serial,
                                                                Gateway::Operation operation) const;
    std::optional<ControllerConfiguration> configuration(const QString& serial) const;
    void restoreConfiguration(const QString& serial, const ControllerConfiguration& held);
    qorb::common::DelegateConnection onConfigurationChanged(Gateway::ConfigurationHandler handler);

    // -- maintenance --
    Gateway::PingReply testCommunication(const QString& serial);
    Gateway::ControllerStatus controllerStatus(const QString& serial) const;
    void rebootAcu(const QString& serial);
    void resetController(const QString& serial, bool force);
    void setServiceMode(const QString& serial, bool on);
    void deleteTamperInfo(const QString& serial);
    void setAcuIp(const QString& serial, const Gateway::NetworkSettings& network);
    Gateway::AuxStates switchAuxRelays(const QString& serial, bool relay1, bool relay2, bool on);

    // -- cards, PINs and codes at their readers, and live events --
    std::optional<Decision> presentCard(const QString& serial, int reader, quint64 cardNumber);
    std::optional<Decision> presentPin(const QString& serial, int reader, int userNumber, const QString& pin);
    std::optional<Decision> enterPin(const QString& serial, int reader, const QString& digits);
    void resetAntiPassbackStates();
    qorb::common::DelegateConnection onAccessDecided(std::function<void(const Gateway::AccessEvent&)> handler);
    bool raiseLiveEvent(const Gateway::LiveEvent& event);
    qorb::common::DelegateConnection onLiveEvent(std::function<void(const Gateway::LiveEvent&)> handler);

    // -- what a silent controller kept --
    qorb::common::DelegateConnection onEventsWaiting(std::function<void(const QString&)> handler);
    QList<Gateway::BufferedEvent> uncollectedEvents(const QString& serial, int max);
    void acknowledgeEvents(const QString& serial, quint64 upTo);
    void keepEvents(const QString& serial, const QList<Gateway::LiveEvent>& events);
    void keepUnstored(const QString& serial, const QList<Gateway::BufferedEvent>& events);
    QMap<QString, int> forgetKeptEvents();

    // -- the power supply and its battery tests --
    bool setPowerSupply(const QString& serial, const std::optional<Gateway::PowerSupply>& supply);
    qorb::common::DelegateConnection onPowerSupplyReported(Gateway::PowerSupplyHandler handler);
    void injectBatteryTests(const QString& serial, const QList<SimBatteryTestOutcome>& next);
    qorb::common::DelegateConnection onBatteryTested(std::function<void(const Gateway::BatteryTestReport&)> handler);

    // Runs on the thread that tells the queue, between taking the next
    // event off it and telling it: a test holds one thread there while
    // another numbers an event. Set while nothing is told.
    void setTellingForTesting(std::function<void()> telling);

private:
    // Hashed by its characters inline: every card read looks its controller
    // up by the serial, and Qt's string hash and comparison are calls. Not
    // noexcept: the map then keeps each node's hash and compares it first.
    struct SerialHash
    {
        std::size_t operator()(const QString& serial) const
        {
            std::size_t hash = 14695981039346656037ULL; // FNV-1a
            for (const QChar c : serial)
                hash = (hash ^ c.unicode()) * 1099511628211ULL;
            return hash;
        }
    };
    struct SerialEqual
    {
        bool operator()(const QString& a, const QString& b) const noexcept
        {
            return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin());
        }
    };

    // With _mutex held: the controller of the serial, null for none.
    SimController* known(const QString& serial);
    const SimController* known(const QString& serial) const;
    // The controller on the network that answers now, with _mutex held;
    // throws Unreachable.
    SimController& answering(const QString& serial);
    const SimController& answering(const QString& serial) const;
    // Tells the collectors soon, when the controller answers and holds
    // events, and the power supply and battery tests it could not report.
    void announceWaiting(const QString& serial);
    void stepOperation(const QString& serial, Gateway::Operation operation, quint64 run);
    void stepDiscovery(quint64 run, int step, bool includeLocked);
    void planBatteryTests(const QString& serial);
    void runBatteryTest(const QString& serial, quint64 plan, const QDateTime& at);
    void reportBatteryTest(const Gateway::BatteryTestReport& report);
    // What is entered at a reader: a card, or a user ID and PIN (no card).
    struct Entry
    {
        quint64 cardNumber = 0;
        bool pinEntry = false;
    };
    // Decides an entry at the reader with what the controller holds, keeps
    // the door rules' state and reports the event; empty for an unknown
    // controller or when decide gives nothing. decide(held, cards, door,
    // moment, decision), cards the controller's HeldCards, decides into
    // decision, false for nothing; a template, since every card read passes
    // here.
    template <typename Decide>
    std::optional<Decision> enter(const QString& serial, int reader, const Entry& entry, const Decide& decide);
    // Whether a decision was given, into decision.
    static bool given(const std::optional<Decision>& given, Decision& decision);
    // A check's time runs out later, unless an input ended it first.
    void timeBagcheck(const QString& serial, const BagcheckStates::Check& check);
    // Ends the checks the function gives, switches off the relays no other
    // check holds and tells how each ended.
    using BagcheckEnds = std::function<QList<std::pair<BagcheckStates::Check, BagcheckStates::End>>(BagcheckStates&)>;
    void endBagchecks(const QString& serial, const BagcheckEnds& ends);
    // What is told, in the order numbered: a decision, a live event, or
    // that a controller holds events.
    struct EventsWaiting
    {
        QString serial;
    };
    using Told = std::variant<Gateway::AccessEvent, Gateway::LiveEvent, EventsWaiting>;
    // With _mutex held: tells what follows what was numbered before it; true
    // when the caller tells then (tellQueued), nobody else telling. The
    // caller keeps its first in own when nothing waits before it, so that a
    // card read alone queues nothing.
    template <typename Event>
    bool queueTelling(Event&& event, std::optional<Told>& own);
    // Without _mutex: tells own, then what was queued meanwhile, in order,
    // until nothing is.
    void tellQueued(const std::optional<Told>& own);
    void tell(const Told& told) const;

    SimSchedule _schedule;
    mutable QMutex _mutex;
    std::unordered_map<QString, SimController, SerialHash, SerialEqual> _controllers;
    QMap<QString, QString> _releasedFirmware; // by controller type
    quint64 _discoveryRun = 0;
    quint64 _operationRun = 0;
    QList<SimReceivedCommand> _received;
    // Told one after another by whoever queued while nobody told: a thread
    // numbering an event while another tells one never gets ahead of it.
    std::vector<Told> _untold;
    bool _telling = false;
    std::function<void()> _tellingForTesting;
    qorb::common::Delegate<const Gateway::ControllerInfo&> _discovered;
    qorb::common::Delegate<int> _discoveryPercent;
    qorb::common::Delegate<const Gateway::AccessEvent&> _accessDecided;
    qorb::common::Delegate<const Gateway::LiveEvent&> _liveEvent;
    qorb::common::Delegate<const QString&> _eventsWaiting;
    qorb::common::Delegate<const QString&, bool> _answersChanged;
    qorb::common::Delegate<const QString&, const std::optional<ControllerConfiguration>&> _configurationChanged;
    qorb::common::Delegate<const QString&, const Gateway::PowerSupply&> _powerSupplyReported;
    qorb::common::Delegate<const Gateway::BatteryTestReport&> _batteryTested;
};

} // namespace sarvik::backend
