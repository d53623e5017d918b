/*
 * Keeps simulated controllers, terminals, card readers and server sockets in memory and answers as
 * such devices would, with a shared clock giving the time. A single mutex guards the state, and
 * listeners are told once it is released, from copies taken under it, so they may call back in.
 * Card and PIN entries pass through enter, which decides and then either announces the event or
 * buffers it while the controller is silent. Operations, searches, reboots, battery tests and
 * confirmations run as delayed work on the clock. Operations, searches and battery plans carry a
 * run number, and a step whose number is no longer current does nothing.
 */
#include "sarvik/backend/devices/DeviceSimulator.h"

#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/devices/private/SimScenario.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QCryptographicHash>
#include <QJsonArray>

#include <algorithm>
#include <stdexcept>

namespace sarvik::backend {

// Starts with one desk reader and the default port of each of the three settings marked as
// listening. Defaults that coincide share one entry, as the ports are the keys.
DeviceSimulator::DeviceSimulator(std::shared_ptr<SimClock> clock) : _clock(std::move(clock))
{
    if (!_clock)
        throw std::invalid_argument("The device simulator needs a clock.");
    _deskReaders.insert(1, QStringLiteral("Desk reader"));
    for (const auto key : {db::SettingsDataKey::ServerUdpPort, db::SettingsDataKey::ServerTcpPort,
                           db::SettingsDataKey::TerminalServerUdpPort})
        _listening.insert(quint16(db::getDefaultValue(key).toUInt()), true);
}

DeviceSimulator::~DeviceSimulator() = default;

QMap<int, QString> DeviceSimulator::deskReaders() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _deskReaders;
}

QStringList DeviceSimulator::serialReaders() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _serialReaders;
}

// Desk readers report their number with an empty name, serial readers the number 0 with their
// name, so a handler tells them apart by these two fields.
qorb::common::DelegateConnection DeviceSimulator::onCardRead(CardReadHandler handler)
{
    return _cardRead.add(std::move(handler));
}

// Takes the mutex itself, so a caller must not hold it: listenOn asks before and after its own
// locked block.
QList<quint16> DeviceSimulator::failedServerSockets() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    QList<quint16> failed;
    for (auto it = _listening.begin(); it != _listening.end(); ++it) {
        if (!it.value())
            failed << it.key();
    }
    return failed;
}

qorb::common::DelegateConnection DeviceSimulator::onServerSocketsChanged(std::function<void()> handler)
{
    return _socketsChanged.add(std::move(handler));
}

void DeviceSimulator::addDeskReader(int number, const QString& name)
{
    // 0 and below mean "no reader" to the card-reading dialogs.
    if (number < 1)
        throw std::invalid_argument("Desk reader numbers start at 1.");
    std::lock_guard<std::mutex> lock(_mutex);
    _deskReaders.insert(number, name);
}

void DeviceSimulator::addSerialReader(const QString& name)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_serialReaders.contains(name))
        _serialReaders << name;
}

// Only a change is announced. A port not known yet counts as a change even when it is set to
// listening, and is added to the map.
void DeviceSimulator::setServerSocketListening(quint16 port, bool listening)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _listening.constFind(port);
        if (found != _listening.constEnd() && found.value() == listening)
            return;
        _listening.insert(port, listening);
    }
    _socketsChanged.invoke();
}

// The reader is looked up under the mutex, but the read is told after it is released, as a handler
// that asks for the readers would otherwise block on itself. An unknown reader tells nobody and
// gives false.
bool DeviceSimulator::presentCard(int reader, quint64 cardNumber)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_deskReaders.contains(reader))
            return false;
    }
    _cardRead.invoke({reader, QString(), cardNumber, _clock->now()});
    return true;
}

// A finger travels as a card read with the card number 0 and the scanned bytes filled in.
bool DeviceSimulator::presentFinger(int reader, const QByteArray& scanned)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_deskReaders.contains(reader))
            return false;
    }
    _cardRead.invoke({reader, QString(), 0, _clock->now(), scanned});
    return true;
}

// The same name gives the same template each time, so a finger enrolled once is recognised later.
// Spaces around the name do not count but its case does, and the result is 6 header bytes and 64
// hash bytes, 70 in all.
QByteArray DeviceSimulator::fingerTemplate(const QString& finger)
{
    // A header and the finger's features, as a reader's template has them.
    return QByteArrayLiteral("SIMFP1")
        + QCryptographicHash::hash("finger:" + finger.trimmed().toUtf8(), QCryptographicHash::Sha512);
}

bool DeviceSimulator::presentCard(const QString& serialReader, quint64 cardNumber)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_serialReaders.contains(serialReader))
            return false;
    }
    _cardRead.invoke({0, serialReader, cardNumber, _clock->now()});
    return true;
}

// Merges the store's layout into what the controller already holds. A door the controller knew
// keeps its own operation, as it may have been commanded since; a new door takes the one of the
// layout. If door 3 first arrives as Open it is held open, and a later layout that calls it
// Controlled leaves it open.
void DeviceSimulator::configureController(const ControllerLayout& layout)
{
    std::lock_guard<std::mutex> lock(_mutex);
    Controller& controller = _controllers[layout.serial];
    QMap<int, ControllerDoor> doors = layout.doors;
    for (auto it = doors.begin(); it != doors.end(); ++it) {
        const auto kept = controller.doors.constFind(it.key());
        if (controller.described && kept != controller.doors.constEnd())
            it->operation = kept->operation;
        else // a door the store knew held open or closed stays so
            controller.doorRuns[it.key()].held = it->operation != db::DoorTimelineOperation::Controlled;
    }
    // Replaced only after the loop, which reads the old doors. Doors missing from the layout are
    // dropped here.
    controller.doors = std::move(doors);
    controller.described = true;
}

// Needs a described controller that is reachable and not booting, but unlike answering no network
// device. A command counts as received only after both the controller and the door are found, so a
// failed one leaves no trace in the list.
DeviceGateway::DoorReply DeviceSimulator::sendDoorCommand(const DoorCommandRequest& request)
{
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _controllers.find(request.serial);
    if (found == _controllers.end() || !found->described || !found->reachable || found->booting)
        throw Unreachable(request.serial);
    const auto door = found->doors.find(request.doorId);
    if (door == found->doors.end())
        throw std::invalid_argument("The controller has no such door.");
    const QDateTime time = _clock->now();
    _received << ReceivedCommand{request, time};
    Controller::DoorRun& run = found->doorRuns[request.doorId];
    switch (request.command) {
    case DoorCommand::OpenPermanently:
        door->operation = db::DoorTimelineOperation::Open;
        run.held = true;
        break;
    case DoorCommand::ClosePermanently:
        door->operation = db::DoorTimelineOperation::Closed;
        run.held = true;
        break;
    case DoorCommand::UseDoorProfile:
        // Released before the operation is worked out: while the door is held, operationOf would
        // give back the stored operation instead of the scheduled one.
        run.held = false;
        door->operation = operationOf(*found, request.doorId, time);
        break;
    case DoorCommand::Open:
    case DoorCommand::Close:
    case DoorCommand::MasterlockOn:
    case DoorCommand::MasterlockOff:
        break; // momentary, or a state the door's operation does not show
    }
    // The reply carries the operation in force, not the command. A momentary Open on a door held
    // closed answers Closed and held.
    return DoorReply{operationOf(*found, request.doorId, time), time, run.held};
}

