// The program's end joins the backend's threads within what is left of its
// deadline: one still busy then is not waited for, and the end goes on.
#include "BackendFixture.h"
#include "LogCapture.h"

#include "sarvik/backend/devices/DeviceRuntime.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/simulator/SimControlServer.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/ChangeFeed.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/attendance/AutomatedReportScheduler.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/AutomatedReportRule.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/ScheduledTask.h"
#include "sarvik/db/ScheduledTaskAutomatedReportRelation.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace sarvik;

namespace {

enum class Held {
    ChangeFeed, // telling another workstation's change
    SimRequest, // answering porvane_sim
};

// Shared with the held thread, which may outlive the test's function.
struct Gate
{
    QSemaphore entered;
    QSemaphore open;
    std::atomic<bool> left{false};
    void hold()
    {
        entered.release();
        open.acquire();
        left = true;
    }
};

} // namespace

Q_DECLARE_METATYPE(Held)

class tst_BackendEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aThreadBusyAtTheDeadlineDoesNotHoldTheEndBack_data();
    void aThreadBusyAtTheDeadlineDoesNotHoldTheEndBack();
    void anAutomatedReportsRunIsNotAwaitedAtTheEnd();

private:
    // Another workstation on the same database commits a change.
    void commitElsewhere();
    // porvane_sim asks for a card at a terminal.
    void presentAtTerminal();

    std::unique_ptr<BackendFixture> fixture;
    std::unique_ptr<QLocalSocket> peer;
};

void tst_BackendEnd::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
}

void tst_BackendEnd::cleanup()
{
    peer.reset();
    fixture.reset();
}

void tst_BackendEnd::commitElsewhere()
{
    const auto other = backend::StoreEntityService::create(std::make_shared<backend::EntitySignalHub>());
    other->setConnection(fixture->database().data());
    auto department = std::static_pointer_cast<db::Department>(other->create(db::EntityType::Department));
    department->setName(QStringLiteral("Night shift"));
    other->persist(db::EntityType::Department, department);
}

void tst_BackendEnd::presentAtTerminal()
{
    auto& store = *fixture->runtime().store();
    auto terminal = std::static_pointer_cast<db::WorktimeTerminal>(store.create(db::EntityType::WorktimeTerminal));
    terminal->setName(QStringLiteral("Reception"));
    store.persist(db::EntityType::WorktimeTerminal, terminal);
    peer = std::make_unique<QLocalSocket>();
    peer->connectToServer(fixture->runtime().simControl()->path());
    QVERIFY(peer->waitForConnected(10000));
    peer->write(QStringLiteral("terminal %1 5\n").arg(terminal->getId()).toUtf8());
    QVERIFY(peer->waitForBytesWritten(10000));
}

void tst_BackendEnd::aThreadBusyAtTheDeadlineDoesNotHoldTheEndBack_data()
{
    QTest::addColumn<Held>("held");
    QTest::newRow("the change feed") << Held::ChangeFeed;
    QTest::newRow("porvane_sim's requests") << Held::SimRequest;
}

