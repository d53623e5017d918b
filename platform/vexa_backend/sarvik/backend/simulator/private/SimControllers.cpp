/*
 * Simulates a network of access controllers: one map holds the state of each serial, one mutex
 * guards it, and time passes through scheduled callbacks. Public calls change a controller under
 * the lock, copy out what listeners are to hear, and invoke the handlers once the lock is
 * released, so a handler may call back in. Discovery, operations and battery tests are chains of
 * callbacks that carry a run or plan number; a newer number turns the steps still due into no-ops.
 * Access events, live events and notices of waiting events share one queue that a single thread
 * drains at a time, which keeps them in order. While a controller is silent, or still holds older
 * events, new ones go to its buffer until the server acknowledges them.
 */
#include "sarvik/backend/simulator/private/SimControllers.h"

#include "sarvik/backend/simulator/SimTiming.h"

#include <algorithm>
#include <stdexcept>

namespace sarvik::backend {

SimControllers::SimControllers(std::shared_ptr<SimClock> clock) : _schedule(std::move(clock)) {}

// Looks the serial up without creating an entry; null when there is none. The pointer leads into
// the map, so use it only while the lock is held. An entry alone does not mean a device: one that
// was only described has none.
SimController* SimControllers::known(const QString& serial)
{
    const auto found = _controllers.find(serial);
    return found == _controllers.end() ? nullptr : &found->second;
}

const SimController* SimControllers::known(const QString& serial) const
{
    const auto found = _controllers.find(serial);
    return found == _controllers.end() ? nullptr : &found->second;
}

// The gate for calls that need a live device. It throws the same Unreachable for an unknown serial
// as for a silent or booting controller, and callers dereference the device right after it without
// a check of their own. Call it with the lock held.
SimController& SimControllers::answering(const QString& serial)
{
    SimController* const found = known(serial);
    if (!found || !found->answers())
        throw Gateway::Unreachable(serial);
    return *found;
}

const SimController& SimControllers::answering(const QString& serial) const
{
    // The cast only reuses the lookup above, which changes nothing. It must stay free of side
    // effects, since const callers rely on it.
    return const_cast<SimControllers*>(this)->answering(serial);
}

bool SimControllers::answers(const QString& serial) const
{
    const QMutexLocker lock(&_mutex);
    const SimController* const found = known(serial);
    return found && found->answers();
}

// -- as the store describes them, and their doors --

void SimControllers::configureController(const Gateway::ControllerLayout& layout)
{
    const QMutexLocker lock(&_mutex);
    // A serial first seen here gets its entry now, without a device. It then takes door commands,
    // while calls that go through answering() still throw for it.
    _controllers[layout.serial].describe(layout);
}

DeviceGateway::DoorReply SimControllers::sendDoorCommand(const Gateway::DoorCommandRequest& request)
{
    const QMutexLocker lock(&_mutex);
    SimController* const found = known(request.serial);
    // Door commands ask for a description instead of a device, so answering() would be too strict
    // here: a controller the store described but nobody put on the network still obeys.
    if (!found || !found->described || !found->reachable || found->booting)
        throw Gateway::Unreachable(request.serial);
    const QDateTime time = _schedule.now();
    // The command comes before the record: for a door the controller does not have it throws, and
    // the refused request never reaches the received commands.
    const Gateway::DoorReply reply = found->command(request, time);
    _received << SimReceivedCommand{request, time};
    return reply;
}

std::optional<DeviceGateway::ControllerLayout> SimControllers::controller(const QString& serial) const
{
    const QMutexLocker lock(&_mutex);
    const SimController* const found = known(serial);
    if (!found || !found->described)
        return std::nullopt;
    // Gives the doors as the store described them, not as an uploaded configuration holds them;
    // heldLayouts gives the latter.
    return Gateway::ControllerLayout{serial, found->doors, found->storeId};
}

QList<SimReceivedCommand> SimControllers::receivedCommands() const
{
    const QMutexLocker lock(&_mutex);
    return _received;
}

void SimControllers::setReachable(const QString& serial, bool reachable)
{
    bool changed = false;
    {
        const QMutexLocker lock(&_mutex);
        // Marking an unknown serial creates its entry, so it can be unreachable before it is
        // described.
        SimController& controller = _controllers[serial];
        const bool before = controller.answers();
        controller.reachable = reachable;
        // Compares what the outside sees, not the flag. A controller that is booting, or is set to
        // the state it has, does not answer before or after, or answers both times, and nothing is
        // told. When answers() did change, its new value equals the flag, so the flag can be
        // passed to the handlers.
        changed = controller.device && controller.answers() != before;
    }
    if (changed)
        _answersChanged.invoke(serial, reachable);
    // Asked for after the handlers heard that the controller answers again, so they learn of its
    // return before they learn of its kept events.
    if (reachable)
        announceWaiting(serial);
}

qorb::common::DelegateConnection
SimControllers::onAnswersChanged(std::function<void(const QString& serial, bool answers)> handler)
{
    return _answersChanged.add(std::move(handler));
}

// -- the network, discovery and the operations --

void SimControllers::addController(const NetworkController& controller)
{
    // The checks run before the lock and before the entry is touched, so a rejected controller
    // leaves nothing behind.
    if (controller.status.info.serial.isEmpty())
        throw std::invalid_argument("A controller needs a serial.");
    for (const auto failsAt : {controller.upgradeFailsAtPercent, controller.uploadFailsAtPercent}) {
        // Both ends are allowed, 0 and 100; a percent that is not set is not checked.
        if (failsAt && (*failsAt < 0 || *failsAt > 100))
            throw std::invalid_argument("An upgrade or upload fails at a percent from 0 to 100.");
    }
    if (controller.dropsAfterCollecting && *controller.dropsAfterCollecting < 1)
        throw std::invalid_argument("A controller drops after collecting one event or more.");
    bool returned = false;
    {
        const QMutexLocker lock(&_mutex);
        SimController& kept = _controllers[controller.status.info.serial];
        // Read before the flag is overwritten. A new entry starts out reachable, so adding a
        // controller for the first time does not count as a return; only one marked unreachable
        // earlier does.
        returned = controller.reachable && !kept.reachable;
        // Replaces the device alone. Doors, configuration, operations and buffered events that the
        // entry already has stay as they are.
        kept.device = controller;
        kept.reachable = controller.reachable;
    }
    if (returned)
        announceWaiting(controller.status.info.serial);
}

std::optional<SimNetworkController> SimControllers::networkController(const QString& serial) const
{
    const QMutexLocker lock(&_mutex);
    const SimController* const found = known(serial);
    if (!found || !found->device)
        return std::nullopt;
    NetworkController controller = *found->device;
    // setReachable changes the entry's flag and not the one inside the device, so the copy handed
    // out is brought up to date here.
    controller.reachable = found->reachable;
    return controller;
}

void SimControllers::setReleasedFirmware(const QString& type, const QString& version)
{
    const QMutexLocker lock(&_mutex);
    _releasedFirmware.insert(type, version);
}

QString SimControllers::releasedFirmware(const QString& type) const
{
    const QMutexLocker lock(&_mutex);
    // An unknown type yields an empty string, which startOperation takes as no firmware being
    // released.
    return _releasedFirmware.value(type);
}

int SimControllers::bootCount(const QString& serial) const
{
    const QMutexLocker lock(&_mutex);
    const SimController* const found = known(serial);
    return found ? found->boots : 0;
}

qorb::common::DelegateConnection
SimControllers::onControllerDiscovered(std::function<void(const Gateway::ControllerInfo&)> handler)
{
    return _discovered.add(std::move(handler));
}

qorb::common::DelegateConnection SimControllers::onDiscoveryPercentChanged(std::function<void(int)> handler)
{
    return _discoveryPercent.add(std::move(handler));
}

void SimControllers::startDiscovery(bool includeLocked)
{
    quint64 run = 0;
    {
        const QMutexLocker lock(&_mutex);
        // The new number outdates a search still running: its next step sees another number and
        // stops, without announcing further controllers or reaching 100 percent.
        run = ++_discoveryRun;
    }
    _schedule.later(SimTiming::DiscoveryStepMs, [this, run, includeLocked] { stepDiscovery(run, 1, includeLocked); });
}

void SimControllers::stepDiscovery(quint64 run, int step, bool includeLocked)
{
    constexpr int steps = 10;
    QList<Gateway::ControllerInfo> found;
    {
        const QMutexLocker lock(&_mutex);
        if (run != _discoveryRun)
            return;
        // Controllers answer spread over the search, in serial order; one
        // silent at its turn is not found.
        QList<const SimController*> network;
        // Rebuilt at each step from the controllers on the network. The pointers stay good because
        // the lock is held until the block ends.
        for (const auto& [serial, controller] : _controllers) {
            if (controller.device)
                network << &controller;
        }
        std::sort(network.begin(), network.end(), [](const SimController* a, const SimController* b) {
            return a->device->status.info.serial < b->device->status.info.serial;
        });
        for (int i = 0; i < network.size(); ++i) {
            const SimController& controller = *network[i];
            // Spreads the sorted controllers over the ten steps by integer division. With 3
            // controllers, indexes 0, 1 and 2 give 0, 3 and 6, so they turn up in steps 1, 4 and
            // 7; with 20, two turn up in each step. Silent ones keep their place in the count, so
            // one going silent does not shift the turns of the others.
            if (i * steps / network.size() + 1 != step || !controller.answers())
                continue;
            // A locked controller also uses up its turn, but is announced only when the search
            // asked for locked ones.
            if (includeLocked || !controller.device->status.info.locked)
                found << controller.device->status.info;
        }
    }
    // Works on copies outside the lock. The percent follows the step's finds, so whoever hears 100
    // has already heard of every controller this search found.
    for (const Gateway::ControllerInfo& info : found)
        _discovered.invoke(info);
    _discoveryPercent.invoke(step * 100 / steps);
    if (step < steps)
        _schedule.later(SimTiming::DiscoveryStepMs,
                        [this, run, step, includeLocked] { stepDiscovery(run, step + 1, includeLocked); });
}

// Ends a running upload as failed and tells its handler so. Returns false, changing nothing, when
// the serial is unknown, no upload was started or the last one has ended.
bool SimControllers::cancelConfigurationUpload(const QString& serial)
{
    Gateway::OperationProgress progress;
    Gateway::ProgressHandler handler;
    {
        const QMutexLocker lock(&_mutex);
        SimController* const found = known(serial);
        if (!found)
            return false;
        const auto run = found->operations.find(Gateway::Operation::ConfigurationUpload);
        if (run == found->operations.end() || run->progress.state != Gateway::OperationState::Running)
            return false;
        // Taken from the counter that also numbers new operations, so it matches no step already
        // scheduled. The run stays in the map as failed, where operationProgress still finds it,
        // and no longer blocks a new operation.
        run->id = ++_operationRun; // its steps still due do nothing
        run->progress.state = Gateway::OperationState::Failed;
        run->progress.error = QStringLiteral("The upload was canceled.");
        progress = run->progress;
        handler = run->handler;
    }
    if (handler)
        handler(progress);
    return true;
}

std::optional<ControllerConfiguration> SimControllers::configuration(const QString& serial) const
{
    const QMutexLocker lock(&_mutex);
    const SimController* const found = known(serial);
    // Empty both for an unknown serial and for a controller that received no configuration.
    return found ? found->configuration : std::nullopt;
}

void SimControllers::restoreConfiguration(const QString& serial, const ControllerConfiguration& held)
{
    {
        const QMutexLocker lock(&_mutex);
        SimController& controller = _controllers[serial];
        // The configuration, the door rules and the card lookup must change together under one
        // lock: enter() judges an entry with all three and would otherwise mix old and new. Unlike
        // an upload, restoring does not invoke the configuration handlers.
        controller.configuration = held;
        controller.rules.received(held);
        controller.heldCards.received(held);
    }
    // Takes the lock itself, so it has to stay outside the block above.
    planBatteryTests(serial);
}

qorb::common::DelegateConnection SimControllers::onConfigurationChanged(Gateway::ConfigurationHandler handler)
{
    return _configurationChanged.add(std::move(handler));
}

namespace {

qint64 stepMsOf(DeviceGateway::Operation operation)
{
    switch (operation) {
    case DeviceGateway::Operation::Initialization:
        return SimTiming::InitializationStepMs;
    case DeviceGateway::Operation::FirmwareUpgrade:
        return SimTiming::UpgradeStepMs;
    case DeviceGateway::Operation::ConfigurationUpload:
        return SimTiming::UploadStepMs;
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, so a
    // compiler can warn when a new operation lacks its case.
    return SimTiming::UpgradeStepMs;
}

} // namespace

// Records a run and schedules its first step; the progress is then moved on by stepOperation. All
// refusals are thrown before the run is recorded, so a refused call leaves earlier progress
// readable and its handler is never called.
void SimControllers::startOperation(const QString& serial, Gateway::Operation operation,
                                    Gateway::ProgressHandler handler, const ControllerConfiguration& sent)
{
    quint64 run = 0;
    {
        const QMutexLocker lock(&_mutex);
        SimController& controller = answering(serial);
        // One operation at a time, of whichever kind: a running upload also refuses an upgrade or
        // an initialization. Ended runs stay in the map and do not count.
        for (const SimController::Run& other : controller.operations) {
            if (other.progress.state == Gateway::OperationState::Running)
                throw Gateway::Refused(QStringLiteral("The controller %1 is busy.").arg(serial));
        }
        if (operation == Gateway::Operation::FirmwareUpgrade
            && _releasedFirmware.value(controller.device->status.info.type).isEmpty())
            throw Gateway::Refused(QStringLiteral("No firmware is released for the controller %1.").arg(serial));
        run = ++_operationRun;
        // Replaces the previous run of the same kind, whose outcome could be read until now.
        controller.operations.insert(operation,
                                     {run, Gateway::OperationProgress{serial, 0, Gateway::OperationState::Running, {}},
                                      std::move(handler), sent});
    }
    _schedule.later(stepMsOf(operation), [this, serial, operation, run] { stepOperation(serial, operation, run); });
}

// Performs one step of a run and schedules the next while it is still running. The state moves on
// under the lock; what the handlers need is copied out and told afterwards.
void SimControllers::stepOperation(const QString& serial, Gateway::Operation operation, quint64 run)
{
    Gateway::OperationProgress progress;
    Gateway::ProgressHandler handler;
    std::optional<ControllerConfiguration> received;
    std::optional<Gateway::PowerSupply> supply; // an initialised controller tells the server of its power supply
    {
        const QMutexLocker lock(&_mutex);
        SimController& controller = _controllers[serial];
        const auto current = controller.operations.find(operation);
        // The run was canceled, reset or replaced by a newer one after this step was scheduled, so
        // the step has nothing left to do.
        if (current == controller.operations.end() || current->id != run || !controller.device)
            return;
        // The released version is looked up again at each step, not remembered from the start of
        // the operation.
        controller.advanceRun(operation, *current, _releasedFirmware.value(controller.device->status.info.type));
        progress = current->progress;
        handler = current->handler;
        const bool succeeded = progress.state == Gateway::OperationState::Succeeded;
        if (operation == Gateway::Operation::ConfigurationUpload && succeeded)
            received = controller.configuration;
        if (operation == Gateway::Operation::Initialization && succeeded)
            supply = controller.device->status.powerSupply;
    }
    if (supply)
        _powerSupplyReported.invoke(serial, *supply);
    // The new configuration is announced and its battery tests are planned before the operation's
    // own handler hears of success, so that handler finds both done.
    if (received) {
        _configurationChanged.invoke(serial, received);
        planBatteryTests(serial);
    }
    if (handler)
        handler(progress);
    // Decided by the local copy. If the handler above canceled the run, one more step is still
    // scheduled, finds a different run number and ends there.
    if (progress.state == Gateway::OperationState::Running)
        _schedule.later(stepMsOf(operation), [this, serial, operation, run] { stepOperation(serial, operation, run); });
}

std::optional<DeviceGateway::OperationProgress> SimControllers::operationProgress(const QString& serial,
                                                                                  Gateway::Operation operation) const
{
    const QMutexLocker lock(&_mutex);
    const SimController* const found = known(serial);
    if (!found || !found->operations.contains(operation))
        return std::nullopt;
    return found->operations.value(operation).progress;
}

// -- maintenance --

DeviceGateway::PingReply SimControllers::testCommunication(const QString& serial)
{
    const QMutexLocker lock(&_mutex);
    const SimController* const found = known(serial);
    // A ping that gets no answer is a result, not an error, so this returns a default reply where
    // the other maintenance calls throw Unreachable.
    if (!found || !found->answers())
        return {};
    return {true, found->device->status.info.network.ip};
}

DeviceGateway::ControllerStatus SimControllers::controllerStatus(const QString& serial) const
{
    const QMutexLocker lock(&_mutex);
    return answering(serial).device->status;
}

void SimControllers::rebootAcu(const QString& serial)
{
    {
        const QMutexLocker lock(&_mutex);
        SimController& controller = answering(serial);
        // Refused before anything changes: a failed reboot neither silences the controller nor
        // counts as a boot.
        if (controller.device->rebootFails)
            throw Gateway::Refused(QStringLiteral("The controller %1 did not reboot.").arg(serial));
        // From here until the callback the controller does not answer, so a second reboot in that
        // time throws Unreachable and two boots cannot overlap.
        controller.booting = true;
        ++controller.boots;
    }
    _schedule.later(SimTiming::RebootMs, [this, serial] {
        {
            const QMutexLocker lock(&_mutex);
            _controllers[serial].booting = false;
        }
        // What was kept during the boot can be collected now; the server is told of it after the
        // flag is cleared, as a booting controller would still count as silent.
        announceWaiting(serial);
    });
}

void SimControllers::resetController(const QString& serial, bool force)
{
    // What runs on it ends failed: a reset controller finishes nothing.
    QList<QPair<Gateway::ProgressHandler, Gateway::OperationProgress>> interrupted;
    {
        const QMutexLocker lock(&_mutex);
        // Throws while uncollected events are held and force is off. Nothing has changed then, and
        // the handlers below are not called.
        interrupted = answering(serial).reset(serial, force);
    }
    // Listeners first hear that the configuration is gone, then the interrupted operations hear
    // that they failed.
    _configurationChanged.invoke(serial, std::nullopt);
    for (const auto& [handler, progress] : interrupted)
        handler(progress);
}

void SimControllers::setServiceMode(const QString& serial, bool on)
{
    const QMutexLocker lock(&_mutex);
    answering(serial).device->status.serviceMode = on;
}

void SimControllers::deleteTamperInfo(const QString& serial)
{
    const QMutexLocker lock(&_mutex);
    answering(serial).device->status.tamper = false;
}

void SimControllers::setAcuIp(const QString& serial, const Gateway::NetworkSettings& network)
{
    // Checked before the lock, so an incomplete setting never replaces part of the old one.
    if (network.ip.isNull() || network.netmask.isNull() || network.gateway.isNull())
        throw std::invalid_argument("A controller's network needs an address, a netmask and a gateway.");
    const QMutexLocker lock(&_mutex);
    Gateway::NetworkSettings& kept = answering(serial).device->status.info.network;
    // A port of 0 keeps the present one. It must be read before the assignment below, which
    // overwrites the whole structure: with 5000 kept and 0 requested, 5000 is put back.
    const quint16 port = network.udpPort ? network.udpPort : kept.udpPort;
    kept = network;
    kept.udpPort = port;
}

DeviceGateway::AuxStates SimControllers::switchAuxRelays(const QString& serial, bool relay1, bool relay2, bool on)
{
    const QMutexLocker lock(&_mutex);
    Gateway::AuxStates& aux = answering(serial).device->status.aux;
    // Only the chosen relays take the new state. With relay1 true, relay2 false and on false,
    // relay 1 goes off and relay 2 stays as it was.
    if (relay1)
        aux.relay1 = on;
    if (relay2)
        aux.relay2 = on;
    return aux;
}

// -- cards, PINs and codes at their readers, and live events --

template <typename Event>
bool SimControllers::queueTelling(Event&& event, std::optional<Told>& own)
{
    using Kind = std::decay_t<Event>;
    // Call with the lock held. The flag says that somebody is telling events; the exchange claims
    // that role when it is free. A caller that gets true must call tellQueued once it has released
    // the lock, as the flag stays set until then and all later events would only pile up in the
    // queue.
    const bool tells = !std::exchange(_telling, true);
    // The usual lone event skips the queue and travels in own. It may do so only when the queue is
    // empty: events left there by a handler that threw are older and have to be told first. An
    // event raised while another is being told, even by its handler, joins the queue.
    if (tells && _untold.empty())
        own.emplace(std::in_place_type<Kind>, std::forward<Event>(event));
    else
        _untold.emplace_back(std::in_place_type<Kind>, std::forward<Event>(event));
    return tells;
}

bool SimControllers::given(const std::optional<Decision>& given, Decision& decision)
{
    // Without a decision the target stays untouched and the result is false, which makes enter()
    // return nothing and create no event.
    if (given)
        decision = *given;
    return given.has_value();
}

template <typename Decide>
std::optional<AccessDecider::Decision> SimControllers::enter(const QString& serial, int reader, const Entry& entry,
                                                             const Decide& decide)
{
    // The time is read once, so the door's operation, the decision, the PIN wait and the event all
    // refer to the same moment.
    const AccessDecider::Moment moment(_schedule.now());
    std::optional<BagcheckStates::Check> check;
    Decision decision;
    bool tells = false;
    std::optional<Told> own;
    {
        const QMutexLocker lock(&_mutex);
        SimController* const found = known(serial);
        if (!found)
            return std::nullopt;
        SimController& controller = *found;
        // Null when no configuration was received; the decide functions are given that null. It
        // points into the controller, so it must not be used after the lock is released.
        const ControllerConfiguration* held = controller.configuration ? &*controller.configuration : nullptr;
        const DoorRuleStates::ReaderRules* rules = controller.rules.at(reader);
        const int doorId = controller.doorOfReader(reader, rules);
        // Has to precede the decision, which reads the door's current operation and whether a
        // manager has arrived; enterDoor brings both up to date.
        SimController::DoorRun& run = controller.enterDoor(doorId, moment);
        // Nothing was decided, so no sequence number is used and nobody is told.
        if (!decide(held, controller.heldCards, {*run.lastOperation, run.managerArrived, doorId}, moment, decision))
            return std::nullopt;
        if (!decision.doorId)
            decision.doorId = doorId;
        if (decision.outcome == AccessDecider::Outcome::WaitingForPin) {
            // A half-finished entry: the card is remembered for this reader, but no rule state
            // changes and no event is made until the PIN comes. Another card at the same reader
            // replaces the one that waits.
            controller.pinWaits.insert(reader, {entry.cardNumber, moment.time.addMSecs(SimTiming::PinWaitMs)});
            return decision;
        }
        // Copied only when begun: a copy of what was just returned waits for its stores.
        if (auto begun = controller.judge(serial, reader, rules, decision, moment))
            check = std::move(begun);
        // Stands after judge, which can still change the decision, so only an entry that is
        // granted in the end opens the door for others. The arrival holds until the end of the
        // scheduled range, where enterDoor forgets it.
        if (decision.opensForOthers && decision.granted()) {
            run.managerArrived = true;
            run.managerUntil = AccessDecider::scheduledUntil(*held, doorId, moment.time);
        }
        // Each decided entry uses a number, also when nobody listens and no event is made, so
        // listeners must not expect the numbers to be without gaps.
        const quint64 sequence = controller.nextSequence++;
        // The event is made only when kept or told: every card read passes here.
        const bool keeps = controller.keepsEvents();
        if (keeps || !_accessDecided.isEmpty()) {
            Gateway::AccessEvent event{serial,      reader,         entry.cardNumber, decision,
                                       moment.time, entry.pinEntry, sequence};
            if (keeps)
                controller.keep(Gateway::BufferedEvent{sequence, std::move(event), std::nullopt});
            else
                tells = queueTelling(std::move(event), own);
        }
    }
    // The handlers run without the lock, before the bag check's timer is set and before the caller
    // gets the decision.
    if (tells)
        tellQueued(own);
    if (check)
        timeBagcheck(serial, *check);
    return decision;
}

std::optional<AccessDecider::Decision> SimControllers::presentCard(const QString& serial, int reader,
                                                                   quint64 cardNumber)
{
    return enter(serial, reader, {cardNumber, false},
                 [&](const ControllerConfiguration* held, const HeldCards& cards, const AccessDecider::DoorState& door,
                     const AccessDecider::Moment& moment, Decision& decision) {
                     // The card is looked up among the held cards, which are kept in step with the
                     // configuration.
                     AccessDecider::decide(held, cards.find(cardNumber), door, reader, moment, decision);
                     // A card it knows waits for its PIN; an unknown one is refused at once.
                     if (decision.userId && AccessDecider::asksPinAfterCard(held, reader))
                         decision.outcome = AccessDecider::Outcome::WaitingForPin;
                     return true;
                 });
}

std::optional<AccessDecider::Decision> SimControllers::presentPin(const QString& serial, int reader, int userNumber,
                                                                  const QString& pin)
{
    // An entry by PIN alone has card number 0 and is marked as a PIN entry.
    return enter(serial, reader, {0, true},
                 [&](const ControllerConfiguration* held, const HeldCards&, const AccessDecider::DoorState& door,
                     const AccessDecider::Moment& moment, Decision& decision) {
                     return given(AccessDecider::decidePin(held, door, reader, userNumber, pin, moment.time), decision);
                 });
}

// Digits from a reader's keypad mean one of two things: the PIN for a card presented there shortly
// before, or, when none waits, a code of their own.
std::optional<AccessDecider::Decision> SimControllers::enterPin(const QString& serial, int reader,
                                                                const QString& digits)
{
    std::optional<quint64> card;
    {
        const QMutexLocker lock(&_mutex);
        SimController* const found = known(serial);
        if (!found)
            return std::nullopt;
        // Taking removes the wait whatever comes of it: after a wrong PIN the card has to be
        // presented again. With no wait this gives a default one, whose invalid time fails the
        // next test.
        const SimController::PinWait wait = found->pinWaits.take(reader);
        // The end is exclusive: digits entered exactly at that moment come too late for the card
        // and are judged as a code.
        if (wait.until.isValid() && _schedule.now() < wait.until)
            card = wait.card;
    }
    // The lock is free again here, since enter() takes it itself. The event carries the remembered
    // card's number and is not marked as a PIN entry.
    if (card)
        return enter(serial, reader, {*card, false},
                     [&](const ControllerConfiguration* held, const HeldCards&, const AccessDecider::DoorState& door,
                         const AccessDecider::Moment& moment, Decision& decision) {
                         decision = AccessDecider::decideCardPin(held, door, reader, *card, digits, moment.time);
                         return true;
                     });
    return enter(serial, reader, {0, true},
                 [&](const ControllerConfiguration* held, const HeldCards&, const AccessDecider::DoorState& door,
                     const AccessDecider::Moment&, Decision& decision) {
                     return given(AccessDecider::decideCode(held, door, reader, digits), decision);
                 });
}

void SimControllers::resetAntiPassbackStates()
{
    const QMutexLocker lock(&_mutex);
    for (auto& [serial, controller] : _controllers)
        controller.rules.resetAntiPassback();
}

qorb::common::DelegateConnection
SimControllers::onAccessDecided(std::function<void(const Gateway::AccessEvent&)> handler)
{
    return _accessDecided.add(std::move(handler));
}

void SimControllers::timeBagcheck(const QString& serial, const BagcheckStates::Check& check)
{
    // A check without a positive timeout gets no timer and lasts until something else ends it.
    if (check.timeoutMs <= 0)
        return;
    // The timer is never withdrawn. It carries the check's id, and when that check has ended by
    // then, timedOut yields nothing and no event is made.
    _schedule.later(check.timeoutMs, [this, serial, id = check.id] {
        endBagchecks(serial, [&](BagcheckStates& states) {
            QList<std::pair<BagcheckStates::Check, BagcheckStates::End>> ended;
            if (const auto check = states.timedOut(id))
                ended << std::pair(*check, BagcheckStates::End::TimedOut);
            return ended;
        });
    });
}

// Shared end of bag checks. The callback runs under the lock, picks the checks that end and says
// how; each of them becomes a live event, and afterwards their relays are released. Nothing
// happens for a controller that never began a check.
void SimControllers::endBagchecks(const QString& serial, const BagcheckEnds& ends)
{
    using LiveEventKind = Gateway::LiveEventKind;
    bool tells = false;
    std::optional<Told> own;
    {
        const QMutexLocker lock(&_mutex);
        SimController* const found = known(serial);
        if (!found || !found->bagchecks)
            return;
        const auto ended = ends(*found->bagchecks);
        int relays = 0;
        for (const auto& [check, end] : ended) {
            relays |= check.relays;
            const LiveEventKind kind = end == BagcheckStates::End::Released ? LiveEventKind::BagcheckReleased
                : end == BagcheckStates::End::Failed                        ? LiveEventKind::BagcheckFailed
                                                                            : LiveEventKind::BagcheckTimedOut;
            const Gateway::LiveEvent event{serial,          kind,         check.doorId, 0,
                                           _schedule.now(), check.reader, check.userId, found->nextSequence++};
            // Asked anew for each check. In the other branch queueTelling must stand left of the
            // or: with tells first, the second event would be skipped and never queued. For two
            // ended checks the first call claims the telling and returns true, the second queues
            // its event and returns false, and tells stays true.
            if (found->keepsEvents())
                found->keep(Gateway::BufferedEvent{event.sequence, std::nullopt, event});
            else
                tells = queueTelling(event, own) || tells;
        }
        // Relays that another running check still holds stay on. If the ended checks used flags 3
        // and those left hold 2, 3 & ~2 leaves 1, and only that relay is switched off. heldRelays
        // has to be read after the checks have ended.
        found->switchBagcheckRelays(relays & ~found->bagchecks->heldRelays(), false);
    }
    if (tells)
        tellQueued(own);
}

bool SimControllers::raiseLiveEvent(const Gateway::LiveEvent& raised)
{
    Gateway::LiveEvent event = raised;
    bool tells = false;
    std::optional<Told> own;
    {
        const QMutexLocker lock(&_mutex);
        SimController* const found = known(event.serial);
        if (!found)
            return false;
        // The tamper or input state changes at once, even when the event itself is only kept for
        // later.
        found->noteLiveEvent(event);
        // Whatever sequence the caller passed is replaced by the controller's own next number.
        event.sequence = found->nextSequence++;
        if (found->keepsEvents())
            found->keep(Gateway::BufferedEvent{event.sequence, std::nullopt, event});
        else
            tells = queueTelling(event, own);
    }
    if (tells)
        tellQueued(own);
    // An input the checks wait for ends them, after it was told.
    if (event.kind == Gateway::LiveEventKind::AuxActivated)
        endBagchecks(event.serial, [&](BagcheckStates& states) { return states.inputActivated(event.input); });
    return true;
}

qorb::common::DelegateConnection SimControllers::onLiveEvent(std::function<void(const Gateway::LiveEvent&)> handler)
{
    return _liveEvent.add(std::move(handler));
}

// -- what a silent controller kept --

qorb::common::DelegateConnection SimControllers::onEventsWaiting(std::function<void(const QString&)> handler)
{
    return _eventsWaiting.add(std::move(handler));
}

void SimControllers::announceWaiting(const QString& serial)
{
    // Scheduled with no delay instead of done on the spot. Whether the controller is silent is
    // judged when the callback runs; if it fell silent again, everything stays kept for its next
    // return.
    _schedule.later(0, [this, serial] {
        bool tells = false;
        std::optional<Told> own;
        QList<Gateway::BatteryTestReport> reports;
        std::optional<Gateway::PowerSupply> supply;
        {
            const QMutexLocker lock(&_mutex);
            SimController* const found = known(serial);
            if (!found || found->silent())
                return;
            // After the events told before it kept these: they come first.
            if (!found->buffer.isEmpty())
                tells = queueTelling(EventsWaiting{serial}, own);
            // Swapping empties the controller's list under the lock, so two announcements close
            // together cannot tell a test twice.
            reports.swap(found->unreportedTests);
            // Reads the power supply as it is now: after several changes during the silence only
            // the latest is told.
            if (found->powerSupplyUnreported && found->device)
                supply = found->device->status.powerSupply;
            found->powerSupplyUnreported = false;
        }
        if (supply)
            _powerSupplyReported.invoke(serial, *supply);
        for (const Gateway::BatteryTestReport& report : reports)
            _batteryTested.invoke(report);
        if (tells)
            tellQueued(own);
    });
}

void SimControllers::tell(const Told& told) const
{
    if (_tellingForTesting)
        _tellingForTesting();
    // The last branch takes whatever is neither of the first two, so a new kind of event needs its
    // own branch here; std::get would throw for it.
    if (const auto* access = std::get_if<Gateway::AccessEvent>(&told))
        _accessDecided.invoke(*access);
    else if (const auto* live = std::get_if<Gateway::LiveEvent>(&told))
        _liveEvent.invoke(*live);
    else
        _eventsWaiting.invoke(std::get<EventsWaiting>(told).serial);
}

// Tells the caller's own event and then all that was queued meanwhile, until the queue is empty.
// Only the caller that got true from queueTelling may run it, and without the lock, since it takes
// the lock itself between batches.
void SimControllers::tellQueued(const std::optional<Told>& own)
{
    std::vector<Told> batch;
    std::size_t told = 0;
    try {
        if (own)
            tell(*own);
        for (;;) {
            {
                const QMutexLocker lock(&_mutex);
                // Finding the queue empty and giving up the role must happen under the same lock.
                // Otherwise an event could be queued in between, count on this thread and stay
                // untold.
                if (_untold.empty()) {
                    _telling = false;
                    return;
                }
                // Takes the whole queue at once, so the lock is not needed while the handlers run.
                // Events that arrive meanwhile form the next batch.
                batch.swap(_untold);
            }
            for (told = 0; told < batch.size(); ++told)
                tell(batch[told]);
            batch.clear();
        }
    } catch (...) {
        // What is queued behind it is told with the next event, in its order.
        const QMutexLocker lock(&_mutex);
        // The event whose handler threw is not told again; those after it go back in front of
        // newer ones. In a batch of 4 that fails at index 1, indexes 2 and 3 return to the queue.
        // When own failed, the batch is empty and nothing is put back.
        if (told < batch.size())
            _untold.insert(_untold.begin(), std::make_move_iterator(batch.begin() + std::ptrdiff_t(told) + 1),
                           std::make_move_iterator(batch.end()));
        // Frees the role before rethrowing, or no later event would find a teller.
        _telling = false;
        throw;
    }
}

void SimControllers::setTellingForTesting(std::function<void()> telling)
{
    const QMutexLocker lock(&_mutex);
    _tellingForTesting = std::move(telling);
}

QList<DeviceGateway::BufferedEvent> SimControllers::uncollectedEvents(const QString& serial, int max)
{
    const QMutexLocker lock(&_mutex);
    const SimController* const found = known(serial);
    if (!found || found->silent())
        throw Gateway::Unreachable(serial);
    // Copies the oldest events and removes none: the same ones come again until acknowledgeEvents
    // drops them. A negative max counts as 0, and one beyond the buffer's size gives all.
    return found->buffer.mid(0, std::max(0, max));
}

void SimControllers::acknowledgeEvents(const QString& serial, quint64 upTo)
{
    const QMutexLocker lock(&_mutex);
    SimController* const found = known(serial);
    if (!found || found->silent())
        throw Gateway::Unreachable(serial);
    found->acknowledge(serial, upTo);
}

void SimControllers::keepEvents(const QString& serial, const QList<Gateway::LiveEvent>& events)
{
    {
        const QMutexLocker lock(&_mutex);
        SimController* const found = known(serial);
        if (!found || found->silent())
            throw Gateway::Unreachable(serial);
        for (Gateway::LiveEvent event : events) {
            // The events go straight to the buffer under new numbers, even though the controller
            // answers. As it now holds events, new ones are kept behind these until the buffer is
            // empty.
            event.sequence = found->nextSequence++;
            found->keep(Gateway::BufferedEvent{event.sequence, std::nullopt, event});
        }
    }
    announceWaiting(serial);
}

void SimControllers::keepUnstored(const QString& serial, const QList<Gateway::BufferedEvent>& events)
{
    const QMutexLocker lock(&_mutex);
    SimController* const found = known(serial);
    // Here the events keep the numbers they were given earlier, by which they are sorted back in.
    // An unknown serial is ignored without an error.
    if (found)
        found->keepUnstored(events);
}

QMap<QString, int> SimControllers::forgetKeptEvents()
{
    QMap<QString, int> forgotten;
    const QMutexLocker lock(&_mutex);
    for (auto it = _controllers.begin(); it != _controllers.end(); ++it) {
        SimController& controller = it->second;
        // Clears the buffer of every controller, but reports only those on the network whose
        // status counted events, each with the count it had; that count is set to 0 in the same
        // step.
        controller.buffer.clear();
        if (controller.device && controller.device->status.uncollectedEvents > 0)
            forgotten.insert(it->first, std::exchange(controller.device->status.uncollectedEvents, 0));
    }
    return forgotten;
}

// -- the power supply and its battery tests --

qorb::common::DelegateConnection SimControllers::onPowerSupplyReported(Gateway::PowerSupplyHandler handler)
{
    return _powerSupplyReported.add(std::move(handler));
}

qorb::common::DelegateConnection
SimControllers::onBatteryTested(std::function<void(const Gateway::BatteryTestReport&)> handler)
{
    return _batteryTested.add(std::move(handler));
}

// True means the controller is on the network, not that anything changed. A supply that is equal
// to the kept one, or is taken away, is stored without being told.
bool SimControllers::setPowerSupply(const QString& serial, const std::optional<Gateway::PowerSupply>& supply)
{
    {
        const QMutexLocker lock(&_mutex);
        SimController* const found = known(serial);
        if (!found || !found->device)
            return false;
        std::optional<Gateway::PowerSupply>& kept = found->device->status.powerSupply;
        const bool changed = !(kept == supply);
        kept = supply;
        if (!changed || !supply)
            return true;
        // While the controller does not answer the change is only marked, and announceWaiting
        // tells it on the return.
        found->powerSupplyUnreported = !found->answers();
        if (found->powerSupplyUnreported)
            return true;
    }
    _powerSupplyReported.invoke(serial, *supply);
    return true;
}

void SimControllers::injectBatteryTests(const QString& serial, const QList<SimBatteryTestOutcome>& next)
{
    // All outcomes are checked before any is added, so a bad one in the middle leaves the list as
    // it was. Valid ones line up behind those injected earlier.
    for (const SimBatteryTestOutcome& outcome : next) {
        if (outcome.samples < 0)
            throw std::invalid_argument("A battery test takes no samples or more.");
    }
    const QMutexLocker lock(&_mutex);
    _controllers[serial].batteryOutcomes << next;
}

void SimControllers::planBatteryTests(const QString& serial)
{
    std::optional<std::pair<quint64, QDateTime>> planned;
    {
        const QMutexLocker lock(&_mutex);
        planned = _controllers[serial].planBatteryTests(_schedule.now());
    }
    // Empty when this schedule is planned already or runs no test; the chain of an unchanged plan
    // goes on undisturbed.
    if (!planned)
        return;
    const auto [plan, first] = *planned;
    // The captures are written as copies because C++17 lambdas cannot capture structured bindings
    // by name.
    _schedule.later(_schedule.now().msecsTo(first),
                    [this, serial, plan = plan, first = first] { runBatteryTest(serial, plan, first); });
}

void SimControllers::runBatteryTest(const QString& serial, quint64 plan, const QDateTime& at)
{
    std::optional<SimController::BatteryTurn> turn;
    {
        const QMutexLocker lock(&_mutex);
        turn = _controllers[serial].batteryTestAt(serial, plan, at);
    }
    // The plan was replaced after this test was scheduled. Returning without scheduling another
    // ends the old chain.
    if (!turn)
        return;
    const QDateTime now = _schedule.now();
    // The next test is scheduled before the report is looked at, so a turn without a battery to
    // test does not break the chain.
    _schedule.later(now.msecsTo(turn->next),
                    [this, serial, plan, next = turn->next] { runBatteryTest(serial, plan, next); });
    if (!turn->report)
        return;
    // The report exists already but is handed over only when the test would have ended, one sample
    // interval per sample after its planned start. With 6 samples that is 6 intervals after at,
    // counted from at and not from now, so a late callback does not move the end.
    const qint64 lastSample = turn->report->samples.size() * Gateway::BatterySampleMs;
    _schedule.later(now.msecsTo(at.addMSecs(lastSample)),
                    [this, report = *turn->report] { reportBatteryTest(report); });
}

void SimControllers::reportBatteryTest(const Gateway::BatteryTestReport& report)
{
    {
        const QMutexLocker lock(&_mutex);
        SimController& controller = _controllers[report.serial];
        // Judged when the test ends, not when it began. A report that finds the controller silent
        // waits in its list until announceWaiting tells it.
        if (!controller.answers()) {
            controller.unreportedTests << report;
            return;
        }
    }
    _batteryTested.invoke(report);
}

QList<DeviceGateway::ControllerLayout> SimControllers::heldLayouts() const
{
    QList<Gateway::ControllerLayout> held;
    {
        const QMutexLocker lock(&_mutex);
        for (const auto& [serial, controller] : _controllers) {
            if (controller.device)
                held << controller.held(serial);
        }
    }
    // Sorted by serial so that the result does not depend on the map's order; the list holds
    // copies, so this needs no lock.
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.serial < b.serial; });
    return held;
}

} // namespace sarvik::backend
