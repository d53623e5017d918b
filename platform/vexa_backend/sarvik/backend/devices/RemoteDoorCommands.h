#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/db/EventCode.h"

#include <memory>
#include <optional>

namespace sarvik::db {
class ACU;
class Door;
} // namespace sarvik::db

namespace sarvik::backend {

class StoreEntityService;

// One remote command to a door: found the door's controller in the store
// (through the door's readers), describes it to the gateway, sends the
// command, and stores the door's resulting status with an event of the
// command in one transaction. Every failure is an APIException and stores
// nothing.
class RemoteDoorCommands
{
public:
    RemoteDoorCommands(StoreEntityService& store, DeviceGateway& gateway);

    // The code of the event the command leaves.
    static db::EventCode eventCodeOf(DeviceGateway::DoorCommand command, std::optional<int> direction);
    // The id of the stored event.
    int send(int doorId, DeviceGateway::DoorCommand command, std::optional<int> direction = std::nullopt);

    struct Target
    {
        std::shared_ptr<db::Door> door;
        std::shared_ptr<db::ACU> controller;
    };
    // The current door with its controller.
    Target targetOf(int doorId);
    // The controller's doors with their readers and operations, as stored.
    DeviceGateway::ControllerLayout layoutOf(const db::ACU& controller);

private:
    int store(const Target& target, DeviceGateway::DoorCommand command, std::optional<int> direction,
              const DeviceGateway::DoorReply& reply);

    StoreEntityService& _store;
    DeviceGateway& _gateway;
};

} // namespace sarvik::backend
