/*
 * Runs a complete backend inside the test process, on a test database, with a clock that moves
 * only when a test moves it. start() creates the database, redirects settings and secrets, builds
 * the runtime and logs the operator in; restart() replaces the runtime but keeps database and
 * clock. Helpers that go through the runtime, such as upload(), logIn() and registerController(),
 * need a successful start() first. Others add doors and operators to a store or turn the exception
 * of a refused call into text that can be compared.
 */
#include "BackendFixture.h"

#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/store/InvocationContext.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/details/IUploadAPIServiceMeta.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupRelation.h"
#include "sarvik/db/AdminGroupsPrivilegesRelation.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/ZoneDoorRelation.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/common/dto/ACUDiscoveryResponse.h"
#include "sarvik/common/dto/DatabaseNode.h"

#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <mutex>

using namespace sarvik;

// start() and restart() log in with this name and password, so the database must hold a matching
// account once the lifecycle service has initialized.
const QString BackendFixture::OperatorName = QStringLiteral("admin");
const QString BackendFixture::OperatorPassword = QStringLiteral("Fixture-Secret-7");

// A null clock is replaced by a new one of the fixture's own. Passing one in lets a test keep hold
// of the clock that the backend reads.
BackendFixture::BackendFixture(StoreTestDatabase::Start start, std::shared_ptr<backend::ManualClock> clock)
    : _start(start), _clock(clock ? std::move(clock) : std::make_shared<backend::ManualClock>())
{
    // With a writer on its own thread, stored results may lag behind the clock, so advance() is
    // told to wait for them.
    if (devicesWriteOnOwnThreadInThisRun()) {
        _devicesWriteInline = false;
        _advanceWaitsForWrites = true;
    }
}

// Only the exact value 'thread' switches the mode; an unset variable or any other text leaves the
// writes inline.
bool BackendFixture::devicesWriteOnOwnThreadInThisRun()
{
    return qEnvironmentVariable("VEXA_TEST_DEVICE_WRITER") == QLatin1String("thread");
}

bool BackendFixture::devicesWritten(int timeoutMs) const
{
    return _runtime->deviceWriter()->flush(timeoutMs);
}

BackendFixture::~BackendFixture()
{
    // The runtime is let go while the database and the outbox directory still exist. Left to
    // member destruction, the order would depend on how the members are declared.
    _runtime.reset();
}

// Returns an empty string on success, otherwise the reason why there is no database. In that case
// it leaves before the environment is touched or a runtime exists.
QString BackendFixture::start(bool withOperator)
{
    const QString reason = _database.create(_start);
    if (!reason.isEmpty())
        return reason;
    // Test mode keeps settings and secrets below HOME: never the real one.
    qputenv("HOME", QFile::encodeName(_outbox.filePath(QStringLiteral("home"))));
    QStandardPaths::setTestModeEnabled(true);
    common::SecretStore::setKeyringEnabled(false);
    // Fewer hash rounds keep log-ins quick. These settings are static and hold for the whole
    // process, so they are made before the runtime starts.
    backend::PasswordHasher::setIterationsForTesting(1000);
    startRuntime();
    // Without an operator _operator stays empty, and calls made in its name, such as
    // registerController(), go out without a token.
    if (withOperator)
        _operator = contextOf(logIn(OperatorName, OperatorPassword));
    return {};
}

// Drops the old runtime before building the new one, so that two backends do not work on the same
// database. The operator logs in again to get a token from the new runtime.
void BackendFixture::restart()
{
    _runtime.reset();
    startRuntime();
    _operator = contextOf(logIn(OperatorName, OperatorPassword));
}

void BackendFixture::startRuntime()
{
    backend::BackendRuntime::Options options;
    options.clock = _clock;
    options.outbox = outbox();
    options.devicesWriteInline = _devicesWriteInline;
    _runtime = std::make_shared<backend::BackendRuntime>(std::move(options));
    // The connection must be in place before initialize() runs, which is why the two tasks are run
    // one after the other.
    run(_runtime->databaseControl()->setDatabaseConnection(_database.node(QStringLiteral("test"))));
    run(_runtime->lifecycle()->initialize());
}

QDateTime BackendFixture::now() const
{
    return _clock->now();
}