// The stored operation of a door counts only while it is held. Otherwise the configuration's
// schedule for the given time decides. The caller holds the mutex.
db::DoorTimelineOperation DeviceSimulator::operationOf(const Controller& controller, int doorId, const QDateTime& time)
{
    const auto door = controller.doors.constFind(doorId);
    if (door != controller.doors.constEnd()) {
        const auto run = controller.doorRuns.constFind(doorId);
        if (run != controller.doorRuns.constEnd() && run->held)
            return door->operation;
    }
    // Without a profile held the door is controlled.
    if (!controller.configuration)
        return db::DoorTimelineOperation::Controlled;
    return AccessDecider::scheduledOperation(*controller.configuration, doorId, time);
}

// An open door is kept open outright, a ManagerOpen one only after a manager arrived. The arrival
// is cleared by the next entry and not when the schedule changes, so lastOperation must match too:
// an arrival noted under another operation does not count.
bool DeviceSimulator::keptOpen(const Controller& controller, int doorId, const QDateTime& time)
{
    const db::DoorTimelineOperation operation = operationOf(controller, doorId, time);
    if (operation == db::DoorTimelineOperation::Open)
        return true;
    if (operation != db::DoorTimelineOperation::ManagerOpen)
        return false;
    const auto run = controller.doorRuns.constFind(doorId);
    return run != controller.doorRuns.constEnd() && run->managerArrived && run->lastOperation == operation;
}

// Reaches every controller known here, whether it answers or not.
void DeviceSimulator::resetAntiPassbackStates()
{
    std::lock_guard<std::mutex> lock(_mutex);
    for (Controller& controller : _controllers)
        controller.rules.resetAntiPassback();
}

// Decides from the card alone. For a known card at a reader that asks for a PIN, the decision's
// outcome, grant or refusal, is replaced by WaitingForPin, and the final one comes from
// decideCardPin when enterPin gets the digits.
std::optional<AccessDecider::Decision> DeviceSimulator::presentCard(const QString& serial, int reader,
                                                                    quint64 cardNumber)
{
    return enter(serial, reader, AccessEvent{{}, reader, cardNumber, {}, {}},
                 [&](const ControllerConfiguration* held, const HeldCards& cards, const AccessDecider::DoorState& door,
                     const QDateTime& time) {
                     AccessDecider::Decision decision =
                         AccessDecider::decide(held, cards.find(cardNumber), door, reader, time);
                     // A card it knows waits for its PIN; an unknown one is refused at once.
                     if (decision.userId && AccessDecider::asksPinAfterCard(held, reader))
                         decision.outcome = AccessDecider::Outcome::WaitingForPin;
                     return decision;
                 });
}

// The user number and PIN stand in place of a card, so the event goes out with the card number 0
// and marked as a PIN entry.
std::optional<AccessDecider::Decision> DeviceSimulator::presentPin(const QString& serial, int reader, int userNumber,
                                                                   const QString& pin)
{
    AccessEvent event{{}, reader, 0, {}, {}};
    event.pinEntry = true;
    return enter(
        serial, reader, event,
        [&](const ControllerConfiguration* held, const HeldCards&, const AccessDecider::DoorState& door,
            const QDateTime& time) { return AccessDecider::decidePin(held, door, reader, userNumber, pin, time); });
}

// The same digits mean two things. While a card waits at the reader they are its PIN; otherwise
// they are a code of their own, decided without a card.
std::optional<AccessDecider::Decision> DeviceSimulator::enterPin(const QString& serial, int reader,
                                                                 const QString& digits)
{
    std::optional<quint64> card;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _controllers.find(serial);
        if (found == _controllers.end())
            return std::nullopt;
        // Taking the wait removes it, so a card gets one try: after a wrong PIN the card must be
        // shown again. The wait ends exactly at its time, so digits entered at that moment are
        // already a code. A reader without a wait gives an invalid time and falls through as well.
        const Controller::PinWait wait = found->pinWaits.take(reader);
        if (wait.until.isValid() && _clock->now() < wait.until)
            card = wait.card;
    }
    // Called after the block above because enter locks the mutex itself.
    if (card)
        return enter(serial, reader, AccessEvent{{}, reader, *card, {}, {}},
                     [&](const ControllerConfiguration* held, const HeldCards&, const AccessDecider::DoorState& door,
                         const QDateTime& time) {
                         return AccessDecider::decideCardPin(held, door, reader, *card, digits, time);
                     });
    AccessEvent event{{}, reader, 0, {}, {}};
    event.pinEntry = true;
    return enter(serial, reader, event,
                 [&](const ControllerConfiguration* held, const HeldCards&, const AccessDecider::DoorState& door,
                     const QDateTime&) { return AccessDecider::decideCode(held, door, reader, digits); });
}

// The common path of every card, PIN and code at a controller's reader. It finds the door, brings
// the manager's state up to date, lets the caller's function decide, applies the rules and the bag
// check, and then buffers or announces the event. The caller's function runs under the mutex and
// must not call anything here that locks it. An unknown controller, or no decision, gives nothing
// and tells nobody.
template <typename Decide>
std::optional<AccessDecider::Decision> DeviceSimulator::enter(const QString& serial, int reader, AccessEvent event,
                                                              const Decide& decide)
{
    event.time = _clock->now();
    std::optional<BagcheckStates::Check> check;
    bool kept = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _controllers.find(serial);
        if (found == _controllers.end())
            return std::nullopt;
        Controller& controller = *found;
        const ControllerConfiguration* held = controller.configuration ? &*controller.configuration : nullptr;
        // The configuration's rules name the reader's door first. Without a configuration, or when
        // they give 0, the first door of the layout listing the reader is taken. If that finds
        // none either, the door stays 0 and its run is kept under that number.
        int doorId = held ? controller.rules.doorOf(reader) : 0;
        for (auto it = controller.doors.begin(); !doorId && it != controller.doors.end(); ++it) {
            if (it->readers.contains(reader))
                doorId = it.key();
        }
        Controller::DoorRun& run = controller.doorRuns[doorId];
        const db::DoorTimelineOperation operation = operationOf(controller, doorId, event.time);
        // An arrival lapses when the door's operation changes or its time is over. This comes
        // before the decision, which is given the manager's state. With an arrival valid until
        // 17:00, an entry at 16:59 still profits from it, while one at 17:00 does not.
        if (run.lastOperation != operation || (run.managerUntil.isValid() && event.time >= run.managerUntil))
            run.managerArrived = false;
        run.lastOperation = operation;
        const std::optional<AccessDecider::Decision> decision =
            decide(held, controller.heldCards, {operation, run.managerArrived, doorId}, event.time);
        if (!decision)
            return std::nullopt;
        event.decision = *decision;
        // A decision that names no door gets the door of the reader, so listeners know where it
        // happened.
        if (!event.decision.doorId)
            event.decision.doorId = doorId;
        // Half an entry: neither rules nor bag checks see it and no listener is told, only the
        // caller. The card is remembered for its reader until PinWaitMs have passed.
        if (event.decision.outcome == AccessDecider::Outcome::WaitingForPin) {
            controller.pinWaits.insert(reader, {event.cardNumber, event.time.addMSecs(PinWaitMs)});
            return event.decision;
        }
        // The rules come before the bag check and the manager's arrival, which both read the
        // decision after them. The function passed in asks keptOpen, which takes no lock, as the
        // mutex is held here.
        if (held)
            controller.rules.judge(
                *held, event.decision, reader, event.time,
                [&controller, &time = event.time](int door) { return keptOpen(controller, door, time); });
        // Codes name nobody to check. Without a location nothing is picked
        // and nothing draws from the generator: it is seeded once the
        // configuration has one.
        if (held && event.decision.userId && (controller.bagchecks || !held->bagchecks.isEmpty()))
            check = judgeBagcheck(controller, serial, reader, event.decision);
        // From now on the door counts as opened by a manager. The end is stored with it so that
        // the check above can drop the arrival at the first entry after that time.
        if (event.decision.opensForOthers && event.decision.granted()) {
            run.managerArrived = true;
            run.managerUntil = AccessDecider::scheduledUntil(*held, doorId, event.time);
        }
        // Named and copied into the buffer only when kept: every card read passes here.
        if (silent(controller)) {
            event.serial = serial;
            kept = buffered(controller, BufferedEvent{0, event, std::nullopt});
        }
    }
    // The check's time runs even when the entry itself was buffered, as the controller goes on
    // checking while nobody reaches it.
    if (check)
        timeBagcheck(serial, *check);
    // A buffered event is not announced here: it is read later through uncollectedEvents. The
    // serial is filled in only if somebody listens.
    if (!kept && !_accessDecided.isEmpty()) {
        event.serial = serial;
        _accessDecided.invoke(event);
    }
    return event.decision;
}

