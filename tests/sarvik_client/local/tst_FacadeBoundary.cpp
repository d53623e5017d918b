/*
 * Calls service facades as a logged-in caller and checks what each side of the boundary gets to
 * see. A call test plugs a backend function in behind the facade with install, calls the method
 * through the proxy and compares the outcome text or the objects that remain held. Signal tests
 * listen on the facade's meta object and emit on that of the core service behind it. Two sweeps
 * run over the methodCalls() table, while the narrower tests pick one method by its tag. The
 * injector, task service and entity store are shared by the tests as members but built anew around
 * each run.
 */
#include "FacadeFixture.h"
#include "MethodCalls.h"
#include "ServiceSamples.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/SavedFilter.h"

#include "sauce/Injector.h"

#include <QMetaMethod>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

using namespace sarvik;
using local::TaskPtr;

namespace {

// The method's tag alone selects the interface through MethodTraits, and the ServiceProxy name
// makes the injector answer the facade instead of the core service.
template <typename Tag>
std::shared_ptr<typename common::MethodTraits<Tag>::Interface> proxyOf(sauce::Injector& injector)
{
    return injector.get<sauce::Named<typename common::MethodTraits<Tag>::Interface, common::svctag::ServiceProxy>>();
}

// Puts a backend function behind one facade method. The parameter is already of the tag's Slot
// type, so a lambda is converted before qorb::any erases its type; erasing the bare lambda would
// store a different type. Works only for proxies derived from LocalFacadeBase, because
// installMethod is reached through that cast.
template <typename Tag>
void install(sauce::Injector& injector, typename common::MethodTraits<Tag>::Slot implementation)
{
    std::dynamic_pointer_cast<local::LocalFacadeBase>(proxyOf<Tag>(injector))
        ->installMethod(common::MethodSlot::of<Tag>(), qorb::any(std::move(implementation)));
}

// An access zone whose clone is something else.
class ForeignZone : public db::AccessZone
{
public:
    using AccessZone::AccessZone;
    // A User is a valid Entity, so this compiles and returns non-null, yet a cast of the clone to
    // AccessZone yields null.
    std::shared_ptr<db::Entity> clone() const override { return std::make_shared<db::User>(); }
};

// Counts how often the facade copies it.
class CountedFilter : public db::SavedFilter
{
public:
    using SavedFilter::SavedFilter;
    std::shared_ptr<db::Entity> clone() const override
    {
        ++clones;
        return SavedFilter::clone();
    }
    // Mutable because clone() is const, atomic so that a copy made on another thread can be
    // counted and read here.
    mutable std::atomic<int> clones{0};
};

// Records the names of the signals that reach it, in order.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QByteArray> seen;

public slots:
    // One slot without parameters serves signals of any signature, as Qt lets a slot take fewer
    // arguments than the signal. The sender and signal index are valid only while the slot runs,
    // so the name is looked up at once.
    void record() { seen << sender()->metaObject()->method(senderSignalIndex()).name(); }
};

// Emits every own signal of a signal object with values made by default,
// in declaration order, and answers their names.
QList<QByteArray> emitEverySignal(QObject& meta)
{
    QList<QByteArray> emitted;
    const QMetaObject* type = meta.metaObject();
    // Starting at methodOffset() leaves out inherited signals such as QObject's destroyed().
    for (int index = type->methodOffset(); index < type->methodCount(); ++index) {
        const QMetaMethod signal = type->method(index);
        if (signal.methodType() != QMetaMethod::Signal)
            continue;
        std::vector<QVariant> values;
        // QMetaMethod::invoke takes up to ten arguments; entries left at their default count as
        // absent.
        std::vector<QGenericArgument> arguments(10);
        for (int i = 0; i < signal.parameterCount(); ++i) {
            const int typeId = QMetaType::type(signal.parameterTypes().at(i));
            // A type unknown to the meta-type system cannot be built by name. The text returned
            // contains a space, so it can never equal a recorded signal name and the caller's
            // comparison fails.
            if (typeId == QMetaType::UnknownType)
                return {"unregistered " + signal.parameterTypes().at(i)};
            // A null copy source makes QVariant default-construct the type, so a shared pointer
            // parameter becomes a null pointer.
            values.emplace_back(typeId, nullptr);
        }
        // A second loop, because QGenericArgument keeps bare pointers: growing the values vector
        // could move the variants and leave earlier pointers dangling.
        for (int i = 0; i < signal.parameterCount(); ++i)
            arguments[i] = QGenericArgument(signal.parameterTypes().at(i).constData(), values[i].constData());
        if (!signal.invoke(&meta, Qt::DirectConnection, arguments[0], arguments[1], arguments[2], arguments[3],
                           arguments[4], arguments[5], arguments[6], arguments[7], arguments[8], arguments[9]))
            return {"cannot emit " + signal.methodSignature()};
        emitted << signal.name();
    }
    return emitted;
}