// Moves the backend's time, not real time. It may be called before start(): the check of _runtime
// keeps it from asking a writer that does not exist yet. A writer that is late gives a warning and
// does not fail the test.
void BackendFixture::advance(qint64 milliseconds)
{
    _clock->advance(milliseconds);
    if (_advanceWaitsForWrites && _runtime && !devicesWritten())
        qWarning("The device writer did not store what came due within 30 s.");
}

// Moves the clock before each look at the condition, so at least one step passes even if the
// condition already held. timeoutMs is real time; how far the clock gets depends on how often the
// condition is polled.
bool BackendFixture::advanceUntil(const std::function<bool()>& done, qint64 stepMs, int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            advance(stepMs);
            return done();
        },
        timeoutMs);
}

// Runs one upload to its end and returns the names of the signals heard, in order and with repeats
// in a row merged. Signals arrive on another thread, so the list and the step counter are touched
// only under the mutex while the connections exist.
QStringList BackendFixture::upload(const QList<int>& controllers, const common::CallerContext& caller)
{
    auto& service = *_runtime->get<common::IUploadAPIService>();
    using Meta = common::details::IUploadAPIServiceMeta;
    auto* meta = service.getMeta();
    std::mutex mutex;
    QStringList heard;
    int steps = 0;
    // On the upload queue's thread.
    const auto note = [&](const char* name) {
        const std::lock_guard<std::mutex> lock(mutex);
        // Counted before repeats are merged, because the loop below needs each single step and the
        // list shows only that there was progress.
        if (qstrcmp(name, "progress") == 0)
            ++steps;
        // Three progress signals in a row leave a single entry, so the result does not depend on
        // the number of steps.
        if (heard.isEmpty() || heard.last() != QLatin1String(name))
            heard << QString::fromLatin1(name);
    };
    // No receiver object is given, so each lambda runs directly on the thread that emits the
    // signal.
    const QList<QMetaObject::Connection> connections{
        QObject::connect(meta, &Meta::uploadQueued, [&] { note("queued"); }),
        QObject::connect(meta, &Meta::uploadStarted, [&] { note("started"); }),
        QObject::connect(meta, &Meta::uploadProgress, [&] { note("progress"); }),
        QObject::connect(meta, &Meta::uploadSuccess, [&] { note("success"); }),
        QObject::connect(meta, &Meta::uploadFailure, [&] { note("failure"); }),
        QObject::connect(meta, &Meta::uploadFinished, [&] { note("finished"); })};
    // Also when it fails: the queue's thread outlives this call.
    const auto disconnect = qScopeGuard([&] {
        for (const auto& connection : connections)
            QObject::disconnect(connection);
    });
    // Returns a copy made under the lock, so the caller can search it while more signals come in.
    const auto lines = [&] {
        const std::lock_guard<std::mutex> lock(mutex);
        return heard;
    };
    const auto stepsTaken = [&] {
        const std::lock_guard<std::mutex> lock(mutex);
        return steps;
    };
    const auto finished = [&] { return lines().contains(QStringLiteral("finished")); };
    common::CallbackHolder holder(false);
    // The callback ignores its value; the end of the upload is recognised by the 'finished'
    // signal.
    auto callback = common::Callback<std::optional<QUuid>>::create(&holder, [](const std::optional<QUuid>&) {});
    run(service.initUpload(controllers, caller, callback));
    // The upload moves on with the clock once it has begun, a step of the clock
    // per step it took: time passed while its end is still on its way to the
    // queue would pass for all else on the clock too (a check's timeout).
    // A step not heard within a second (another upload's turn first) is not
    // waited for longer: the clock moves on as before.
    bool moving = QTest::qWaitFor([&] { return stepsTaken() > 0; }, 30000);
    // A second limit in real time, which starts only after the wait for the first step and bounds
    // the whole loop.
    const QDeadlineTimer bound(30000);
    while (moving && !finished()) {
        // Read before the clock moves, so that a step taken during advance() already counts as
        // progress.
        const int before = stepsTaken();
        advance(backend::DeviceSimulator::UploadStepMs);
        static_cast<void>(QTest::qWaitFor([&] { return finished() || stepsTaken() > before; }, 1000));
        moving = !bound.hasExpired();
    }
    if (!finished()) {
        // qFail() records the failure but does not leave the calling test, which goes on with an
        // empty list.
        QTest::qFail(qPrintable(QStringLiteral("The upload did not finish: %1").arg(lines().join(QLatin1Char(' ')))),
                     __FILE__, __LINE__);
        return {};
    }
    return lines();
}

