// A join of the program's end asked on its receiver's own thread could never
// see its call run before the deadline: it is refused at once in every build,
// as QThread::wait refuses to wait on itself, and the call never runs, not
// even once that thread turns its events again.
#include "sarvik/common/DeadlineJoin.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>

using sarvik::common::DeadlineJoin;

class tst_DeadlineJoin : public QObject
{
    Q_OBJECT

private slots:
    void refusesToWaitOnItsOwnThread_data();
    void refusesToWaitOnItsOwnThread();
};

void tst_DeadlineJoin::refusesToWaitOnItsOwnThread_data()
{
    QTest::addColumn<bool>("onWorker");
    QTest::newRow("the main thread") << false;
    QTest::newRow("a worker thread") << true;
}

void tst_DeadlineJoin::refusesToWaitOnItsOwnThread()
{
    QFETCH(bool, onWorker);
    QThread worker;
    QObject receiver;
    if (onWorker) {
        receiver.moveToThread(&worker);
        worker.start();
    }
    const auto joinWorker = qScopeGuard([&] {
        if (!onWorker)
            return;
        QThread* main = QThread::currentThread();
        QMetaObject::invokeMethod(
            &receiver, [&] { receiver.moveToThread(main); }, Qt::BlockingQueuedConnection);
        worker.quit();
        worker.wait();
    });
    // Runs fn on the receiver's thread, then lets that thread turn what was posted to it meanwhile.
    const auto onReceiversThread = [&](const std::function<void()>& fn) {
        if (!onWorker) {
            fn();
            QCoreApplication::sendPostedEvents();
            return;
        }
        QMetaObject::invokeMethod(&receiver, fn, Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(
            &receiver, [] {}, Qt::BlockingQueuedConnection);
    };

    std::atomic<bool> ran{false};
    bool joined = true;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("would wait for its own thread")));
    // Should it wait, the deadline is far enough off to tell.
    onReceiversThread([&] {
        joined = DeadlineJoin::runOn(
            &receiver, [&] { ran = true; }, QDeadlineTimer(30000));
    });
    QVERIFY(!joined);
    QVERIFY2(!ran, "the refused call never runs");
}

QTEST_GUILESS_MAIN(tst_DeadlineJoin)
#include "tst_DeadlineJoin.moc"
