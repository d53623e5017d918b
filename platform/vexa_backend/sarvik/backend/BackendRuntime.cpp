/*
 * Builds the backend in one process, joins its parts and takes it down again. The constructor
 * creates the signal hub, store, entity cache, simulated devices and device runtime, then the
 * services, kept in _parts by type. Parts reach one another largely through callbacks with weak
 * pointers, which do nothing, give a neutral answer or throw once the other side is gone.
 * Lifecycle signals open and close the devices. The destructor stops the work in a fixed order
 * under one shared deadline and, if something still runs, keeps the parts instead of freeing them.
 */
#include "sarvik/backend/BackendRuntime.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/access/AccessControlCoreService.h"
#include "sarvik/backend/access/AdvancedControlCoreService.h"
#include "sarvik/backend/server/AdditionalCoreService.h"
#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/server/BackgroundTaskCoreService.h"
#include "sarvik/backend/attendance/AttendanceCoreService.h"
#include "sarvik/backend/attendance/AutomatedReportScheduler.h"
#include "sarvik/backend/benchmarks/BenchmarkAuthorizator.h"
#include "sarvik/backend/benchmarks/BenchmarkCoreService.h"
#include "sarvik/backend/benchmarks/StressTestRuns.h"
#include "sarvik/backend/CoreServices.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/devices/DeviceCommands.h"
#include "sarvik/backend/devices/DeviceEventIntake.h"
#include "sarvik/backend/devices/DeviceRuntime.h"
#include "sarvik/backend/devices/LiveEventSink.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/settings/EmailCoreService.h"
#include "sarvik/backend/sessions/ContentListenerAuthorizator.h"
#include "sarvik/backend/sessions/EntitySignalCoreService.h"
#include "sarvik/backend/store/changes/ChangeFeed.h"
#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/sessions/FilterCacheCoreService.h"
#include "sarvik/backend/devices/GetCardCoreService.h"
#include "sarvik/backend/server/InProcessPluginLoader.h"
#include "sarvik/backend/server/InProcessServerControl.h"
#include "sarvik/backend/store/InvocationContext.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/settings/MailSink.h"
#include "sarvik/backend/store/changes/OperatorChangeCounter.h"
#include "sarvik/backend/settings/ProtectedSettingsAuthorizator.h"
#include "sarvik/backend/devices/RealTimeClock.h"
#include "sarvik/backend/monitoring/RemoteDoorAuthorizator.h"
#include "sarvik/backend/users/StoredFileAuthorizator.h"
#include "sarvik/backend/sessions/ResourceLockCoreService.h"
#include "sarvik/backend/ServiceInstaller.h"
#include "sarvik/backend/monitoring/MonitorCoreService.h"
#include "sarvik/backend/upload/PendingChangeStore.h"
#include "sarvik/backend/simulator/SimulatedCameraFrames.h"
#include "sarvik/backend/simulator/SimulatedDevices.h"
#include "sarvik/backend/simulator/SimPlateReaders.h"
#include "sarvik/backend/settings/SettingsAPICoreService.h"
#include "sarvik/backend/monitoring/private/SimulatedRecordingsServer.h"
#include "sarvik/backend/settings/SettingsCoreService.h"
#include "sarvik/backend/records/OpenIdProviders.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/users/UsersCoreService.h"
#include "sarvik/backend/upload/UploadCoreService.h"
#include "sarvik/backend/users/UploadFileCoreService.h"
#include "sarvik/backend/upload/UploadQueue.h"
#include "sarvik/backend/simulator/SimulatedSerialPortService.h"
#include "sarvik/backend/monitoring/private/SimulatedTerminalPassages.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/ShutdownDeadline.h"
#include "sarvik/backend/server/ThreadWatcherCoreService.h"
#include "sarvik/backend/devices/TerminalAPICoreService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/BackendContext.h"
#include "sarvik/common/DeadlineJoin.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/IDSignalProxy.h"
#include "sarvik/common/LocalRecordingsServer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/AutomatedReportRule.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_ReportGeneral.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/common/ui/IWorktimeProfilesPage.h"
#include "sarvik/common/RelationSignalProxy.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/ModelDescriptors.h"

#include "qorb/common/AsyncTaskService.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>
#include <QUuid>

#include <mutex>
#include <stdexcept>
#include <algorithm>
#include <vector>

