/*
 * Runs background tasks whose end the test decides and checks what the progress strip, its popup
 * list and the single task rows make of them. init() builds a task service and a registry for each
 * test; add() starts a gated task, registers it and returns its entry, and opening the gate lets
 * the task end. The widgets are built on that registry or entry and read through their named
 * children. Updates come from a worker, so checks that depend on them poll with the QTRY macros.
 * cleanup() drops the registry first and the service last.
 */
#include "FixedAuthContext.h"
#include "GatedTask.h"
#include "MessageBoxAnswers.h"

#include "chrome/TaskProgressHolder.h"
#include "chrome/TaskProgressNotification.h"
#include "chrome/TaskProgressWidget.h"
#include "session/TaskAction.h"
#include "session/TaskEntry.h"
#include "session/TaskRegistry.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <vector>

using fixtures::MessageBoxAnswers;
using qorb::common::AsyncTask;
using qorb::common::AsyncTaskService;
using sarvik::client::TaskProgressHolder;
using sarvik::client::TaskProgressNotification;
using sarvik::client::TaskProgressWidget;
using sarvik::client::core::TaskAction;
using sarvik::client::core::TaskEntry;
using sarvik::client::core::TaskRegistry;
using EntryPtr = std::shared_ptr<TaskEntry>;

namespace {

// Searches all levels below the parent by type and object name. A missing child ends the whole run
// through qFatal, so callers may use the result without a null check. T may be a base class, as
// with QWidget for "bg".
template <typename T>
T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// Rows hidden but not yet deleted are still found as children, so they are left out here.
// isHidden() asks whether the row itself was hidden, not whether its window is on screen.
QList<TaskProgressWidget*> rowsOf(TaskProgressHolder* holder)
{
    QList<TaskProgressWidget*> rows;
    for (TaskProgressWidget* row : holder->findChildren<TaskProgressWidget*>())
        if (!row->isHidden())
            rows << row;
    return rows;
}

// Matches by the identity of the entry, not by its name. Returns null when the task has no visible
// row.
TaskProgressWidget* rowOf(TaskProgressHolder* holder, const EntryPtr& entry)
{
    for (TaskProgressWidget* row : rowsOf(holder))
        if (row->getEntry() == entry)
            return row;
    return nullptr;
}

} // namespace

// The service, registry and gates are rebuilt around every test row, so counts start from zero and
// no task carries over.
class TaskProgressWidgetsTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<AsyncTaskService> tasks;
    std::shared_ptr<TaskRegistry> registry;
    // Owns the gates in the order of the add() calls. back() is the task added last, the one the
    // tests open to let it end. The unique_ptr keeps each task at its address while the vector
    // grows.
    std::vector<std::unique_ptr<GatedTask>> gated;

    // A started export; with finish, it has ended when this returns.
    EntryPtr add(bool finish = false, bool fail = false, const QString& failureText = "could not write",
                 QList<std::shared_ptr<TaskAction>> actions = {}, bool cancellable = true)
    {
        // Stored before the name is made below, so numbering starts at 1: the first task is
        // "Export: 1.xlsx".
        gated.push_back(std::make_unique<GatedTask>(*tasks, fail));
        GatedTask& task = *gated.back();
        const EntryPtr entry = registry->addTask(task.task, QString("Export: %1.xlsx").arg(gated.size()), "saved",
                                                 failureText, "saving", actions, cancellable, true, -10);
        // Waits for the start's update, which comes from the worker.
        int started = 0;
        // With this object as context, the lambda runs in the test's own thread while qWaitFor()
        // turns the event loop, so the plain int needs no lock.
        const auto connection =
            connect(registry->signalObject(), &sarvik::client::core::details::ITaskRegistryMeta::taskUpdated, this,
                    [&started] { ++started; });
        // Both are required: the task must be running, and its start must have been reported.
        // Otherwise that late update could fall into the middle of the test's own steps.
        if (!QTest::qWaitFor([&] { return started > 0 && task.task->getState() == AsyncTask::Running; }))
            qFatal("the task did not start");
        // The lambda refers to a local counter, so the connection must be gone before add()
        // returns.
        disconnect(connection);
        if (finish) {
            task.open();
            if (!QTest::qWaitFor([&] { return task.task->isEnded(); }))
                qFatal("the task did not end");
            // The task can count as ended before its last updates have been delivered; a short
            // turn of the event loop lets them in.
            QTest::qWait(10);
        }
        return entry;
    }