// Connects by QMetaMethod, since the signals are found at run time and have no member pointer to
// name here. It uses the same index range as emitEverySignal, so both cover the same signals.
void recordEverySignal(QObject& meta, SignalRecorder& recorder)
{
    const QMetaMethod record = recorder.metaObject()->method(recorder.metaObject()->indexOfSlot("record()"));
    const QMetaObject* type = meta.metaObject();
    for (int index = type->methodOffset(); index < type->methodCount(); ++index) {
        if (type->method(index).methodType() == QMetaMethod::Signal)
            QObject::connect(&meta, type->method(index), &recorder, record);
    }
}

// Guards messages, because Qt calls the message handler on whichever thread logs.
std::mutex messagesMutex;
QStringList messages;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    const std::lock_guard<std::mutex> lock(messagesMutex);
    messages << message;
}

} // namespace

// What crosses a facade: the backend gets its own copies of the caller's
// data sets and entities, the caller gets sanitised clones of the backend's,
// also through forwarded signals; the persistence of a copy reaches the
// caller's handlers on the caller's thread; nothing is prepared or asked of
// the backend without a known operator; no argument is written to the log.
class tst_FacadeBoundary : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void resultsReachCallerAsClones();
    void argumentsReachBackendAsCopies_data();
    void argumentsReachBackendAsCopies();
    void servedEntityElements_data();
    void servedEntityElements();
    void knownOperatorComesFirst_data();
    void knownOperatorComesFirst();
    void persistenceReachesCallerOnItsThread_data();
    void persistenceReachesCallerOnItsThread();
    void everySignalIsForwarded();
    void forwardedEntitiesAreClones();
    void argumentsStayOutOfTheLog();

private:
    // Qt Test runs init and cleanup around each test function and each data row, so these start
    // fresh every time.
    std::shared_ptr<sauce::Injector> injector;
    std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    std::shared_ptr<common::IEntityService> store;
};

void tst_FacadeBoundary::init()
{
    injector = buildInjector();
    letSessionsDecideCustomRules(*injector->get<sauce::Named<common::AuthorizatorRegistrar>>());
    tasks = injector->get<sauce::Named<qorb::common::AsyncTaskService>>();
    store = injector->get<sauce::Named<common::IEntityService>>();
    logIn(QStringLiteral("root"));
}

void tst_FacadeBoundary::cleanup()
{
    // Log out and stop the task service while the injector still exists; the references are
    // released only after the shutdown has succeeded within five seconds.
    logIn(QString());
    QVERIFY(tasks->shutdown(5000));
    tasks.reset();
    store.reset();
    injector.reset();
}

void tst_FacadeBoundary::resultsReachCallerAsClones()
{
    int withEntities = 0;
    for (const MethodCall& method : methodCalls()) {
        if (!method.returnsValue || method.refused)
            continue;
        // Collects the entities the installed backend answers with, bound to the store, so that it
        // can later tell which of them someone else still holds.
        EntitySamples served(store);
        method.install(*injector, {tasks, {}, &served});
        logIn(QStringLiteral("root"));
        EntitySamples arguments(nullptr);
        const TaskPtr task = method.call(*method.proxy(*injector), arguments);
        // The task stays in scope during the check below, keeping its result alive: an original
        // entity passed through uncopied would still be held there and be reported.
        task->runSync(false);
        QVERIFY2(task->isFinished() && method.hasResult(*task), qPrintable(method.name()));
        // The caller's result holds none of the backend's entities.
        QTRY_VERIFY2(served.heldElsewhere().isEmpty(),
                     qPrintable(method.name() + QLatin1String(": ") + served.heldElsewhere().join(' ')));
        withEntities += served.count() > 0 ? 1 : 0;
    }
    // The samples reach the entities of every result that holds any (the
    // others are plain values: flags, names, counts).
    QCOMPARE(withEntities, 131);
}

void tst_FacadeBoundary::argumentsReachBackendAsCopies_data()
{
    QTest::addColumn<bool>("bound");
    QTest::newRow("entities bound to their service") << true;
    QTest::newRow("entities bound to none") << false;
}

