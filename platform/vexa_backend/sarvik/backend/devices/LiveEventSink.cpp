#include "sarvik/backend/devices/LiveEventSink.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/AccessEventRecorder.h"
#include "sarvik/backend/devices/DeviceStateStore.h"
#include "sarvik/backend/devices/EventMarks.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"

#include <QDebug>
#include <QHash>

namespace sarvik::backend {

using Kind = DeviceGateway::LiveEventKind;

namespace {

// The controllers' tamper and AUX input states after a batch, on their
// status records and, for a tamper, the controller's last-tampered time.
class ControllerStates
{
public:
    ControllerStates(StoreEntityService& store, common::DataSet& set) : _store(store), _set(set) {}

    void apply(int acuId, const DeviceGateway::LiveEvent& event)
    {
        switch (event.kind) {
        case Kind::Tamper:
            status(acuId)->setTamperStatus(true);
            if (const auto acu = controller(acuId))
                acu->setLastTampered(event.time);
            break;
        case Kind::AuxActivated:
        case Kind::AuxDeactivated:
            if (event.input == 2)
                status(acuId)->setAuxInput2State(event.kind == Kind::AuxActivated);
            else
                status(acuId)->setAuxInput1State(event.kind == Kind::AuxActivated);
            break;
        default:
            break;
        }
    }

private:
    std::shared_ptr<db::ACUStatus> status(int acuId)
    {
        auto& kept = _statuses[acuId];
        if (!kept)
            kept = DeviceStateStore(_store).statusFor(acuId, _set);
        return kept;
    }
    std::shared_ptr<db::ACU> controller(int acuId)
    {
        if (!_controllers.contains(acuId)) {
            const auto current = _store.getById(db::EntityType::ACU, acuId, common::EntityQueryMethod::Current);
            const auto acu = current ? std::static_pointer_cast<db::ACU>(_store.cloneEntity(current)) : nullptr;
            if (acu)
                _set.addEntities({acu}, common::DataSet::updatedTag + acu->getTypeName());
            _controllers.insert(acuId, acu);
        }
        return _controllers.value(acuId);
    }

