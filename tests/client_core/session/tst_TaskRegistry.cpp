/*
 * Checks the session's task registry: what it keeps for an added task, which signals it emits as
 * the task starts, progresses and ends, and how it averages progress. init() builds a task
 * service, a fake background-task facade and a registry for each case, and cleanup() takes them
 * down in reverse. Task bodies run on workers and are held by a GatedTask until open() is called,
 * so the cases wait with QTRY macros for states and signals that come from there. The last cases
 * cover the actions offered for a task, with a recording URL handler in place of the desktop, and
 * the registry's binding to the injector's session scope.
 */
#include "FixedAuthContext.h"
#include "GatedTask.h"

#include "injection/ClientCoreModule.h"
#include "session/TaskAction.h"
#include "session/TaskEntry.h"
#include "session/TaskRegistry.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/IBackgroundTaskService.h"
#include "sarvik/common/ServiceTags.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/Injector.h"
#include "sauce/Scopes.h"
#include "sauce/internal/NullLockFactory.h"

#include <QDesktopServices>
#include <QDir>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include <vector>

using qorb::common::AsyncTask;
using qorb::common::AsyncTaskService;
using sarvik::client::core::ITaskRegistry;
using sarvik::client::core::TaskAction;
using sarvik::client::core::TaskEntry;
using sarvik::client::core::TaskRegistry;
using EntryPtr = std::shared_ptr<TaskEntry>;

namespace {

// Answers the automated-report query with a set state.
class BackgroundTasks : public sarvik::common::IBackgroundTaskService
{
public:
    explicit BackgroundTasks(std::shared_ptr<AsyncTaskService> tasks) : tasks(std::move(tasks)) {}

    std::shared_ptr<AsyncTask> getBackgroundTask(QString, sarvik::common::CallerContext) override
    {
        return tasks->createNoOpTask();
    }
    std::shared_ptr<qorb::common::AsyncFunction<QList<QString>>>
    getBackgroundTaskList(sarvik::common::CallerContext) override
    {
        return tasks->createFunction<QList<QString>>([](auto task) { task->setResult({}); });
    }
    std::shared_ptr<qorb::common::AsyncFunction<bool>>
    isBackgroundTaskInProgress(sarvik::common::CallerContext context) override
    {
        // Stored on the call itself, before the function is created, so the token is there by the
        // time an answer arrives.
        askedBy = context.token;
        // generating is read when the function runs, not when it is created, so a case must set it
        // before the registry asks.
        return tasks->createFunction<bool>([this](auto task) { task->setResult(generating); });
    }

    std::shared_ptr<AsyncTaskService> tasks;
    bool generating = false;
    QString askedBy;
};

// Takes the desktop's URL requests.
class UrlRecorder : public QObject
{
    Q_OBJECT

public slots:
    // Must be a slot: QDesktopServices finds the handler by its name through the meta-object.
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

// Adds a task to the registry as the spreadsheet export does, started.
EntryPtr addStarted(ITaskRegistry& registry, const std::shared_ptr<AsyncTask>& task, const QString& failure = "failed")
{
    // The three texts after the title are shown for success, failure and running, in that order.
    // The eighth argument starts the task; the last is an optional number that goes with the
    // start, left unset here.
    return registry.addTask(task, "Export: users.xlsx", "saved", failure, "saving", {}, true, true, std::nullopt);
}

} // namespace

class TaskRegistryTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<AsyncTaskService> tasks;
    std::shared_ptr<BackgroundTasks> backgroundTasks;
    std::shared_ptr<TaskRegistry> registry;

private slots:
    void init()
    {
        tasks = std::make_shared<AsyncTaskService>();
        backgroundTasks = std::make_shared<BackgroundTasks>(tasks);
        // The token comes back in automatedReportState(), which checks that the registry asks with
        // the session's own.
        registry = std::make_shared<TaskRegistry>(tasks, backgroundTasks, std::make_shared<FixedAuthContext>("tok-1"));
    }
    void cleanup()
    {
        // The registry and the facade share the task service, so they let go of it first; the
        // service must then report a complete shutdown.
        registry.reset();
        backgroundTasks.reset();
        QVERIFY(tasks->shutdown(5000));
        tasks.reset();
    }

