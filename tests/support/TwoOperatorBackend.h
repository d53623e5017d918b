#pragma once

#include "OperatorSession.h"
#include "StoreTestDatabase.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace sarvik::backend {
class StoreEntityService;
}
namespace sauce {
class Binder;
}

// The program's in-process backend, wired as the program wires it, on a fresh
// database with two operators, each logged in with a session of their own.
// The container hands out the session the test acts in.
class TwoOperatorBackend
{
public:
    using Bindings = std::function<void(sauce::Binder&)>;

    // The clerk logs in last, so the facades serve the clerk's session: their
    // checks ask the levels given here (privilege key -> level).
    TwoOperatorBackend(const QString& wardenName, const QString& clerkName, const QMap<QString, int>& clerkLevels = {});

    // Acted: the container hands out the session actAs chose. Program: the
    // program's own authentication context, made in the session scope for a
    // log-in, as after the log-in window.
    enum class Sessions { Acted, Program };

    // Starts the backend, makes both operators and logs them in, acting as
    // the warden; call from initTestCase (it may skip, and uses QVERIFY).
    // The bindings join the session's in the client's services.
    void start(const Bindings& bindings = {}, Sessions sessions = Sessions::Acted);
    void stop();
    // False when start skipped or failed.
    bool isStarted() const { return warden && clerk; }
    sarvik::backend::StoreEntityService& store();
    // True once the backend's device writer stored what the devices reported
    // so far (at once when it writes inline), the events turning meanwhile.
    bool devicesWritten(int timeoutMs = 30000);
    // The database the backend opened, for another workstation on it (OtherWorkstation).
    const StoreTestDatabase& storeDatabase() const { return database; }
    // The password every operator of the fixture has.
    static const QString& password();

    // The session the container hands to whatever is built from now on.
    static void actAs(std::shared_ptr<OperatorSession> session);
    // Another operator, with the password of the two and these levels
    // (privilege key -> level): a third one for a main window of his own
    // (ProgramScreens::openMainWindow) or a session of his own (openSession).
    void addOperator(const QString& name, const QMap<QString, int>& levels);
    // A new log-in of an operator (each has the same password).
    static sarvik::common::LoginResponse logIn(const QString& name);
    // A new log-in as a session of its own, with the operator's levels:
    // another operator who holds a lock, say. As after any log-in, the
    // facades then check this operator.
    static std::shared_ptr<OperatorSession> openSession(const QString& name);
    // The facades serve this session's calls from now on, as on its
    // operator's own workstation (after a log-in they serve the last one).
    static void serveFacades(const sarvik::common::CallerContext& session);

    const QString wardenName;
    const QString clerkName;
    const QMap<QString, int> clerkLevels;
    std::shared_ptr<OperatorSession> warden;
    std::shared_ptr<OperatorSession> clerk;
    // Empty: a new database the store makes itself, as a new site's (set
    // before start).
    StoreTestDatabase::Start databaseStart = StoreTestDatabase::Start::WithSchema;

private:
    QTemporaryDir home;
    // Dropped with the test object, while the application still lives.
    StoreTestDatabase database;
    bool started = false;
};