namespace {

// The relays come as bits: 1 is the first relay, 2 the second, 3 both. Relays not named keep their
// state.
void switchRelays(DeviceGateway::AuxStates& aux, int relays, bool on)
{
    if (relays & 1)
        aux.relay1 = on;
    if (relays & 2)
        aux.relay2 = on;
}

} // namespace

// The caller holds the mutex and has made sure of a configuration, which is used here unchecked.
// The states are made from the serial on first use and kept from then on. The check is returned so
// that its timeout can be set after the mutex is released.
std::optional<BagcheckStates::Check> DeviceSimulator::judgeBagcheck(Controller& controller, const QString& serial,
                                                                    int reader, AccessDecider::Decision& decision)
{
    if (!controller.bagchecks)
        controller.bagchecks.emplace(serial);
    const auto check = controller.bagchecks->judge(*controller.configuration, decision, reader);
    if (check && controller.device)
        switchRelays(controller.device->status.aux, check->relays, true);
    return check;
}

// A check with a timeout of 0 or less gets no timer and stays until something else ends it. The
// timer knows its check by number, so one that has ended by then gives no result and nothing is
// told.
void DeviceSimulator::timeBagcheck(const QString& serial, const BagcheckStates::Check& check)
{
    if (check.timeoutMs <= 0)
        return;
    later(check.timeoutMs, [this, serial, id = check.id] {
        endBagchecks(serial, [&](BagcheckStates& states) {
            QList<std::pair<BagcheckStates::Check, BagcheckStates::End>> ended;
            if (const auto check = states.timedOut(id))
                ended << std::pair(*check, BagcheckStates::End::TimedOut);
            return ended;
        });
    });
}

// Ends the checks that the given function picks, switches off their relays and tells of each end.
// The function runs under the mutex, so it may work only on the states it is given. A controller
// without bag checks is left alone.
void DeviceSimulator::endBagchecks(const QString& serial, const BagcheckEnds& ends)
{
    QList<LiveEvent> told;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _controllers.find(serial);
        if (found == _controllers.end() || !found->bagchecks)
            return;
        const auto ended = ends(*found->bagchecks);
        int relays = 0;
        for (const auto& [check, end] : ended) {
            relays |= check.relays;
            const LiveEventKind kind = end == BagcheckStates::End::Released ? LiveEventKind::BagcheckReleased
                : end == BagcheckStates::End::Failed                        ? LiveEventKind::BagcheckFailed
                                                                            : LiveEventKind::BagcheckTimedOut;
            const LiveEvent event{serial, kind, check.doorId, 0, _clock->now(), check.reader, check.userId};
            // Only what the controller did not buffer is told by the loop after the lock.
            if (!buffered(*found, BufferedEvent{0, std::nullopt, event}))
                told << event;
        }
        // Asked after the checks have ended, so heldRelays counts the remaining ones. If the ended
        // checks used both relays (3) and another still holds the second (2), 3 & ~2 leaves 1, and
        // just the first relay goes off.
        if (found->device)
            switchRelays(found->device->status.aux, relays & ~found->bagchecks->heldRelays(), false);
    }
    for (const LiveEvent& event : told)
        _liveEvent.invoke(event);
}

// A controller with a network device is silent while it is unreachable or booting. One known only
// by its layout has no device to answer, so its reachable flag alone decides.
bool DeviceSimulator::silent(const Controller& controller)
{
    return controller.device ? !answers(controller) : !controller.reachable;
}

// False means the controller is not silent and the caller must announce the event itself. The
// sequence number is given here, whatever the caller passed. Numbers only rise, also across a
// reset, which lets acknowledgeEvents stop at the first one above its limit.
bool DeviceSimulator::buffered(Controller& controller, BufferedEvent event)
{
    if (!silent(controller))
        return false;
    event.sequence = controller.nextSequence++;
    controller.buffer << event;
    // The device's own count is kept in step with the buffer, as resetController refuses by it.
    if (controller.device)
        ++controller.device->status.uncollectedEvents;
    return true;
}

// The status follows the event even while the controller is silent; only the telling waits. False
// means the controller is unknown, not that the event was buffered.
bool DeviceSimulator::raiseLiveEvent(const LiveEvent& event)
{
    bool kept = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _controllers.find(event.serial);
        if (found == _controllers.end())
            return false;
        if (found->device) {
            ControllerStatus& status = found->device->status;
            if (event.kind == LiveEventKind::Tamper)
                status.tamper = true;
            const bool aux = event.kind == LiveEventKind::AuxActivated || event.kind == LiveEventKind::AuxDeactivated;
            // Input 2 has its own flag and any other number goes to input 1. Activation sets the
            // flag and deactivation clears it.
            if (aux)
                (event.input == 2 ? status.aux.input2 : status.aux.input1) = event.kind == LiveEventKind::AuxActivated;
        }
        kept = buffered(*found, BufferedEvent{0, std::nullopt, event});
    }
    if (!kept)
        _liveEvent.invoke(event);
    // An input the checks wait for ends them, after it was told.
    if (event.kind == LiveEventKind::AuxActivated)
        endBagchecks(event.serial, [&](BagcheckStates& states) { return states.inputActivated(event.input); });
    return true;
}

qorb::common::DelegateConnection DeviceSimulator::onLiveEvent(std::function<void(const LiveEvent&)> handler)
{
    return _liveEvent.add(std::move(handler));
}

qorb::common::DelegateConnection DeviceSimulator::onEventsWaiting(std::function<void(const QString&)> handler)
{
    return _eventsWaiting.add(std::move(handler));
}

// Tells what gathered while the controller was silent. It runs as work of the clock and looks at
// the state then: a controller silent again by that time tells nothing and keeps everything for
// its next return.
void DeviceSimulator::announceWaiting(const QString& serial)
{
    later(0, [this, serial] {
        bool waiting = false;
        QList<BatteryTestReport> reports;
        std::optional<PowerSupply> supply;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            const auto found = _controllers.find(serial);
            if (found == _controllers.end() || silent(*found))
                return;
            waiting = !found->buffer.isEmpty();
            // Reports and the power supply's flag are taken out under the mutex, so two
            // announcements close together tell them once. Buffered events stay where they are
            // until they are acknowledged, and may be announced again.
            reports.swap(found->unreportedTests);
            if (found->powerSupplyUnreported && found->device)
                supply = found->device->status.powerSupply;
            found->powerSupplyUnreported = false;
        }
        if (supply)
            _powerSupplyReported.invoke(serial, *supply);
        for (const BatteryTestReport& report : reports)
            _batteryTested.invoke(report);
        if (waiting)
            _eventsWaiting.invoke(serial);
    });
}

// Reading removes nothing: the same events come back until acknowledgeEvents is called, so a
// collector that fails halfway loses none.
QList<DeviceGateway::BufferedEvent> DeviceSimulator::uncollectedEvents(const QString& serial, int max)
{
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _controllers.constFind(serial);
    if (found == _controllers.constEnd() || silent(*found))
        throw Unreachable(serial);
    // A negative length would make mid return the whole buffer, so a negative limit is raised to 0
    // and gives an empty list.
    return found->buffer.mid(0, std::max(0, max));
}

