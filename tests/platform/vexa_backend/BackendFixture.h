#pragma once

#include "StoreTestDatabase.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/simulator/SimNetworkController.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/ITypedAuthorizationSubject.h"
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/LoginResponse.h"

#include "qorb/common/AsyncFunction.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace sarvik::backend {
class StoreEntityService;
}

// A backend on a fresh database of its own (a temporary SQLite file, or a new
// PostgreSQL database when VEXA_TEST_STORE=postgres), on a manual clock that
// moves only when the test advances it (running the simulator's due work),
// normally with the first operator logged in. Password hashing runs with few
// iterations; the outbox and HOME are temporary folders.
class BackendFixture
{
public:
    static const QString OperatorName;
    static const QString OperatorPassword;

    // The database starts as StoreTestDatabase::create makes it; the clock
    // is a manual clock of the fixture's own unless given.
    explicit BackendFixture(StoreTestDatabase::Start start = StoreTestDatabase::Start::WithSchema,
                            std::shared_ptr<sarvik::backend::ManualClock> clock = {});
    ~BackendFixture();
    BackendFixture(const BackendFixture&) = delete;
    BackendFixture& operator=(const BackendFixture&) = delete;

    // Creates the database and the runtime and initialises the backend;
    // withOperator also logs the first operator in. Empty when ready,
    // otherwise the reason to skip (see BACKEND_FIXTURE_START).
    QString start(bool withOperator = true);
    // Before start: what the devices report is stored on the device writer's
    // own thread, as in the program, not at once on the reporting thread.
    // The test waits for the writer itself (devicesWritten).
    void writeDevicesOnOwnThread()
    {
        _devicesWriteInline = false;
        _advanceWaitsForWrites = false;
    }
    // Whether every backend of this run stores what the devices report on
    // the writer's own thread, also under a clock the test moves
    // (VEXA_TEST_DEVICE_WRITER=thread, the device-event tests' second run):
    // then advance waits until the writer stored what came due, as it is
    // stored at once inline.
    static bool devicesWriteOnOwnThreadInThisRun();
    // True once what the devices reported so far is stored: the device
    // writer ran what was posted to it, and what that posted (at once when
    // it writes inline).
    bool devicesWritten(int timeoutMs = 30000) const;
    // A new runtime on the same database, as after a restart of the
    // program, with the first operator logged in anew.
    void restart();

    sarvik::backend::BackendRuntime& runtime() const { return *_runtime; }
    const std::shared_ptr<sarvik::backend::BackendRuntime>& runtimePtr() const { return _runtime; }
    StoreTestDatabase& database() { return _database; }
    // The logged-in operator's context, as the client passes it to services.
    const sarvik::common::CallerContext& operatorContext() const { return _operator; }

    QDateTime now() const;
    // Moves the clock, running the simulator's due work (see
    // devicesWriteOnOwnThreadInThisRun for what it waits for then).
    void advance(qint64 milliseconds);
    // Moves the clock a step at a time, letting the backend's threads run in
    // between, until done() holds: work that a step schedules late still
    // comes due. False when it does not hold within timeoutMs.
    bool advanceUntil(const std::function<bool()>& done, qint64 stepMs, int timeoutMs = 30000);
    sarvik::backend::ManualClock& clock() const { return *_clock; }
    // Uploads what waits for the controllers through the upload service, as
    // the upload page asks it for the caller, moving the clock until it has
    // finished. The names of the upload's signals in their order, a name
    // repeated in a row once ("queued", "started", "progress", "success" or
    // "failure", "finished"); empty, failing the test, when it did not finish.
    QStringList upload(const QList<int>& controllers, const sarvik::common::CallerContext& caller);
    QString outbox() const;

    // Another operator, in a group of its own holding the given levels
    // (privilege key -> level); returns its id.
    int addOperator(const QString& userName, const QString& password, const QMap<QString, int>& levels = {},
                    bool active = true, const QString& email = QString());
    // The same on any runtime's store, e.g. the one the program's container made.
    static int addOperator(sarvik::backend::StoreEntityService& store, const QString& userName, const QString& password,
                           const QMap<QString, int>& levels = {}, bool active = true, const QString& email = QString());

    // A controller of the simulated network at the address, its gateway .1
    // of its /24, as discovery finds it.
    static sarvik::backend::SimNetworkController networkController(const QString& serial, const QString& type,
                                                                   const QString& ip);
    // Adds the controller to the simulator and registers it as discovery
    // found it, through the settings service, which begins its
    // initialisation; returns its id.
    int registerController(const sarvik::backend::SimNetworkController& controller);

    // A door in an access zone of its own, protected or not; returns the
    // door's id.
    static int addDoorInZone(sarvik::backend::StoreEntityService& store, bool inProtectedZone);

    // Through the authentication service; its failure is rethrown.
    sarvik::common::LoginResponse logIn(const QString& userName, const QString& password);
    static sarvik::common::CallerContext contextOf(const sarvik::common::LoginResponse& response);
    // Another operator (as addOperator makes him), logged in; the context
    // stays valid for a day.
    sarvik::common::CallerContext loggedInOperator(const QString& userName, const QString& password,
                                                   const QMap<QString, int>& levels);

    // The authorizator of kind A as the runtime makes it from the service
    // description for the facades.
    template <typename A>
    std::shared_ptr<A> authorizator() const
    {
        sarvik::common::ITypedAuthorizationSubject<A> subject;
        sarvik::common::AuthorizatorRegistrar registrar(_runtime->store(), _runtime->entityCache());
        _runtime->configureAuthorization(registrar);
        registrar.addSubject(&subject);
        registrar.registerAuthorizators();
        return subject.getAuthorizator();
    }

    // What an authorizator's check answered; false also when it threw.
    static bool allowed(const std::function<bool()>& check);
    // "" when the call succeeds, otherwise what it failed with.
    static QString outcome(const std::function<void()>& call);
    // "" when the call succeeds, else the refusal's own text.
    static QString refusal(const std::function<void()>& call);
    // "" when the call succeeds, else "<code>: <info>" of its APIException.
    static QString codedRefusal(const std::function<void()>& call);
    // Runs the task on this thread to its end and rethrows its failure.
    static void run(const std::shared_ptr<qorb::common::AsyncTask>& task);
    // Makes the call as a facade's task body does, in an invocation naming
    // the caller; rethrows its failure.
    static void callAs(const sarvik::common::CallerContext& caller, const std::function<void()>& call);
    template <typename T>
    static T result(const std::shared_ptr<qorb::common::AsyncFunction<T>>& task)
    {
        run(task);
        if (!task->hasResult)
            throw std::runtime_error("The task finished without a result.");
        return task->result;
    }

private:
    void startRuntime();

    StoreTestDatabase::Start _start;
    StoreTestDatabase _database;
    QTemporaryDir _outbox;
    std::shared_ptr<sarvik::backend::ManualClock> _clock;
    std::shared_ptr<sarvik::backend::BackendRuntime> _runtime;
    sarvik::common::CallerContext _operator;
    std::optional<bool> _devicesWriteInline;
    bool _advanceWaitsForWrites = false;
};

// Starts the fixture or skips the test (loudly for PostgreSQL).
#define BACKEND_FIXTURE_START(fixture, ...)                                                                            \
    do {                                                                                                               \
        const QString reason = (fixture).start(__VA_ARGS__);                                                           \
        if (!reason.isEmpty())                                                                                         \
            QSKIP(qPrintable(reason));                                                                                 \
    } while (false)
