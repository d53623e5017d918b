#pragma once

#include "sarvik/backend/devices/HeldCards.h"
#include "sarvik/backend/devices/AccessDecider.h"
#include "sarvik/backend/devices/ControllerConfiguration.h"
#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/backend/simulator/SimBatteryTestOutcome.h"
#include "sarvik/backend/simulator/SimNetworkController.h"
#include "sarvik/backend/simulator/private/BagcheckStates.h"
#include "sarvik/backend/simulator/private/DoorRuleStates.h"

#include <QHash>
#include <QMap>
#include <QPair>

#include <memory>
#include <optional>

namespace sarvik::backend {

// One simulated controller: what the backend described and sent it, what it
// holds and decides with, and what it kept while it did not answer. A serial
// the backend only described, or marked unreachable, has no device on the
// network. Every function runs with the controllers' lock held.
struct SimController
{
    using Gateway = DeviceGateway;

    bool reachable = true;
    bool described = false;
    QMap<int, Gateway::ControllerDoor> doors;
    int storeId = 0; // as described; 0: never told
    // Set for controllers on the network.
    std::optional<SimNetworkController> device;
    bool booting = false;
    int boots = 0;
    struct Run
    {
        quint64 id = 0; // steps of a run that a reset or a new run ended do nothing
        Gateway::OperationProgress progress;
        Gateway::ProgressHandler handler;
        ControllerConfiguration sent; // an upload's
    };
    QMap<Gateway::Operation, Run> operations;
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
    // Made with the serial once a card is judged by bag-check locations;
    // held apart, as its generator is large.
    std::unique_ptr<BagcheckStates> bagchecks;
    // What the controller kept while it did not answer, and what the server
    // gave back since it could not store it, in the order of the sequence.
    QList<Gateway::BufferedEvent> buffer;
    quint64 nextSequence = 1;
    int collected = 0; // handed over since the last drop
    // The battery tests of the schedule it holds.
    quint64 batteryPlan = 0; // tests of an older plan do nothing
    ControllerConfiguration::BatteryTests batterySchedule;
    QList<SimBatteryTestOutcome> batteryOutcomes; // injected
    QList<Gateway::BatteryTestReport> unreportedTests; // ended while it did not answer
    bool powerSupplyUnreported = false; // changed while it did not answer

    // On the network, reachable and not booting.
    bool answers() const;
    // A card read or live event reaches nobody now: it is kept.
    bool silent() const;
    // A new event is kept, not told: the controller is silent, or holds
    // older events, which the server is to have first.
    bool keepsEvents() const { return !buffer.isEmpty() || silent(); }
    // Keeps the numbered event uncollected.
    void keep(Gateway::BufferedEvent event);
    // Keeps what the server gave back among the events it keeps, by their
    // sequence; one it keeps already is not kept twice.
    void keepUnstored(const QList<Gateway::BufferedEvent>& events);

    // Takes the store's doors: those it keeps keep their operation, new
    // ones are held when the store knew them held open or closed.
    void describe(const Gateway::ControllerLayout& layout);
    // Its doors with their readers as it holds them: by the configuration
    // it received, else by its description; with the id it was described with.
    Gateway::ControllerLayout held(const QString& serial) const;
    // A remote command to one of its doors at the time; std::invalid_argument
    // for a door it does not have.
    Gateway::DoorReply command(const Gateway::DoorCommandRequest& request, const QDateTime& time);
    // The door's operation at the time: held by a command or by its profile.
    db::DoorTimelineOperation operationOf(int doorId, const QDateTime& time) const;
    // The same with the door's run looked up already (null: it has none):
    // every card read asks it for its door and the doors interlocked with it.
    db::DoorTimelineOperation operationOf(int doorId, const DoorRun* run, const QDateTime& time) const;
    // The door stands open without a grant: its operation opens it.
    bool keptOpen(int doorId, const QDateTime& time) const;
    // The door of the reader, by what it holds (rules.at(reader)) or else
    // by its description.
    int doorOfReader(int reader, const DoorRuleStates::ReaderRules* held) const;
    // The door's run, with a manager's arrival forgotten once its operation
    // changed or its range ended, and the operation it is in at the time.
    DoorRun& enterDoor(int doorId, const AccessDecider::Moment& moment);
    // The access and door rules' state after a decided entry, and a bag
    // check begun for it (its relays held on).
    std::optional<BagcheckStates::Check> judge(const QString& serial, int reader,
                                               const DoorRuleStates::ReaderRules* held,
                                               AccessDecider::Decision& decision, const AccessDecider::Moment& moment);

    // Moves the run one step on.
    void advanceRun(Gateway::Operation operation, Run& run, const QString& releasedFirmware);
    // Wipes doors, lock, service mode, events and what it holds; the runs
    // that it ended, with the handlers that hear them. Throws
    // UncollectedEvents, changing nothing, while it holds events unless forced.
    QList<QPair<Gateway::ProgressHandler, Gateway::OperationProgress>> reset(const QString& serial, bool force);
    // Forgets the events up to that sequence number; throws Unreachable
    // when the connection breaks first (dropsAfterCollecting).
    void acknowledge(const QString& serial, quint64 upTo);
    // Raises the live event's tamper or AUX input state.
    void noteLiveEvent(const Gateway::LiveEvent& event);
    // Switches the relays of a bag-check alert mode (BagcheckConfigAuxAlertMode flags).
    void switchBagcheckRelays(int relays, bool on);

    // Plans the tests of the schedule it holds now, unless it holds that
    // schedule planned already: the new plan and its first test, which is
    // empty when the schedule runs none.
    std::optional<std::pair<quint64, QDateTime>> planBatteryTests(const QDateTime& now);
    // The test of the plan due at that moment, when the plan still holds:
    // the moment of the next one, and the report, which is empty when its
    // power supply tests no battery.
    struct BatteryTurn
    {
        QDateTime next;
        std::optional<Gateway::BatteryTestReport> report;
    };
    std::optional<BatteryTurn> batteryTestAt(const QString& serial, quint64 plan, const QDateTime& at);
    // The discharge curve of a test with that many samples.
    static QList<Gateway::BatterySample> dischargeCurve(int samples);
};

} // namespace sarvik::backend