// Forgets the events from the front up to and including the given number. With 4, 5 and 6 in the
// buffer and a limit of 5, two are removed and 6 remains. A limit below the first number removes
// nothing.
void DeviceSimulator::acknowledgeEvents(const QString& serial, quint64 upTo)
{
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _controllers.find(serial);
    if (found == _controllers.end() || silent(*found))
        throw Unreachable(serial);
    Controller& controller = *found;
    int forgotten = 0;
    while (forgotten < controller.buffer.size() && controller.buffer.at(forgotten).sequence <= upTo)
        ++forgotten;
    // With a drop set after 10 events and 8 collected so far, acknowledging 2 more reaches 10 and
    // breaks the connection. The buffer is untouched then, so the collector meets the same 2 again
    // after the return. The setting is cleared, so this happens once.
    if (controller.device && controller.device->dropsAfterCollecting
        && controller.collected + forgotten >= *controller.device->dropsAfterCollecting) {
        // The connection breaks before the controller forgets them.
        controller.device->dropsAfterCollecting.reset();
        controller.collected = 0;
        controller.reachable = false;
        throw Unreachable(serial);
    }
    controller.collected += forgotten;
    controller.buffer.erase(controller.buffer.begin(), controller.buffer.begin() + forgotten);
    // The count came with the device's status and can be lower than the buffer's size: a count of
    // 1 with 2 events forgotten ends at 0, not at -1.
    if (controller.device)
        controller.device->status.uncollectedEvents =
            std::max(0, controller.device->status.uncollectedEvents - forgotten);
}

// -- event stress test --
void DeviceSimulator::keepEvents(const QString& serial, const QList<LiveEvent>& events)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _controllers.find(serial);
        if (found == _controllers.end() || silent(*found))
            throw Unreachable(serial);
        // Not done through buffered, which keeps events only for a silent controller, while this
        // one must answer. The whole batch gets consecutive numbers, as the mutex is held
        // throughout.
        for (const LiveEvent& event : events) {
            found->buffer << BufferedEvent{found->nextSequence++, std::nullopt, event};
            if (found->device)
                ++found->device->status.uncollectedEvents;
        }
    }
    announceWaiting(serial);
}

qorb::common::DelegateConnection DeviceSimulator::onAccessDecided(std::function<void(const AccessEvent&)> handler)
{
    return _accessDecided.add(std::move(handler));
}

qorb::common::DelegateConnection DeviceSimulator::onConfigurationChanged(ConfigurationHandler handler)
{
    return _configurationChanged.add(std::move(handler));
}

// Puts a configuration in force at once, without an upload and without telling the configuration's
// listeners. The rules and the held cards work on their own view of it, so all three must be given
// the same one. An unknown serial gets an entry.
void DeviceSimulator::restoreConfiguration(const QString& serial, const ControllerConfiguration& held)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        Controller& controller = _controllers[serial];
        controller.configuration = held;
        controller.rules.received(held);
        controller.heldCards.received(held);
    }
    planBatteryTests(serial);
}

// Listeners hear of a change in whether the controller answers, not in the flag. While it boots it
// does not answer either way, so switching the flag then tells them nothing. If the answer did
// change, it equals the new flag, which is why that is passed on.
void DeviceSimulator::setReachable(const QString& serial, bool reachable)
{
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        Controller& controller = _controllers[serial];
        const bool before = answers(controller);
        controller.reachable = reachable;
        changed = controller.device && answers(controller) != before;
    }
    if (changed)
        _answersChanged.invoke(serial, reachable);
    // Done even if nothing changed; announceWaiting finds out by itself whether there is something
    // to tell.
    if (reachable)
        announceWaiting(serial);
}

qorb::common::DelegateConnection
DeviceSimulator::onAnswersChanged(std::function<void(const QString& serial, bool answers)> handler)
{
    return _answersChanged.add(std::move(handler));
}

// Only a controller described by configureController has a layout. One known just from the network
// gives nothing.
std::optional<DeviceGateway::ControllerLayout> DeviceSimulator::controller(const QString& serial) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _controllers.constFind(serial);
    if (found == _controllers.constEnd() || !found->described)
        return std::nullopt;
    return ControllerLayout{serial, found->doors};
}

QList<DeviceSimulator::ReceivedCommand> DeviceSimulator::receivedCommands() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _received;
}

// The work holds a plain pointer to the simulator, so it is scheduled through here and not on the
// clock directly. It starts without the mutex and takes it where needed.
void DeviceSimulator::later(qint64 delayMs, std::function<void()> fn)
{
    // The clock may outlive the simulator with this work still due.
    _clock->schedule(delayMs, [alive = std::weak_ptr<void>(_alive), fn = std::move(fn)] {
        if (alive.lock())
            fn();
    });
}

bool DeviceSimulator::answers(const Controller& controller)
{
    return controller.device && controller.reachable && !controller.booting;
}

// The caller holds the mutex for as long as it uses the reference. An unknown serial fails just
// like a controller that does not answer, so whatever comes back has a device.
DeviceSimulator::Controller& DeviceSimulator::answering(const QString& serial)
{
    const auto found = _controllers.find(serial);
    if (found == _controllers.end() || !answers(*found))
        throw Unreachable(serial);
    return *found;
}

const DeviceSimulator::Controller& DeviceSimulator::answering(const QString& serial) const
{
    return const_cast<DeviceSimulator*>(this)->answering(serial);
}

// Everything is checked before the state is touched. For a known serial only the device and its
// reachability are replaced; doors, configuration and buffered events stay.
void DeviceSimulator::addController(const NetworkController& controller)
{
    if (controller.status.info.serial.isEmpty())
        throw std::invalid_argument("A controller needs a serial.");
    for (const auto failsAt : {controller.upgradeFailsAtPercent, controller.uploadFailsAtPercent}) {
        if (failsAt && (*failsAt < 0 || *failsAt > 100))
            throw std::invalid_argument("An upgrade or upload fails at a percent from 0 to 100.");
    }
    // With 0 the very first acknowledgement would already break the connection, even one that
    // forgets nothing.
    if (controller.dropsAfterCollecting && *controller.dropsAfterCollecting < 1)
        throw std::invalid_argument("A controller drops after collecting one event or more.");
    bool returned = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        Controller& kept = _controllers[controller.status.info.serial];
        // Compared before the old flag is overwritten: only a controller that comes back has
        // something to catch up on.
        returned = controller.reachable && !kept.reachable;
        kept.device = controller;
        kept.reachable = controller.reachable;
    }
    if (returned)
        announceWaiting(controller.status.info.serial);
}

std::optional<DeviceSimulator::NetworkController> DeviceSimulator::networkController(const QString& serial) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _controllers.constFind(serial);
    if (found == _controllers.constEnd() || !found->device)
        return std::nullopt;
    NetworkController controller = *found->device;
    // setReachable changes the flag kept beside the device, not the device's own copy, so the
    // current one is filled in here.
    controller.reachable = found->reachable;
    return controller;
}

void DeviceSimulator::setReleasedFirmware(const QString& type, const QString& version)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _releasedFirmware.insert(type, version);
}

QString DeviceSimulator::releasedFirmware(const QString& type) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _releasedFirmware.value(type);
}

// Parsed in full first, so a scenario that cannot be read changes nothing.
void DeviceSimulator::loadScenario(const QJsonObject& scenario)
{
    const SimScenario parsed = SimScenario::parse(scenario);
    for (auto it = parsed.releasedFirmware.begin(); it != parsed.releasedFirmware.end(); ++it)
        setReleasedFirmware(it.key(), it.value());
    for (const SimScenario::Controller& controller : parsed.controllers)
        addController(controller.network);
}

