#pragma once

#include "sarvik/backend/store/BackendClock.h"
#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/common/ProgramEnd.h"

#include <QDeadlineTimer>
#include <QString>

#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

class QTimer;

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class AuthorizatorRegistrar;
class BackendContext;
class EntityCacheService;
} // namespace sarvik::common

namespace sarvik::backend {

class AttendanceCoreService;
class AuthenticationCoreService;
class AutomatedReportScheduler;
class DatabaseControlCoreService;
class DeviceEventIntake;
class DeviceRuntime;
class DeviceSimulator;
class DeviceWriter;
class EmailCoreService;
class EntitySignalHub;
class LifecycleCoreService;
class LiveTraffic;
class MailSink;
class SimClock;
class SimControlServer;
class SimPlateReaders;
class ShutdownDeadline;
class SettingsAPICoreService;
class SimulatedDevices;
class SimulatedRecordingsServer;
class StoreEntityService;
class UploadCoreService;

// The in-process backend: the store with its signal hub, the entity cache,
// the device simulator, the mail sink and every core service. One per
// injector; the backend's provider binds its parts. Nothing is opened until
// the lifecycle service initialises it on the database the database-control
// service chose. All of its time comes from one clock. Its task service is
// its own, so that it can end every body before the services go.
class BackendRuntime
{
public:
    struct Options
    {
        // Empty: real time, which follows the database server's on PostgreSQL.
        std::shared_ptr<SimClock> clock;
        QString outbox; // empty: the mail sink's default folder
        // How long closing the database waits for what the devices reported,
        // and destruction for task bodies still running, at most.
        int shutdownTimeoutMs = common::ProgramEnd::BoundMs;
        // Where what the devices report is written: on the device writer's own
        // thread, unless the runtime runs on a clock a test moves (a clock
        // given here or the default clock for testing), where each write
        // runs at once on the reporting thread.
        std::optional<bool> devicesWriteInline;
    };

    BackendRuntime();
    explicit BackendRuntime(Options options);
    // The clock of runtimes made without one, as the container makes them;
    // null again for real time. For tests that move time through the
    // program's own wiring.
    static void setDefaultClockForTesting(std::shared_ptr<SimClock> clock);
    // Where runtimes made without the choice (devicesWriteInline) write what
    // the devices report, whatever their clock; empty again: as their clock
    // says. For tests that run the program's wiring with the writer on its
    // own thread under a clock they move.
    static void setDevicesWriteInlineForTesting(std::optional<bool> inlineWrites);
    // Shuts the task service down without an event loop. Bodies still
    // running past the deadline are logged as an error and keep every part
    // alive until the process ends. An orderly end shuts the task service
    // down first, where events may be pumped.
    ~BackendRuntime();
    BackendRuntime(const BackendRuntime&) = delete;
    BackendRuntime& operator=(const BackendRuntime&) = delete;

    // A bound part by the type it is bound as: each core service interface,
    // qorb::common::AsyncTaskService, IEntityService, EntityCacheService,
    // IBackendPluginLoader, IThreadWatcherService, ServerControlService and
    // ISerialPortService. Null for any other type.
    template <typename T>
    std::shared_ptr<T> get() const
    {
        return std::static_pointer_cast<T>(part(typeid(T)));
    }

