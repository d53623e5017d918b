#include "sarvik/backend/simulator/SimulatedDevices.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/controllers/ReceivedConfigurationStore.h"
#include "sarvik/backend/devices/DeviceRuntime.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/devices/PlateReaderStore.h"
#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/records/ShutdownDeadline.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/simulator/LiveTraffic.h"
#include "sarvik/backend/simulator/SimPlateReaders.h"
#include "sarvik/backend/simulator/private/ScenarioRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/details/ILifecycleServiceMeta.h"

#include "qorb/common/WorkerBlockScope.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace sarvik::backend {

namespace {

// A file that cannot be used leaves the network empty rather than stopping
// the program.
void loadNetworkScenario(DeviceSimulator& simulator, SimPlateReaders& plateReaders)
{
    const QString named = qEnvironmentVariable("VEXA_SIM_SCENARIO");
    QFile file(named.isEmpty() ? QStringLiteral(":/simulator/network.json") : named);
    QJsonParseError parseError;
    const QJsonDocument document =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &parseError) : QJsonDocument();
    if (!document.isObject()) {
        qCWarning(lcVexaBackend).noquote() << "The controller network scenario" << file.fileName() << "cannot be read.";
        return;
    }
    try {
        simulator.loadScenario(document.object());
        ScenarioRunner::addPlateDevices(plateReaders, SimScenario::parse(document.object()));
    } catch (const std::invalid_argument& error) {
        qCWarning(lcVexaBackend).noquote()
            << "The controller network scenario" << file.fileName() << "is refused:" << error.what();
    }
}

} // namespace

SimulatedDevices::SimulatedDevices(std::shared_ptr<StoreEntityService> store, std::shared_ptr<SimClock> clock)
    : _store(std::move(store)), _clock(std::move(clock)), _simulator(std::make_shared<DeviceSimulator>(_clock)),
      _plateReaders(std::make_shared<SimPlateReaders>([clock = _clock] { return clock->now(); }))
{
    loadNetworkScenario(*_simulator, *_plateReaders);
    _liveTraffic = std::make_shared<LiveTraffic>(_store, _simulator, _clock);
    _liveTraffic->setPlateReaders(_plateReaders);
    _control = std::make_shared<SimControlServer>(_store, _simulator, _clock);
    _control->setPlateReaders(_plateReaders);
}

SimulatedDevices::~SimulatedDevices()
{
    _keptConfigurations.disconnect();
    _plateReads.disconnect();
}

void SimulatedDevices::keepControllerMemory(std::shared_ptr<DeviceWriter> writer)
{
    const std::weak_ptr<StoreEntityService> store = _store;
    const std::weak_ptr<DeviceSimulator> simulator = _simulator;
    _keptConfigurations = _simulator->onConfigurationChanged(
        [store, simulator, writer = writer.get()](const QString& serial,
                                                  const std::optional<ControllerConfiguration>& held) {
            const auto save = [store, serial](const std::optional<ControllerConfiguration>& configuration) {
                if (const auto alive = store.lock())
                    ReceivedConfigurationStore(*alive).save(serial, configuration);
            };
            writer->storeLatest(
                QStringLiteral("configuration %1").arg(serial),
                QStringLiteral("configuration the controller %1 received").arg(serial), [save, held] { save(held); },
                [save, simulator, serial] {
                    if (const auto alive = simulator.lock())
                        save(alive->configuration(serial));
                });
        });
}

void SimulatedDevices::restoreControllerMemory()
{
    QMap<QString, ControllerConfiguration> kept;
    try {
        kept = ReceivedConfigurationStore(*_store).load();
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend) << "The controllers' configurations were not restored:" << error.what();
    }
    for (auto it = kept.begin(); it != kept.end(); ++it)
        _simulator->restoreConfiguration(it.key(), it.value());
}

// The lifecycle tells of the devices on a task's thread; the control server
// listens and closes on its own, which that thread waits for.
void SimulatedDevices::followLifecycle(const common::details::ILifecycleServiceMeta& lifecycle, Services services,
                                       std::shared_ptr<const ShutdownDeadline> endsBy)
{
    using Meta = common::details::ILifecycleServiceMeta;
    _liveTraffic->setInstallation({services.initializeAll, services.uploadAll});
    _control->setTerminalPassages(services.presentAtTerminal);
    _plateReads = _plateReaders->onPlateRead(services.plateRead);
    QObject::connect(&lifecycle, &Meta::initializeACUCommunication, [this] { restoreControllerMemory(); });
    QObject::connect(&lifecycle, &Meta::initializeACUCommunication,
                     [traffic = std::weak_ptr<LiveTraffic>(_liveTraffic), database = services.database,
                      store = std::weak_ptr<StoreEntityService>(_store)] {
                         const auto alive = traffic.lock();
                         const auto opened = store.lock();
                         const auto data = database();
                         if (!alive || !opened || !data)
                             return;
                         alive->databaseOpened(data->type_ == common::DatabaseType::SQLite3 ? data->path_ : QString(),
                                               opened->schemaStatus().created);
                     });
    QObject::connect(&lifecycle, &Meta::deinitializeACUCommunication,
                     [traffic = std::weak_ptr<LiveTraffic>(_liveTraffic)] {
                         if (const auto alive = traffic.lock())
                             alive->databaseClosed();
                     });
    // The server connects to the stored recognizers once it talks to the devices.
    QObject::connect(
        &lifecycle, &Meta::initializeACUCommunication,
        [readers = std::weak_ptr<SimPlateReaders>(_plateReaders), store = std::weak_ptr<StoreEntityService>(_store)] {
            const auto alive = readers.lock();
            const auto opened = store.lock();
            if (!alive || !opened)
                return;
            try {
                alive->configure(PlateReaderStore(opened).recognizers());
            } catch (const std::exception& error) {
                qCWarning(lcVexaBackend) << "The plate readers were not connected:" << error.what();
            }
        });
    QObject::connect(
        &lifecycle, &Meta::initializeACUCommunication,
        [server = std::weak_ptr<SimControlServer>(_control), database = services.database, siteOf = services.siteOf] {
            const auto alive = server.lock();
            if (const auto data = database(); alive && data)
                alive->listen(SimControlServer::socketPath(SimControlServer::folder(), siteOf(*data)));
        });
    // At the end a request under way is awaited while the devices' writes
    // are, as what it makes goes to them; on the lifecycle's pool worker,
    // which it lends while it waits.
    QObject::connect(
        &lifecycle, &Meta::deinitializeACUCommunication, [server = std::weak_ptr<SimControlServer>(_control), endsBy] {
            const qorb::common::WorkerBlockScope blocking;
            if (const auto alive = server.lock())
                alive->close(endsBy->isSet() ? endsBy->deadline(DeviceRuntime::ClosingMs) : endsBy->deadline());
        });
}

bool SimulatedDevices::end(QDeadlineTimer deadline)
{
    _keptConfigurations.disconnect();
    _plateReads.disconnect();
    _liveTraffic->databaseClosed();
    return _control->stop(deadline); // no request reaches services going away
}

} // namespace sarvik::backend