int DeviceSimulator::bootCount(const QString& serial) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _controllers.value(serial).boots;
}

qorb::common::DelegateConnection
DeviceSimulator::onControllerDiscovered(std::function<void(const ControllerInfo&)> handler)
{
    return _discovered.add(std::move(handler));
}

qorb::common::DelegateConnection DeviceSimulator::onDiscoveryPercentChanged(std::function<void(int)> handler)
{
    return _discoveryPercent.add(std::move(handler));
}

// A new search replaces the one under way: raising the number makes the old one's next step
// return, so it gets no further and does not reach 100 percent.
void DeviceSimulator::startDiscovery(bool includeLocked)
{
    quint64 run = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        run = ++_discoveryRun;
    }
    later(DiscoveryStepMs, [this, run, includeLocked] { stepDiscovery(run, 1, includeLocked); });
}

void DeviceSimulator::stepDiscovery(quint64 run, int step, bool includeLocked)
{
    constexpr int steps = 10;
    QList<ControllerInfo> found;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (run != _discoveryRun)
            return;
        // Controllers answer spread over the search, in serial order; one
        // silent at its turn is not found.
        QList<const Controller*> network;
        // The pointers lead into the map and are valid only under the mutex, so what is found is
        // copied out before the block ends. Controllers known only by their layout are not on the
        // network and are left out.
        for (const Controller& controller : _controllers) {
            if (controller.device)
                network << &controller;
        }
        std::sort(network.begin(), network.end(), [](const Controller* a, const Controller* b) {
            return a->device->status.info.serial < b->device->status.info.serial;
        });
        for (int i = 0; i < network.size(); ++i) {
            const Controller& controller = *network[i];
            // Shares the controllers out over the ten steps. With three, 0 * 10 / 3 + 1, 1 * 10 /
            // 3 + 1 and 2 * 10 / 3 + 1 give the steps 1, 4 and 7; with twenty, two fall on each
            // step. The last index stays below 10 before the 1 is added, so none falls behind the
            // end, and with no controllers the division is not reached.
            if (i * steps / network.size() + 1 != step || !answers(controller))
                continue;
            if (includeLocked || !controller.device->status.info.locked)
                found << controller.device->status.info;
        }
    }
    // Told before the percent, so whoever waits for 100 has heard of the last controllers by then.
    for (const ControllerInfo& info : found)
        _discovered.invoke(info);
    _discoveryPercent.invoke(step * 100 / steps);
    if (step < steps)
        later(DiscoveryStepMs, [this, run, step, includeLocked] { stepDiscovery(run, step + 1, includeLocked); });
}

void DeviceSimulator::initializeController(const QString& serial, ProgressHandler handler)
{
    startOperation(serial, Operation::Initialization, std::move(handler));
}

void DeviceSimulator::upgradeFirmware(const QString& serial, ProgressHandler handler)
{
    startOperation(serial, Operation::FirmwareUpgrade, std::move(handler));
}

// The configuration travels with the run and is put in force only when the upload reaches 100
// percent. Until then, and after a failed upload, the controller works with the one it had.
void DeviceSimulator::uploadConfiguration(const QString& serial, const ControllerConfiguration& configuration,
                                          ProgressHandler handler)
{
    startOperation(serial, Operation::ConfigurationUpload, std::move(handler), configuration);
}

// Works also on a controller that no longer answers. The run stays in place as failed with the
// percent it had, so operationProgress still reports it. False means no upload was running.
bool DeviceSimulator::cancelConfigurationUpload(const QString& serial)
{
    OperationProgress progress;
    ProgressHandler handler;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _controllers.find(serial);
        if (found == _controllers.end())
            return false;
        const auto run = found->operations.find(Operation::ConfigurationUpload);
        if (run == found->operations.end() || run->progress.state != OperationState::Running)
            return false;
        // Numbers come from one counter for all controllers, so the new one cannot match a step
        // already scheduled.
        run->id = ++_operationRun; // its steps still due do nothing
        run->progress.state = OperationState::Failed;
        run->progress.error = QStringLiteral("The upload was canceled.");
        progress = run->progress;
        handler = run->handler;
    }
    if (handler)
        handler(progress);
    return true;
}

std::optional<ControllerConfiguration> DeviceSimulator::configuration(const QString& serial) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _controllers.value(serial).configuration;
}

namespace {

qint64 stepMsOf(DeviceGateway::Operation operation)
{
    switch (operation) {
    case DeviceGateway::Operation::Initialization:
        return DeviceSimulator::InitializationStepMs;
    case DeviceGateway::Operation::FirmwareUpgrade:
        return DeviceSimulator::UpgradeStepMs;
    case DeviceGateway::Operation::ConfigurationUpload:
        return DeviceSimulator::UploadStepMs;
    }
    return DeviceSimulator::UpgradeStepMs;
}

} // namespace

// Starts a run and schedules its first step; the progress is 0 until then. A controller does one
// thing at a time, so a running operation of any kind refuses the new one, while a finished one of
// the same kind is overwritten. Nothing is stored if a check throws.
void DeviceSimulator::startOperation(const QString& serial, Operation operation, ProgressHandler handler,
                                     const ControllerConfiguration& sent)
{
    quint64 run = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        Controller& controller = answering(serial);
        for (const Controller::Run& other : controller.operations) {
            if (other.progress.state == OperationState::Running)
                throw Refused(QStringLiteral("The controller %1 is busy.").arg(serial));
        }
        // An unknown type gives an empty version and counts as not released.
        if (operation == Operation::FirmwareUpgrade
            && _releasedFirmware.value(controller.device->status.info.type).isEmpty())
            throw Refused(QStringLiteral("No firmware is released for the controller %1.").arg(serial));
        run = ++_operationRun;
        controller.operations.insert(
            operation, {run, OperationProgress{serial, 0, OperationState::Running, {}}, std::move(handler), sent});
    }
    later(stepMsOf(operation), [this, serial, operation, run] { stepOperation(serial, operation, run); });
}

// Moves a run on by one step under the caller's mutex: initialisation by 25, so four steps, the
// others by 10, so ten. What an operation brings takes effect only on reaching 100; before that
// just the percent changes.
void DeviceSimulator::advanceRun(Controller& controller, Operation operation, Controller::Run& run,
                                 const QString& releasedFirmware)
{
    OperationProgress& kept = run.progress;
    NetworkController& device = *controller.device;
    const int next = std::min(100, kept.percent + (operation == Operation::Initialization ? 25 : 10));
    const auto failsAt = operation == Operation::FirmwareUpgrade ? device.upgradeFailsAtPercent
        : operation == Operation::ConfigurationUpload            ? device.uploadFailsAtPercent
                                                                 : std::nullopt;
    // Looked at first: a controller that went silent fails whatever step it was at, and the
    // percent stays at the last one reached.
    if (!answers(controller)) {
        kept.state = OperationState::Failed;
        kept.error = QStringLiteral("The controller stopped answering.");
    } else if (operation == Operation::Initialization && device.initFails && next == 100) {
        kept.state = OperationState::Failed;
        kept.error = QStringLiteral("The controller refused the initialisation.");
    } else if (failsAt && next >= *failsAt) {
        kept.percent = *failsAt;
        kept.state = OperationState::Failed;
        kept.error = operation == Operation::FirmwareUpgrade
            ? QStringLiteral("The firmware upgrade failed at %1 %.").arg(*failsAt)
            : QStringLiteral("The upload failed at %1 %.").arg(*failsAt);
    } else {
        kept.percent = next;
        if (next < 100)
            return;
        kept.state = OperationState::Succeeded;
        switch (operation) {
        case Operation::Initialization:
            device.status.info.locked = true;
            break;
        case Operation::FirmwareUpgrade:
            // The version released at the time of the last step, not the one at the start.
            device.status.info.firmwareVersion = releasedFirmware;
            break;
        case Operation::ConfigurationUpload:
            // The rules and the held cards must take in the same configuration, as enter decides
            // with all three.
            controller.configuration = run.sent;
            controller.rules.received(run.sent);
            controller.heldCards.received(run.sent);
            break;
        }
    }
}