    const std::shared_ptr<qorb::common::AsyncTaskService>& taskService() const { return _taskService; }
    const std::shared_ptr<EntitySignalHub>& hub() const { return _hub; }
    const std::shared_ptr<StoreEntityService>& store() const { return _store; }
    const std::shared_ptr<common::EntityCacheService>& entityCache() const { return _entityCache; }
    const std::shared_ptr<DatabaseControlCoreService>& databaseControl() const { return _databaseControl; }
    const std::shared_ptr<LifecycleCoreService>& lifecycle() const { return _lifecycle; }
    const std::shared_ptr<AuthenticationCoreService>& authentication() const { return _authentication; }
    const std::shared_ptr<SimClock>& clock() const { return _clock; }
    const std::shared_ptr<DeviceSimulator>& simulator() const;
    // Where the device side stores what the devices report; the runtime
    // stops it as it ends.
    const std::shared_ptr<DeviceWriter>& deviceWriter() const;
    // The controllers' events on their way into the store.
    const std::shared_ptr<DeviceEventIntake>& eventIntake() const;
    const std::shared_ptr<MailSink>& mailSink() const { return _mailSink; }
    // live traffic
    const std::shared_ptr<LiveTraffic>& liveTraffic() const;
    // plate readers
    const std::shared_ptr<SimPlateReaders>& plateReaders() const;
    // porvane_sim's socket, listening while the backend talks to the devices
    const std::shared_ptr<SimControlServer>& simControl() const;
    const std::shared_ptr<SimulatedRecordingsServer>& recordingsServer() const { return _recordingsServer; }
    // the automated reports, run on the clock
    const std::shared_ptr<AutomatedReportScheduler>& automatedReports() const { return _automatedReports; }

    // The program's end is to be over by the deadline: closing the database
    // writes what the devices reported until the store's busy timeout and
    // two seconds before it, so that a statement under way still ends by
    // then, and the last waits of closing and of destruction share what is
    // left but what the exit keeps (ProgramEnd::ExitMs); each at most
    // shutdownTimeoutMs. No automated report starts from then on, and the
    // backup's and the restore's tools are stopped. Any thread.
    void setShutdownDeadline(QDeadlineTimer deadline);

    // Puts the backend's own authorizators into the registrar and makes its
    // checks accept only the live sessions of this backend.
    void configureAuthorization(common::AuthorizatorRegistrar& registrar) const;
    // Installs every method of every core service into its slot.
    void installServiceMethods(common::BackendContext& context) const;

private:
    std::shared_ptr<void> part(std::type_index type) const;
    template <typename T>
    void add(std::shared_ptr<T> part);
    void createOwnServices();
    void createCoreServices();
    void createSessionServices();
    std::shared_ptr<SettingsAPICoreService> createSettingsServices();
    std::shared_ptr<UploadCoreService> createUploadServices(SettingsAPICoreService& settingsApi);
    void createMonitoring(const std::shared_ptr<UploadCoreService>& upload);
    void createAdministrationServices(const std::shared_ptr<UploadCoreService>& upload);
    void createDeviceTools(const std::shared_ptr<SettingsAPICoreService>& settingsApi);
    void createBenchmarks(const std::shared_ptr<UploadCoreService>& upload);
    void followDevices();
    // Serves the simulated cameras' clips while the devices run.
    void serveRecordings();
    void keepEntityCacheCurrent();
    void keepChangeLogPruned();
    // The operator of a context's live session.
    common::AuthorizationChecker::SessionLookup sessionLookup() const;
    void sanitizeWithCachedPrivileges();
    // shuttingDownMs: since the end began, else since destruction began.
    void keepPartsAlive(qint64 shuttingDownMs) const;
    void runAutomatedReports(const std::shared_ptr<AttendanceCoreService>& attendance);

    std::shared_ptr<SimClock> _clock;
    BackendClock _now;
    // Shared with the lifecycle's handlers, which run on its task's thread.
    std::shared_ptr<ShutdownDeadline> _shutdownBy;
    std::shared_ptr<qorb::common::AsyncTaskService> _taskService;
    std::shared_ptr<EntitySignalHub> _hub;
    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<common::EntityCacheService> _entityCache;
    // The simulated devices and the device side: parts set up on their own.
    std::shared_ptr<SimulatedDevices> _simulated;
    std::shared_ptr<DeviceRuntime> _devices;
    std::shared_ptr<MailSink> _mailSink;
    std::shared_ptr<EmailCoreService> _email;
    std::shared_ptr<DatabaseControlCoreService> _databaseControl;
    std::shared_ptr<LifecycleCoreService> _lifecycle;
    std::shared_ptr<AuthenticationCoreService> _authentication;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _parts;
    std::unique_ptr<QTimer> _changeLogPruning;
    std::shared_ptr<SimulatedRecordingsServer> _recordingsServer;
    std::shared_ptr<AutomatedReportScheduler> _automatedReports;
};

} // namespace sarvik::backend
