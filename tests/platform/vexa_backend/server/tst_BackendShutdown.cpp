// The runtime's end while task bodies still use its services through raw
// pointers, as the core services' bodies do: it waits for them without an
// event loop, and what is still running at its timeout keeps the services.
#include "BackendFixture.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/upload/UploadCoreService.h"
#include "sarvik/backend/upload/UploadQueue.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/details/ILifecycleServiceMeta.h"

#include "qorb/common/AsyncTaskService.h"

#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace sarvik;

class tst_BackendShutdown : public QObject
{
    Q_OBJECT

private slots:
    void bodiesStillRunningAtDestruction_data();
    void bodiesStillRunningAtDestruction();
    void aSubscriberBeingToldAtTheEndKeepsNoHub();
    void theUploadQueueTellingAtTheEndKeepsNoQueue();
};

void tst_BackendShutdown::bodiesStillRunningAtDestruction_data()
{
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("waitedFor");
    QTest::newRow("ending within the timeout") << 10000 << true;
    QTest::newRow("running past the timeout") << 50 << false;
}

void tst_BackendShutdown::bodiesStillRunningAtDestruction()
{
    QFETCH(int, timeoutMs);
    QFETCH(bool, waitedFor);
    backend::BackendRuntime::Options options;
    options.shutdownTimeoutMs = timeoutMs;
    auto runtime = std::make_unique<backend::BackendRuntime>(options);

    // Shared with the body and the opener, which may outlive this function.
    struct State
    {
        QSemaphore started;
        QSemaphore gate;
        // The runtime has gone: a body past the timeout is let go only then.
        QSemaphore destroyed;
        std::atomic<bool> bodyDone{false};
        std::atomic<bool> eventRan{false};
    };
    const auto state = std::make_shared<State>();
    runtime->taskService()
        ->createTask([state, lifecycle = runtime->lifecycle().get()](auto) {
            state->started.release();
            state->gate.acquire();
            // Reaches the service as a core body does; freed memory would show under AddressSanitizer.
            state->bodyDone = lifecycle->getMeta()->metaObject()->className() != nullptr;
        })
        ->runUnmanaged();
    QVERIFY(state->started.tryAcquire(1, 10000));
    QMetaObject::invokeMethod(
        this, [state] { state->eventRan = true; }, Qt::QueuedConnection);
    // Within the timeout the body ends while the runtime waits for it; past it, only once the runtime has gone.
    std::thread opener([state, waitedFor] {
        if (waitedFor)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        else
            state->destroyed.acquire();
        state->gate.release();
    });
    if (!waitedFor) {
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("^Backend tasks were still running \\d+ ms after")));
    }

    runtime.reset();
    const bool doneWhenGone = state->bodyDone;
    state->destroyed.release();
    QCOMPARE(doneWhenGone, waitedFor);
    QVERIFY2(!state->eventRan, "The destruction ran an event loop.");
    opener.join();
    QTRY_VERIFY(state->bodyDone);
    QTRY_VERIFY(state->eventRan);
}

// A subscriber whose state holds the store may still be told of the last
// commit when the runtime goes: its end must not end the hub on the hub's
// own thread.
void tst_BackendShutdown::aSubscriberBeingToldAtTheEndKeepsNoHub()
{
    auto runtime = std::make_unique<backend::BackendRuntime>();
    struct Holder
    {
        std::shared_ptr<backend::StoreEntityService> store;
    };
    auto holder = std::make_shared<Holder>(Holder{runtime->store()});
    const auto telling = std::make_shared<QSemaphore>();
    using Hub = backend::EntitySignalHub;
    runtime->hub()->subscribeTypes(QUuid::createUuid(), {db::EntityType::SettingsData}, Hub::Updated,
                                   [weak = std::weak_ptr<Holder>(holder), telling](int, db::EntityType, const auto&) {
                                       const auto kept = weak.lock();
                                       telling->release();
                                       std::this_thread::sleep_for(std::chrono::milliseconds(200));
                                   });
    Hub::Commit commit;
    commit.entities << Hub::EntityBatch{Hub::Updated, db::EntityType::SettingsData, {}};
    runtime->hub()->publish(commit);
    QVERIFY(telling->tryAcquire(1, 10000));
    const std::weak_ptr<Holder> held = holder;
    holder.reset();
    runtime.reset();
    // Until the subscriber has let go of what it held.
    QTRY_VERIFY_WITH_TIMEOUT(held.expired(), 10000);
}

// The upload queue's thread tells of the queue's state through the monitor
// service, which holds the queue: were it still telling once the runtime let
// go, the queue would end on its own thread.
void tst_BackendShutdown::theUploadQueueTellingAtTheEndKeepsNoQueue()
{
    auto fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto upload =
        std::dynamic_pointer_cast<backend::UploadCoreService>(fixture->runtime().get<common::IUploadAPIService>());
    QVERIFY(upload);
    const std::weak_ptr<common::IMonitorAPIService> monitor = fixture->runtime().get<common::IMonitorAPIService>();
    const auto telling = std::make_shared<QSemaphore>();
    upload->setPendingChangesNotifier([monitor, telling] {
        if (QThread::currentThread()->objectName() != QLatin1String("Upload queue"))
            return;
        const auto kept = monitor.lock();
        telling->release();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
    // A due schedule runs on the queue's thread and tells when it has; the queue arms it there too.
    upload->queue()->setSchedule(backend::UploadSchedule::Planned{fixture->now().addSecs(1), 0});
    QVERIFY(QTest::qWaitFor(
        [&] {
            fixture->advance(1000);
            return telling->tryAcquire(1, 50);
        },
        10000));
    upload.reset();
    fixture.reset();
    // Until the queue's thread has let go of what it held.
    QTRY_VERIFY_WITH_TIMEOUT(monitor.expired(), 10000);
}

QTEST_MAIN(tst_BackendShutdown)
#include "tst_BackendShutdown.moc"