void tst_FacadeBoundary::argumentsReachBackendAsCopies()
{
    QFETCH(bool, bound);

    int withEntities = 0;
    for (const MethodCall& method : methodCalls()) {
        if (method.refused)
            continue;
        // Shared void pointers keep arguments of any type alive after the call, so an original
        // among them would show up as held.
        std::vector<std::shared_ptr<void>> received;
        method.install(*injector, {tasks, [&received](std::shared_ptr<void> arguments) {
                                       received.push_back(std::move(arguments));
                                   }});
        EntitySamples given(bound ? store : nullptr, false);
        logIn(QStringLiteral("root"));
        const auto facade = method.proxy(*injector);
        const QString outcome = outcomeOf([&] { return method.call(*facade, given); });
        QVERIFY2(outcome == QLatin1String("done"), qPrintable(method.name() + QLatin1String(": ") + outcome));
        // One call of the facade must reach the backend exactly once.
        QCOMPARE(received.size(), std::size_t(1));
        // The caller's task is gone; only what the backend received remains.
        QTRY_VERIFY2(given.heldElsewhere().isEmpty(), qPrintable(method.name()));
        withEntities += given.count() > 0 ? 1 : 0;
    }
    // Five methods of the table take arguments with entities in them; as above, the count shows
    // that the check had something to look at.
    QCOMPARE(withEntities, 5);
}

void tst_FacadeBoundary::servedEntityElements_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("none") << "none"
                          << "done";
    QTest::newRow("a foreign clone")
        << "foreign"
        << "failed: A served entity's clone is not a sarvik::db::AccessZone, the class the result declares.";
}

void tst_FacadeBoundary::servedEntityElements()
{
    QFETCH(QString, element);
    QFETCH(QString, outcome);

    using Tag = common::AdvancedControlAPIService_GetAvailableZonesForGlobalFunctions;
    const auto zone = std::make_shared<db::AccessZone>(true, store, 7);
    // In the "none" row this stays null, so the served set holds one zone and one null element.
    const std::shared_ptr<db::AccessZone> other =
        element == QLatin1String("foreign") ? std::make_shared<ForeignZone>(true, store, 8) : nullptr;
    install<Tag>(*injector, [&] {
        return answer<Tag>(tasks, [&] { return QSet<std::shared_ptr<db::AccessZone>>{zone, other}; });
    });
    const auto task = proxyOf<Tag>(*injector)->getAvailableZonesForGlobalFunctions();

    // The lambda hands over the task created above instead of making a new one, so its result can
    // still be read afterwards.
    QCOMPARE(outcomeOf([&] { return task; }), outcome);
    if (outcome != QLatin1String("done"))
        return;
    // The null element stays; the zone is a clone of its own class.
    QCOMPARE(task->result.size(), 2);
    QVERIFY(task->result.contains(nullptr));
    // Set order is unspecified, so the zone is searched for. Two elements with a null among them
    // leave exactly one non-null, so the search cannot reach the end.
    const auto served = *std::find_if(task->result.cbegin(), task->result.cend(), [](const auto& z) { return z; });
    // The original was bound to the store; the clone must be a different object without a service.
    QVERIFY(served != zone && !served->isServiceSet());
    QCOMPARE(served->getId(), 7);
}

void tst_FacadeBoundary::knownOperatorComesFirst_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("nobody") << ""
                            << "denied: Authentication required";
    QTest::newRow("an operator the store does not know") << "ghost"
                                                         << "denied: Authentication required";
    QTest::newRow("a known operator") << "clerk"
                                      << "done";
}

void tst_FacadeBoundary::knownOperatorComesFirst()
{
    QFETCH(QString, caller);
    QFETCH(QString, outcome);

    using Tag = common::SettingsService_SaveFilter;
    bool reached = false;
    // Takes whatever parameters the slot has, as only the fact of being reached matters.
    install<Tag>(*injector, [&](auto...) {
        reached = true;
        return answer<Tag>(tasks);
    });
    const auto filter = std::make_shared<CountedFilter>();
    logIn(caller);

    QCOMPARE(outcomeOf([&] { return proxyOf<Tag>(*injector)->saveFilter(filter, {}); }), outcome);
    const bool served = outcome == QLatin1String("done");
    QCOMPARE(reached, served);
    // A refused call must not copy the filter at all, which shows that the operator check precedes
    // the preparation of arguments. A served call copies it exactly once.
    QCOMPARE(filter->clones.load(), served ? 1 : 0);
}

void tst_FacadeBoundary::persistenceReachesCallerOnItsThread_data()
{
    QTest::addColumn<bool>("ownThread");
    QTest::newRow("raised on the facade's worker") << false;
    QTest::newRow("raised on a thread of the backend's own") << true;
}