// The thread is held until long after the end's deadline: the end is over
// while it is still held, porvane_sim's socket gone, and the thread goes on
// once let go.
void tst_BackendEnd::aThreadBusyAtTheDeadlineDoesNotHoldTheEndBack()
{
    QFETCH(Held, held);
    LogCapture log;
    const auto gate = std::make_shared<Gate>();
    auto& runtime = fixture->runtime();
    const QString socket = runtime.simControl()->path();
    QVERIFY(QFileInfo::exists(socket));
    if (held == Held::ChangeFeed) {
        runtime.store()->changeFeed().onRemoteCommit([gate](const QList<backend::ChangeRecord>&) { gate->hold(); });
        commitElsewhere();
    } else {
        runtime.simControl()->setTerminalPassages([gate](int, quint64) -> std::optional<db::EventCode> {
            gate->hold();
            return std::nullopt;
        });
        presentAtTerminal();
    }
    QVERIFY(gate->entered.tryAcquire(1, 30000));
    // Released long after the end's bound, should the end wait for it.
    std::atomic<bool> ended{false};
    std::thread opener([gate, &ended] {
        for (int i = 0; i < 600 && !ended; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gate->open.release();
    });

    // porvane_sim's request is awaited while the devices' writes may go on.
    constexpr int EndMs = backend::DeviceRuntime::ClosingMs + 2000;
    runtime.setShutdownDeadline(QDeadlineTimer(EndMs));
    BackendFixture::run(runtime.lifecycle()->deinitialize());
    fixture.reset();
    const bool stillHeld = !gate->left;
    const bool socketLeft = QFileInfo::exists(socket);
    ended = true;
    opener.join();
    QVERIFY2(stillHeld, "The end waited for the held thread.");
    QVERIFY2(!socketLeft, qPrintable(socket));
    QTRY_VERIFY_WITH_TIMEOUT(gate->left, 30000);
    if (held == Held::ChangeFeed) {
        QVERIFY(!log.containing(QStringLiteral("The change feed still waits for the database")).isEmpty());
        return;
    }
    // The line tells how long the backend had been ending when it gave up,
    // its last waits over only once what the exit keeps is left, not what was
    // left of the bound as the last began.
    const QStringList kept = log.containing(QStringLiteral("its services are kept until the process ends"));
    QCOMPARE(kept.size(), 1);
    const QRegularExpressionMatch after =
        QRegularExpression(QStringLiteral("still running (\\d+) ms after")).match(kept.first());
    QVERIFY2(after.hasMatch(), qPrintable(kept.first()));
    QVERIFY2(after.captured(1).toInt() >= EndMs - common::ProgramEnd::ExitMs - 100, qPrintable(kept.first()));
}

// The runtime's run of a due report waits for its announced task, handed
// over and never started when the end begins: the wait ends with it, so
// that no body holds the backend past the end's deadline.
void tst_BackendEnd::anAutomatedReportsRunIsNotAwaitedAtTheEnd()
{
    using common::DataSet;
    auto& store = *fixture->runtime().store();
    auto rule = std::static_pointer_cast<db::AutomatedReportRule>(store.create(db::EntityType::AutomatedReportRule));
    rule->setName(QStringLiteral("Morning balance"));
    auto task = std::static_pointer_cast<db::ScheduledTask>(store.create(db::EntityType::ScheduledTask));
    task->setBaseDateTime(fixture->now());
    task->setTargetDateTime(fixture->now());
    task->setFrequency(1);
    task->setUnit(db::ScheduledTaskUnit::Days);
    task->setRunType(db::ScheduledTaskRunType::Once);
    auto set = std::make_shared<DataSet>();
    set->addEntities({rule}, DataSet::createdTag + db::AutomatedReportRule::typeName);
    set->addEntities({task}, DataSet::createdTag + db::ScheduledTask::typeName);
    set->addRelations({common::RelationWithKeys(std::make_shared<db::ScheduledTaskAutomatedReportRelation>(),
                                                task->getId(), rule->getId())},
                      DataSet::createdTag);
    store.persistDataSet(set);
    const auto handed = std::make_shared<QSemaphore>();
    fixture->runtime().automatedReports()->setRunStarter(
        [handed](const common::AutomatedReportTask&, const std::shared_ptr<qorb::common::AsyncTask>&) {
            handed->release();
        });
    QVERIFY(QTest::qWaitFor(
        [&] {
            fixture->advance(1000);
            return handed->tryAcquire(1, 50);
        },
        20000));
    LogCapture log;
    fixture->runtime().setShutdownDeadline(QDeadlineTimer(common::ProgramEnd::BoundMs));
    fixture.reset();
    QVERIFY(log.containing(QStringLiteral("Backend tasks were still running")).isEmpty());
}

QTEST_MAIN(tst_BackendEnd)
#include "tst_BackendEnd.moc"
