#pragma once

#include "sarvik/backend/devices/PlateReaderGateway.h"
#include "sarvik/backend/simulator/SimControlServer.h"
#include "sarvik/common/DatabaseConnectionData.h"

#include "qorb/common/DelegateConnection.h"

#include <QDeadlineTimer>

#include <functional>
#include <memory>
#include <optional>

namespace sarvik::common::details {
class ILifecycleServiceMeta;
}

namespace sarvik::backend {

class DeviceSimulator;
class DeviceWriter;
class LiveTraffic;
class ShutdownDeadline;
class SimClock;
class SimPlateReaders;
class StoreEntityService;

// The simulated devices as the backend sets them up: the controllers'
// network on its scenario (the file VEXA_SIM_SCENARIO names, else the
// built-in one), the plate readers, the live traffic, porvane_sim's control
// server on its thread, and what the controllers received, kept in the store.
// What they need of the services above them comes as functions.
class SimulatedDevices
{
public:
    // What the services above tell the simulated devices, and what they hear.
    struct Services
    {
        // The live traffic's new installation initialises its controllers,
        // as registering them does, and uploads to every controller.
        std::function<void()> initializeAll;
        std::function<void()> uploadAll;
        SimControlCommands::PresentAtTerminal presentAtTerminal;
        PlateReaderGateway::PlateReadHandler plateRead;
        // The database the lifecycle opened, and the name of its site.
        std::function<std::optional<common::DatabaseConnectionData>()> database;
        std::function<QString(const common::DatabaseConnectionData&)> siteOf;
    };

    SimulatedDevices(std::shared_ptr<StoreEntityService> store, std::shared_ptr<SimClock> clock);
    ~SimulatedDevices();
    SimulatedDevices(const SimulatedDevices&) = delete;
    SimulatedDevices& operator=(const SimulatedDevices&) = delete;

    const std::shared_ptr<DeviceSimulator>& simulator() const { return _simulator; }
    const std::shared_ptr<SimPlateReaders>& plateReaders() const { return _plateReaders; }
    const std::shared_ptr<LiveTraffic>& liveTraffic() const { return _liveTraffic; }
    const std::shared_ptr<SimControlServer>& control() const { return _control; }

    // What a controller receives is stored through the writer, so that it
    // still holds it when the program starts again on the database.
    void keepControllerMemory(std::shared_ptr<DeviceWriter> writer);
    // While the lifecycle talks to the devices: the controllers hold what
    // they received, the traffic plays on the database, the plate readers are
    // connected and porvane_sim is offered the devices; closing waits for a
    // request under way, during the program's end (endsBy) no longer than
    // the devices' writes go on (DeviceRuntime::ClosingMs).
    // Once, with the services made.
    void followLifecycle(const common::details::ILifecycleServiceMeta& lifecycle, Services services,
                         std::shared_ptr<const ShutdownDeadline> endsBy);
    // Nothing reaches the services any more; false while a porvane_sim
    // request still runs at the deadline: what it uses must then be kept.
    bool end(QDeadlineTimer deadline);

private:
    void restoreControllerMemory();

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<SimClock> _clock;
    std::shared_ptr<DeviceSimulator> _simulator;
    std::shared_ptr<SimPlateReaders> _plateReaders;
    std::shared_ptr<LiveTraffic> _liveTraffic;
    std::shared_ptr<SimControlServer> _control;
    qorb::common::DelegateConnection _keptConfigurations;
    qorb::common::DelegateConnection _plateReads;
};

} // namespace sarvik::backend