QString BackendFixture::outbox() const
{
    return _outbox.filePath(QStringLiteral("outbox"));
}

backend::SimNetworkController BackendFixture::networkController(const QString& serial, const QString& type,
                                                                const QString& ip)
{
    backend::SimNetworkController controller;
    controller.status.info.serial = serial;
    controller.status.info.type = type;
    const QHostAddress address(ip);
    // Takes the first address of the /24 network as gateway: an address ending in .57 gives one
    // ending in .1. The text must be an IPv4 address, since anything unreadable counts as 0 here.
    const QHostAddress gateway((address.toIPv4Address() & 0xFFFFFF00u) + 1);
    controller.status.info.network = {address, QHostAddress(QStringLiteral("255.255.255.0")), gateway, 5000};
    return controller;
}

// Places the controller in the simulator, then registers it as if discovery had found it, with the
// same serial and network data. The returned id is looked up by serial; a serial missing from the
// answer gives 0.
int BackendFixture::registerController(const backend::SimNetworkController& controller)
{
    _runtime->simulator()->addController(controller);
    common::ACUDiscoveryResponse found;
    found.serial_ = controller.status.info.serial;
    found.ipAddress_ = controller.status.info.network.ip;
    found.netmask_ = controller.status.info.network.netmask;
    found.gateway_ = controller.status.info.network.gateway;
    found.protocol_ = 1;
    found.selected_ = true;
    return result(_runtime->get<common::ISettingsAPIService>()->registerControllers({found}, _operator))
        .value(found.serial_);
}

// Shorthand for the overload with a store, using the one of the running backend.
int BackendFixture::addOperator(const QString& userName, const QString& password, const QMap<QString, int>& levels,
                                bool active, const QString& email)
{
    return addOperator(*_runtime->store(), userName, password, levels, active, email);
}

// The relation takes both ids before anything is saved, so it relies on store.create() having
// assigned them. Everything is then persisted as one data set.
int BackendFixture::addDoorInZone(backend::StoreEntityService& store, bool inProtectedZone)
{
    auto set = std::make_shared<common::DataSet>();
    auto door = std::static_pointer_cast<db::Door>(store.create(db::EntityType::Door));
    door->setName(inProtectedZone ? QStringLiteral("Vault") : QStringLiteral("Lobby"));
    auto zone = std::static_pointer_cast<db::AccessZone>(store.create(db::EntityType::AccessZone));
    zone->setName(inProtectedZone ? QStringLiteral("Inner") : QStringLiteral("Outer"));
    zone->setIsProtected(inProtectedZone);
    // Entities are filed under the created tag plus their type name, relations under the bare tag.
    set->addEntities({door}, common::DataSet::createdTag + door->getTypeName());
    set->addEntities({zone}, common::DataSet::createdTag + zone->getTypeName());
    const auto link = std::make_shared<db::ZoneDoorRelation>();
    set->addRelations({common::RelationWithKeys(link, zone->getId(), door->getId())}, common::DataSet::createdTag);
    store.persistDataSet(set);
    return door->getId();
}