// One step of a run: it is moved on under the mutex, told after it, and the next step is scheduled
// while it runs. A step whose run was canceled, replaced or reset finds another number or none,
// and stops.
void DeviceSimulator::stepOperation(const QString& serial, Operation operation, quint64 run)
{
    OperationProgress progress;
    ProgressHandler handler;
    std::optional<ControllerConfiguration> received;
    std::optional<PowerSupply> supply; // an initialised controller tells the server of its power supply
    {
        std::lock_guard<std::mutex> lock(_mutex);
        Controller& controller = _controllers[serial];
        const auto current = controller.operations.find(operation);
        if (current == controller.operations.end() || current->id != run || !controller.device)
            return;
        advanceRun(controller, operation, *current, _releasedFirmware.value(controller.device->status.info.type));
        progress = current->progress;
        handler = current->handler;
        if (operation == Operation::ConfigurationUpload && progress.state == OperationState::Succeeded)
            received = controller.configuration;
        if (operation == Operation::Initialization && progress.state == OperationState::Succeeded)
            supply = controller.device->status.powerSupply;
    }
    // The power supply and the new configuration are told before the handler, so whoever hears of
    // the success there finds the other listeners informed already.
    if (supply)
        _powerSupplyReported.invoke(serial, *supply);
    if (received) {
        _configurationChanged.invoke(serial, received);
        planBatteryTests(serial);
    }
    if (handler)
        handler(progress);
    // Uses the copy from before the handler ran. If the handler cancels the upload or resets the
    // controller, one more step is still scheduled, but its number no longer fits and it does
    // nothing.
    if (progress.state == OperationState::Running)
        later(stepMsOf(operation), [this, serial, operation, run] { stepOperation(serial, operation, run); });
}

// A finished operation keeps its last progress until the next of its kind starts or the controller
// is reset.
std::optional<DeviceGateway::OperationProgress> DeviceSimulator::operationProgress(const QString& serial,
                                                                                   Operation operation) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _controllers.constFind(serial);
    if (found == _controllers.constEnd() || !found->operations.contains(operation))
        return std::nullopt;
    return found->operations.value(operation).progress;
}

// A controller that does not answer is a result here, not an error, so the default reply is given
// instead of an exception.
DeviceGateway::PingReply DeviceSimulator::testCommunication(const QString& serial)
{
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _controllers.constFind(serial);
    if (found == _controllers.constEnd() || !answers(*found))
        return {};
    return {true, found->device->status.info.network.ip};
}

DeviceGateway::ControllerStatus DeviceSimulator::controllerStatus(const QString& serial) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return answering(serial).device->status;
}

// While booting the controller is silent: events are buffered and other requests fail as
// unreachable. A second reboot fails the same way, so one timer at most runs for a controller.
void DeviceSimulator::rebootAcu(const QString& serial)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        Controller& controller = answering(serial);
        if (controller.device->rebootFails)
            throw Refused(QStringLiteral("The controller %1 did not reboot.").arg(serial));
        controller.booting = true;
        ++controller.boots;
    }
    later(RebootMs, [this, serial] {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _controllers[serial].booting = false;
        }
        // Events raised during the boot are announced now.
        announceWaiting(serial);
    });
}

void DeviceSimulator::resetController(const QString& serial, bool force)
{
    // What runs on it ends failed: a reset controller finishes nothing.
    QList<QPair<ProgressHandler, OperationProgress>> interrupted;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        Controller& controller = answering(serial);
        ControllerStatus& status = controller.device->status;
        // Events not collected yet would be lost, so they stop the reset before anything is
        // changed, unless it is forced.
        if (status.uncollectedEvents > 0 && !force)
            throw UncollectedEvents(serial, status.uncollectedEvents);
        status.uncollectedEvents = 0;
        controller.buffer.clear();
        status.serviceMode = false;
        status.info.locked = false;
        controller.doors.clear();
        controller.doorRuns.clear();
        for (Controller::Run& run : controller.operations) {
            // A run without a handler has nobody to tell. It is removed with the others below, and
            // steps still due then find no operation.
            if (run.progress.state != OperationState::Running || !run.handler)
                continue;
            run.progress.state = OperationState::Failed;
            run.progress.error = QStringLiteral("The controller was reset.");
            interrupted << qMakePair(run.handler, run.progress);
        }
        controller.operations.clear();
        controller.configuration.reset();
        controller.rules.clear();
        controller.heldCards.clear();
        // The numbering goes on: a check of before the reset never ends a later one.
        if (controller.bagchecks)
            controller.bagchecks->clear();
        // The new number stops the tests already scheduled. The schedule is emptied too, as
        // planBatteryTests would otherwise take the same schedule sent after the reset for
        // unchanged and plan nothing.
        ++controller.batteryPlan;
        controller.batterySchedule = {};
    }
    // No configuration at all is told as an empty value, before the interrupted operations hear of
    // their failure.
    _configurationChanged.invoke(serial, std::nullopt);
    for (const auto& [handler, progress] : interrupted)
        handler(progress);
}

void DeviceSimulator::setServiceMode(const QString& serial, bool on)
{
    std::lock_guard<std::mutex> lock(_mutex);
    answering(serial).device->status.serviceMode = on;
}

void DeviceSimulator::deleteTamperInfo(const QString& serial)
{
    std::lock_guard<std::mutex> lock(_mutex);
    answering(serial).device->status.tamper = false;
}

void DeviceSimulator::setAcuIp(const QString& serial, const NetworkSettings& network)
{
    if (network.ip.isNull() || network.netmask.isNull() || network.gateway.isNull())
        throw std::invalid_argument("A controller's network needs an address, a netmask and a gateway.");
    std::lock_guard<std::mutex> lock(_mutex);
    NetworkSettings& kept = answering(serial).device->status.info.network;
    // A port of 0 means that the present one stays. It is read before the settings are
    // overwritten: with 3001 kept and 0 given, the new address goes with 3001.
    const quint16 port = network.udpPort ? network.udpPort : kept.udpPort;
    kept = network;
    kept.udpPort = port;
}

// The first two flags choose the relays and the last one says what happens to them. With relay1
// set, relay2 not set and on false, the first relay goes off and the second stays as it is. The
// reply shows both relays and the inputs.
DeviceGateway::AuxStates DeviceSimulator::switchAuxRelays(const QString& serial, bool relay1, bool relay2, bool on)
{
    std::lock_guard<std::mutex> lock(_mutex);
    AuxStates& aux = answering(serial).device->status.aux;
    if (relay1)
        aux.relay1 = on;
    if (relay2)
        aux.relay2 = on;
    return aux;
}

// -- the power supply and its battery tests --

qorb::common::DelegateConnection DeviceSimulator::onPowerSupplyReported(PowerSupplyHandler handler)
{
    return _powerSupplyReported.add(std::move(handler));
}

qorb::common::DelegateConnection DeviceSimulator::onBatteryTested(std::function<void(const BatteryTestReport&)> handler)
{
    return _batteryTested.add(std::move(handler));
}

