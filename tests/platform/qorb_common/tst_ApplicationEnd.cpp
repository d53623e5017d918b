// The application's end with main-thread continuations still queued: their
// released objects may post as they go (a widget's running animation does),
// and the exit must not hang on it; and with a task service kept past it,
// whose idle workers must not be left waiting while the process ends. A
// child process ends its application so.
#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <memory>

namespace {

const char* childArgument = "--end-with-a-queued-continuation";
const char* keptServiceArgument = "--end-with-a-kept-service";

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

int pooledThreads()
{
    int pooled = 0;
    for (const QString& thread : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(thread));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Thread (pooled)"))
            ++pooled;
    }
    return pooled;
}

// The child: a service that its owner keeps to the process's end has run
// tasks on its workers; then the application goes.
int endWithAKeptService(int argc, char** argv)
{
    auto application = std::make_unique<QCoreApplication>(argc, argv);
    static auto kept = std::make_shared<qorb::common::AsyncTaskService>();
    QList<std::shared_ptr<qorb::common::AsyncTask>> tasks;
    for (int i = 0; i < 4; ++i)
        tasks << kept->createTask([](auto) { QThread::msleep(20); })->runUnmanaged();
    for (const auto& task : tasks)
        while (!task->isEnded())
            QThread::msleep(5);
    std::printf("pooled while running %d\n", pooledThreads());
    application.reset();
    // A worker let go is finished for Qt a moment before its thread is gone
    // (Qt's threads are detached); idle ones would stay for half a minute.
    for (int waited = 0; pooledThreads() > 0 && waited < 1000; waited += 10)
        QThread::msleep(10);
    std::printf("pooled at the end %d\n", pooledThreads());
    return 0;
}

QByteArray runChild(const char* argument)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(argument)});
    if (!child.waitForStarted())
        return "not started";
    if (!child.waitForFinished(20000)) {
        child.kill();
        return "hangs";
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return "failed";
    return child.readAllStandardOutput();
}

} // namespace

class tst_ApplicationEnd : public QObject
{
    Q_OBJECT

private slots:
    void aQueuedContinuationLetsTheApplicationEnd();
    void aKeptServiceLetsItsWorkersGoWithTheApplication();
};

void tst_ApplicationEnd::aQueuedContinuationLetsTheApplicationEnd()
{
    const QByteArray output = runChild(childArgument);
    QVERIFY2(output.contains("ended"), output.constData());
}

void tst_ApplicationEnd::aKeptServiceLetsItsWorkersGoWithTheApplication()
{
    const QByteArray output = runChild(keptServiceArgument);
    QVERIFY2(!output.contains("pooled while running 0"), output.constData());
    QVERIFY2(output.contains("pooled at the end 0\n"), output.constData());
}

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], childArgument) == 0)
        return endWithAQueuedContinuation(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], keptServiceArgument) == 0)
        return endWithAKeptService(argc, argv);
    QCoreApplication application(argc, argv);
    tst_ApplicationEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ApplicationEnd.moc"