void tst_FacadeBoundary::persistenceReachesCallerOnItsThread()
{
    QFETCH(bool, ownThread);

    using Tag = common::SettingsAPIService_SaveDataForCamerasTab;
    // Id -1 is announced as about to be persisted, then reported as stored under 12; the caller's
    // handlers must see both maps unchanged.
    const QMap<db::EntityType, QList<int>> persisting{{db::EntityType::User, {-1}}};
    const QMap<db::EntityType, QMap<int, int>> persisted{{db::EntityType::User, {{-1, 12}}}};
    std::shared_ptr<common::DataSet> backends;
    install<Tag>(*injector, [&](std::shared_ptr<common::DataSet> changes, common::CallerContext) {
        backends = changes;
        const auto persist = [&] {
            changes->invokePersistingHandlers(persisting);
            changes->invokePersistedHandlers(persisted);
        };
        // Joining makes both rows alike in order: the two handler rounds have been raised before
        // the backend answers.
        if (ownThread)
            std::thread(persist).join();
        else
            persist();
        return answer<Tag>(tasks);
    });
    const auto callers = std::make_shared<common::DataSet>();
    QList<QThread*> threads;
    QMap<db::EntityType, QList<int>> seenPersisting;
    QMap<db::EntityType, QMap<int, int>> seenPersisted;
    // The handlers write to plain locals without a lock, which relies on the very thing tested:
    // that they run on this thread.
    callers->addPersistingHandler([&](common::DataSet&, const auto& ids) {
        threads << QThread::currentThread();
        seenPersisting = ids;
    });
    callers->addPersistedHandler([&](common::DataSet&, const auto& ids) {
        threads << QThread::currentThread();
        seenPersisted = ids;
    });

    const TaskPtr task = proxyOf<Tag>(*injector)->saveDataForCamerasTab(callers, {});
    // Started without blocking, so that QTRY_VERIFY can turn this thread's event loop, through
    // which calls posted from other threads are delivered.
    task->runUnmanaged();
    QTRY_VERIFY(task->isEnded());
    QVERIFY(task->isFinished());
    QVERIFY(backends && backends != callers);
    // Two entries show that each handler ran once, and both must be this thread. No further
    // waiting happens here, so the handlers have to be done when the task ends.
    QCOMPARE(threads, (QList<QThread*>{QThread::currentThread(), QThread::currentThread()}));
    QCOMPARE(seenPersisting, persisting);
    QCOMPARE(seenPersisted, persisted);
}

void tst_FacadeBoundary::everySignalIsForwarded()
{
    // Root holds every privilege, and the sanitiser knows it as the backend
    // tells it: a changed setting reaches only who may read its key.
    backend::APIDataSanitizer::setPrivilegeLookup([](const auto&, const QString&) { return 2; });
    // The lookup is static and would outlast this test. A destructor resets it even when a failing
    // check returns early.
    const struct Reset
    {
        ~Reset() { backend::APIDataSanitizer::setPrivilegeLookup(nullptr); }
    } reset;
    int signalCount = 0;
    // The service argument only carries a type, from which the interface is taken. A failing check
    // inside returns from this lambda alone, not from the test.
    backend::forEachCoreService(backend::AllCoreServices(), [&](auto service) {
        using Interface = typename decltype(service)::Interface;
        const auto facade = injector->get<sauce::Named<Interface, common::svctag::ServiceProxy>>();
        const auto core = injector->get<sauce::Named<Interface>>();
        SignalRecorder recorder;
        // Connected before anything is emitted, as a signal sent earlier would be lost to the
        // recorder.
        recordEverySignal(*facade->getMeta(), recorder);
        QList<QByteArray> emitted = emitEverySignal(*core->getMeta());
        signalCount += emitted.size();
        // At once, or a turn of the loop later: the monitoring's news of stored events.
        std::sort(emitted.begin(), emitted.end());
        const auto seen = [&recorder] {
            QList<QByteArray> names = recorder.seen;
            std::sort(names.begin(), names.end());
            return names;
        };
        QTRY_VERIFY2(seen() == emitted, common::ServiceTraits<Interface>::serviceName);
    });
    // The total over all core services; a service or signal dropping out of the enumeration would
    // otherwise go unnoticed, since empty lists also match.
    QCOMPARE(signalCount, 53);
}

