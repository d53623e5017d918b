/*
 * Holds the state of one simulated controller and works out from it how its doors stand and what
 * its events, uploads and battery tests lead to. describe() supplies the doors, while a
 * configuration takes effect only when its upload run completes in advanceRun(); judge() and
 * operationOf() then work from both. Events wait in a buffer ordered by sequence number until
 * acknowledge() drops them from the front. reset() empties nearly all of this and hands
 * interrupted progress handlers to its caller rather than calling them.
 */
#include "sarvik/backend/simulator/private/SimController.h"

#include <algorithm>
#include <stdexcept>

namespace sarvik::backend {

bool SimController::answers() const
{
    return device && reachable && !booting;
}

// Without a device, reachability alone decides, so such a controller can be neither answering nor
// silent.
bool SimController::silent() const
{
    return device ? !answers() : !reachable;
}

// Appends at the end, so the event's sequence must be above those already kept: acknowledge() and
// the search in keepUnstored() rely on ascending order.
void SimController::keep(Gateway::BufferedEvent event)
{
    buffer << std::move(event);
    // The status count moves with the buffer because reset() decides by the count, not by the
    // buffer.
    if (device)
        ++device->status.uncollectedEvents;
}

// Puts events back at their place by sequence and skips those still kept. With 3, 5, 8 in the
// buffer, 5 is skipped and 6 goes in before 8.
void SimController::keepUnstored(const QList<Gateway::BufferedEvent>& events)
{
    for (const Gateway::BufferedEvent& event : events) {
        const auto at = std::lower_bound(
            buffer.begin(), buffer.end(), event.sequence,
            [](const Gateway::BufferedEvent& kept, quint64 sequence) { return kept.sequence < sequence; });
        if (at != buffer.end() && at->sequence == event.sequence)
            continue;
        buffer.insert(at, event);
        if (device)
            ++device->status.uncollectedEvents;
    }
}

// The new layout replaces the door list as a whole, so a door it lacks is gone from it afterwards.
void SimController::describe(const Gateway::ControllerLayout& layout)
{
    QMap<int, Gateway::ControllerDoor> taken = layout.doors;
    for (auto it = taken.begin(); it != taken.end(); ++it) {
        const auto kept = doors.constFind(it.key());
        // A door already known keeps its present operation, since a command may have changed it
        // after the layout was made.
        if (described && kept != doors.constEnd())
            it->operation = kept->operation;
        else // a door the store knew held open or closed stays so
            doorRuns[it.key()].held = it->operation != db::DoorTimelineOperation::Controlled;
    }
    doors = std::move(taken);
    described = true;
    // An id of 0 leaves the id learned earlier in place.
    if (layout.id)
        storeId = layout.id;
}

// Once a configuration is received, its readers replace the described ones door by door, and a
// door only the configuration has is added to the layout.
DeviceGateway::ControllerLayout SimController::held(const QString& serial) const
{
    Gateway::ControllerLayout layout{serial, doors, storeId};
    if (configuration) {
        for (auto it = configuration->doors.cbegin(); it != configuration->doors.cend(); ++it)
            layout.doors[it.key()].readers = it->readers.keys();
    }
    return layout;
}

DeviceGateway::DoorReply SimController::command(const Gateway::DoorCommandRequest& request, const QDateTime& time)
{
    const auto door = doors.find(request.doorId);
    // Refused before doorRuns is touched, so an unknown door leaves no run entry behind.
    if (door == doors.end())
        throw std::invalid_argument("The controller has no such door.");
    DoorRun& run = doorRuns[request.doorId];
    switch (request.command) {
    case Gateway::DoorCommand::OpenPermanently:
        door->operation = db::DoorTimelineOperation::Open;
        run.held = true;
        break;
    case Gateway::DoorCommand::ClosePermanently:
        door->operation = db::DoorTimelineOperation::Closed;
        run.held = true;
        break;
    case Gateway::DoorCommand::UseDoorProfile:
        // Released first: while held is set, operationOf() answers with the door's stored
        // operation and the profile would not be consulted.
        run.held = false;
        door->operation = operationOf(request.doorId, time);
        break;
    case Gateway::DoorCommand::Open:
    case Gateway::DoorCommand::Close:
    case Gateway::DoorCommand::MasterlockOn:
    case Gateway::DoorCommand::MasterlockOff:
        break; // momentary, or a state the door's operation does not show
    }
    // Reports the operation in force, so a momentary Open on a controlled door still answers
    // Controlled.
    return Gateway::DoorReply{operationOf(request.doorId, time), time, run.held};
}

db::DoorTimelineOperation SimController::operationOf(int doorId, const QDateTime& time) const
{
    // Looked up without inserting; a door with no run yet counts as not held.
    const auto run = doorRuns.constFind(doorId);
    return operationOf(doorId, run == doorRuns.constEnd() ? nullptr : &*run, time);
}

// A held door's own operation wins over the door profile, and the profile over plain Controlled.
db::DoorTimelineOperation SimController::operationOf(int doorId, const DoorRun* run, const QDateTime& time) const
{
    if (run && run->held) {
        const auto door = doors.constFind(doorId);
        if (door != doors.constEnd())
            return door->operation;
    }
    // Without a door profile held the door is controlled: asked here first,
    // at every card for its door and the doors interlocked with it.
    if (!configuration || configuration->doorProfiles.isEmpty())
        return db::DoorTimelineOperation::Controlled;
    return AccessDecider::scheduledOperation(*configuration, doorId, time);
}

bool SimController::keptOpen(int doorId, const QDateTime& time) const
{
    const auto found = doorRuns.constFind(doorId);
    const DoorRun* run = found == doorRuns.constEnd() ? nullptr : &*found;
    const db::DoorTimelineOperation operation = operationOf(doorId, run, time);
    if (operation == db::DoorTimelineOperation::Open)
        return true;
    // The arrival must belong to the operation now in force. Only enterDoor() clears
    // managerArrived, so after a schedule change the flag may be left from an earlier period until
    // the next entry.
    return operation == db::DoorTimelineOperation::ManagerOpen && run && run->managerArrived
        && run->lastOperation == operation;
}

// The door named by the reader's rules comes first, then the lowest door id listing the reader; 0
// when there is none.
int SimController::doorOfReader(int reader, const DoorRuleStates::ReaderRules* held) const
{
    if (held && held->door)
        return held->door;
    int doorId = 0;
    for (auto it = doors.begin(); !doorId && it != doors.end(); ++it) {
        if (it->readers.contains(reader))
            doorId = it.key();
    }
    return doorId;
}

// Brings the door's run up to date for an entry. The reference points into doorRuns, so it must
// not be used after reset().
SimController::DoorRun& SimController::enterDoor(int doorId, const AccessDecider::Moment& moment)
{
    DoorRun& run = doorRuns[doorId];
    const db::DoorTimelineOperation operation = operationOf(doorId, &run, moment.time);
    // The manager's arrival ends when the operation changes or its time is up. The limit itself
    // counts as up: with managerUntil at 17:00, an entry at 17:00 already clears it.
    if (run.lastOperation != operation || (run.managerUntil.isValid() && moment.time >= run.managerUntil))
        run.managerArrived = false;
    run.lastOperation = operation;
    return run;
}

std::optional<BagcheckStates::Check> SimController::judge(const QString& serial, int reader,
                                                          const DoorRuleStates::ReaderRules* held,
                                                          AccessDecider::Decision& decision,
                                                          const AccessDecider::Moment& moment)
{
    if (!configuration)
        return std::nullopt;
    // The door rules go first, so the bag check below gets the decision as they leave it.
    rules.judge(*configuration, decision, reader, held, moment,
                [this, &moment](int door) { return keptOpen(door, moment.time); });
    // Codes name nobody to check.
    if (!decision.userId)
        return std::nullopt;
    if (!bagchecks) {
        // Without a location nothing is picked and nothing draws from the
        // generator: it is seeded once the configuration has one.
        if (configuration->bagchecks.isEmpty())
            return std::nullopt;
        bagchecks = std::make_unique<BagcheckStates>(serial);
    }
    const auto check = bagchecks->judge(*configuration, decision, reader);
    // Relays are only switched on here; turning them off takes a separate call of
    // switchBagcheckRelays().
    if (check)
        switchBagcheckRelays(check->relays, true);
    return check;
}

// The relays are a bit mask: 1 is the first, 2 the second, 3 both. A relay whose bit is missing
// keeps its state.
void SimController::switchBagcheckRelays(int relays, bool on)
{
    if (!device)
        return;
    Gateway::AuxStates& aux = device->status.aux;
    if (relays & 1)
        aux.relay1 = on;
    if (relays & 2)
        aux.relay2 = on;
}

void SimController::noteLiveEvent(const Gateway::LiveEvent& event)
{
    if (!device)
        return;
    Gateway::ControllerStatus& status = device->status;
    // Tamper is only ever set here; no live event clears it.
    if (event.kind == Gateway::LiveEventKind::Tamper)
        status.tamper = true;
    const bool aux =
        event.kind == Gateway::LiveEventKind::AuxActivated || event.kind == Gateway::LiveEventKind::AuxDeactivated;
    if (aux)
        (event.input == 2 ? status.aux.input2 : status.aux.input1) = event.kind == Gateway::LiveEventKind::AuxActivated;
}

// Counts first and erases last, so a broken connection loses no event. With 4, 5, 7 kept and upTo
// 5, two are forgotten and 7 stays; repeating the call forgets nothing.
void SimController::acknowledge(const QString& serial, quint64 upTo)
{
    int forgotten = 0;
    while (forgotten < buffer.size() && buffer.at(forgotten).sequence <= upTo)
        ++forgotten;
    // With a drop set after 10 and 8 collected so far, acknowledging 2 more reaches 10 and throws;
    // those 2 stay in the buffer to be collected again. The setting is used up, so it happens
    // once.
    if (device && device->dropsAfterCollecting && collected + forgotten >= *device->dropsAfterCollecting) {
        // The connection breaks before the controller forgets them.
        device->dropsAfterCollecting.reset();
        collected = 0;
        reachable = false;
        throw Gateway::Unreachable(serial);
    }
    collected += forgotten;
    buffer.erase(buffer.begin(), buffer.begin() + forgotten);
    if (device)
        device->status.uncollectedEvents = std::max(0, device->status.uncollectedEvents - forgotten);
}

// Moves a run one step on; device must be set. Failures are checked before progress, a silent
// controller first of all.
void SimController::advanceRun(Gateway::Operation operation, Run& run, const QString& releasedFirmware)
{
    using Operation = Gateway::Operation;
    using State = Gateway::OperationState;
    Gateway::OperationProgress& kept = run.progress;
    SimNetworkController& network = *device;
    // Initialization completes in 4 steps of 25, the other operations in 10 steps of 10.
    const int next = std::min(100, kept.percent + (operation == Operation::Initialization ? 25 : 10));
    const auto failsAt = operation == Operation::FirmwareUpgrade ? network.upgradeFailsAtPercent
        : operation == Operation::ConfigurationUpload            ? network.uploadFailsAtPercent
                                                                 : std::nullopt;
    if (!answers()) {
        kept.state = State::Failed;
        kept.error = QStringLiteral("The controller stopped answering.");
        kept.unanswered = true;
    } else if (operation == Operation::Initialization && network.initFails && next == 100) {
        // A refused initialization fails only at its last step, so its progress stays at 75.
        kept.state = State::Failed;
        kept.error = QStringLiteral("The controller refused the initialisation.");
    } else if (failsAt && next >= *failsAt) {
        // Shows the set percentage rather than the step that passed it: with a failure at 35, the
        // step from 30 to 40 reports 35.
        kept.percent = *failsAt;
        kept.state = State::Failed;
        kept.error = operation == Operation::FirmwareUpgrade
            ? QStringLiteral("The firmware upgrade failed at %1 %.").arg(*failsAt)
            : QStringLiteral("The upload failed at %1 %.").arg(*failsAt);
    } else {
        kept.percent = next;
        if (next < 100)
            return;
        kept.state = State::Succeeded;
        switch (operation) {
        case Operation::Initialization:
            network.status.info.locked = true;
            break;
        case Operation::FirmwareUpgrade:
            network.status.info.firmwareVersion = releasedFirmware;
            break;
        case Operation::ConfigurationUpload:
            // Replaced only on success, so a failed upload leaves the former configuration
            // deciding. The rules and held cards receive the same one to stay in step with it.
            configuration = run.sent;
            rules.received(run.sent);
            heldCards.received(run.sent);
            break;
        }
    }
}

// Returns each interrupted handler with its final progress for the caller to call. The device must
// be set.
QList<QPair<DeviceGateway::ProgressHandler, DeviceGateway::OperationProgress>>
SimController::reset(const QString& serial, bool force)
{
    Gateway::ControllerStatus& status = device->status;
    // Thrown before anything is changed, so a refused reset leaves the controller as it was.
    if (status.uncollectedEvents > 0 && !force)
        throw Gateway::UncollectedEvents(serial, status.uncollectedEvents);
    status.uncollectedEvents = 0;
    buffer.clear();
    status.serviceMode = false;
    status.info.locked = false;
    doors.clear();
    doorRuns.clear();
    QList<QPair<Gateway::ProgressHandler, Gateway::OperationProgress>> interrupted;
    for (Run& run : operations) {
        if (run.progress.state != Gateway::OperationState::Running || !run.handler)
            continue;
        run.progress.state = Gateway::OperationState::Failed;
        run.progress.error = QStringLiteral("The controller was reset.");
        // Copied out, as clearing the operations below destroys the runs.
        interrupted << qMakePair(run.handler, run.progress);
    }
    operations.clear();
    configuration.reset();
    rules.clear();
    heldCards.clear();
    // The numbering goes on: a check of before the reset never ends a later one.
    if (bagchecks)
        bagchecks->clear();
    // A battery turn still pending from before the reset no longer matches and is ignored by
    // batteryTestAt(). Emptying the schedule lets the same one be planned anew after the next
    // upload.
    ++batteryPlan;
    batterySchedule = {};
    return interrupted;
}

namespace {

// The first moment after `after` on the day of the week (1 Monday) at the
// local time.
QDateTime nextWeekday(const QDateTime& after, int dayOfWeek, const QTime& time)
{
    const QDateTime local = after.toLocalTime();
    // Adding 7 keeps the remainder from going negative: from Wednesday (3) to Monday (1) gives 5
    // days, and the same weekday gives 0.
    QDate date = local.date().addDays((dayOfWeek - local.date().dayOfWeek() + 7) % 7);
    QDateTime next(date, time, Qt::LocalTime);
    // Today's time has passed or is exactly now, so it is next week's turn.
    if (next <= after)
        next = QDateTime(date.addDays(7), time, Qt::LocalTime);
    return next.toUTC();
}

} // namespace

// Gives a plan number and first turn only when the schedule has changed; an unchanged one leaves
// the running plan alone.
std::optional<std::pair<quint64, QDateTime>> SimController::planBatteryTests(const QDateTime& now)
{
    const ControllerConfiguration::BatteryTests schedule =
        configuration ? configuration->batteryTests : ControllerConfiguration::BatteryTests();
    if (schedule == batterySchedule)
        return std::nullopt;
    batterySchedule = schedule;
    // Raised even when the new schedule is empty, which is what ends the former plan.
    const quint64 plan = ++batteryPlan;
    if (!schedule.scheduled())
        return std::nullopt;
    return std::pair(plan, nextWeekday(now, schedule.dayOfWeek, schedule.time));
}

std::optional<SimController::BatteryTurn> SimController::batteryTestAt(const QString& serial, quint64 plan,
                                                                       const QDateTime& at)
{
    if (batteryPlan != plan)
        return std::nullopt;
    const QDateTime local = at.toLocalTime();
    BatteryTurn turn;
    // Counted in local days, so the test keeps its clock time across daylight saving changes. A
    // frequency of 2 weeks adds 14 days.
    turn.next = QDateTime(local.date().addDays(7 * batterySchedule.frequencyWeeks), batterySchedule.time, Qt::LocalTime)
                    .toUTC();
    // Only a power supply of ours tests its battery.
    const auto supply = device ? device->status.powerSupply : std::nullopt;
    // The next turn is still returned without a report, so the schedule goes on.
    if (!supply || !supply->ourMaker)
        return turn;
    // Prepared outcomes are used up in order, one per test; after the last, the default outcome
    // applies.
    const SimBatteryTestOutcome outcome =
        batteryOutcomes.isEmpty() ? SimBatteryTestOutcome() : batteryOutcomes.takeFirst();
    turn.report = Gateway::BatteryTestReport{serial, at, outcome.result, dischargeCurve(outcome.samples)};
    return turn;
}

QList<DeviceGateway::BatterySample> SimController::dischargeCurve(int samples)
{
    QList<Gateway::BatterySample> curve;
    // The first value falls by 10 per sample while the second cycles: 13000 and 1500, 12990 and
    // 1505, 12980 and 1510, then 12970 and 1500 again.
    for (int i = 0; i < samples; ++i)
        curve << Gateway::BatterySample{13000 - 10 * i, 1500 + (i % 3) * 5};
    return curve;
}

} // namespace sarvik::backend
