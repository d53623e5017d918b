// The application's end with main-thread continuations still queued: their
// released objects may post as they go (a widget's running animation does),
// and the exit must not hang on it. A child process ends its application so.
#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <memory>

namespace {

const char* childArgument = "--end-with-a-queued-continuation";

// Posts an event as it goes, as a stopped animation does.
class PostingAtItsEnd : public QObject
{
public:
    explicit PostingAtItsEnd(QObject* receiver) : receiver(receiver) {}
    ~PostingAtItsEnd() override { QCoreApplication::postEvent(receiver, new QEvent(QEvent::User)); }

private:
    QObject* const receiver;
};

// The child: a task ends without an event loop, so its call stays queued,
// holding the task and with it the service; then the application goes.
int endWithAQueuedContinuation(int argc, char** argv)
{
    auto application = std::make_unique<QCoreApplication>(argc, argv);
    auto* receiver = new QObject; // outlives the application, as the animations' timer does
    {
        const auto tasks = std::make_shared<qorb::common::AsyncTaskService>();
        const auto task = tasks->createTask([](auto) {});
        task->addMaintainedObject(std::make_shared<PostingAtItsEnd>(receiver), true);
        task->runSync(false);
    }
    application.reset();
    std::puts("ended");
    return 0;
}

} // namespace

class tst_ApplicationEnd : public QObject
{
    Q_OBJECT

private slots:
    void aQueuedContinuationLetsTheApplicationEnd();
};

void tst_ApplicationEnd::aQueuedContinuationLetsTheApplicationEnd()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childArgument)});
    QVERIFY(child.waitForStarted());
    const bool ended = child.waitForFinished(20000);
    if (!ended)
        child.kill();
    QVERIFY2(ended, "the application's end hangs");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(child.readAllStandardOutput().contains("ended"));
}

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], childArgument) == 0)
        return endWithAQueuedContinuation(argc, argv);
    QCoreApplication application(argc, argv);
    tst_ApplicationEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ApplicationEnd.moc"