private slots:
    void init()
    {
        tasks = std::make_shared<AsyncTaskService>();
        registry = std::make_shared<TaskRegistry>(tasks, nullptr, std::make_shared<FixedAuthContext>());
    }
    void cleanup()
    {
        // The registry goes before the tasks it follows. Some tests leave a task waiting at a
        // closed gate, so the gates are destroyed before shutdown(), which must report success.
        registry.reset();
        gated.clear();
        QVERIFY(tasks->shutdown(5000));
        tasks.reset();
    }

    // While something runs, the text gives running over all tasks, ended and failed ones included:
    // one running and one failed make "1/2". With nothing running it counts the finished ones, and
    // a single task is spelled out without a number.
    void notificationCountsTasks_data()
    {
        QTest::addColumn<int>("running");
        QTest::addColumn<int>("finished");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("text");
        QTest::newRow("one of three runs") << 1 << 2 << 0 << "1/3 running tasks";
        QTest::newRow("one running") << 1 << 0 << 0 << "One running task";
        QTest::newRow("one finished") << 0 << 1 << 0 << "One finished task";
        QTest::newRow("four finished") << 0 << 4 << 0 << "4 finished tasks";
        QTest::newRow("one failed") << 1 << 0 << 1 << "1/2 running tasks";
    }
    void notificationCountsTasks()
    {
        QFETCH(int, running);
        QFETCH(int, finished);
        QFETCH(int, failed);
        QFETCH(QString, text);
        QWidget bar;
        auto* notification = new TaskProgressNotification(registry, &bar);
        bar.show();
        // An empty registry keeps the strip hidden even though its parent is shown.
        QVERIFY(notification->isHidden());
        for (int i = 0; i < finished; ++i)
            add(true);
        for (int i = 0; i < failed; ++i)
            add(true, true);
        for (int i = 0; i < running; ++i)
            add();
        // The full text is read from the tooltip, not from the label's own text.
        QTRY_COMPARE(child<QLabel>(notification, "tasksLabel")->toolTip(), text);
        QVERIFY(notification->isVisible());
        // One failed task is enough to switch the warning on, even while another still runs.
        QCOMPARE(child<QWidget>(notification, "bg")->property("warning").toString(),
                 QString(failed ? "true" : "false"));
        QCOMPARE(child<QProgressBar>(notification, "progressBar")->value(), registry->getAverageProgress());
    }

    // A task that ended beside a running one counts as done, however it ended.
    void stripAveragesEndedTasksAsDone_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("finished") << false;
        QTest::newRow("failed") << true;
    }
    void stripAveragesEndedTasksAsDone()
    {
        QFETCH(bool, fail);
        QWidget bar;
        auto* notification = new TaskProgressNotification(registry, &bar);
        bar.show();
        const EntryPtr running = add();
        running->getTask()->reportProgress(40);
        const EntryPtr ending = add(false, fail);
        auto* progress = child<QProgressBar>(notification, "progressBar");
        // The second task has reported nothing yet, so the average is (40 + 0) / 2 = 20.
        QTRY_COMPARE(progress->value(), 20);
        gated.back()->open();
        QTRY_VERIFY(ending->getTask()->isEnded());
        // The ended task now counts as 100, giving (40 + 100) / 2 = 70. This holds for a failed
        // one too, although its own row would stay at the progress last reported.
        QTRY_COMPARE(progress->value(), 70);
        QCOMPARE(ending->isFailed(), fail);
    }

    // Clicking the strip lists the tasks, newest first; removing the last
    // task closes the list and hides the strip.
    void popupListsTasksUntilTheLastGoes()
    {
        QWidget bar;
        auto* notification = new TaskProgressNotification(registry, &bar);
        bar.show();
        // One ended and one running task, so the list has to order by age and not by state.
        const EntryPtr older = add(true);
        const EntryPtr newer = add();
        QTRY_VERIFY(notification->isVisible());
        QTest::mouseClick(notification, Qt::LeftButton);
        // Hands back the holder that the click opened. QPointer turns null by itself should the
        // holder be deleted.
        QPointer<TaskProgressHolder> holder = notification->hideTaskWindow();
        QVERIFY(holder);
        const auto rows = holder->findChild<QWidget*>("scrollAreaWidgetContents")
                              ->findChildren<TaskProgressWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(rows.size(), 2);
        // The order is read from the layout, since that is what the operator sees; findChildren()
        // goes by the order of the children.
        QVBoxLayout* layout =
            qobject_cast<QVBoxLayout*>(holder->findChild<QWidget*>("scrollAreaWidgetContents")->layout());
        QCOMPARE(qobject_cast<TaskProgressWidget*>(layout->itemAt(0)->widget())->getEntry(), newer);
        QCOMPARE(qobject_cast<TaskProgressWidget*>(layout->itemAt(1)->widget())->getEntry(), older);

        // A second popup, which the removal of the last task closes.
        QPointer<TaskProgressHolder> shown = notification->showTaskWindow();
        // The holder sits inside the popup window, and it is that window whose deletion is awaited
        // below.
        QPointer<QWidget> popup = shown->parentWidget();
        registry->removeTask(older);
        gated.back()->open();
        QTRY_VERIFY(newer->getTask()->isEnded());
        registry->removeTask(newer);
        // The strip hides within removeTask(), so this is checked at once. The popup is deleted
        // later, which is why the next check polls.
        QVERIFY(notification->isHidden());
        QTRY_VERIFY(!popup);
        // A popup that already closed itself is not touched again.
        registry->addTask(newer->getTask(), "again", "", "", "", {}, true, false, std::nullopt);
        // Takes the list from one task to none a second time, now with no popup open.
        registry->removeTask(newer);
        QVERIFY(notification->isHidden());
    }

    // Its end is heard by whoever follows it, the application's style sheet
    // among them: set again after the strip went, it restyles the rest only.
    void endIsHeardByThoseWhoFollowIt()
    {
        qApp->setStyleSheet(QStringLiteral("QLabel { color: #123456; }"));
        // A failing QVERIFY returns from the test early; the guard clears the style sheet even
        // then, so the following tests run unstyled.
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        QWidget bar;
        auto* notification = new TaskProgressNotification(registry, &bar);
        bar.show();
        add(true);
        QTRY_VERIFY(notification->isVisible());
        bool heard = false;
        // destroyed comes from the QObject destructor, so it arrives only if the strip's deletion
        // runs through normally.
        connect(notification, &QObject::destroyed, this, [&heard] { heard = true; });
        delete notification;
        QVERIFY(heard);
        // Setting the same text makes Qt restyle the widgets it knows. The deleted strip must no
        // longer be among them.
        qApp->setStyleSheet(qApp->styleSheet());
        QVERIFY(bar.isVisible());
    }

    // A finished task shows 100, a failed one stays at the 30 it last reported. The open button
    // appears only after success, and an empty failure text hides the info label.
    void rowFollowsItsTask_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::addColumn<QString>("failureText");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("progress");
        QTest::addColumn<QString>("info");
        QTest::addColumn<bool>("openVisible");
        QTest::newRow("finishes") << false << "could not write"
                                  << "Finished" << 100 << "saved" << true;
        QTest::newRow("fails") << true << "could not write"
                               << "Failed" << 30 << "could not write" << false;
        QTest::newRow("fails without a text") << true << ""
                                              << "Failed" << 30 << "" << false;
    }
    // Follows one row from running to ended, then builds a second row from the same ended entry
    // and expects the same state from it.
    void rowFollowsItsTask()
    {
        QFETCH(bool, fail);
        QFETCH(QString, failureText);
        QFETCH(QString, status);
        QFETCH(int, progress);
        QFETCH(QString, info);
        QFETCH(bool, openVisible);
        // The button is checked but not clicked, so the file need not exist.
        const auto open = TaskAction::openFileAction("/tmp/none.xlsx");
        const EntryPtr entry = add(false, fail, failureText, {open});
        TaskProgressWidget row(entry);
        row.show();
        // The entry has just this one action, so the first button in the wrapper is the open
        // button.
        auto* openButton = child<QWidget>(&row, "actionsWrapper")->findChild<QPushButton*>();
        QCOMPARE(child<QLabel>(&row, "taskNameLabel")->text(), entry->getTaskName());
        QCOMPARE(child<QLabel>(&row, "statusLabel")->text(), QString("Running"));
        QCOMPARE(child<QLabel>(&row, "infoLabel")->text(), QString("saving"));
        QCOMPARE(child<QPushButton>(&row, "actionButton")->toolTip(), QString("Cancel"));
        QCOMPARE(openButton->toolTip(), QString("Open file"));
        QVERIFY(openButton->isHidden());

        entry->getTask()->reportProgress(30);
        // Waits until 30 is shown before the gate opens. The failing rows expect that value to
        // remain, so it must have arrived by then.
        QTRY_COMPARE(child<QProgressBar>(&row, "progressBar")->value(), 30);
        gated.back()->open();
        QTRY_COMPARE(child<QLabel>(&row, "statusLabel")->text(), status);
        QTRY_COMPARE(child<QProgressBar>(&row, "progressBar")->value(), progress);
        QCOMPARE(child<QLabel>(&row, "infoLabel")->text(), info);
        QCOMPARE(child<QLabel>(&row, "infoLabel")->isVisible(), !info.isEmpty());
        QCOMPARE(child<QPushButton>(&row, "actionButton")->toolTip(), QString("Dismiss"));
        QCOMPARE(openButton->isVisible(), openVisible);
        QCOMPARE(child<QWidget>(&row, "bg")->property("warning").toBool(), fail);

        // A row made after the end shows the end at once.
        TaskProgressWidget late(entry);
        // Compared without polling: the constructor must read the entry's state itself, as no
        // further update will come for an ended task.
        QCOMPARE(child<QLabel>(&late, "statusLabel")->text(), status);
        QCOMPARE(child<QProgressBar>(&late, "progressBar")->value(), progress);
        QCOMPARE(child<QPushButton>(&late, "actionButton")->toolTip(), QString("Dismiss"));
    }

    // The task keeps reporting after its row is gone.
    void rowGoneBeforeItsTask()
    {
        const EntryPtr entry = add();
        // Has no parent, so the test deletes it by hand.
        auto* row = new TaskProgressWidget(entry);
        QSignalSpy ended(row, &TaskProgressWidget::taskEnded);
        entry->getTask()->reportProgress(50);
        // No event loop has run since 50 was reported, so an update may still be on its way to the
        // row when it goes.
        delete row;
        gated.back()->open();
        QTRY_VERIFY(entry->getTask()->isEnded());
        // The entry reaches 100 without a row, so its progress does not depend on one being there.
        QTRY_COMPARE(entry->getCurrentProgress(), 100);
        QCOMPARE(ended.size(), 0);
    }

    // A running task asks once: Yes cancels and removes it, No leaves both task and row alone. An
    // ended task goes without a question, so the answer in that row is not used.
    void cancelOrDismiss_data()
    {
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("state");
        QTest::newRow("running, cancelled") << false << int(QMessageBox::Yes) << 1 << true << int(AsyncTask::Canceled);
        QTest::newRow("running, kept") << false << int(QMessageBox::No) << 1 << false << int(AsyncTask::Running);
        QTest::newRow("ended, dismissed") << true << int(QMessageBox::Yes) << 0 << true << int(AsyncTask::Finished);
    }
    void cancelOrDismiss()
    {
        QFETCH(bool, ended);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(bool, removed);
        QFETCH(int, state);
        const EntryPtr entry = add(ended);
        TaskProgressHolder holder(registry);
        holder.show();
        // Has to exist before the click, because the question is asked while the click is being
        // handled.
        MessageBoxAnswers answers{QMessageBox::StandardButton(answer)};
        QTest::mouseClick(child<QPushButton>(rowOf(&holder, entry), "actionButton"), Qt::LeftButton);
        QCOMPARE(answers.asked.size(), questions);
        if (questions)
            QCOMPARE(answers.asked.first().text, QString("Are you sure you want to cancel the task?"));
        QCOMPARE(registry->count(), removed ? 0 : 1);
        // The test's own pointer keeps the entry alive after the registry has dropped it.
        QCOMPARE(int(entry->getTask()->getState()), state);
        // The registry is already up to date above; the row may go a little later.
        QTRY_COMPARE(rowsOf(&holder).size(), removed ? 0 : 1);
    }

    // The task ends while the question is still open, so the Yes meets a finished task. The
    // operator is told so in a second box, the state stays Finished, and the entry keeps its row
    // instead of vanishing as a cancelled one would.
    void cancelComesTooLate()
    {
        const EntryPtr entry = add();
        TaskProgressHolder holder(registry);
        holder.show();
        const fixtures::MessageBoxAnswers answers([&](const sarvik::client::ModalMessageBox::Request&) {
            gated.back()->open();
            if (!QTest::qWaitFor([&] { return entry->getTask()->isEnded(); }))
                qWarning("the task did not end");
            return QMessageBox::Yes;
        });
        QTest::mouseClick(child<QPushButton>(rowOf(&holder, entry), "actionButton"), Qt::LeftButton);
        QCOMPARE(answers.titles(), (QStringList{"Cancel task", "Task ended"}));
        QCOMPARE(entry->getTask()->getState(), AsyncTask::Finished);
        QCOMPARE(registry->count(), 1);
        QVERIFY(rowOf(&holder, entry));
    }

    // Finished and failed tasks both count as dismissable. The registry must be right directly
    // after the click, while the rows are given time to go.
    void dismissAllKeepsRunningTasks()
    {
        add(true);
        add(true, true);
        const EntryPtr running = add();
        TaskProgressHolder holder(registry);
        holder.show();
        QCOMPARE(rowsOf(&holder).size(), 3);
        QTest::mouseClick(child<QPushButton>(&holder, "dismissAllButton"), Qt::LeftButton);
        QCOMPARE(registry->getTasks(), QList<EntryPtr>{running});
        QTRY_COMPARE(rowsOf(&holder).size(), 1);
        QCOMPARE(rowsOf(&holder).first()->getEntry(), running);
    }

    void actionButtons()
    {
        int called = 0;
        const auto act = std::make_shared<TaskAction>([&called] { ++called; }, "Show", "Show", false, false, true);
        // Holds an empty function. Calling that would throw, so a click on this button must do
        // nothing.
        const auto inert = std::make_shared<TaskAction>(std::function<void()>(), "Nothing", "None", false, false, true);
        // Registered as not cancellable, which is why the row's cancel button is hidden below
        // although the task is running.
        const EntryPtr entry = add(false, false, "", {act, inert}, false);
        TaskProgressHolder holder(registry);
        holder.show();
        QSignalSpy closeRequests(&holder, &TaskProgressHolder::requestClosePopup);
        TaskProgressWidget* row = rowOf(&holder, entry);
        QVERIFY(child<QPushButton>(row, "actionButton")->isHidden());
        const auto buttons = child<QWidget>(row, "actionsWrapper")->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->property("secondary-action").toString(), QString("Show"));
        // The button without a function is clicked first, while the count is still 0, so a wrong
        // close request would show. The other one then runs its function once and asks once for
        // the popup to close.
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        QCOMPARE(closeRequests.size(), 0);
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        QCOMPARE(called, 1);
        QCOMPARE(closeRequests.size(), 1);
    }
};

// The strip, the rows and the style sheet calls all need the QApplication that this macro creates.
QTEST_MAIN(TaskProgressWidgetsTest)
#include "tst_TaskProgressWidgets.moc"
