// The device writer runs its jobs in the order posted on its own thread;
// stopping it runs what was posted before and what that posts, within the
// deadline it is given, and logs what it did not come to as lost; closing a
// database leaves nothing of it to the next.

#include "LogCapture.h"

#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/common/APIException.h"

#include <QSemaphore>
#include <QtTest>

#include <mutex>
#include <stdexcept>
#include <thread>

using namespace sarvik;
using backend::DeviceWriter;

class tst_DeviceWriter : public QObject
{
    Q_OBJECT

private slots:
    void stoppingRunsWhatWasPostedAndWhatItPosts();
    void aStopPastItsDeadlineDropsWhatItDidNotBegin();
    void whatComesDueAfterTheWriterIsGoneIsNotRun();
    void aCloseLeavesNothingOfItsDatabaseToTheNext();
    void aStoreTakingNoWritesHoldsBackWhatFollows_data();
    void aStoreTakingNoWritesHoldsBackWhatFollows();
};

// One job is posted while another runs, and the running one posts a third
// once the stop began.
void tst_DeviceWriter::stoppingRunsWhatWasPostedAndWhatItPosts()
{
    const auto clock = std::make_shared<backend::ManualClock>();
    DeviceWriter writer(DeviceWriter::Mode::OwnThread, clock);
    std::mutex mutex;
    QStringList ran;
    const auto note = [&](const QString& name) {
        const std::lock_guard<std::mutex> lock(mutex);
        ran << name;
    };
    QSemaphore started;
    QSemaphore proceed;
    QVERIFY(writer.post([&] {
        started.release();
        proceed.acquire();
        note(QStringLiteral("first"));
        writer.post([&] { note(QStringLiteral("posted by the first")); });
    }));
    started.acquire();
    QVERIFY(writer.post([&] { note(QStringLiteral("posted while the first ran")); }));
    bool stopped = false;
    std::thread stopper([&] { stopped = writer.stop(QDeadlineTimer(QDeadlineTimer::Forever)); });
    // Once the stop began nobody else posts.
    QTRY_VERIFY_WITH_TIMEOUT(!writer.post([] {}), 60000);
    proceed.release();
    stopper.join();
    QVERIFY(stopped);
    QCOMPARE(ran,
             (QStringList{QStringLiteral("first"), QStringLiteral("posted while the first ran"),
                          QStringLiteral("posted by the first")}));
}

// A report's write holds the writer past the deadline: the jobs behind it are
// dropped, told so, and a report among them is logged lost; the store closing
// under the held write refuses it then, and it too is logged lost, never
// promised as waiting.
void tst_DeviceWriter::aStopPastItsDeadlineDropsWhatItDidNotBegin()
{
    LogCapture log;
    const auto clock = std::make_shared<backend::ManualClock>();
    auto writer = std::make_unique<DeviceWriter>(DeviceWriter::Mode::OwnThread, clock);
    const auto gate = std::make_shared<QSemaphore>();
    const auto held = std::make_shared<QSemaphore>();
    writer->storeEach(QStringLiteral("passage at the terminal 3"), [gate, held] {
        held->release();
        gate->acquire();
        throw std::runtime_error("The database was closed while this write waited.");
    });
    QVERIFY(held->tryAcquire(1, 60000));
    std::atomic<int> ran{0};
    std::atomic<int> dropped{0};
    QVERIFY(writer->post([&] { ++ran; }, [&] { ++dropped; }));
    writer->storeEach(QStringLiteral("plate read of the recognizer 7"), [&] { ++ran; });
    QVERIFY(!writer->stop(QDeadlineTimer(200)));
    QCOMPARE(dropped.load(), 1);
    QCOMPARE(log.containing(QStringLiteral("The program ends while the plate read of the recognizer 7 waits for the "
                                           "store: it is lost."))
                 .size(),
             1);
    QVERIFY(!writer->post([&] { ++ran; }));
    gate->release();
    writer.reset(); // waits for the job it ran
    QCOMPARE(ran.load(), 0);
    QCOMPARE(log.containing(QStringLiteral("The program ends while the passage at the terminal 3 waits for the store: "
                                           "it is lost."))
                 .size(),
             1);
    QCOMPARE(log.containing(QStringLiteral("once the store takes writes again")), QStringList());
}

// A retry planned on the clock comes due after the writer ended.
void tst_DeviceWriter::whatComesDueAfterTheWriterIsGoneIsNotRun()
{
    const auto clock = std::make_shared<backend::ManualClock>();
    bool ran = false;
    {
        DeviceWriter writer(DeviceWriter::Mode::Inline, clock);
        writer.later(DeviceWriter::RetryMs, [&] { ran = true; });
    }
    clock->advance(DeviceWriter::RetryMs);
    QVERIFY(!ran);
}

