#include "sarvik/backend/devices/RemoteDoorCommands.h"

#include "sarvik/backend/devices/DeviceStateStore.h"
#include "sarvik/backend/records/BuiltInDoorProfiles.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/Event.h"

#include <algorithm>
#include <stdexcept>

namespace sarvik::backend {

using common::APIException;
using common::EntityQueryMethod;
using common::RelationQueryMethod;
using Command = DeviceGateway::DoorCommand;
using db::HandleType;

namespace {

// The first related entity of each owner, by the lowest id.
template <typename T>
QHash<int, std::shared_ptr<T>> firstRelated(StoreEntityService& store, HandleType handle, const QList<int>& owners)
{
    QHash<int, std::shared_ptr<T>> first;
    const auto found = store.getRelationsOf(handle, owners, RelationQueryMethod::Current, EntityQueryMethod::Current);
    for (auto it = found.begin(); it != found.end(); ++it) {
        for (const auto& pair : it.value()) {
            const auto typed = std::dynamic_pointer_cast<T>(pair.first);
            if (typed && (!first.value(it.key()) || typed->getId() < first.value(it.key())->getId()))
                first.insert(it.key(), typed);
        }
    }
    return first;
}

QList<int> relatedIds(StoreEntityService& store, HandleType handle, int owner)
{
    QList<int> ids;
    for (const auto& pair :
         store.getRelationsOf(handle, {owner}, RelationQueryMethod::Current, EntityQueryMethod::Current).value(owner)) {
        if (pair.first)
            ids << pair.first->getId();
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A held door runs the built-in profile of its state; any other follows the profile it was last sent.
int profileInForce(const db::Door& door, const DeviceGateway::DoorReply& reply)
{
    const auto holding = reply.held ? BuiltInDoorProfiles::holding(reply.operation) : std::nullopt;
    return holding.value_or(door.getLastSetDoorProfile());
}

} // namespace

// Open and close events for the momentary commands, door events for those
// that change or show the door's state.
db::EventCode RemoteDoorCommands::eventCodeOf(Command command, std::optional<int> direction)
{
    switch (command) {
    case Command::Open:
        if (!direction)
            return db::EventCode::OpenCloseEvent400;
        return *direction > 0 ? db::EventCode::OpenCloseEvent420 : db::EventCode::OpenCloseEvent421;
    case Command::Close:
        return db::EventCode::OpenCloseEvent440;
    case Command::OpenPermanently:
        return db::EventCode::DoorEvent500;
    case Command::ClosePermanently:
        return db::EventCode::DoorEvent501;
    case Command::UseDoorProfile:
        return db::EventCode::DoorEvent503;
    case Command::MasterlockOn:
        return db::EventCode::DoorEvent530;
    case Command::MasterlockOff:
        return db::EventCode::DoorEvent531;
    }
    throw std::logic_error("Unknown door command");
}

RemoteDoorCommands::RemoteDoorCommands(StoreEntityService& store, DeviceGateway& gateway)
    : _store(store), _gateway(gateway)
{
}

int RemoteDoorCommands::send(int doorId, Command command, std::optional<int> direction)
{
    if (direction && *direction != 1 && *direction != -1)
        throw APIException(APIException::InvalidData, QStringLiteral("The direction must be 1 or -1."));
    const Target target = targetOf(doorId);
    _gateway.configureController(layoutOf(*target.controller));
    DeviceGateway::DoorReply reply;
    try {
        reply = _gateway.sendDoorCommand({target.controller->getSerial(), doorId, command, direction});
    } catch (const DeviceGateway::Unreachable&) {
        throw APIException(APIException::ResourceNotAvailable,
                           QStringLiteral("The controller \"%1\" (%2) does not answer.")
                               .arg(target.controller->getName(), target.controller->getSerial()));
    }
    return store(target, command, direction, reply);
}

RemoteDoorCommands::Target RemoteDoorCommands::targetOf(int doorId)
{
    const auto door =
        std::dynamic_pointer_cast<db::Door>(_store.getById(db::EntityType::Door, doorId, EntityQueryMethod::Current));
    if (!door)
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The door does not exist."));
    const QList<int> readers = relatedIds(_store, HandleType::DoorReaderRelation_ReadersHandle, doorId);
    const auto controllers = firstRelated<db::ACU>(_store, HandleType::ReaderACURelation_AcuHandle, readers);
    for (const int reader : readers) {
        if (const auto controller = controllers.value(reader))
            return {door, controller};
    }
    throw APIException(APIException::InvalidOperation,
                       QStringLiteral("The door \"%1\" has no controller.").arg(door->getName()));
}

DeviceGateway::ControllerLayout RemoteDoorCommands::layoutOf(const db::ACU& controller)
{
    const QList<int> readers = relatedIds(_store, HandleType::ReaderACURelation_ReadersHandle, controller.getId());
    const auto doors = firstRelated<db::Door>(_store, HandleType::DoorReaderRelation_DoorHandle, readers);
    DeviceGateway::ControllerLayout layout{controller.getSerial(), {}, controller.getId()};
    for (const int reader : readers) {
        if (const auto door = doors.value(reader))
            layout.doors[door->getId()].readers << reader;
    }
    const auto statuses = firstRelated<db::DoorStatus>(
        _store, HandleType::DoorCurrentStatusRelation_CurrentStatusHandle, layout.doors.keys());
    for (auto it = layout.doors.begin(); it != layout.doors.end(); ++it) {
        if (const auto status = statuses.value(it.key()))
            it->operation = common::ACUHelper::doorModeToOperation(status->getCurrentMode());
    }
    return layout;
}

int RemoteDoorCommands::store(const Target& target, Command command, std::optional<int> direction,
                              const DeviceGateway::DoorReply& reply)
{
    const int doorId = target.door->getId();
    auto set = std::make_shared<common::DataSet>();
    Transaction transaction(_store.transactions());
    const DeviceStateStore::DoorStatuses statuses = DeviceStateStore(_store).doorStatusesFor({doorId}, *set);
    const auto status = statuses.value(doorId);
    status->setCommunicationStatus(db::DoorStatusCommunicationStatus::Reliable);
    status->setCurrentMode(common::ACUHelper::doorOperationToMode(reply.operation));
    // A momentary open pulses the relay; it stays open only while the door is held open.
    status->setRelayStatus(reply.operation == db::DoorTimelineOperation::Open);
    status->setCurrentProfile(profileInForce(*target.door, reply));
    DeviceStateStore::addChangedDoorStatuses(statuses, *set);

    auto event = std::static_pointer_cast<db::Event>(_store.create(db::EntityType::Event));
    event->setCode(eventCodeOf(command, direction));
    event->setDeviceType(db::EventDeviceType::Controller);
    event->setAcuId(target.controller->getId());
    event->setDoorId(doorId);
    event->setTime(reply.time);
    event->setReceivedTime(_store.now());
    set->addEntities({event}, common::DataSet::createdTag + event->getTypeName());
    _store.persistDataSet(set);
    transaction.commit();
    return event->getId();
}

} // namespace sarvik::backend