    void averageProgress_data()
    {
        QTest::addColumn<int>("endedBefore");
        QTest::addColumn<QList<int>>("running");
        QTest::addColumn<int>("endedAfter");
        QTest::addColumn<int>("expected");
        // Nothing to wait for counts as done, so the average is 100 and not 0.
        QTest::newRow("empty registry") << 0 << QList<int>() << 0 << 100;
        // 67 / 2 = 33.5, which becomes 34.
        QTest::newRow("33 and 34 round half up") << 0 << QList<int>{33, 34} << 0 << 34;
        // (40 + 100) / 2 = 70: a task that ends keeps its share until another one is added.
        QTest::newRow("ended since the last addition counts as 100") << 0 << QList<int>{40} << 1 << 70;
        // Adding the running task drops the ended one from the average; with it the result would
        // be (100 + 20) / 2 = 60.
        QTest::newRow("ended before an addition no longer counts") << 1 << QList<int>{20} << 0 << 20;
        QTest::newRow("a lone ended task") << 0 << QList<int>() << 1 << 100;
    }
    void averageProgress()
    {
        QFETCH(int, endedBefore);
        QFETCH(QList<int>, running);
        QFETCH(int, endedAfter);
        QFETCH(int, expected);
        // Held by pointer, because add() hands out raw pointers that must stay valid when the
        // vector grows.
        std::vector<std::unique_ptr<GatedTask>> gated;
        const auto add = [&] {
            gated.push_back(std::make_unique<GatedTask>(*tasks));
            addStarted(*registry, gated.back()->task);
            return gated.back().get();
        };
        for (int i = 0; i < endedBefore; ++i) {
            GatedTask* done = add();
            done->open();
            // The end must be reached before the next add(); otherwise this task would still count
            // in the average.
            QTRY_VERIFY(done->task->isEnded());
        }
        QSignalSpy updates(registry->signalObject(), &sarvik::client::core::details::ITaskRegistryMeta::taskUpdated);
        for (int progress : running) {
            // Taken before add(), so that the wait below needs an update that came after it.
            const int before = updates.size();
            GatedTask* task = add();
            // The start's update comes from the worker; report after it.
            QTRY_VERIFY(updates.size() > before && task->task->getState() == AsyncTask::Running);
            // The gate stays closed from here on, so the task remains in progress at the reported
            // value.
            task->task->reportProgress(progress);
        }
        // Added first and opened in a second loop: an addition after one had ended would drop that
        // one from the average.
        QList<GatedTask*> later;
        for (int i = 0; i < endedAfter; ++i)
            later << add();
        for (GatedTask* task : later) {
            task->open();
            QTRY_VERIFY(task->task->isEnded());
        }
        QTRY_COMPARE(registry->getAverageProgress(), expected);
        // Ended tasks stay in the registry even when the average no longer counts them.
        QCOMPARE(registry->count(), endedBefore + running.size() + endedAfter);
        QCOMPARE(registry->countInProgressTasks(), running.size());
    }