namespace sarvik::backend {

namespace {

// The sanitizer's lookups are process-wide; with several runtimes in one
// process (workstations of one site) they ask the newest live one, so one
// that shuts down leaves the others their privileges.
std::mutex liveCachesMutex;
// Oldest first, newest at the back. The pointers are weak so that the list does not prolong a
// cache's life; expired ones are dropped at the next lookup.
std::vector<std::weak_ptr<common::EntityCacheService>> liveCaches;

void addLiveCache(const std::shared_ptr<common::EntityCacheService>& cache)
{
    std::lock_guard<std::mutex> lock(liveCachesMutex);
    liveCaches.push_back(cache);
}

std::optional<common::PrivilegeSet> cachedPrivilegesOf(const std::shared_ptr<db::Administrator>& admin)
{
    // The strong pointer is taken under the mutex and used after its release: the cache stays
    // alive during the lookup, and other threads need not wait for that lookup to end.
    std::shared_ptr<common::EntityCacheService> cache;
    {
        std::lock_guard<std::mutex> lock(liveCachesMutex);
        liveCaches.erase(
            std::remove_if(liveCaches.begin(), liveCaches.end(), [](const auto& weak) { return weak.expired(); }),
            liveCaches.end());
        if (!liveCaches.empty())
            cache = liveCaches.back().lock();
    }
    // Without a live cache or an operator there is nothing to ask; the callers choose their own
    // answer for nullopt.
    if (!cache || !admin)
        return std::nullopt;
    return cache->getPrivileges(admin->getUsername());
}

// Guards both test defaults below. They are read while a runtime is constructed, so a change
// reaches the runtimes built after it.
std::mutex defaultClockMutex;
std::shared_ptr<SimClock> defaultClock;
std::optional<bool> defaultDevicesWriteInline;

// The given clock comes first, then the test default, then a fresh real-time clock.
std::shared_ptr<SimClock> clockOrDefault(std::shared_ptr<SimClock> clock)
{
    if (clock)
        return clock;
    {
        const std::lock_guard<std::mutex> lock(defaultClockMutex);
        if (defaultClock)
            return defaultClock;
    }
    return std::make_shared<RealTimeClock>();
}

// A test that moves the runtime's clock reads what the devices reported as
// soon as they reported it.
DeviceWriter::Mode deviceWritesOf(const BackendRuntime::Options& options)
{
    const std::lock_guard<std::mutex> lock(defaultClockMutex);
    // The first of these that is set decides: the runtime's own devicesWriteInline, a clock passed
    // in the options (inline), the test default for writing, and last whether a default test clock
    // exists. With nothing set this comes to false, so the writer gets its own thread.
    const bool inlineWrites = options.devicesWriteInline.value_or(
        options.clock || defaultDevicesWriteInline.value_or(defaultClock != nullptr));
    return inlineWrites ? DeviceWriter::Mode::Inline : DeviceWriter::Mode::OwnThread;
}

// "Upload immediately" of the saves goes through the upload queue.
ImmediateUpload uploadingNow(const std::shared_ptr<UploadCoreService>& upload)
{
    // Services keep this callback, so it holds the upload service weakly and does not extend its
    // life; once that is gone, a call does nothing.
    return [weak = std::weak_ptr<UploadCoreService>(upload)](
               const common::CallerContext& context,
               const std::shared_ptr<common::Callback<common::UploadRequestResult>>& done) {
        if (const auto service = weak.lock())
            service->uploadImmediately(context, done);
    };
}

} // namespace

BackendRuntime::BackendRuntime() : BackendRuntime(Options()) {}

// _now copies _clock into its closure, so _clock has to be initialised first. In the body the
// order follows use: the store needs the hub, the cache the store, the device runtime the
// simulator, and the core services the session lookup of the own services. followDevices() fetches
// parts that createCoreServices() has registered, so it cannot move up.
BackendRuntime::BackendRuntime(Options options)
    : _clock(clockOrDefault(options.clock)), _now([clock = _clock] { return clock->now(); }),
      _shutdownBy(std::make_shared<ShutdownDeadline>(options.shutdownTimeoutMs)),
      _taskService(std::make_shared<qorb::common::AsyncTaskService>())
{
    db::ModelDescriptors::staticInit();
    _hub = std::make_shared<EntitySignalHub>();
    _store = StoreEntityService::create(_hub);
    _store->setClock(_now);
    // Several workstations on one PostgreSQL database expire each other's
    // locks and close each other's records: they all keep the server's time.
    _store->onConnectionChosen([clock = _clock, store = std::weak_ptr<StoreEntityService>(_store)] {
        // The clock may come from the options and outlive this store, so it asks through a weak
        // pointer; once the store is gone it gets no server time.
        clock->follow([store] {
            const auto alive = store.lock();
            return alive ? alive->databaseServerTime() : std::nullopt;
        });
    });
    _entityCache = std::make_shared<common::EntityCacheService>(_store);
    // Subscribed before every service, which the hub tells later: they read the store anew.
    _hub->subscribeReload(QUuid::createUuid(), [weak = std::weak_ptr<common::EntityCacheService>(_entityCache)] {
        if (const auto cache = weak.lock())
            cache->invalidateAll();
    });
    _simulated = std::make_shared<SimulatedDevices>(_store, _clock);
    _devices = std::make_shared<DeviceRuntime>(_store, _simulated->simulator(), _clock, deviceWritesOf(options));
    // The two depend on each other in turn: the device runtime is built with the simulator, and
    // the simulated devices then get the runtime's writer. Hence this separate step after both
    // exist.
    _simulated->keepControllerMemory(_devices->writer());
    _mailSink = std::make_shared<MailSink>(_now, options.outbox);
    createOwnServices();
    createCoreServices();
    keepEntityCacheCurrent();
    keepChangeLogPruned();
    sanitizeWithCachedPrivileges();
    followDevices();
}

// The lifecycle opens and closes the devices in this order: the simulated
// devices, their recordings' server, then what the devices report.
void BackendRuntime::followDevices()
{
    const auto monitor = std::static_pointer_cast<MonitorCoreService>(part(typeid(common::IMonitorAPIService)));
    const std::weak_ptr<SettingsAPICoreService> settings =
        std::dynamic_pointer_cast<SettingsAPICoreService>(get<common::ISettingsAPIService>());
    SimulatedDevices::Services services;
    // The simulated devices keep these callbacks, while the settings, upload and monitoring
    // services were built with their simulator. Weak pointers keep the two sides from holding each
    // other alive.
    services.initializeAll = [settings] {
        if (const auto alive = settings.lock())
            alive->initializeControllers();
    };
    services.uploadAll = [upload = std::weak_ptr<UploadCoreService>(
                              std::dynamic_pointer_cast<UploadCoreService>(get<common::IUploadAPIService>()))] {
        if (const auto service = upload.lock())
            service->queue()->requestAll(db::UploadLogMethod::Automatic, 0);
    };
    services.presentAtTerminal = [passages = std::weak_ptr<SimulatedTerminalPassages>(monitor->terminalPassages())](
                                     int terminalId, quint64 cardNumber) -> std::optional<db::EventCode> {
        const auto terminals = passages.lock();
        // nullopt covers both a passage service that is gone and a card that led to no passage; a
        // code comes back only with a passage.
        const auto passage = terminals ? terminals->present(terminalId, cardNumber) : std::nullopt;
        return passage ? std::optional(passage->code) : std::nullopt;
    };
    services.plateRead = [weak =
                              std::weak_ptr<MonitorCoreService>(monitor)](const PlateReaderGateway::PlateRead& read) {
        if (const auto service = weak.lock())
            service->recordPlateRead(read);
    };
    // Held strongly, unlike the services above: it is built from the task service alone, so this
    // adds no cycle through the simulator.
    services.database = [control = _databaseControl] { return control->connectionData(); };
    services.siteOf = &LifecycleCoreService::targetOf;
    const auto& lifecycle = *_lifecycle->getMeta();
    // Qt calls directly connected slots in the order of their connection, so the sequence from
    // here on is the order in which the parts react to a lifecycle signal. Moving one of these
    // calls changes when its part opens or closes relative to the others.
    _simulated->followLifecycle(lifecycle, std::move(services), _shutdownBy);
    serveRecordings();
    // Before the device writer's last jobs: the due uploads this program holds are let go with them.
    QObject::connect(&lifecycle, &common::details::ILifecycleServiceMeta::deinitializeACUCommunication, [settings] {
        if (const auto alive = settings.lock())
            alive->releaseResetUploads();
    });
    _devices->followLifecycle(lifecycle, _shutdownBy);
    // Once the simulated controllers hold what they kept: what a reset left due is uploaded.
    QObject::connect(&lifecycle, &common::details::ILifecycleServiceMeta::initializeACUCommunication, [settings] {
        if (const auto alive = settings.lock())
            alive->resumeResetUploads();
    });
}

// Like the porvane_sim socket: on the runtime's thread, while the devices run.
void BackendRuntime::serveRecordings()
{
    const auto monitor = std::static_pointer_cast<MonitorCoreService>(part(typeid(common::IMonitorAPIService)));
    _recordingsServer = std::make_shared<SimulatedRecordingsServer>(monitor->recordingStore());
    // The raw pointer is also the context object of the connections below, which therefore end
    // with the server. Capturing the shared pointer instead would let the connections keep the
    // server alive.
    auto* server = _recordingsServer.get();
    const auto* lifecycle = _lifecycle->getMeta();
    QObject::connect(lifecycle, &common::details::ILifecycleServiceMeta::initializeACUCommunication, server, [server] {
        // The address is published only once listening has succeeded; a failed start leaves it
        // unchanged.
        if (server->listen())
            common::LocalRecordingsServer::setAddress(server->address());
    });
    QObject::connect(lifecycle, &common::details::ILifecycleServiceMeta::deinitializeACUCommunication, server,
                     [server] {
                         // The published address is process-wide, so it is cleared along with the
                         // close; otherwise it would still name a server that no longer listens.
                         server->close();
                         common::LocalRecordingsServer::setAddress({});
                     });
}

// Reaches runtimes constructed later without a clock of their own; those already running keep
// theirs. A null pointer brings back the real-time clock. Setting a clock also makes the devices
// write inline, unless one of the explicit choices says otherwise.
void BackendRuntime::setDefaultClockForTesting(std::shared_ptr<SimClock> clock)
{
    const std::lock_guard<std::mutex> lock(defaultClockMutex);
    defaultClock = std::move(clock);
}

// nullopt leaves the choice to whether a default test clock is set. A runtime whose options carry
// a clock or a choice of their own does not look at this value.
void BackendRuntime::setDevicesWriteInlineForTesting(std::optional<bool> inlineWrites)
{
    const std::lock_guard<std::mutex> lock(defaultClockMutex);
    defaultDevicesWriteInline = inlineWrites;
}

// Sets the limit in the object shared with the lifecycle, the simulated devices and the device
// runtime, so that they go by the same deadline. The reports and the child processes are stopped
// here already; the destructor repeats both, so it does not depend on this call having been made.
void BackendRuntime::setShutdownDeadline(QDeadlineTimer deadline)
{
    _shutdownBy->set(deadline);
    _automatedReports->stop();
    // A backup's pg_dump waiting on a table would outlive the program.
    _databaseControl->endChildProcesses();
}

const std::shared_ptr<DeviceSimulator>& BackendRuntime::simulator() const
{
    return _simulated->simulator();
}

const std::shared_ptr<DeviceWriter>& BackendRuntime::deviceWriter() const
{
    return _devices->writer();
}

const std::shared_ptr<DeviceEventIntake>& BackendRuntime::eventIntake() const
{
    return _devices->intake();
}

const std::shared_ptr<LiveTraffic>& BackendRuntime::liveTraffic() const
{
    return _simulated->liveTraffic();
}

const std::shared_ptr<SimPlateReaders>& BackendRuntime::plateReaders() const
{
    return _simulated->plateReaders();
}

const std::shared_ptr<SimControlServer>& BackendRuntime::simControl() const
{
    return _simulated->control();
}

// Takes away the sources of new work first (reports, child processes, the change feed, the pruning
// timer, the devices), then waits for the tasks, the upload queue and the hub's deliveries. The
// members are released after this body, so parts that are still in use have to be handed to
// keepPartsAlive() before it ends.
BackendRuntime::~BackendRuntime()
{
    QElapsedTimer shuttingDown;
    shuttingDown.start();
    // Every wait below shares one deadline, before the end's own: what
    // follows the last (the parts kept, the program's last lines, the exit)
    // is within the end's bound.
    const QDeadlineTimer deadline = _shutdownBy->lastWaitsBy();
    // Worked out anew at each call, so a slow step leaves less to the later ones: of 5000 ms, a
    // wait of 3000 leaves 2000 for the next.
    const auto left = [&deadline] { return common::DeadlineJoin::msLeft(deadline); };
    // Stays true only while the steps finish in time. Their calls stand to the left of && so that
    // they run even after an earlier one timed out; the other way round, the first failure would
    // skip the rest.
    bool ended = true;
    _automatedReports->stop();
    _databaseControl->endChildProcesses();
    // Other workstations' changes reach the services through the feed.
    _store->changeFeed().stop(deadline);
    // Destroyed before the task service is shut down, so that the timer cannot start another
    // pruning task.
    _changeLogPruning.reset();
    ended = _simulated->end(deadline) && ended;
    // A valid address means that the server is still listening, as when the lifecycle has not
    // closed the devices before. Then the closing slot's two steps are made up for here.
    if (_recordingsServer && _recordingsServer->address().isValid()) {
        _recordingsServer->close();
        common::LocalRecordingsServer::setAddress({});
    }
    ended = _devices->end(deadline) && ended;
    // Task bodies use the services through raw pointers.
    ended = _taskService->shutdown(left(), qorb::common::AsyncTaskService::ShutdownWait::Block) && ended;
    // The upload queue's thread tells of the queue through services that hold
    // it: once they were let go here, one could end there, and the queue with it.
    if (const auto upload = std::dynamic_pointer_cast<UploadCoreService>(get<common::IUploadAPIService>()))
        ended = upload->queue()->stop(left()) && ended;
    // A subscriber still being told of the last commits may hold the store,
    // and with it the hub: let go there, the hub would end on its own thread.
    ended = _hub->waitUntilDelivered(left()) && ended;
    // One unfinished step is enough, because what still runs may use other parts too. The time
    // reported counts from the moment the shutdown deadline was set, if it was, and otherwise from
    // the start of this destructor.
    if (!ended)
        keepPartsAlive(_shutdownBy->isSet() ? _shutdownBy->msSinceSet() : shuttingDown.elapsed());
}

// Freeing what a body still uses would be worse than keeping it until the
// process ends.
void BackendRuntime::keepPartsAlive(qint64 shuttingDownMs) const
{
    qCCritical(lcVexaBackend)
        << "Backend tasks were still running" << shuttingDownMs
        << "ms after the backend began shutting down; its services are kept until the process ends.";
    common::ProgramEnd::leaveRunning();
    static std::mutex mutex;
    // The vector is not deleted, so the destruction of static objects at exit does not free the
    // parts either. The mutex is there because several runtimes may end in one process.
    static auto* kept = new std::vector<std::shared_ptr<void>>();
    std::lock_guard<std::mutex> lock(mutex);
    // _parts includes the store, the entity cache and the task service, which createCoreServices()
    // adds. The members named below are not registered there and have to be listed by hand; a new
    // member that running work depends on belongs in that list too.
    for (const auto& part : _parts)
        kept->push_back(part.second);
    for (const std::shared_ptr<void>& part :
         {std::shared_ptr<void>(_clock), std::shared_ptr<void>(_hub), std::shared_ptr<void>(_simulated),
          std::shared_ptr<void>(_devices), std::shared_ptr<void>(_mailSink)})
        kept->push_back(part);
}

// Null for a type that was not registered; createCoreServices() uses that to find the interfaces
// still without a service.
std::shared_ptr<void> BackendRuntime::part(std::type_index type) const
{
    const auto found = _parts.find(type);
    return found == _parts.end() ? nullptr : found->second;
}

// The key is the type named at the call, such as common::IEmailService for the e-mail service, not
// the object's own class. emplace() keeps the first part of a type, so a second add() for the same
// type has no effect.
template <typename T>
void BackendRuntime::add(std::shared_ptr<T> part)
{
    _parts.emplace(std::type_index(typeid(T)), std::move(part));
}

void BackendRuntime::createOwnServices()
{
    _databaseControl = std::make_shared<DatabaseControlCoreService>(_taskService);
    _lifecycle =
        std::make_shared<LifecycleCoreService>(_taskService, _store, _databaseControl, _entityCache, _shutdownBy);
    _email = std::make_shared<EmailCoreService>(_taskService, _store, _mailSink);
    // The authentication service keeps the two callbacks below. They refer to the mail service
    // weakly and look for it at each call.
    const std::weak_ptr<EmailCoreService> email = _email;
    const auto sendMail = [email](const common::EmailAddress& to, const common::EmailMessage& message) {
        const auto service = email.lock();
        if (!service)
            throw std::runtime_error("The mail service is gone.");
        // Marked Secret, whereas the users service and the automated reports send their mail as
        // Plain.
        return service->deliver(to, message, MailSink::Content::Secret);
    };
    const auto mailReadiness = [email] {
        const auto service = email.lock();
        // The callback answers with the reason why mail cannot be sent, so a vanished service has
        // to give a reason as well.
        return service ? service->unavailableReason() : QStringLiteral("The mail service is gone.");
    };
    _authentication = std::make_shared<AuthenticationCoreService>(_taskService, _store, sendMail, mailReadiness, _now);
    // Has to wait until _authentication exists: sessionLookup() takes its weak pointer at once,
    // and one taken from a null pointer would not find a session later on either.
    _email->setSessionLookup(sessionLookup());
    add<common::IDatabaseControlService>(_databaseControl);
    add<common::ILifecycleService>(_lifecycle);
    add<common::IEmailService>(_email);
    add<common::IAuthenticationService>(_authentication);

    // Leaving a database ends every session on it, and so does opening one,
    // also when another database was chosen without leaving the last.
    const auto endSessions = [weak = std::weak_ptr<AuthenticationCoreService>(_authentication)] {
        if (const auto authentication = weak.lock())
            authentication->endAllSessions();
    };
    const auto* lifecycle = _lifecycle->getMeta();
    QObject::connect(lifecycle, &common::details::ILifecycleServiceMeta::deinitializeDatabase, endSessions);
    QObject::connect(lifecycle, &common::details::ILifecycleServiceMeta::initializeDatabase, endSessions);
}

// Maps a call's context to the user name of its session, resolved anew at each use, so a lookup
// handed out earlier notices a session that has ended since. No session and a vanished
// authentication service look the same to the user of the lookup: both give nullopt.
common::AuthorizationChecker::SessionLookup BackendRuntime::sessionLookup() const
{
    return [weak = std::weak_ptr<AuthenticationCoreService>(_authentication)](
               const common::CallerContext& context) -> std::optional<QString> {
        const auto authentication = weak.lock();
        const auto session = authentication ? authentication->resolve(context) : std::nullopt;
        return session ? std::optional<QString>(session->userName) : std::nullopt;
    };
}

// The order follows what the steps take from earlier ones: the automated reports look up the
// background-task service, the upload services plug their callbacks into the settings API,
// monitoring, administration and benchmarks use the upload service, and the device tools fetch the
// settings service from _parts.
void BackendRuntime::createCoreServices()
{
    createSessionServices();
    add<common::IBackgroundTaskService>(std::make_shared<BackgroundTaskCoreService>(_taskService));
    add<common::IGetCardService>(std::make_shared<GetCardCoreService>(_taskService, _store, _simulated->simulator()));
    const auto attendance = std::make_shared<AttendanceCoreService>(_taskService, _store, sessionLookup());
    add<common::IAttendanceAPIService>(attendance);
    runAutomatedReports(attendance);
    const auto settingsApi = createSettingsServices();
    const auto upload = createUploadServices(*settingsApi);
    createMonitoring(upload);
    createAdministrationServices(upload);
    createDeviceTools(settingsApi);
    createBenchmarks(upload);

    // Services nobody implements yet answer NotSupported through their bases.
    forEachCoreService(AllCoreServices(), [this](auto service) {
        using Service = decltype(service);
        // Comes after the steps that add the real services: a fallback registered earlier would
        // take the interface's place in _parts, and the real service's add() would then do
        // nothing.
        if (!part(typeid(typename Service::Interface)))
            add<typename Service::Interface>(std::make_shared<typename Service::Fallback>(_taskService));
    });
    add<qorb::common::AsyncTaskService>(_taskService);
    add<common::IEntityService>(_store);
    add<common::EntityCacheService>(_entityCache);
    add<common::IBackendPluginLoader>(std::make_shared<InProcessPluginLoader>());
    add<common::IThreadWatcherService>(std::make_shared<ThreadWatcherCoreService>());
    add<common::ServerControlService>(std::make_shared<InProcessServerControl>());
    add<common::ISerialPortService>(std::make_shared<SimulatedSerialPortService>(_simulated->simulator()));
}

void BackendRuntime::createSessionServices()
{
    // Saves name the operator of the call they serve as the issuer of the cards they hand out.
    _store->setCallerLookup([sessions = sessionLookup()]() -> std::optional<QString> {
        // Outside a service call there is no caller, and so no issuer is named.
        const auto caller = InvocationContext::caller();
        return caller ? sessions(*caller) : std::nullopt;
    });
    const auto locks = std::make_shared<ResourceLockCoreService>(_taskService, _store, sessionLookup(), _now);
    add<common::IResourceLockService>(locks);
    // A session that logs out leaves no editing lock behind, whatever its windows did.
    _authentication->setLoggingOut([weak = std::weak_ptr<ResourceLockCoreService>(locks)](const QString& token) {
        if (const auto alive = weak.lock())
            alive->releaseAllOf(token);
    });
    const auto listenerBound = [store = _store, cache = _entityCache] {
        constexpr auto key = db::SettingsDataKey::ListenersPerSession;
        // Read at each use, so a changed setting counts without a restart. A value that is not a
        // number becomes 0.
        return SettingsValueStore(store, cache).read({key}).value(key).toInt();
    };
    add<common::IEntitySignalService>(std::make_shared<EntitySignalCoreService>(_taskService, _hub, listenerBound));
    const auto filterCache = std::make_shared<FilterCacheCoreService>(_taskService, _store, _now);
    add<common::IFilterCacheAPIService>(filterCache);
    // Another database: everything the filter lists hold is stale.
    QObject::connect(_lifecycle->getMeta(), &common::details::ILifecycleServiceMeta::initializeDatabase,
                     [weak = std::weak_ptr<FilterCacheCoreService>(filterCache)] {
                         if (const auto cache = weak.lock())
                             cache->invalidate();
                     });
    // The providers are read and parsed each time they are asked for: an edit applies at the next
    // question, and nothing is read while the runtime is being built.
    _authentication->setIdentityProviders([store = _store, cache = _entityCache] {
        constexpr auto key = db::SettingsDataKey::OpenIdProviders;
        return OpenIdProviders::parse(SettingsValueStore(store, cache).read({key}).value(key).toString());
    });
}

std::shared_ptr<SettingsAPICoreService> BackendRuntime::createSettingsServices()
{
    // Answers yes or no for a context, where sessionLookup() gives the user name. Without an
    // authentication service nobody is live.
    const auto isLive =
        [weak = std::weak_ptr<AuthenticationCoreService>(_authentication)](const common::CallerContext& context) {
            const auto authentication = weak.lock();
            return authentication && authentication->isLive(context);
        };
    add<common::ISettingsService>(
        std::make_shared<SettingsCoreService>(_taskService, _store, _entityCache, sessionLookup(), isLive));
    const auto settingsApi = std::make_shared<SettingsAPICoreService>(
        _taskService, _simulated->simulator(), _store, _entityCache, _now, sessionLookup(), _devices->writer());
    add<common::ISettingsAPIService>(settingsApi);
    // SMTP settings: the settings API's mail test is the e-mail service's
    settingsApi->setMailTest([email = std::weak_ptr<EmailCoreService>(_email)] {
        if (const auto service = email.lock())
            service->checkConnection();
    });
    settingsApi->setPlateReaders(_simulated->plateReaders());
    // What a deleted controller loses: its events on their way into the store.
    settingsApi->setUndeliveredEvents([devices = std::weak_ptr<DeviceRuntime>(_devices)](const QString& serial) {
        // The intake is asked for at each call instead of being captured, because
        // createMonitoring() arranges the event handling only after this method. Without a device
        // runtime or an intake the count is 0.
        const auto alive = devices.lock();
        return alive && alive->intake() ? alive->intake()->undelivered(serial) : 0;
    });
    // -- operators: a lifted ban forgets the failed log-ins --
    settingsApi->setFailedLoginsReset(
        [weak = std::weak_ptr<AuthenticationCoreService>(_authentication)](const QString& userName) {
            if (const auto authentication = weak.lock())
                authentication->forgetFailedLogins(userName);
        });
    return settingsApi;
}

std::shared_ptr<UploadCoreService> BackendRuntime::createUploadServices(SettingsAPICoreService& settingsApi)
{
    const auto upload =
        std::make_shared<UploadCoreService>(_taskService, _store, sessionLookup(), _simulated->simulator(), _clock);
    const std::weak_ptr<UploadCoreService> uploads = upload;
    // Four functions, in the order in which they are handed over: forget what waits for a
    // controller, upload it, set the listener for a controller's end, and hold the controller's
    // uploads for a reset. They work on the upload service's own queue and pending changes, so a
    // reset and an ordinary upload share one state.
    settingsApi.setResetUpload(
        {[uploads](int acuId) {
             if (const auto service = uploads.lock())
                 service->pendingChangeStore()->forget(acuId);
         },
         [uploads](int acuId, int operatorId, const UploadQueue::Accepted& accepted) {
             const auto service = uploads.lock();
             // This function has to return a result, so it throws once the uploads are gone; the
             // others then do nothing or return null.
             if (!service)
                 throw common::APIException(common::APIException::ResourceNotAvailable,
                                            QStringLiteral("The uploads have ended."));
             return service->queue()->uploadWaiting(acuId, db::UploadLogMethod::Automatic, operatorId, accepted);
         },
         [queue = std::weak_ptr<UploadQueue>(upload->queue())](UploadQueue::ControllerEnded told) {
             if (const auto alive = queue.lock())
                 alive->setControllerEnded(std::move(told));
         },
         [uploads](int acuId) {
             const auto service = uploads.lock();
             return service ? service->queue()->holdForReset(acuId) : nullptr;
         }});
    // An upload waiting for its controller's initialisation starts once it ended.
    QObject::connect(settingsApi.getMeta(), &common::details::ISettingsAPIServiceMeta::acuInitializationEnded,
                     [uploads](int acuId, bool) {
                         // The signal's second argument is left aside: the queue hears that the
                         // initialisation ended, whatever that argument says.
                         if (const auto service = uploads.lock())
                             service->queue()->initializationEnded(acuId);
                     });
    add<common::IUploadAPIService>(upload);
    add<common::IUploadFileService>(std::make_shared<UploadFileCoreService>(_taskService, _store));
    return upload;
}

void BackendRuntime::createMonitoring(const std::shared_ptr<UploadCoreService>& upload)
{
    const auto monitor = std::make_shared<MonitorCoreService>(_taskService, _store, sessionLookup(),
                                                              _simulated->simulator(), _devices->writer());
    monitor->setImmediateUpload(uploadingNow(upload));
    // Monitoring gets the upload service's own store and queue, so both look at the same pending
    // changes.
    monitor->setUploadSources(upload->pendingChangeStore(), upload->queue());
    // camera frames: the simulator's live pictures
    monitor->setCameraFrames(std::make_shared<SimulatedCameraFrames>(_store, _clock));
    // event recordings: the cameras of the doors that recording rules name
    monitor->setRecordingCameras(_clock, std::make_shared<SimulatedCameraFrames>(_store, _clock));
    add<common::IMonitorAPIService>(monitor);
    // -- the controllers' events, stored through the device writer and announced by the monitoring service --
    const std::weak_ptr<MonitorCoreService> announcer = monitor;
    // Takes the monitoring service's door statuses, which is why event handling is arranged here
    // and not where the constructor creates the devices. The announcers hold the service weakly,
    // since it is given the intake in turn further down.
    _devices->takeEvents(
        monitor->doorStatuses(),
        [announcer](const QList<int>& ids) {
            if (const auto service = announcer.lock())
                service->eventsStored(ids);
        },
        [announcer](int total, int received) {
            if (const auto service = announcer.lock())
                emit service->getMeta()->collectingEventsChanged(total, received);
        });
    // Fetched only after takeEvents() has arranged the event handling. createBenchmarks() takes
    // the same intake later, so it has to run after this method.
    monitor->setEventIntake(_devices->intake());
    // -- dashboard notifications: counted by the backend's clock --
    const std::weak_ptr<UploadCoreService> uploads = upload;
    monitor->setDashboardSources(_now, [uploads] {
        const auto service = uploads.lock();
        if (!service)
            return 0;
        int waiting = 0;
        // Counts the entries that hold changes, not the changes themselves: entries with 0, 2 and
        // 5 changes give 2.
        for (const auto& changes : service->pendingChangeStore()->pendingChanges())
            waiting += changes.isEmpty() ? 0 : 1;
        return waiting;
    });
    // The upload button asks again when what waits may have changed.
    upload->setPendingChangesNotifier([weak = std::weak_ptr<MonitorCoreService>(monitor)] {
        // Weak, because the monitoring service already holds the upload service's store and queue;
        // a strong pointer back would tie the two together.
        if (const auto service = weak.lock())
            emit service->getMeta()->hasPendingChangesUpdated();
    });
}

void BackendRuntime::createAdministrationServices(const std::shared_ptr<UploadCoreService>& upload)
{
    const auto users = std::make_shared<UsersCoreService>(_taskService, _store, _entityCache, sessionLookup());
    users->setMailDelivery([email = std::weak_ptr<EmailCoreService>(_email)](const common::EmailAddress& to,
                                                                             const common::EmailMessage& message) {
        const auto service = email.lock();
        // A vanished mail service counts as not delivered. Nothing is thrown here, unlike in the
        // callback that the authentication service gets.
        return service && service->deliver(to, message, MailSink::Content::Plain);
    });
    users->setImmediateUpload(uploadingNow(upload));
    add<common::IUsersAPIService>(users);
    add<common::IAdditionalAPIService>(std::make_shared<AdditionalCoreService>(_taskService, sessionLookup()));
    const auto accessControl =
        std::make_shared<AccessControlCoreService>(_taskService, _store, _entityCache, sessionLookup());
    // The same kind of callback as the users and monitoring services get, so immediate uploads
    // from these saves go through one upload service.
    accessControl->setImmediateUpload(uploadingNow(upload));
    add<common::IAccessControlAPIService>(accessControl);
    const auto advancedControl =
        std::make_shared<AdvancedControlCoreService>(_taskService, _store, _entityCache, sessionLookup());
    // "Reset all locations" also clears what the simulated controllers know of who is where.
    advancedControl->setLocationReset([simulator = std::weak_ptr<DeviceSimulator>(_simulated->simulator())] {
        if (const auto alive = simulator.lock())
            alive->resetAntiPassbackStates();
    });
    add<common::IAdvancedControlAPIService>(advancedControl);
}

// The terminals' service, its socket following setting 91, and the password
// and clock commands, which confirm through the settings API (controllers)
// and the terminals' signals.
void BackendRuntime::createDeviceTools(const std::shared_ptr<SettingsAPICoreService>& settingsApi)
{
    const auto terminals = std::make_shared<TerminalAPICoreService>(_taskService, _store, _simulated->simulator());
    add<common::ITerminalAPIService>(terminals);
    const auto settings = std::static_pointer_cast<SettingsCoreService>(part(typeid(common::ISettingsService)));
    QObject::connect(
        settings->getMeta(), &common::details::ISettingsServiceMeta::valueChanged,
        [weak = std::weak_ptr<TerminalAPICoreService>(terminals)](db::SettingsDataKey key, const QVariant&) {
            if (const auto service = weak.lock())
                service->settingChanged(key);
        });
    const auto commands = std::make_shared<DeviceCommands>(_store, _entityCache, _simulated->simulator(), _clock);
    // Builds a confirmation handler out of two signals, one of the settings API and one of the
    // terminals' service. The kind of device picks the service that emits, with the id as
    // argument: controller 7 leads to the settings API's signal with 7. A kind other than
    // Controller goes to the terminals.
    const auto confirmedBy = [settingsApi, terminals](auto toController, auto toTerminal) {
        return [weakApi = std::weak_ptr<SettingsAPICoreService>(settingsApi),
                weakTerminals = std::weak_ptr<TerminalAPICoreService>(terminals), toController,
                toTerminal](DeviceCommands::Kind kind, int id) {
            if (kind == DeviceCommands::Kind::Controller) {
                if (const auto api = weakApi.lock())
                    emit(api->getMeta()->*toController)(id);
            } else if (const auto service = weakTerminals.lock()) {
                emit(service->getMeta()->*toTerminal)(id);
            }
        };
    };
    commands->setPasswordConfirmed(confirmedBy(&common::details::ISettingsAPIServiceMeta::passwordSet,
                                               &common::details::ITerminalAPIServiceMeta::passwordSet));
    commands->setTimeConfirmed(confirmedBy(&common::details::ISettingsAPIServiceMeta::dateTimeSet,
                                           &common::details::ITerminalAPIServiceMeta::dateTimeSet));
    // A value that the commands store is handed to the settings service as well, since it did not
    // go through that service's own saving.
    commands->setStored(
        [weak = std::weak_ptr<SettingsCoreService>(settings)](db::SettingsDataKey key, const QVariant& value) {
            if (const auto service = weak.lock())
                service->tellStored({{key, value}});
        });
    commands->setWriter(_devices->writer());
    // The settings API holds the commands from here on, while their confirmations hold the
    // settings API weakly; a strong capture there would make the two keep each other alive.
    settingsApi->setDeviceCommands(commands);
}

// Stress tests store through the event sink and upload as the operator.
void BackendRuntime::createBenchmarks(const std::shared_ptr<UploadCoreService>& upload)
{
    const auto benchmark = std::make_shared<BenchmarkCoreService>(_taskService, _store);
    add<common::IBenchmarkAPIService>(benchmark);
    const auto stressTests = std::make_shared<StressTestRuns>(_store, _clock);
    stressTests->setEvents(
        [weak =
             std::weak_ptr<DeviceEventIntake>(_devices->intake())](const QList<DeviceGateway::BufferedEvent>& batch) {
            const auto intake = weak.lock();
            // The batch goes straight to the sink, and the ids it returns are passed back; a
            // vanished intake gives an empty list.
            return intake ? intake->sink().store(batch) : QList<int>();
        },
        _simulated->simulator());
    // These uploads are requested as Normal and under an operator's id, whereas the simulated
    // devices' callback in followDevices() asks for Automatic ones with id 0.
    stressTests->setUpload([uploads = std::weak_ptr<UploadCoreService>(upload)](int operatorId) {
        if (const auto service = uploads.lock())
            service->queue()->requestAll(db::UploadLogMethod::Normal, operatorId);
    });
    benchmark->setStressTests(stressTests, sessionLookup());
}

// The cache forgets what a commit changed before the committing call returns,
// so no later check reads the earlier state; what other processes commit to
// operators it learns from the database's change counter before each use.
void BackendRuntime::keepEntityCacheCurrent()
{
    // The probe returns nullopt when the store is gone, which tells the cache that no counter
    // could be read, as distinct from a counter of 0.
    _entityCache->setChangeProbe([store = std::weak_ptr<StoreEntityService>(_store)]() -> std::optional<qint64> {
        const auto shared = store.lock();
        return shared ? OperatorChangeCounter::read(shared->connections()) : std::nullopt;
    });
    const std::weak_ptr<common::EntityCacheService> weak = _entityCache;
    // The helper captures weak by reference, which holds because it is used only within this
    // method; the connections it makes outlast the method and therefore copy the pointer.
    const auto watchEntities = [&weak](const auto& proxies) {
        for (auto it = proxies.begin(); it != proxies.end(); ++it) {
            // Connected without a context object, so the slot may outlast the cache, and the weak
            // pointer then makes it do nothing. The ids in the signal are not used: the cache is
            // told the entity type alone.
            QObject::connect(it.value().get(), &common::IDSignalProxy::directSignal,
                             [weak, type = it.key()](const QList<int>&, const std::shared_ptr<common::SignalTag>&) {
                                 if (const auto cache = weak.lock())
                                     cache->invalidate(type);
                             });
        }
    };
    // Other workstations' changes come as this store's signals; a full
    // reload empties the cache through the hub (see the constructor).
    watchEntities(_store->getAllPersistedSignals());
    // The kinds of change have separate sets of signals; leaving one out would let the cache go on
    // serving records that such a change made stale.
    watchEntities(_store->getAllUpdatedSignals());
    watchEntities(_store->getAllRemovedSignals());
    watchEntities(_store->getAllHistoricChangedSignals());
    const auto relations = _store->getAllRelationChangedSignals();
    for (auto it = relations.begin(); it != relations.end(); ++it) {
        // Relations are handled like entities: the cache is told the relation's type, whichever
        // records were joined or parted.
        QObject::connect(it.value().get(), &common::RelationSignalProxy::directChangeEmission,
                         [weak, type = it.key()](const auto&, const std::shared_ptr<common::SignalTag>&) {
                             if (const auto cache = weak.lock())
                                 cache->invalidate(type);
                         });
    }
}

// Every workstation prunes the change log of what is older than the
// retention setting: when it chooses a database, and hourly.
void BackendRuntime::keepChangeLogPruned()
{
    const auto prune = [store = std::weak_ptr<StoreEntityService>(_store),
                        cache = std::weak_ptr<common::EntityCacheService>(_entityCache), now = _now] {
        const auto shared = store.lock();
        const auto cached = cache.lock();
        // The hourly timer also fires while no database is chosen, and there is nothing to prune
        // then.
        if (!shared || !cached || !shared->isConnectionSet())
            return;
        // This also runs inside the store's notice of a chosen connection, where an exception
        // would reach the code that is choosing the database. A failed prune is therefore logged,
        // and the timer's next round tries again.
        try {
            constexpr auto key = db::SettingsDataKey::ChangeLogRetentionDays;
            const int days = SettingsValueStore(shared, cached).read({key}).value(key).toInt();
            // At least one day is kept: a setting of 30 prunes what is older than 30 days, while
            // 0, a negative or an unreadable value counts as 1.
            shared->changeLog().prune(now().addDays(-std::max(days, 1)));
        } catch (const std::exception& error) {
            qCWarning(lcVexaBackend) << "The change log was not pruned:" << error.what();
        }
    };
    _store->onConnectionChosen(prune);
    _changeLogPruning = std::make_unique<QTimer>();
    _changeLogPruning->setInterval(3600 * 1000);
    // The timer merely starts a task, so the database work does not hold up the thread on which
    // the timer lives.
    QObject::connect(_changeLogPruning.get(), &QTimer::timeout,
                     [tasks = _taskService, prune] { makeCoreTask(*tasks, prune)->runUnmanaged(); });
    // Queued: a timer starts only once the thread has an event dispatcher.
    QMetaObject::invokeMethod(_changeLogPruning.get(), qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

void BackendRuntime::sanitizeWithCachedPrivileges()
{
    // The lookups set below capture nothing and go through the process-wide list, so it makes no
    // difference which runtime installed them last. This cache has to be in the list for them to
    // find it.
    addLiveCache(_entityCache);
    APIDataSanitizer::setPrivilegeLookup([](const std::shared_ptr<db::Administrator>& admin, const QString& key) {
        const auto privileges = cachedPrivilegesOf(admin);
        // Without cached privileges the access level is 0.
        return privileges ? int(common::getAccessLevel(*privileges, common::Privilege::fromKey(key))) : 0;
    });
    APIDataSanitizer::setDepartmentLookup(
        [](const std::shared_ptr<db::Administrator>& admin) -> std::optional<common::DepartmentAdministratorAccess> {
            const auto privileges = cachedPrivilegesOf(admin);
            // An operator without cached privileges gets a default access object. That differs
            // from the nullopt at the end, which is for known operators with none of the three
            // pages below at ReadAccess.
            if (!privileges)
                return common::DepartmentAdministratorAccess{};
            // Compares for exactly ReadAccess; an operator with another level on the page does not
            // count as restricted by it.
            const auto restricted = [&privileges](const common::Privilege& page) {
                return common::getAccessLevel(*privileges, page) == db::AdminPrivilegeAccessLevel::ReadAccess;
            };
            // ReadAccess on one of the three pages is enough to bring in the operator's department
            // access, even when the other two are at another level.
            if (restricted(common::Privilege::of<common::ICalendarPage>())
                || restricted(common::Privilege::of<common::IWorktimeProfilesPage>())
                || restricted(common::Privilege::of<common::IBasicReportsPage>()))
                return common::getDepartmentAdministratorAccessLevel(*privileges);
            return std::nullopt;
        });
}

// Registers the backend's own authorizators for the interfaces named here. The ones for monitoring
// and uploaded files get the store beside the checker, so they can look at records; the others are
// given the checker alone.
void BackendRuntime::configureAuthorization(common::AuthorizatorRegistrar& registrar) const
{
    registrar.setSessionLookup(sessionLookup());
    registrar.setAuthorizatorFactory<common::IMonitorAPIServiceAuthorizator>(
        [store = _store](const std::shared_ptr<const common::AuthorizationChecker>& checker) {
            return std::make_shared<RemoteDoorAuthorizator>(checker, store);
        });
    registrar.setAuthorizatorFactory<common::ISettingsServiceAuthorizator>(
        [](const std::shared_ptr<const common::AuthorizationChecker>& checker) {
            return std::make_shared<ProtectedSettingsAuthorizator>(checker);
        });
    registrar.setAuthorizatorFactory<common::IEntitySignalServiceAuthorizator>(
        [](const std::shared_ptr<const common::AuthorizationChecker>& checker) {
            return std::make_shared<ContentListenerAuthorizator>(checker);
        });
    registrar.setAuthorizatorFactory<common::IUploadFileServiceAuthorizator>(
        [store = _store](const std::shared_ptr<const common::AuthorizationChecker>& checker) {
            return std::make_shared<StoredFileAuthorizator>(checker, store);
        });
    // -- benchmarks: the list benchmarks' rows need the list's page too --
    registrar.setAuthorizatorFactory<common::IBenchmarkAPIServiceAuthorizator>(
        [](const std::shared_ptr<const common::AuthorizationChecker>& checker) {
            return std::make_shared<BenchmarkAuthorizator>(checker);
        });
}

// The save paths stay inside the folder of the settings; the files are the
// attendance service's, made as the saved report's owner, and go out
// through the e-mail service.
void BackendRuntime::runAutomatedReports(const std::shared_ptr<AttendanceCoreService>& attendance)
{
    const auto folder = [store = std::weak_ptr<StoreEntityService>(_store),
                         cache = std::weak_ptr<common::EntityCacheService>(_entityCache)] {
        const auto shared = store.lock();
        const auto cached = cache.lock();
        constexpr auto key = db::SettingsDataKey::AutomatedReportFolder;
        return shared && cached ? SettingsValueStore(shared, cached).read({key}).value(key).toString() : QString();
    };
    // The attendance service and the scheduler below get the same function, so both go by the same
    // folder, and a changed setting applies the next time it is read.
    attendance->setReportFolder(folder);
    // The saved report's parameters, its relative period counted from the due date.
    const auto files =
        [weak = std::weak_ptr<AttendanceCoreService>(attendance), store = std::weak_ptr<StoreEntityService>(_store),
         cache = std::weak_ptr<common::EntityCacheService>(_entityCache)](const AutomatedReportScheduler::Run& run) {
            const auto service = weak.lock();
            const auto shared = store.lock();
            const auto cached = cache.lock();
            // Throws instead of returning no files, so that a run cannot pass for a report that
            // had nothing to send.
            if (!service || !shared || !cached)
                throw std::runtime_error("The attendance service is gone.");
            constexpr auto workdaysKey = db::SettingsDataKey::WorkingDays;
            constexpr auto namesKey = db::SettingsDataKey::NameDisplayFormat;
            const auto settings = SettingsValueStore(shared, cached).read({workdaysKey, namesKey});
            const auto params = common::WorktimeReportParams::fromSavedFilter(
                run.report, shared, settings.value(workdaysKey).toInt(), run.due);
            const auto filter = run.report->getFilter();
            const QString names = settings.value(namesKey).toString();
            // A saved report without a filter goes out with the default formats.
            common::ExportFormats formats =
                filter.isNull() ? common::ExportFormats() : common::ExportFormats::initFromSavedFilter(*filter, names);
            // The rule's language, when it names one, is its recipients'.
            if (!run.rule->getLanguage().isEmpty())
                formats.language = run.rule->getLanguage();
            return service->reportFilesFor(run.owner, params, formats);
        };
    const auto mail = [email = std::weak_ptr<EmailCoreService>(_email)](const common::EmailAddress& to,
                                                                        const common::EmailMessage& message) {
        const auto service = email.lock();
        // deliver() tells of a failure by returning false. It becomes an exception here, as does a
        // vanished mail service, so that the scheduler learns of both in the same way.
        if (!service || !service->deliver(to, message, MailSink::Content::Plain))
            throw std::runtime_error("The mail service did not send the report.");
    };
    // The run starter set below looks up the background-task service in _parts, so
    // createCoreServices() has to add that service before it calls this method.
    _automatedReports = std::make_shared<AutomatedReportScheduler>(_store, _clock, _taskService, folder, files, mail);
    // The runs are announced to the clients while they go.
    _automatedReports->setRunStarter(
        [background = std::weak_ptr<BackgroundTaskCoreService>(
             std::static_pointer_cast<BackgroundTaskCoreService>(get<common::IBackgroundTaskService>()))](
            const common::AutomatedReportTask& report, std::shared_ptr<qorb::common::AsyncTask> work) {
            const auto service = background.lock();
            if (!service)
                throw std::runtime_error("The background-task service is gone.");
            service->start(report, std::move(work));
        });
    // Comes last, so that the first run already finds its starter.
    _automatedReports->start();
}

void BackendRuntime::installServiceMethods(common::BackendContext& context) const
{
    // The installer gets the runtime itself and takes the services from it, so they have to be
    // registered by then, as they are once the constructor is done.
    ServiceInstaller::install(context, *this);
}

} // namespace sarvik::backend