// Gives each operator a group of their own, named after the user, with one privilege record per
// entry in levels. An empty map still creates the group, leaving an operator without privileges.
int BackendFixture::addOperator(backend::StoreEntityService& store, const QString& userName, const QString& password,
                                const QMap<QString, int>& levels, bool active, const QString& email)
{
    auto set = std::make_shared<common::DataSet>();
    const auto add = [&](const std::shared_ptr<db::Entity>& entity) {
        set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
    };
    const auto link = [&](const std::shared_ptr<db::Relation>& relation, int first, int second) {
        set->addRelations({common::RelationWithKeys(relation, first, second)}, common::DataSet::createdTag);
    };
    auto group = std::static_pointer_cast<db::AdminGroup>(store.create(db::EntityType::AdminGroup));
    group->setName(userName + QStringLiteral(" group"));
    add(group);
    for (auto it = levels.begin(); it != levels.end(); ++it) {
        auto record = std::static_pointer_cast<db::AdminPrivilege>(store.create(db::EntityType::AdminPrivilege));
        record->setPrivilege(it.key());
        // The level is the number of the enum value and is cast as it stands, so the caller passes
        // one that the enum has.
        record->setAccessLevel(static_cast<db::AdminPrivilegeAccessLevel>(it.value()));
        add(record);
        // The order of the ids matters: the privilege comes first and the group second, just as
        // the operator comes before the group below.
        link(std::make_shared<db::AdminGroupsPrivilegesRelation>(), record->getId(), group->getId());
    }
    auto admin = std::static_pointer_cast<db::Administrator>(store.create(db::EntityType::Administrator));
    admin->setUsername(userName);
    admin->setPasswordHash(backend::PasswordHasher::hash(password));
    admin->setIsActive(active);
    admin->setEmail(email);
    add(admin);
    link(std::make_shared<db::AdminGroupRelation>(), admin->getId(), group->getId());
    store.persistDataSet(set);
    return admin->getId();
}

common::LoginResponse BackendFixture::logIn(const QString& userName, const QString& password)
{
    return result(_runtime->authentication()->login(userName, password, QStringLiteral("English"), std::nullopt));
}

// Creates the account and logs in at once, so the user name must not be in use yet. The expiry is
// one day ahead in real UTC time, not on the fixture's clock.
common::CallerContext BackendFixture::loggedInOperator(const QString& userName, const QString& password,
                                                       const QMap<QString, int>& levels)
{
    addOperator(userName, password, levels);
    common::CallerContext context = contextOf(logIn(userName, password));
    context.validUntil = QDateTime::currentDateTimeUtc().addDays(1);
    return context;
}

// Each std::exception counts as a refusal, so false does not tell a denied check from one that
// broke. outcome() and refusal() keep the reason.
bool BackendFixture::allowed(const std::function<bool()>& check)
{
    try {
        return check();
    } catch (const std::exception&) {
        return false;
    }
}

// An empty string means the call went through. For an API error the text part of the code is
// returned, for a denied access the message; other exceptions pass on to the test.
QString BackendFixture::outcome(const std::function<void()>& call)
{
    try {
        call();
        return {};
    } catch (const common::APIException& e) {
        return e.getCode().second;
    } catch (const common::AccessDeniedException& e) {
        return QString::fromUtf8(e.what());
    }
}

// Like outcome(), but gives the detail text of an API error instead of its code.
QString BackendFixture::refusal(const std::function<void()>& call)
{
    try {
        call();
        return {};
    } catch (const common::APIException& e) {
        return e.getInfo();
    } catch (const common::AccessDeniedException& e) {
        return QString::fromUtf8(e.what());
    }
}

// Joins code and detail, so code 12 with the detail 'x' gives '12: x'. A denied access is not
// caught here and reaches the caller.
QString BackendFixture::codedRefusal(const std::function<void()>& call)
{
    try {
        call();
        return {};
    } catch (const common::APIException& e) {
        return QStringLiteral("%1: %2").arg(e.getCode().first).arg(e.getInfo());
    }
}

// Carries over token and name and marks the caller as authenticated. The expiry keeps its default;
// loggedInOperator() sets it afterwards.
common::CallerContext BackendFixture::contextOf(const common::LoginResponse& response)
{
    common::CallerContext context;
    context.token = response.token_;
    context.userName = response.loginName_;
    context.authenticated = 1;
    return context;
}

// Callers count on the task being over on return: startRuntime() initializes right after setting
// the database.
void BackendFixture::run(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    task->runSync(true);
}

void BackendFixture::callAs(const common::CallerContext& caller, const std::function<void()>& call)
{
    // Ties the invocation context to a scope, so it is disposed of even when the call throws and
    // the next call does not inherit the caller. The context must be created before the caller can
    // be set in it.
    const struct Invocation
    {
        explicit Invocation(const common::CallerContext& caller)
        {
            backend::InvocationContext::CreateContext();
            backend::InvocationContext::setCaller(caller);
        }
        ~Invocation() { backend::InvocationContext::DisposeContext(); }
    } invocation(caller);
    call();
}