void tst_FacadeBoundary::forwardedEntitiesAreClones()
{
    using Meta = common::details::ITerminalAPIServiceMeta;
    const auto facade = injector->get<sauce::Named<common::ITerminalAPIService, common::svctag::ServiceProxy>>();
    const auto core = injector->get<sauce::Named<common::ITerminalAPIService>>();
    QList<QPair<std::shared_ptr<db::WorktimeTerminal>, std::shared_ptr<db::User>>> heard;
    using TerminalPtr = std::shared_ptr<db::WorktimeTerminal>;
    using UserPtr = std::shared_ptr<db::User>;
    QObject::connect(facade->getMeta(), &Meta::terminalDiscovered, [&](const TerminalPtr& terminal) {
        heard.append({terminal, nullptr});
    });
    QObject::connect(facade->getMeta(), &Meta::userLoggedIn, [&](const TerminalPtr& terminal, const UserPtr& user) {
        heard.append({terminal, user});
    });

    const auto terminal = std::make_shared<db::WorktimeTerminal>(true, store, 3);
    const auto user = std::make_shared<db::User>(true, store, 4);
    // Set so that the check for an empty hash below proves something was removed.
    user->setPasswordHash(QStringLiteral("pbkdf2-sha256$310000$salt$key"));
    core->getMeta()->terminalDiscovered(terminal);
    core->getMeta()->userLoggedIn(terminal, user);
    // Null entities must arrive as nulls: neither dropped with their signal nor dereferenced for
    // cloning.
    core->getMeta()->userLoggedIn(nullptr, nullptr);

    // Counted right after emitting, without turning the event loop, so these signals must be
    // forwarded synchronously.
    QCOMPARE(heard.size(), 3);
    // The third entry holds the nulls and is checked apart. The first has no user, as
    // terminalDiscovered carries none, so the user is taken from the second.
    for (const auto& [servedTerminal, servedUser] : heard.mid(0, 2)) {
        QVERIFY(servedTerminal && servedTerminal != terminal && !servedTerminal->isServiceSet());
        QCOMPARE(servedTerminal->getId(), 3);
    }
    const auto servedUser = heard.at(1).second;
    QVERIFY(servedUser && servedUser != user && !servedUser->isServiceSet());
    QVERIFY(servedUser->getPasswordHash().isEmpty());
    QVERIFY(!heard.at(2).first && !heard.at(2).second);
}

void tst_FacadeBoundary::argumentsStayOutOfTheLog()
{
    // One recognisable text is passed as bytes, as plain strings and inside structures, so a log
    // line printing any of these readably is found by a simple search.
    const QString secret = QStringLiteral("s3cr3t-value");
    const auto settings = injector->get<sauce::Named<common::ISettingsAPIService, common::svctag::ServiceProxy>>();
    const auto terminals = injector->get<sauce::Named<common::ITerminalAPIService, common::svctag::ServiceProxy>>();
    const auto mail = injector->get<sauce::Named<common::IEmailService, common::svctag::ServiceProxy>>();
    common::SMTPConnection connection;
    connection.password_ = secret;
    common::FingerprintDto fingerprint;
    fingerprint.data_ = secret;
    const QList<std::function<TaskPtr()>> calls{
        [&] { return settings->setDevicePassword(secret.toUtf8(), {}); },
        [&] { return settings->sendEmail({}, {}, connection); },
        [&] { return mail->setSMTPConnection(connection); },
        [&] { return terminals->storeFingerprintData(1, {fingerprint}, {}); },
        [&] { return terminals->login(secret, secret, secret); },
        [&] { return terminals->heartbeat(1, secret, secret, secret, true, {}, {}); },
    };

    // No lock is needed yet, because keepMessage is installed only on the next line.
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    for (const auto& call : calls) {
        QCOMPARE(outcomeOf(call), QStringLiteral("reached the backend"));
        // Cancelling and terminating are tried besides the normal run, so that whatever is logged
        // on those ways out is searched too.
        const TaskPtr canceled = call();
        canceled->cancel();
        const TaskPtr terminated = call();
        terminated->terminate();
    }
    // Restored before the lock is taken: with keepMessage still installed, a message logged on
    // this thread would try to lock the same non-recursive mutex again.
    qInstallMessageHandler(previous);

    const std::lock_guard<std::mutex> lock(messagesMutex);
    // Without any message the loop below would pass having checked nothing.
    QVERIFY(!messages.isEmpty());
    for (const QString& message : qAsConst(messages))
        QVERIFY2(!message.contains(secret), qPrintable(message));
}

// Supplies main() with a QCoreApplication, enough for the event loop the waiting checks need. The
// moc output is included below because the Q_OBJECT classes are defined in this source and not in
// a header.
QTEST_GUILESS_MAIN(tst_FacadeBoundary)
#include "tst_FacadeBoundary.moc"
