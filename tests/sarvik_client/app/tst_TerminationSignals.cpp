// The signals that ask the program to end, in this process: each becomes a
// request on the main thread; one ignored before stays ignored; and once the
// watcher goes, the actions from before it are back, so that a signal during
// the program's teardown still ends it.
#include "app/TerminationSignals.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

using sarvik::client::TerminationSignals;

namespace {

volatile std::sig_atomic_t caughtBefore = 0;

void handlerBefore(int signalNumber)
{
    caughtBefore = signalNumber;
}

// The handler of the signal now.
void (*currentHandler(int signalNumber))(int)
{
    struct sigaction action = {};
    ::sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

} // namespace

class TerminationSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        std::signal(SIGTERM, &handlerBefore);
        std::signal(SIGINT, &handlerBefore);
        std::signal(SIGHUP, SIG_IGN);
        caughtBefore = 0;
    }

    void cleanup()
    {
        for (const int each : {SIGTERM, SIGINT, SIGHUP})
            std::signal(each, SIG_DFL);
    }

    void aSignalBecomesARequestAndTheEarlierActionsComeBack_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void aSignalBecomesARequestAndTheEarlierActionsComeBack()
    {
        QFETCH(int, signalNumber);
        {
            TerminationSignals watcher;
            QSignalSpy requested(&watcher, &TerminationSignals::requested);
            QVERIFY(currentHandler(signalNumber) != &handlerBefore);
            std::raise(signalNumber);
            QVERIFY(requested.wait(5000));
            QCOMPARE(requested.size(), 1);
            QCOMPARE(requested.first().first().toInt(), signalNumber);
            QCOMPARE(int(caughtBefore), 0);
        }
        QVERIFY(currentHandler(signalNumber) == &handlerBefore);
        std::raise(signalNumber);
        QCOMPARE(int(caughtBefore), signalNumber);
    }

    // As under nohup: the hang-up ignored before is never watched.
    void aHangUpIgnoredBeforeStaysIgnored()
    {
        {
            TerminationSignals watcher;
            QVERIFY(currentHandler(SIGHUP) == SIG_IGN);
        }
        QVERIFY(currentHandler(SIGHUP) == SIG_IGN);
    }
};

QTEST_MAIN(TerminationSignalsTest)
#include "tst_TerminationSignals.moc"