// Listeners hear of a supply that is new or different; one taken away or set again unchanged is
// stored without a word. False means there is no such network device.
bool DeviceSimulator::setPowerSupply(const QString& serial, const std::optional<PowerSupply>& supply)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _controllers.find(serial);
        if (found == _controllers.end() || !found->device)
            return false;
        std::optional<PowerSupply>& kept = found->device->status.powerSupply;
        const bool changed = !(kept == supply);
        kept = supply;
        if (!changed || !supply)
            return true;
        // A controller that cannot answer tells of the supply when it is back. Only a flag is
        // kept, so after several changes in the meantime announceWaiting tells just the last.
        found->powerSupplyUnreported = !answers(*found);
        if (found->powerSupplyUnreported)
            return true;
    }
    _powerSupplyReported.invoke(serial, *supply);
    return true;
}

// The whole list is checked before any of it is added. Each test that takes place uses up one
// outcome from the front, and the default outcome serves once the list is empty.
void DeviceSimulator::injectBatteryTests(const QString& serial, const QList<BatteryTestOutcome>& next)
{
    for (const BatteryTestOutcome& outcome : next) {
        if (outcome.samples < 0)
            throw std::invalid_argument("A battery test takes no samples or more.");
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _controllers[serial].batteryOutcomes << next;
}

// The same number of samples gives the same curve. The first value falls by 10 each time while the
// second repeats in threes: 13000 and 1500, 12990 and 1505, 12980 and 1510, then 12970 and 1500
// again.
QList<DeviceGateway::BatterySample> DeviceSimulator::dischargeCurve(int samples)
{
    QList<BatterySample> curve;
    for (int i = 0; i < samples; ++i)
        curve << BatterySample{13000 - 10 * i, 1500 + (i % 3) * 5};
    return curve;
}

namespace {

// The first moment after `after` on the day of the week (1 Monday) at the
// local time.
QDateTime nextWeekday(const QDateTime& after, int dayOfWeek, const QTime& time)
{
    const QDateTime local = after.toLocalTime();
    // The 7 keeps the difference from going negative. From a Wednesday (3) to a Monday (1) it is
    // (1 - 3 + 7) % 7 = 5 days. The same weekday gives 0, which is today.
    QDate date = local.date().addDays((dayOfWeek - local.date().dayOfWeek() + 7) % 7);
    QDateTime next(date, time, Qt::LocalTime);
    // Today's time has passed or is right now, so it is next week's. The week is added to the date
    // and not in milliseconds, which keeps the local time of day when the clocks change.
    if (next <= after)
        next = QDateTime(date.addDays(7), time, Qt::LocalTime);
    return next.toUTC();
}

} // namespace

// An unchanged schedule is left running, so sending the same configuration again does not start
// the rhythm anew: a test every two weeks stays in its week. Takes the mutex itself, so it is
// called after the caller's locked block.
void DeviceSimulator::planBatteryTests(const QString& serial)
{
    quint64 plan = 0;
    QDateTime first;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        Controller& controller = _controllers[serial];
        const ControllerConfiguration::BatteryTests schedule =
            controller.configuration ? controller.configuration->batteryTests : ControllerConfiguration::BatteryTests();
        if (schedule == controller.batterySchedule)
            return;
        controller.batterySchedule = schedule;
        // Raised also when the new schedule holds no tests, as this is what stops the old ones.
        plan = ++controller.batteryPlan;
        if (!schedule.scheduled())
            return;
        first = nextWeekday(_clock->now(), schedule.dayOfWeek, schedule.time);
    }
    later(_clock->now().msecsTo(first), [this, serial, plan, first] { runBatteryTest(serial, plan, first); });
}

// Handles one planned time and schedules the one after it. The next is counted from the planned
// time and not from the clock, so delays do not add up. With a frequency of two weeks it is the
// same local time 14 days on.
void DeviceSimulator::runBatteryTest(const QString& serial, quint64 plan, const QDateTime& at)
{
    BatteryTestReport report{serial, at, {}, {}};
    QDateTime next;
    bool tests = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        Controller& controller = _controllers[serial];
        if (controller.batteryPlan != plan)
            return;
        const ControllerConfiguration::BatteryTests& schedule = controller.batterySchedule;
        const QDateTime local = at.toLocalTime();
        next = QDateTime(local.date().addDays(7 * schedule.frequencyWeeks), schedule.time, Qt::LocalTime).toUTC();
        // Only a power supply of ours tests its battery.
        const auto supply = controller.device ? controller.device->status.powerSupply : std::nullopt;
        // Without such a supply no test runs and no outcome is used up, but the plan goes on, so
        // one set later is tested at the next time.
        tests = supply && supply->ourMaker;
        if (tests) {
            const BatteryTestOutcome outcome =
                controller.batteryOutcomes.isEmpty() ? BatteryTestOutcome() : controller.batteryOutcomes.takeFirst();
            report.result = outcome.result;
            report.samples = dischargeCurve(outcome.samples);
        }
    }
    const QDateTime now = _clock->now();
    later(now.msecsTo(next), [this, serial, plan, next] { runBatteryTest(serial, plan, next); });
    if (!tests)
        return;
    // The report comes when the last sample would be taken; without samples it is due at the
    // planned time itself. It carries no plan number, so a test that has begun is reported even if
    // the schedule changes meanwhile.
    later(now.msecsTo(at.addMSecs(report.samples.size() * BatterySampleMs)), [this, report] {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            Controller& controller = _controllers[report.serial];
            if (!answers(controller)) {
                // Kept until the controller answers again, when announceWaiting tells it.
                controller.unreportedTests << report;
                return;
            }
        }
        _batteryTested.invoke(report);
    });
}

// -- the server's listening sockets, with their addresses --

namespace {

db::SettingsDataKey keyOf(DeviceGateway::ServerSocketRole role)
{
    switch (role) {
    case DeviceGateway::ServerSocketRole::ControllerTcp:
        return db::SettingsDataKey::ServerTcpPort;
    case DeviceGateway::ServerSocketRole::TerminalUdp:
        return db::SettingsDataKey::TerminalServerUdpPort;
    case DeviceGateway::ServerSocketRole::ControllerUdp:
        break;
    }
    return db::SettingsDataKey::ServerUdpPort;
}

const QList<DeviceGateway::ServerSocketRole> allRoles{DeviceGateway::ServerSocketRole::ControllerUdp,
                                                      DeviceGateway::ServerSocketRole::ControllerTcp,
                                                      DeviceGateway::ServerSocketRole::TerminalUdp};

} // namespace

// A role that was never given a port uses its default. Takes the mutex, so it must not be called
// with it held.
quint16 DeviceSimulator::portOf(ServerSocketRole role) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _rolePorts.value(role, quint16(db::getDefaultValue(keyOf(role)).toUInt()));
}

// Moves a role to another port. Listeners are told only if the list of failed ports changes by it:
// going from one working port to another is silent, while leaving a failed one that no other role
// uses is told.
void DeviceSimulator::listenOn(ServerSocketRole role, quint16 port)
{
    const QList<quint16> failedBefore = failedServerSockets();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The same as portOf but without the lock, which is already held here.
        const auto portOfRole = [this](ServerSocketRole other) {
            return _rolePorts.value(other, quint16(db::getDefaultValue(keyOf(other)).toUInt()));
        };
        const quint16 previous = portOfRole(role);
        if (previous == port)
            return;
        _rolePorts.insert(role, port);
        // A port another role still uses stays open.
        const bool shared = std::any_of(allRoles.cbegin(), allRoles.cend(), [&](ServerSocketRole other) {
            return other != role && portOfRole(other) == previous;
        });
        if (!shared)
            _listening.remove(previous);
        // A port already known keeps its state, so one marked as failed beforehand, or through
        // another role, fails for this role too.
        if (!_listening.contains(port))
            _listening.insert(port, true);
    }
    if (failedServerSockets() != failedBefore)
        _socketsChanged.invoke();
}

