/*
 * Simulates card readers, the server's sockets, door controllers and device tools behind one
 * object. Calls are handed to four parts, and the tools part is built on the controllers part, so
 * both work with the same controllers. Handlers are moved on to the part that will call them, and
 * the connection it gives is returned to the caller. The little logic kept here checks the clock,
 * applies a scenario and counts kept events from two controller queries.
 */
#include "sarvik/backend/simulator/DeviceSimulator.h"

#include "sarvik/backend/simulator/private/SimControllers.h"
#include "sarvik/backend/simulator/private/SimDeviceTools.h"
#include "sarvik/backend/simulator/private/SimReaders.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/simulator/private/SimServerSockets.h"

#include <QUuid>

#include <stdexcept>

namespace sarvik::backend {

namespace {

// Returns the clock it has tested, so that the check fits inside the constructor's initialiser
// list; a null clock throws before the constructor finishes, and no simulator comes into being.
std::shared_ptr<SimClock> requireClock(std::shared_ptr<SimClock> clock)
{
    if (!clock)
        throw std::invalid_argument("The device simulator needs a clock.");
    return clock;
}

} // namespace

// Members are initialised in the order the class declares them, not as listed here. The readers
// must come before the other parts that take the clock, because the null check sits in their
// argument, and _controllers must come before _tools, whose constructor is given the object it
// points to.
DeviceSimulator::DeviceSimulator(std::shared_ptr<SimClock> clock)
    : _readers(std::make_unique<SimReaders>(requireClock(clock))), _sockets(std::make_unique<SimServerSockets>()),
      _controllers(std::make_unique<SimControllers>(clock)),
      _tools(std::make_unique<SimDeviceTools>(clock, *_controllers)),
      _eventSource(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

// A unique_ptr can delete only a complete type, so the destructor is defined here, after the
// headers of the parts are included.
DeviceSimulator::~DeviceSimulator() = default;

// -- the readers --

QMap<int, QString> DeviceSimulator::deskReaders() const
{
    return _readers->deskReaders();
}

QStringList DeviceSimulator::serialReaders() const
{
    return _readers->serialReaders();
}

// The handler comes by value and is moved on, so a caller that passes a temporary pays for no copy
// of what it captured. The other registering methods work the same way.
qorb::common::DelegateConnection DeviceSimulator::onCardRead(CardReadHandler handler)
{
    return _readers->onCardRead(std::move(handler));
}

void DeviceSimulator::addDeskReader(int number, const QString& name)
{
    _readers->addDeskReader(number, name);
}

void DeviceSimulator::addSerialReader(const QString& name)
{
    _readers->addSerialReader(name);
}

// The arguments choose the overload: an int means a desk reader and a single text a serial reader,
// both answered with a bool. A serial together with a reader number goes to a controller and gives
// an access decision instead.
bool DeviceSimulator::presentCard(int reader, quint64 cardNumber)
{
    return _readers->presentCard(reader, cardNumber);
}

bool DeviceSimulator::presentCard(const QString& serialReader, quint64 cardNumber)
{
    return _readers->presentCard(serialReader, cardNumber);
}

bool DeviceSimulator::presentFinger(int reader, const QByteArray& scanned)
{
    return _readers->presentFinger(reader, scanned);
}

// Asks the class rather than _readers, so the readers added to this simulator play no part in the
// template.
QByteArray DeviceSimulator::fingerTemplate(const QString& finger)
{
    return SimReaders::fingerTemplate(finger);
}

// -- the server's sockets --

QList<quint16> DeviceSimulator::failedServerSockets() const
{
    return _sockets->failedServerSockets();
}

qorb::common::DelegateConnection DeviceSimulator::onServerSocketsChanged(std::function<void()> handler)
{
    return _sockets->onServerSocketsChanged(std::move(handler));
}

// Names the socket by its port alone, while listenOn, portOf and listeningSockets go by role.
void DeviceSimulator::setServerSocketListening(quint16 port, bool listening)
{
    _sockets->setServerSocketListening(port, listening);
}

void DeviceSimulator::listenOn(ServerSocketRole role, quint16 port)
{
    _sockets->listenOn(role, port);
}

quint16 DeviceSimulator::portOf(ServerSocketRole role) const
{
    return _sockets->portOf(role);
}

QList<DeviceGateway::ServerSocket> DeviceSimulator::listeningSockets(ServerSocketRole role) const
{
    return _sockets->listeningSockets(role);
}

void DeviceSimulator::setServerAddresses(const QList<quint32>& addresses)
{
    _sockets->setServerAddresses(addresses);
}

QList<quint32> DeviceSimulator::serverAddresses() const
{
    return _sockets->serverAddresses();
}

// -- the controllers as the store describes them, and their doors --

void DeviceSimulator::configureController(const ControllerLayout& layout)
{
    _controllers->configureController(layout);
}

DeviceGateway::DoorReply DeviceSimulator::sendDoorCommand(const DoorCommandRequest& request)
{
    return _controllers->sendDoorCommand(request);
}

std::optional<DeviceGateway::ControllerLayout> DeviceSimulator::controller(const QString& serial) const
{
    return _controllers->controller(serial);
}

// keptEvents walks this same list, so a controller left out here is missing from its counts too.
QList<DeviceGateway::ControllerLayout> DeviceSimulator::heldLayouts() const
{
    return _controllers->heldLayouts();
}

QList<DeviceSimulator::ReceivedCommand> DeviceSimulator::receivedCommands() const
{
    return _controllers->receivedCommands();
}

void DeviceSimulator::setReachable(const QString& serial, bool reachable)
{
    _controllers->setReachable(serial, reachable);
}

qorb::common::DelegateConnection
DeviceSimulator::onAnswersChanged(std::function<void(const QString& serial, bool answers)> handler)
{
    return _controllers->onAnswersChanged(std::move(handler));
}

// -- the network, discovery and the operations --

void DeviceSimulator::addController(const NetworkController& controller)
{
    _controllers->addController(controller);
}

std::optional<DeviceSimulator::NetworkController> DeviceSimulator::networkController(const QString& serial) const
{
    return _controllers->networkController(serial);
}

void DeviceSimulator::setReleasedFirmware(const QString& type, const QString& version)
{
    _controllers->setReleasedFirmware(type, version);
}

QString DeviceSimulator::releasedFirmware(const QString& type) const
{
    return _controllers->releasedFirmware(type);
}

// Adds to what the simulator already holds; nothing is cleared first. To start from an empty
// state, load the scenario into a new simulator.
void DeviceSimulator::loadScenario(const QJsonObject& scenario)
{
    // The whole scenario is parsed before anything is applied, so a parse that throws leaves the
    // simulator as it was.
    const SimScenario parsed = SimScenario::parse(scenario);
    for (auto it = parsed.releasedFirmware.begin(); it != parsed.releasedFirmware.end(); ++it)
        setReleasedFirmware(it.key(), it.value());
    // Runs after the firmware loop, so the released versions are already set when the controllers
    // are added. Only the network part of each parsed controller is used here.
    for (const SimScenario::Controller& controller : parsed.controllers)
        addController(controller.network);
}

int DeviceSimulator::bootCount(const QString& serial) const
{
    return _controllers->bootCount(serial);
}

// Returns no result: what is found arrives through onControllerDiscovered and the progress through
// onDiscoveryPercentChanged. Connect those handlers before starting, so that no early report is
// missed.
void DeviceSimulator::startDiscovery(bool includeLocked)
{
    _controllers->startDiscovery(includeLocked);
}

qorb::common::DelegateConnection
DeviceSimulator::onControllerDiscovered(std::function<void(const ControllerInfo&)> handler)
{
    return _controllers->onControllerDiscovered(std::move(handler));
}

qorb::common::DelegateConnection DeviceSimulator::onDiscoveryPercentChanged(std::function<void(int)> handler)
{
    return _controllers->onDiscoveryPercentChanged(std::move(handler));
}

// Initialisation, firmware upgrade and configuration upload share startOperation and differ in the
// Operation value they pass, so a change there touches all three.
void DeviceSimulator::initializeController(const QString& serial, ProgressHandler handler)
{
    _controllers->startOperation(serial, Operation::Initialization, std::move(handler));
}

void DeviceSimulator::upgradeFirmware(const QString& serial, ProgressHandler handler)
{
    _controllers->startOperation(serial, Operation::FirmwareUpgrade, std::move(handler));
}

void DeviceSimulator::uploadConfiguration(const QString& serial, const ControllerConfiguration& configuration,
                                          ProgressHandler handler)
{
    // The upload is the only one of the three operations that passes a configuration along.
    _controllers->startOperation(serial, Operation::ConfigurationUpload, std::move(handler), configuration);
}

// Needs no Operation argument, because of the three operations only the upload can be cancelled
// through this class.
bool DeviceSimulator::cancelConfigurationUpload(const QString& serial)
{
    return _controllers->cancelConfigurationUpload(serial);
}

// Progress is asked for by serial and operation together, so use the value the starting call
// passed: Operation::FirmwareUpgrade after upgradeFirmware, for instance.
std::optional<DeviceGateway::OperationProgress> DeviceSimulator::operationProgress(const QString& serial,
                                                                                   Operation operation) const
{
    return _controllers->operationProgress(serial, operation);
}

std::optional<ControllerConfiguration> DeviceSimulator::configuration(const QString& serial) const
{
    return _controllers->configuration(serial);
}

// Hands the configuration over directly, without startOperation or a progress handler, unlike
// uploadConfiguration.
void DeviceSimulator::restoreConfiguration(const QString& serial, const ControllerConfiguration& held)
{
    _controllers->restoreConfiguration(serial, held);
}

qorb::common::DelegateConnection DeviceSimulator::onConfigurationChanged(ConfigurationHandler handler)
{
    return _controllers->onConfigurationChanged(std::move(handler));
}

// -- maintenance --

DeviceGateway::PingReply DeviceSimulator::testCommunication(const QString& serial)
{
    return _controllers->testCommunication(serial);
}

DeviceGateway::ControllerStatus DeviceSimulator::controllerStatus(const QString& serial) const
{
    return _controllers->controllerStatus(serial);
}

void DeviceSimulator::rebootAcu(const QString& serial)
{
    _controllers->rebootAcu(serial);
}

void DeviceSimulator::resetController(const QString& serial, bool force)
{
    _controllers->resetController(serial, force);
}

void DeviceSimulator::setServiceMode(const QString& serial, bool on)
{
    _controllers->setServiceMode(serial, on);
}

void DeviceSimulator::deleteTamperInfo(const QString& serial)
{
    _controllers->deleteTamperInfo(serial);
}

void DeviceSimulator::setAcuIp(const QString& serial, const NetworkSettings& network)
{
    _controllers->setAcuIp(serial, network);
}

// One on value serves both relays, so turning relay 1 on and relay 2 off takes two calls.
DeviceGateway::AuxStates DeviceSimulator::switchAuxRelays(const QString& serial, bool relay1, bool relay2, bool on)
{
    return _controllers->switchAuxRelays(serial, relay1, relay2, on);
}

// -- cards, PINs and codes at the controllers' readers, and live events --

std::optional<AccessDecider::Decision> DeviceSimulator::presentCard(const QString& serial, int reader,
                                                                    quint64 cardNumber)
{
    // The decision is optional, here as in presentPin and enterPin, so callers must test it before
    // reading it.
    return _controllers->presentCard(serial, reader, cardNumber);
}

std::optional<AccessDecider::Decision> DeviceSimulator::presentPin(const QString& serial, int reader, int userNumber,
                                                                   const QString& pin)
{
    return _controllers->presentPin(serial, reader, userNumber, pin);
}

// Takes the typed digits as one text, where presentPin gets the user number and the PIN
// separately.
std::optional<AccessDecider::Decision> DeviceSimulator::enterPin(const QString& serial, int reader,
                                                                 const QString& digits)
{
    return _controllers->enterPin(serial, reader, digits);
}

// Takes no serial, so a call cannot be limited to one controller.
void DeviceSimulator::resetAntiPassbackStates()
{
    _controllers->resetAntiPassbackStates();
}

void DeviceSimulator::setTellingForTesting(std::function<void()> telling)
{
    _controllers->setTellingForTesting(std::move(telling));
}

qorb::common::DelegateConnection DeviceSimulator::onAccessDecided(std::function<void(const AccessEvent&)> handler)
{
    return _controllers->onAccessDecided(std::move(handler));
}

bool DeviceSimulator::raiseLiveEvent(const LiveEvent& event)
{
    return _controllers->raiseLiveEvent(event);
}

qorb::common::DelegateConnection DeviceSimulator::onLiveEvent(std::function<void(const LiveEvent&)> handler)
{
    return _controllers->onLiveEvent(std::move(handler));
}

// -- what a silent controller kept --

qorb::common::DelegateConnection DeviceSimulator::onEventsWaiting(std::function<void(const QString&)> handler)
{
    return _controllers->onEventsWaiting(std::move(handler));
}

// Reading and acknowledging are separate calls, which lets a collector store a batch before it
// confirms it. At most max events are asked for at a time, so a longer backlog takes several
// rounds.
QList<DeviceGateway::BufferedEvent> DeviceSimulator::uncollectedEvents(const QString& serial, int max)
{
    return _controllers->uncollectedEvents(serial, max);
}

// One number confirms a whole batch, so it should be passed only once the events it covers are
// stored.
void DeviceSimulator::acknowledgeEvents(const QString& serial, quint64 upTo)
{
    _controllers->acknowledgeEvents(serial, upTo);
}

void DeviceSimulator::keepEvents(const QString& serial, const QList<LiveEvent>& events)
{
    _controllers->keepEvents(serial, events);
}

// Takes the type that uncollectedEvents returns, so events collected earlier can be handed back;
// keepEvents takes plain live events.
void DeviceSimulator::keepUnstored(const QString& serial, const QList<BufferedEvent>& events)
{
    _controllers->keepUnstored(serial, events);
}

// Made once in the constructor and constant for the object's life. Each simulator draws a new
// random UUID, so the text also differs between two runs of the program.
QString DeviceSimulator::eventSource() const
{
    return _eventSource;
}

// Joins two queries: the held layouts give the serials and networkController gives each count.
// With 3 events at A, none at B and no network controller for C, the result holds only A with 3. A
// controller on the network without a held layout is not counted.
QMap<QString, int> DeviceSimulator::keptEvents() const
{
    QMap<QString, int> kept;
    for (const ControllerLayout& layout : _controllers->heldLayouts()) {
        const auto controller = _controllers->networkController(layout.serial);
        // The optional must be tested before its status is read, since a layout can be held for a
        // serial that has no network controller.
        if (controller && controller->status.uncollectedEvents > 0)
            kept.insert(layout.serial, controller->status.uncollectedEvents);
    }
    return kept;
}

// Not const, unlike keptEvents, which is the one to use when the counts are only to be read.
QMap<QString, int> DeviceSimulator::forgetKeptEvents()
{
    return _controllers->forgetKeptEvents();
}

// -- the power supply and its battery tests --

bool DeviceSimulator::setPowerSupply(const QString& serial, const std::optional<PowerSupply>& supply)
{
    // The optional lets a call carry no supply at all, and it is passed on in that form.
    return _controllers->setPowerSupply(serial, supply);
}

qorb::common::DelegateConnection DeviceSimulator::onPowerSupplyReported(PowerSupplyHandler handler)
{
    return _controllers->onPowerSupplyReported(std::move(handler));
}

void DeviceSimulator::injectBatteryTests(const QString& serial, const QList<BatteryTestOutcome>& next)
{
    _controllers->injectBatteryTests(serial, next);
}

qorb::common::DelegateConnection DeviceSimulator::onBatteryTested(std::function<void(const BatteryTestReport&)> handler)
{
    return _controllers->onBatteryTested(std::move(handler));
}

// Comes from SimController itself, not from _controllers, so no serial is needed and no simulated
// controller has to exist.
QList<DeviceGateway::BatterySample> DeviceSimulator::dischargeCurve(int samples)
{
    return SimController::dischargeCurve(samples);
}

// -- device tools --

void DeviceSimulator::addTerminal(const QString& serial, bool reachable)
{
    _tools->addTerminal(serial, reachable);
}

// Returns nothing, so the outcome can reach the caller only through confirmed. What the callback
// captures must therefore still be valid when it is called.
void DeviceSimulator::setDevicePassword(const Device& device, const QByteArray& digest, Confirmed confirmed)
{
    _tools->setDevicePassword(device, digest, std::move(confirmed));
}

void DeviceSimulator::setDeviceTime(const Device& device, const QDateTime& time, Confirmed confirmed)
{
    _tools->setDeviceTime(device, time, std::move(confirmed));
}

// One callback serves the whole group, and unlike the call for a single device this one also
// returns a list at once.
QList<int> DeviceSimulator::setDevicePasswords(const QList<Device>& devices, const QByteArray& digest,
                                               ConfirmedTogether confirmed)
{
    return _tools->setDevicePasswords(devices, digest, std::move(confirmed));
}

QList<int> DeviceSimulator::setDeviceTimes(const QList<Device>& devices, const QDateTime& time,
                                           ConfirmedTogether confirmed)
{
    return _tools->setDeviceTimes(devices, time, std::move(confirmed));
}

QByteArray DeviceSimulator::passwordDigest(const Device& device) const
{
    return _tools->passwordDigest(device);
}

QDateTime DeviceSimulator::deviceTime(const Device& device) const
{
    return _tools->deviceTime(device);
}

// The offset is in milliseconds: 90000 is a minute and a half.
void DeviceSimulator::setClockOffset(const Device& device, qint64 offsetMs)
{
    _tools->setClockOffset(device, offsetMs);
}

void DeviceSimulator::setConfirms(const QString& serial, bool confirms)
{
    _tools->setConfirms(serial, confirms);
}

// Goes to the same object that received the callbacks of the password and time setters, which is
// how the two sides meet.
int DeviceSimulator::deliverConfirmations()
{
    return _tools->deliverConfirmations();
}

} // namespace sarvik::backend