    StoreEntityService& _store;
    common::DataSet& _set;
    QHash<int, std::shared_ptr<db::ACUStatus>> _statuses;
    QHash<int, std::shared_ptr<db::ACU>> _controllers;
};

// The batch without what the marks tell stored, which goes to refused; the
// marks then move to its last numbers.
QList<DeviceGateway::BufferedEvent> unmarked(const QList<DeviceGateway::BufferedEvent>& batch,
                                             const LiveEventSink::Numbering& numbering,
                                             QHash<QString, QList<quint64>>& refused)
{
    QHash<QString, quint64> last;
    for (const DeviceGateway::BufferedEvent& each : batch)
        last[each.serial()] = std::max(last.value(each.serial()), each.sequence);
    const QHash<QString, quint64> stored = numbering.marks.read(numbering.source, last.keys());
    QList<DeviceGateway::BufferedEvent> fresh;
    for (const DeviceGateway::BufferedEvent& each : batch) {
        if (each.sequence > stored.value(each.serial()))
            fresh << each;
        else
            refused[each.serial()] << each.sequence;
    }
    for (auto it = last.begin(); it != last.end();) {
        if (it.value() <= stored.value(it.key()))
            it = last.erase(it);
        else
            ++it;
    }
    numbering.marks.write(numbering.source, last);
    return fresh;
}

// The doors whose sensors the batch's live events tell.
QList<int> sensedDoors(const QList<DeviceGateway::BufferedEvent>& batch)
{
    QList<int> doorIds;
    for (const DeviceGateway::BufferedEvent& each : batch) {
        if (each.live && each.live->doorId > 0 && LiveEventSink::sensorAfter(each.live->kind))
            doorIds << each.live->doorId;
    }
    return doorIds;
}

// The Event row of a live event of the controller (empty: no current one has the serial).
std::shared_ptr<db::Event> liveEventRow(StoreEntityService& store, const DeviceGateway::LiveEvent& live,
                                        std::optional<int> controller)
{
    auto event = std::static_pointer_cast<db::Event>(store.create(db::EntityType::Event));
    event->setCode(LiveEventSink::codeOf(live));
    event->setDeviceType(db::EventDeviceType::Controller);
    event->setIsAlert(LiveEventSink::isAlert(live.kind));
    if (controller)
        event->setAcuId(*controller);
    if (live.doorId > 0)
        event->setDoorId(live.doorId);
    if (live.reader > 0)
        event->setReaderId(live.reader);
    if (live.userId)
        event->setUserId(*live.userId);
    event->setTime(live.time);
    event->setReceivedTime(store.now());
    return event;
}

} // namespace

LiveEventSink::LiveEventSink(StoreEntityService& store, std::mutex& doorStatuses, Announce announce)
    : _store(store), _doorStatuses(doorStatuses), _announce(std::move(announce))
{
}

db::EventCode LiveEventSink::codeOf(const DeviceGateway::LiveEvent& event)
{
    switch (event.kind) {
    case Kind::DoorOpened:
        return db::EventCode::OpenCloseEvent432;
    case Kind::DoorClosed:
        return db::EventCode::OpenCloseEvent433;
    case Kind::ForcedOpen:
        return db::EventCode::AlertEvent300;
    case Kind::HeldOpen:
        return db::EventCode::AlertEvent301;
    case Kind::Tamper:
        return db::EventCode::AlertEvent310;
    case Kind::AuxActivated:
        return event.input == 2 ? db::EventCode::ExternalIoEvent1912 : db::EventCode::ExternalIoEvent1910;
    case Kind::AuxDeactivated:
        return event.input == 2 ? db::EventCode::ExternalIoEvent1913 : db::EventCode::ExternalIoEvent1911;
    case Kind::StressTest:
        return db::EventCode::StressTestEvent;
    case Kind::BagcheckReleased:
        return db::EventCode::Event387;
    case Kind::BagcheckTimedOut:
        return db::EventCode::Event396;
    case Kind::BagcheckFailed:
        return db::EventCode::Event397;
    }
    return db::EventCode::Undefined;
}

bool LiveEventSink::isAlert(Kind kind)
{
    return kind == Kind::ForcedOpen || kind == Kind::HeldOpen || kind == Kind::Tamper;
}

std::optional<bool> LiveEventSink::sensorAfter(Kind kind)
{
    switch (kind) {
    case Kind::DoorOpened:
    case Kind::ForcedOpen:
    case Kind::HeldOpen:
        return true;
    case Kind::DoorClosed:
        return false;
    default:
        return std::nullopt;
    }
}

QList<int> LiveEventSink::store(const QList<DeviceGateway::BufferedEvent>& given, const Numbering* numbering)
{
    if (given.isEmpty())
        return {};
    const std::lock_guard<std::mutex> lock(_doorStatuses);
    AccessEventRecorder recorder(_store);
    QHash<QString, std::optional<int>> controllers;
    const auto controllerOf = [&](const QString& serial) {
        if (!controllers.contains(serial))
            controllers.insert(serial, recorder.controllerIdOf(serial));
        return controllers.value(serial);
    };
    auto set = std::make_shared<common::DataSet>();
    // Read in the transaction that stores them: a door's first status is one
    // row, also when its controller's communication is stored meanwhile.
    Transaction transaction(_store.transactions());
    QHash<QString, QList<quint64>> refused;
    const QList<DeviceGateway::BufferedEvent> batch = numbering ? unmarked(given, *numbering, refused) : given;
    const DeviceStateStore::DoorStatuses statuses = DeviceStateStore(_store).doorStatusesFor(sensedDoors(batch), *set);
    QList<std::shared_ptr<db::Event>> events;
    ControllerStates controllerStates(_store, *set);
    for (const DeviceGateway::BufferedEvent& each : batch) {
        if (each.access) {
            events << recorder.eventOf(*each.access, controllerOf(each.access->serial));
            continue;
        }
        if (!each.live)
            continue;
        const DeviceGateway::LiveEvent& live = *each.live;
        const std::optional<int> controller = controllerOf(live.serial);
        events << liveEventRow(_store, live, controller);
        if (controller)
            controllerStates.apply(*controller, live);
        const std::optional<bool> sensor = sensorAfter(live.kind);
        if (!sensor || live.doorId <= 0)
            continue;
        const auto status = statuses.value(live.doorId);
        status->setCommunicationStatus(db::DoorStatusCommunicationStatus::Reliable);
        status->setSensorStatus(*sensor);
    }
    DeviceStateStore::addChangedDoorStatuses(statuses, *set);
    for (const auto& event : events)
        set->addEntities({event}, common::DataSet::createdTag + event->getTypeName());
    _store.persistDataSet(set);
    transaction.commit();
    for (auto it = refused.cbegin(); it != refused.cend(); ++it)
        qCWarning(lcVexaBackend).noquote()
            << "The controller" << it.key() << "handed over" << counted(it.value().size(), "event", "events")
            << QStringLiteral("that the store holds already (numbers %1 to %2): they are not stored twice.")
                   .arg(it.value().first())
                   .arg(it.value().last());
    QList<int> ids;
    for (const auto& event : events)
        ids << event->getId();
    if (_announce && !ids.isEmpty())
        _announce(ids);
    return ids;
}

} // namespace sarvik::backend