QList<DeviceGateway::ServerSocket> DeviceSimulator::listeningSockets(ServerSocketRole role) const
{
    // Asked before the lock is taken, as portOf takes it itself.
    const quint16 port = portOf(role);
    std::lock_guard<std::mutex> lock(_mutex);
    QList<ServerSocket> sockets;
    if (!_listening.value(port, false))
        return sockets;
    // One socket for each of the server's addresses, all on the same port. Without addresses the
    // list is empty even though the port listens.
    for (const quint32 address : _serverAddresses)
        sockets << ServerSocket{address, port};
    return sockets;
}

void DeviceSimulator::setServerAddresses(const QList<quint32>& addresses)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _serverAddresses = addresses;
}

QList<quint32> DeviceSimulator::serverAddresses() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _serverAddresses;
}

// -- device tools --

QString DeviceSimulator::stateKey(const Device& device)
{
    // The prefix keeps a terminal and a controller with the same serial apart: T:7 and C:7 have a
    // password and a clock each.
    return (device.kind == DeviceKind::Terminal ? QStringLiteral("T:") : QStringLiteral("C:")) + device.serial;
}

void DeviceSimulator::addTerminal(const QString& serial, bool reachable)
{
    if (serial.isEmpty())
        throw std::invalid_argument("A terminal needs a serial.");
    std::lock_guard<std::mutex> lock(_mutex);
    _terminals.insert(serial, reachable);
}

// Checks that the device can be reached and gives its state, making one at the first use. The
// caller holds the mutex while it uses the reference. Controllers are judged by answering,
// terminals by the flag they were added with.
DeviceSimulator::DeviceState& DeviceSimulator::commandable(const Device& device)
{
    if (device.kind == DeviceKind::Controller)
        answering(device.serial);
    else if (!_terminals.value(device.serial, false))
        throw Unreachable(device.serial);
    return _deviceStates[stateKey(device)];
}

// A silent device has carried out the command all the same; only its confirmation never comes.
// Without a callback nothing is queued, so queued entries can be called unchecked.
void DeviceSimulator::confirmLater(const QString& serial, Confirmed confirmed)
{
    if (!_silentSerials.contains(serial) && confirmed)
        dueLater(1, std::move(confirmed));
}

void DeviceSimulator::dueLater(int devices, Confirmed confirmed)
{
    const quint64 id = ++_lastConfirmation;
    _dueConfirmations.insert(id, {devices, std::move(confirmed)});
    // The mutex is held here and the work locks it again, so the clock must not run it within this
    // call.
    later(ConfirmationDelayMs, [this, id] { deliverConfirmation(id); });
}

// Taking the entry out under the mutex makes sure it is called once, by the timer or by
// deliverConfirmations, whichever comes first. The later one finds nothing and does nothing.
void DeviceSimulator::deliverConfirmation(quint64 id)
{
    Due due;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        due = _dueConfirmations.take(id);
    }
    if (due.confirmed)
        due.confirmed();
}

// Delivers at once all that is due, in the order the commands were sent, as the numbers rise. The
// result counts devices and not callbacks: one command to three devices and one to a single device
// give 4. Confirmations queued by the callbacks themselves wait for their own timers.
int DeviceSimulator::deliverConfirmations()
{
    QMap<quint64, Due> due;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        due.swap(_dueConfirmations);
    }
    int devices = 0;
    for (const Due& confirmation : due) {
        confirmation.confirmed();
        devices += confirmation.devices;
    }
    return devices;
}

void DeviceSimulator::setDevicePassword(const Device& device, const QByteArray& digest, Confirmed confirmed)
{
    std::lock_guard<std::mutex> lock(_mutex);
    DeviceState& state = commandable(device);
    // Reachability is checked first here, so a wrong digest for an unreachable device is reported
    // as unreachable. setDevicePasswords checks the digest first, once for the whole list.
    if (digest.size() != 16)
        throw Refused(QStringLiteral("The device %1 takes only a 16-byte password digest.").arg(device.serial));
    state.digest = digest;
    confirmLater(device.serial, std::move(confirmed));
}

void DeviceSimulator::setDeviceTime(const Device& device, const QDateTime& time, Confirmed confirmed)
{
    if (!time.isValid())
        throw std::invalid_argument("A device's clock needs a valid time.");
    std::lock_guard<std::mutex> lock(_mutex);
    // Kept as a distance from the simulator's clock, so the device's time runs on. Set to 10:05 at
    // 10:00 it is 300000 ms ahead, and at 11:00 deviceTime gives 11:05.
    commandable(device).clockOffsetMs = _clock->now().msecsTo(time);
    confirmLater(device.serial, std::move(confirmed));
}

// Gives the same command to many devices under the caller's mutex, with one confirmation for all.
// Devices are named by their place in the list. With the second of three unreachable and the third
// silent, it returns 1 and later confirms 0; the silent one appears in neither list, though it
// took the command.
QList<int> DeviceSimulator::handOver(const QList<Device>& devices, const std::function<void(DeviceState&)>& take,
                                     ConfirmedTogether confirmed)
{
    QList<int> unreachable;
    QList<int> confirming;
    for (int place = 0; place < devices.size(); ++place) {
        // One unreachable device must not keep the others from getting the command, so its place
        // is noted and the loop goes on.
        try {
            take(commandable(devices.at(place)));
        } catch (const Unreachable&) {
            unreachable << place;
            continue;
        }
        if (!_silentSerials.contains(devices.at(place).serial))
            confirming << place;
    }
    // If no device confirms, the callback is not called at all, not even with an empty list.
    if (!confirming.isEmpty() && confirmed)
        dueLater(confirming.size(), [confirmed = std::move(confirmed), confirming] { confirmed(confirming); });
    return unreachable;
}

QList<int> DeviceSimulator::setDevicePasswords(const QList<Device>& devices, const QByteArray& digest,
                                               ConfirmedTogether confirmed)
{
    if (digest.size() != 16)
        throw Refused(QStringLiteral("The devices take only a 16-byte password digest."));
    std::lock_guard<std::mutex> lock(_mutex);
    return handOver(
        devices, [&digest](DeviceState& state) { state.digest = digest; }, std::move(confirmed));
}

QList<int> DeviceSimulator::setDeviceTimes(const QList<Device>& devices, const QDateTime& time,
                                           ConfirmedTogether confirmed)
{
    if (!time.isValid())
        throw std::invalid_argument("A device's clock needs a valid time.");
    std::lock_guard<std::mutex> lock(_mutex);
    // Worked out once, so all the devices get exactly the same offset even if the clock moves on
    // during the loop.
    const qint64 offsetMs = _clock->now().msecsTo(time);
    return handOver(
        devices, [offsetMs](DeviceState& state) { state.clockOffsetMs = offsetMs; }, std::move(confirmed));
}

QByteArray DeviceSimulator::passwordDigest(const Device& device) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _deviceStates.value(stateKey(device)).digest;
}

QDateTime DeviceSimulator::deviceTime(const Device& device) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _clock->now().addMSecs(_deviceStates.value(stateKey(device)).clockOffsetMs);
}

// Sets the clock wrong directly: unlike setDeviceTime it asks neither whether the device can be
// reached nor for a confirmation.
void DeviceSimulator::setClockOffset(const Device& device, qint64 offsetMs)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _deviceStates[stateKey(device)].clockOffsetMs = offsetMs;
}

// Goes by the serial alone, so it applies to a controller and a terminal that share one. It is
// looked at when a command is given, so confirmations already queued still arrive.
void DeviceSimulator::setConfirms(const QString& serial, bool confirms)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (confirms)
        _silentSerials.remove(serial);
    else
        _silentSerials.insert(serial);
}

} // namespace sarvik::backend
