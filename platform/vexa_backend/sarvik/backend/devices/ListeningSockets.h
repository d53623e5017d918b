#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include <QList>
#include <QPair>

#include <functional>
#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// The sockets on which the server listens for controllers: UDP on saved
// setting 25, TCP on saved setting 64. The settings are read from the store,
// not from a cache, so that a port saved on another workstation counts too;
// a local save moves the sockets at once. Each move, and each socket that
// fails or listens again, is told through the moved handler, on the thread
// that noticed it.
class ListeningSockets
{
public:
    using Socket = QPair<unsigned int, unsigned short>;

    ListeningSockets(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceGateway> devices,
                     std::function<void()> moved);
    ~ListeningSockets();
    ListeningSockets(const ListeningSockets&) = delete;
    ListeningSockets& operator=(const ListeningSockets&) = delete;

    // The controller sockets that listen now, UDP first, each by address.
    QList<Socket> controllerSockets();
    // Brings the sockets to the saved ports; false when the store cannot be read.
    bool follow();

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace sarvik::backend
