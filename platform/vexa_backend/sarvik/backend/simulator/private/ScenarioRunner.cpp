/*
 * Turns a scenario into clock callbacks that drive the simulated devices. start first matches the
 * scenario to the store's entities in resolve, which fills the door tables and describes the
 * controllers to the simulator, and then puts the script's events and the first traffic step on
 * the clock. From there control comes back through later: a scripted event runs play, while a
 * traffic step acts and books its successor. Script and traffic find their doors in the tables
 * resolve filled, and the traffic draws from one seeded generator.
 */
#include "sarvik/backend/simulator/private/ScenarioRunner.h"

#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/simulator/SimPlateReaders.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/ReaderACURelation.h"

#include <algorithm>
#include <stdexcept>

namespace sarvik::backend {

using ScriptKind = SimScenario::Kind;
using LiveKind = DeviceGateway::LiveEventKind;

// The parameter is moved away first, so the seed and the cards are read from the member. That
// works because _scenario is declared before _random and _cards, and members are initialised in
// declaration order.
ScenarioRunner::ScenarioRunner(DeviceSimulator& simulator, SimClock& clock, SimScenario scenario)
    : _simulator(simulator), _clock(clock), _scenario(std::move(scenario)), _random(_scenario.seed),
      _cards(_scenario.trafficCards())
{
}

ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::later(qint64 delayMs, std::function<void()> fn)
{
    // The callback holds a weak reference to _alive, which dies with the runner. A callback that
    // comes due afterwards finds it expired and skips fn, whose captured this would be dangling by
    // then.
    _clock.schedule(delayMs, [alive = std::weak_ptr<void>(_alive), fn = std::move(fn)] {
        if (alive.lock())
            fn();
    });
}

void ScenarioRunner::resolve(StoreEntityService& store)
{
    QHash<QString, int> controllers;
    for (const auto& entity : store.getAll(db::EntityType::ACU, common::EntityQueryMethod::Current)) {
        const auto acu = std::static_pointer_cast<db::ACU>(entity);
        // When two store entries share a serial, the first one read keeps it.
        if (!controllers.contains(acu->getSerial()))
            controllers.insert(acu->getSerial(), acu->getId());
    }
    for (const SimScenario::Controller& each : _scenario.controllers) {
        const QString serial = each.network.status.info.serial;
        if (!controllers.contains(serial))
            throw std::invalid_argument(
                QStringLiteral("The store has no controller %1 of the scenario.").arg(serial).toStdString());
        const int acuId = controllers.value(serial);
        QHash<int, int> readerInputs; // reader -> input
        for (const auto& pair :
             store
                 .getRelationsOf(db::HandleType::ReaderACURelation_ReadersHandle, {acuId},
                                 common::RelationQueryMethod::Current, common::EntityQueryMethod::Current)
                 .value(acuId)) {
            const auto port = std::dynamic_pointer_cast<db::ReaderACURelation>(pair.second);
            if (pair.first && port)
                readerInputs.insert(pair.first->getId(), port->getNumber());
        }
        // The owners asked about are the readers, so the result is keyed by reader id: it.key()
        // below is a reader, and readerInputs gives back its input.
        const auto doorsOfReaders =
            store.getRelationsOf(db::HandleType::DoorReaderRelation_DoorHandle, readerInputs.keys(),
                                 common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
        DeviceGateway::ControllerLayout layout{serial, {}, acuId};
        for (auto it = doorsOfReaders.begin(); it != doorsOfReaders.end(); ++it) {
            for (const auto& pair : it.value()) {
                const auto door = std::dynamic_pointer_cast<db::Door>(pair.first);
                if (!door)
                    continue;
                // A door with several readers comes up once for each, and operator[] returns the
                // same entry again. With reader 11 on input 1 and reader 12 on input 2, the door
                // ends up holding {1: 11, 2: 12}, and the layout lists both readers under its id.
                Door& kept = _doors[serial][door->getName()];
                kept.serial = serial;
                kept.id = door->getId();
                kept.readers.insert(readerInputs.value(it.key()), it.key());
                layout.doors[door->getId()].readers << it.key();
            }
        }
        // The scenario's doors must have been found above. Those alone go to _allDoors for the
        // traffic, while the layout carries the store's other doors on the controller too.
        for (const SimScenario::Door& door : each.doors) {
            if (!_doors.value(serial).contains(door.name))
                throw std::invalid_argument(QStringLiteral("The store has no door \"%1\" on the controller %2.")
                                                .arg(door.name, serial)
                                                .toStdString());
            _allDoors << _doors.value(serial).value(door.name);
        }
        _simulator.configureController(layout);
    }
}

void ScenarioRunner::start(StoreEntityService& store)
{
    resolve(store);
    for (const SimScenario::ScriptEvent& event : _scenario.events)
        later(event.at, [this, event] { play(event); });
    // The traffic step draws a door by index, so it must not run on an empty list.
    if (_scenario.traffic && !_allDoors.isEmpty())
        scheduleTraffic();
}

void ScenarioRunner::raise(const Door& door, LiveKind kind)
{
    _simulator.raiseLiveEvent({door.serial, kind, door.id, 0, _clock.now()});
}

void ScenarioRunner::play(const SimScenario::ScriptEvent& event)
{
    const Door door = _doors.value(event.controller).value(event.door);
    const QDateTime now = _clock.now();
    switch (event.kind) {
    case ScriptKind::Card: {
        // The script names a reader by its input on the controller, so the door holding that input
        // supplies the store's reader id. With no such door no card is presented.
        for (const Door& each : _doors.value(event.controller)) {
            if (each.readers.contains(event.reader)) {
                _simulator.presentCard(event.controller, each.readers.value(event.reader), event.card);
                break;
            }
        }
        break;
    }
    case ScriptKind::DoorOpened:
        raise(door, LiveKind::DoorOpened);
        break;
    case ScriptKind::DoorClosed:
        raise(door, LiveKind::DoorClosed);
        break;
    case ScriptKind::ForcedOpen:
        raise(door, LiveKind::ForcedOpen);
        break;
    case ScriptKind::HeldOpen:
        raise(door, LiveKind::HeldOpen);
        break;
    case ScriptKind::Tamper:
        _simulator.raiseLiveEvent({event.controller, LiveKind::Tamper, 0, 0, now});
        break;
    case ScriptKind::AuxActivated:
        _simulator.raiseLiveEvent({event.controller, LiveKind::AuxActivated, 0, event.input, now});
        break;
    case ScriptKind::AuxDeactivated:
        _simulator.raiseLiveEvent({event.controller, LiveKind::AuxDeactivated, 0, event.input, now});
        break;
    case ScriptKind::Unreachable:
        _simulator.setReachable(event.controller, false);
        break;
    case ScriptKind::Reachable:
        _simulator.setReachable(event.controller, true);
        break;
    case ScriptKind::Plate:
    case ScriptKind::PlateSocketLost:
    case ScriptKind::PlateSocketBack:
        playPlate(event);
        break;
    }
}

void ScenarioRunner::playPlate(const SimScenario::ScriptEvent& event)
{
    const SimScenario::PlateReader* reader = _scenario.plateReader(event.plateReader);
    if (!_plateReaders || !reader)
        return;
    if (event.kind == ScriptKind::Plate) {
        _plateReaders->presentPlate(reader->host, event.channel, event.plate);
        return;
    }
    // Losing and regaining a socket share this call: the last argument is true for PlateSocketBack
    // and false for PlateSocketLost.
    _plateReaders->setAnswering(reader->host,
                                event.dataSocket ? SimPlateReaders::Socket::Data : SimPlateReaders::Socket::Control,
                                event.kind == ScriptKind::PlateSocketBack);
}

void ScenarioRunner::addPlateDevices(SimPlateReaders& plateReaders, const SimScenario& scenario)
{
    for (const SimScenario::PlateReader& each : scenario.plateReaders) {
        if (!each.host.isEmpty())
            plateReaders.addDevice({each.host, each.controlPort, each.dataPort});
    }
}

void ScenarioRunner::scheduleTraffic()
{
    const qint64 every = _scenario.traffic->everyMs;
    // The gap is half the interval plus a random part below the whole interval: with everyMs 10000
    // it lies between 5000 and 14999 ms, about 10000 on average.
    later(every / 2 + qint64(_random.bounded(quint32(every))), [this] {
        // The step draws its random numbers before the next gap is drawn; swapping the two would
        // change the sequence a given seed produces.
        trafficStep();
        scheduleTraffic();
    });
}

// A card at a random reader, the traffic's own or a user's, which opens
// its door for a while when granted; now and then a door forced or held
// open instead.
void ScenarioRunner::trafficStep()
{
    const SimScenario::Traffic& traffic = *_scenario.traffic;
    const Door door = _allDoors.at(int(_random.bounded(quint32(_allDoors.size()))));
    // The draw is 0 to 99, so an alertPercent of 5 matches on 0 to 4, 0 never matches and 100
    // always does.
    if (int(_random.bounded(100u)) < traffic.alertPercent) {
        raise(door, _random.bounded(2u) ? LiveKind::HeldOpen : LiveKind::ForcedOpen);
        later(OpenMs, [this, door] { raise(door, LiveKind::DoorClosed); });
        return;
    }
    if (door.readers.isEmpty())
        return;
    QList<int> readers = door.readers.values();
    std::sort(readers.begin(), readers.end()); // a hash's order differs between runs
    const int reader = readers.at(int(_random.bounded(quint32(readers.size()))));
    const quint64 card = _cards.at(int(_random.bounded(quint32(_cards.size()))));
    const auto decision = _simulator.presentCard(door.serial, reader, card);
    if (!decision || !decision->granted())
        return;
    raise(door, LiveKind::DoorOpened);
    later(OpenMs, [this, door] { raise(door, LiveKind::DoorClosed); });
}

} // namespace sarvik::backend