// A state waits for its retry and a passage's write runs past the close of
// their database, a job queued behind it: the close drops what the running
// write posts and leaves, what was queued and what waits, and what comes due
// for that database later; the next database's first job runs once the
// closed one is told.
void tst_DeviceWriter::aCloseLeavesNothingOfItsDatabaseToTheNext()
{
    LogCapture log;
    const auto clock = std::make_shared<backend::ManualClock>();
    DeviceWriter writer(DeviceWriter::Mode::OwnThread, clock);
    std::mutex mutex;
    QStringList ran;
    const auto note = [&](const QString& name) {
        const std::lock_guard<std::mutex> lock(mutex);
        ran << name;
    };
    const auto refused = [] { throw std::runtime_error("database or disk is full"); };
    writer.storeLatest(QStringLiteral("communication EW-1"),
                       QStringLiteral("communication status of the controller EW-1"), refused,
                       [&] { note(QStringLiteral("state retried")); });
    QTRY_COMPARE_WITH_TIMEOUT(writer.waitingStates(), QStringList{QStringLiteral("communication EW-1")}, 60000);
    QSemaphore started;
    QSemaphore proceed;
    writer.storeEach(QStringLiteral("passage at the terminal 3"), [&] {
        started.release();
        proceed.acquire();
        note(QStringLiteral("passage written"));
        writer.post([&] { note(QStringLiteral("posted by the passage")); },
                    [&] { note(QStringLiteral("dropped: posted by the passage")); });
        writer.later(0, [&] { note(QStringLiteral("due for the closed database")); });
        refused();
    });
    started.acquire();
    QVERIFY(writer.post([&] { note(QStringLiteral("queued")); }, [&] { note(QStringLiteral("dropped: queued")); }));
    QVERIFY(!writer.close(QDeadlineTimer(100), [&] { note(QStringLiteral("closed")); }));
    QVERIFY(writer.post([&] { note(QStringLiteral("for the next database")); }));
    proceed.release();
    QVERIFY(writer.flush(60000));
    clock->advance(DeviceWriter::RetryMs);
    QVERIFY(writer.flush(60000));
    QCOMPARE(ran,
             (QStringList{QStringLiteral("passage written"), QStringLiteral("dropped: posted by the passage"),
                          QStringLiteral("dropped: queued"), QStringLiteral("closed"),
                          QStringLiteral("for the next database")}));
    QCOMPARE(writer.waitingStates(), QStringList());
    for (const char* what : {"communication status of the controller EW-1", "passage at the terminal 3"})
        QCOMPARE(log.containing(QStringLiteral("The database closes while the %1 waits for the store: it is lost.")
                                    .arg(QLatin1String(what)))
                     .size(),
                 1);
}

void tst_DeviceWriter::aStoreTakingNoWritesHoldsBackWhatFollows_data()
{
    QTest::addColumn<bool>("storeTakesNoWrites");
    QTest::addColumn<QStringList>("storedAtOnce");
    // Behind another writer's lock each report would wait out the lock by itself, one after the other.
    QTest::newRow("the store is locked") << true << QStringList();
    QTest::newRow("one report is refused") << false << QStringList{QStringLiteral("second"), QStringLiteral("third")};
}

// The first report is refused; two follow. Once the store takes writes, all are stored, in the order made.
void tst_DeviceWriter::aStoreTakingNoWritesHoldsBackWhatFollows()
{
    QFETCH(bool, storeTakesNoWrites);
    QFETCH(QStringList, storedAtOnce);
    LogCapture log;
    const auto clock = std::make_shared<backend::ManualClock>();
    DeviceWriter writer(DeviceWriter::Mode::Inline, clock);
    QStringList stored;
    bool refusing = true;
    writer.storeEach(QStringLiteral("passage at the terminal 1"), [&] {
        if (!std::exchange(refusing, false)) {
            stored << QStringLiteral("first");
            return;
        }
        if (storeTakesNoWrites)
            throw common::APIException(common::APIException::DbConnectionError, QStringLiteral("database is locked"));
        throw std::runtime_error("a value out of range");
    });
    for (const QString& name : {QStringLiteral("second"), QStringLiteral("third")})
        writer.storeEach(QStringLiteral("passage at the terminal 2"), [&stored, name] { stored << name; });
    QCOMPARE(stored, storedAtOnce);
    QCOMPARE(writer.waitingStates().size(), 3 - storedAtOnce.size());
    clock->advance(DeviceWriter::RetryMs);
    QCOMPARE(writer.waitingStates(), QStringList());
    QCOMPARE(
        stored,
        storedAtOnce + QStringList{QStringLiteral("first")}
            + (storeTakesNoWrites ? QStringList{QStringLiteral("second"), QStringLiteral("third")} : QStringList()));
    // A store that takes no writes is told once, however many reports wait behind it; each refused for itself is
    // told.
    QCOMPARE(log.containing(QStringLiteral("terminal 1 was not stored")).size(), 1);
    QCOMPARE(log.containing(QStringLiteral("terminal 2 was not stored")).size(), 0);
}

QTEST_GUILESS_MAIN(tst_DeviceWriter)
#include "tst_DeviceWriter.moc"