    void entryFollowsItsTask_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("progress");
        QTest::addColumn<bool>("successful");
        QTest::addColumn<QString>("info");
        QTest::newRow("finishes") << "finish" << 100 << true << "saved";
        // Only a task that finishes rises to 100. The other endings leave the progress at the 40
        // last reported, and all three show the failure text.
        QTest::newRow("fails") << "fail" << 40 << false << "failed";
        QTest::newRow("cancelled") << "cancel" << 40 << false << "failed";
        QTest::newRow("terminated") << "terminate" << 40 << false << "failed";
    }
    void entryFollowsItsTask()
    {
        QFETCH(QString, ending);
        QFETCH(int, progress);
        QFETCH(bool, successful);
        QFETCH(QString, info);
        // The second argument makes the body fail once the gate opens.
        GatedTask gated(*tasks, ending == "fail");
        QSignalSpy updates(registry->signalObject(), &sarvik::client::core::details::ITaskRegistryMeta::taskUpdated);
        const EntryPtr entry = addStarted(*registry, gated.task);
        // The start's update comes from the worker; report after it.
        QTRY_COMPARE(updates.size(), 1);
        QCOMPARE(entry->getTaskInfo(), QString("saving"));
        gated.task->reportProgress(40);
        // Waiting for 40 before the task ends fixes the order of the first two updates, which is
        // checked further down.
        QTRY_COMPARE(entry->getCurrentProgress(), 40);
        if (ending == "cancel")
            gated.task->cancel();
        else if (ending == "terminate")
            gated.task->terminate();
        // Opened after the cancel or terminate request, so that the request meets a task whose
        // body is still held.
        gated.open();
        QTRY_VERIFY(!entry->isRunning());
        // The entry can stop running before its last update has arrived. For a finishing task this
        // waits for 100; in the other rows 40 has already been sent.
        QTRY_COMPARE(updates.last().at(1).toInt(), progress);
        // Every update carries the entry and its progress of that moment.
        QList<int> reported;
        for (const auto& update : updates) {
            QCOMPARE(update.at(0).value<EntryPtr>(), entry);
            reported << update.at(1).toInt();
        }
        // The start reports 0 and the call above 40. How many updates the ending adds is left
        // open.
        QCOMPARE(reported.mid(0, 2), (QList<int>{0, 40}));
        QCOMPARE(entry->getCurrentProgress(), progress);
        QCOMPARE(entry->isSuccessful(), successful);
        QCOMPARE(entry->isFailed(), !successful);
        QCOMPARE(entry->getTaskInfo(), info);
        QCOMPARE(registry->countInProgressTasks(), 0);
    }

    void runFlag_data()
    {
        QTest::addColumn<bool>("run");
        QTest::newRow("run") << true;
        QTest::newRow("held only") << false;
    }
    void runFlag()
    {
        QFETCH(bool, run);
        GatedTask gated(*tasks);
        QSignalSpy added(registry->signalObject(), &sarvik::client::core::details::ITaskRegistryMeta::taskAdded);
        const EntryPtr entry = registry->addTask(gated.task, "Initialise controller", "", "", "", {}, true, run,
                                                 run ? std::optional<int>(-10) : std::nullopt);
        // Checked without waiting: the signal is emitted within addTask().
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().first().value<EntryPtr>(), entry);
        QCOMPARE(registry->getTasks(), QList<EntryPtr>{entry});
        // A task that is merely held is listed but not managed, so it does not count as pending
        // work.
        QCOMPARE(registry->taskManager().hasPendingManagedTask(), run);
        if (run) {
            QTRY_COMPARE(gated.task->getState(), AsyncTask::Running);
        } else {
            // Gives a worker time to pick the task up, so that a wrong start would show.
            QTest::qWait(50);
            QCOMPARE(gated.task->getState(), AsyncTask::Created);
        }
        gated.open();
    }

    void removeTask()
    {
        GatedTask gated(*tasks);
        QSignalSpy removed(registry->signalObject(), &sarvik::client::core::details::ITaskRegistryMeta::taskRemoved);
        // The same task twice: two entries, and removal takes the first.
        const EntryPtr first = registry->addTask(gated.task, "a", "", "", "", {}, true, false, std::nullopt);
        const EntryPtr second = registry->addTask(gated.task, "b", "", "", "", {}, true, false, std::nullopt);
        // The match goes by the task and not by the entry. Passing second therefore removes the
        // first entry and leaves second in the list, while the signal carries the entry that was
        // passed.
        registry->removeTask(second);
        QCOMPARE(registry->getTasks(), QList<EntryPtr>{second});
        QCOMPARE(removed.takeFirst().first().value<EntryPtr>(), second);

        GatedTask other(*tasks);
        const auto stranger =
            std::make_shared<TaskEntry>(other.task, "c", "", "", "", QList<std::shared_ptr<TaskAction>>(), false);
        // No entry holds this task, so the list stays as it is, yet the signal is emitted all the
        // same.
        registry->removeTask(stranger);
        QCOMPARE(registry->count(), 1);
        QCOMPARE(removed.takeFirst().first().value<EntryPtr>(), stranger);
    }

    // The task outlives the session: the registry must go with the session,
    // and the task's later reports must not reach it.
    void handlersHoldTheRegistryWeakly()
    {
        auto gated = std::make_unique<GatedTask>(*tasks);
        std::weak_ptr<AsyncTask> task = gated->task;
        // The returned pointer is dropped at once, which leaves the registry to keep the entry
        // alive.
        std::weak_ptr<TaskEntry> entry = addStarted(*registry, gated->task);
        QTRY_VERIFY(gated->task->getState() == AsyncTask::Running);
        std::weak_ptr<TaskRegistry> gone = registry;
        registry.reset();
        // Checked without waiting. A strong reference to the registry in one of the task's
        // handlers would keep it alive here.
        QVERIFY(gone.expired());
        QVERIFY(entry.expired());

        // The handlers are still attached to the task and now run without a registry; they must do
        // nothing.
        gated->task->reportProgress(60);
        gated->open();
        QTRY_VERIFY(gated->task->isEnded());
        // Lets queued signals be delivered while the task still exists.
        QTest::qWait(20);
        gated.reset();
        // The case gave up its own reference, so the task goes once the service has let go as
        // well. A handler that held its own task would keep it alive.
        QTRY_VERIFY(task.expired());
    }

    void automatedReportState_data()
    {
        QTest::addColumn<bool>("generating");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("expected");
        // In each row the first answer is the opposite of the expected state, so a change that
        // went unnoticed would fail the row.
        QTest::newRow("none running") << true << 0 << false;
        QTest::newRow("negative count") << true << -1 << false;
        QTest::newRow("three running") << false << 3 << true;
    }
    void automatedReportState()
    {
        QFETCH(bool, generating);
        QFETCH(int, count);
        QFETCH(bool, expected);
        backgroundTasks->generating = generating;
        QSignalSpy states(registry->signalObject(),
                          &sarvik::client::core::details::ITaskRegistryMeta::automatedReportStateChanged);
        registry->initialize();
        // The answer comes from a task, hence the wait. Taking it out of the spy leaves room to
        // count the next signal alone.
        QTRY_COMPARE(states.size(), 1);
        QCOMPARE(states.takeFirst().first().toBool(), generating);
        QCOMPARE(backgroundTasks->askedBy, QString("tok-1"));
        emit backgroundTasks->getMeta()->automatedReportsChanged(count);
        // No wait here: the handler runs within the emit. A count above zero means that reports
        // are running.
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.takeFirst().first().toBool(), expected);
        // The count changes the state alone; even with 3 running, no task is listed.
        QVERIFY(registry->getAutomatedReportTasks().isEmpty());
    }

    void actionStates_data()
    {
        QTest::addColumn<bool>("whenFinished");
        QTest::addColumn<bool>("whenFailedOrCancelled");
        QTest::addColumn<bool>("whenRunning");
        QTest::addColumn<QList<int>>("states");
        QTest::newRow("none") << false << false << false << QList<int>();
        // States are compared as numbers, so renumbering the enum fails these rows too.
        QTest::newRow("finished") << true << false << false << QList<int>{4, 5};
        QTest::newRow("failed or cancelled") << false << true << false << QList<int>{6, 7, 8, 9, 10, 11, 1};
        // The order is part of the result: the finished group, then failed or cancelled, then the
        // two that whenRunning adds.
        QTest::newRow("all") << true << true << true << QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3};
    }
    void actionStates()
    {
        QFETCH(bool, whenFinished);
        QFETCH(bool, whenFailedOrCancelled);
        QFETCH(bool, whenRunning);
        QFETCH(QList<int>, states);
        const TaskAction action({}, "Open", "OpenFile", whenFinished, whenFailedOrCancelled, whenRunning);
        QList<int> built;
        for (AsyncTask::State state : action.getStates())
            built << int(state);
        QCOMPARE(built, states);
    }

    void fileActionsOpenTheFileAndItsFolder()
    {
        UrlRecorder recorder;
        // Handlers are global to the process. This one keeps the two actions from opening programs
        // on the desktop, and it must be unset before recorder goes out of scope.
        QDesktopServices::setUrlHandler("file", &recorder, "open");
        const QString path = QDir::temp().filePath("reports/users.xlsx");
        const auto file = TaskAction::openFileAction(path);
        const auto folder = TaskAction::openFileLocationAction(path);
        file->getAction()();
        folder->getAction()();
        QDesktopServices::unsetUrlHandler("file");
        // The folder action opens the parent of the file, here reports in the temporary directory.
        // The path is not created, since just the requested URLs matter.
        QCOMPARE(recorder.opened,
                 (QList<QUrl>{QUrl::fromLocalFile(path), QUrl::fromLocalFile(QDir::temp().filePath("reports"))}));
        QCOMPARE(file->getActionName(), QString("Open file"));
        QCOMPARE(folder->getActionName(), QString("Open file location"));
        QCOMPARE(file->getActionStyleName(), QString("OpenFile"));
        QCOMPARE(folder->getActionStyleName(), QString("OpenFileLocation"));
        QCOMPARE(folder->getStates(), (QList<AsyncTask::State>{AsyncTask::Finishing, AsyncTask::Finished}));
    }

    // One registry per session, built with the session's task service,
    // background-task facade and authentication context.
    void boundPerSession()
    {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) {
            binder.bind<AsyncTaskService>().in<sauce::SingletonScope>().to<AsyncTaskService()>();
            binder.bind<sarvik::common::IBackgroundTaskService>()
                .named<sarvik::common::svctag::ServiceProxy>()
                .in<sauce::SingletonScope>()
                .to<BackgroundTasks(AsyncTaskService&)>();
            // Scoped to the session like the registry, so each session's registry gets the context
            // of its own session.
            binder.bind<sarvik::client::core::IAuthContext>().in<sauce::SessionScope>().to<FixedAuthContext()>();
        });
        builder.apply(sarvik::client::core::ClientCoreModule);
        const auto root = builder.build(std::make_unique<sauce::internal::NullLockFactory>());
        const auto first = root->enterScope<sauce::SessionScope>();
        const auto registryOfFirst = first->get<sauce::Named<ITaskRegistry>>();
        QVERIFY(std::dynamic_pointer_cast<TaskRegistry>(registryOfFirst));
        // Asking again within the session must give the same object.
        QCOMPARE(first->get<sauce::Named<ITaskRegistry>>(), registryOfFirst);
        // Leaves the first session and enters a new one from the same root, so the singletons are
        // shared and the session objects are not.
        const auto second = first->exitScope()->enterScope<sauce::SessionScope>();
        // registryOfFirst still holds the old registry, so its address cannot be reused and the
        // comparison is meaningful.
        QVERIFY(second->get<sauce::Named<ITaskRegistry>>() != registryOfFirst);
        QCOMPARE(registryOfFirst->getServiceType(), std::type_index(typeid(ITaskRegistry)));
    }
};

// QDesktopServices is part of Qt GUI, so this main sets up more than a core application.
QTEST_MAIN(TaskRegistryTest)
#include "tst_TaskRegistry.moc"
