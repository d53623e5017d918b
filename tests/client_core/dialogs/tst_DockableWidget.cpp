// Dockable panels over the real backend: the panel loads users from the
// store into its entity manager and builds itself, saves and reverts
// through tasks its host follows, and closes only when its leave blockers
// agree.
#include "ScreenFixture.h"

#include "MessageBoxAnswers.h"

#include "dialogs/DockableWidgetBase.h"
#include "entitymanager/EntityManager.h"
#include "text/AsyncMessageBox.h"
#include "injection/InjectorHelper.h"
#include "registration/ProviderProtocol.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ui/ILeaveBlocker.h"
#include "sarvik/db/User.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManager.h"

#include <QLabel>
#include <QListWidget>
#include <QSemaphore>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace sarvik;
using client::DockableWidgetBase;
using fixtures::MessageBoxAnswers;
using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
using Meta = common::details::IDockableWidgetBaseMeta;

namespace {

std::shared_ptr<qorb::common::AsyncTaskService> tasks()
{
    return client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>();
}

// Shows the stored users; every task can be told to fail or to be missing.
// Built from its row.
class UsersPanel : public DockableWidgetBase
{
public:
    using Arguments = std::tuple<>;
    // Its row is empty: the services and the runtime come from the binding, and the owner is the
    // task manager of the host that docks the panel. The store is kept by reference, so the
    // runtime has to outlive the panel.
    UsersPanel(std::shared_ptr<sarvik::client::core::SessionServiceBundle> bundle,
               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
               std::shared_ptr<backend::BackendRuntime> runtime,
               qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner)
        : DockableWidgetBase(std::move(bundle), std::move(taskService), owner), store(*runtime->store())
    {
    }

    using DockableWidgetBase::container;
    using DockableWidgetBase::entityManager;
    using DockableWidgetBase::registerLeaveBlocker;
    using DockableWidgetBase::snapshotEntityManager;
    // Null until a first load has gone through and initUi has run; a failed load leaves it null.
    QListWidget* names = nullptr;
    // This and the next switch are copied into a task when it is made, so a change affects the
    // next task and not one already under way.
    bool loadFails = false;
    bool saveFails = false;
    bool missing = false;
    // When set, a load waits for it, so that a test sees the load under way.
    QSemaphore* gate = nullptr;

    TaskPtr loadData() override { return missing ? nullptr : readUsers(loadFails); }
    // Shares its reader with the first load, so the same switches steer a revert.
    TaskPtr reloadData() override { return missing ? nullptr : readUsers(loadFails); }
    // Writes nothing to the store; only the way the task ends matters to the tests.
    TaskPtr persist() override
    {
        if (missing)
            return nullptr;
        const bool fails = saveFails;
        return tasks()->createTask([fails](TaskPtr) {
            if (fails)
                throw std::runtime_error("refused");
        });
    }

protected:
    // Reads the users from the entity manager, so it depends on the load having been handed over
    // first.
    void initUi() override
    {
        names = new QListWidget(this);
        (new QVBoxLayout(this))->addWidget(names);
        // Trimmed because the test looks names up by their exact text, where padding would count.
        for (const auto& user : entityManager->getAll<db::User>())
            names->addItem(user->getDisplayName().trimmed());
        names->sortItems();
    }

private:
    // The task gathers the users in a set of its own, and the finished handler passes them to the
    // entity manager. The body captures the store, the switch and the gate rather than the panel,
    // so it reads none of the panel's members while it waits.
    TaskPtr readUsers(bool fails)
    {
        auto set = std::make_shared<common::DataSet>();
        backend::StoreEntityService* source = &store;
        QSemaphore* waitFor = gate;
        const TaskPtr task = tasks()->createTask([source, set, fails, waitFor](TaskPtr) {
            // The wait comes before the store is read and before a failure is thrown, so a held
            // load shows no outcome yet.
            if (waitFor)
                waitFor->acquire();
            if (fails)
                throw std::runtime_error("unreadable");
            // Clones go into the set, so the panel does not share its users with the store.
            const auto users = backend::StoreEntityService::cloned(
                source->getAll(db::EntityType::User, common::EntityQueryMethod::Current));
            set->addEntities(common::DataSet::EntitySet(users.begin(), users.end()));
        });
        task->onFinished([this, set](TaskPtr) { entityManager->loadData(set); }, true);
        return task;
    }

    backend::StoreEntityService& store;
};

// A QObject as well as a blocker: the panel is given an object whose destruction it can notice,
// which destroyedBlockerIsNoLongerAsked relies on.
struct Blocker : QObject, common::ILeaveBlocker
{
    bool isLeaveAllowed() override
    {
        ++asked;
        return allow;
    }
    QObject* getLeaveBlockerLifecycleObject() override { return this; }
    // Refuses unless a test says otherwise, so a blocker that is asked by mistake keeps the panel
    // from closing and shows up.
    bool allow = false;
    int asked = 0;
};

} // namespace

class DockableWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void loadsAndBuildsItself();
    void failedLoadKeepsThePanel();
    void missingTasksAreRefused();
    void saveReportsToItsHost_data();
    void saveReportsToItsHost();
    void revertRefreshesTheSnapshotOnlyOnSuccess();
    void closesOnlyWhenBlockersAgree();
    void destroyedBlockerIsNoLongerAsked();
    void hostRequests();

private:
    std::unique_ptr<UsersPanel> panel();
    void loaded(UsersPanel& panel);

    fixtures::ScreenFixture backend;
    std::unique_ptr<qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>> host;
    fixtures::AsyncMessageBoxAnswers boxes;
};

void DockableWidgetTest::initTestCase()
{
    // When the backend does not start, nothing is bound and no host is made; cleanupTestCase copes
    // with that, as resetting an empty pointer does nothing.
    backend.start();
    if (!backend.isStarted())
        return;
    using namespace client::registration;
    bindDockableWidget<UsersPanel, UsersPanel, Unnamed<backend::BackendRuntime>>();
    // Stored once for all tests, and a later test adds another user, so the tests look for names
    // or compare counts with each other instead of expecting a fixed number.
    backend.storeUser(QStringLiteral("Lena"));
    backend.storeUser(QStringLiteral("Mark"));
    host = std::make_unique<qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>>(tasks());
}

void DockableWidgetTest::cleanupTestCase()
{
    // The host works with the task service, so it goes before the backend is stopped.
    host.reset();
    backend.stop();
}

void DockableWidgetTest::init()
{
    backend.hooks()->runs.clear();
    boxes.asked.clear();
}

// Docks the panel with the shared host as its owner but does not load it. The test owns it and
// drops it at its end, while the host lives on.
std::unique_ptr<UsersPanel> DockableWidgetTest::panel()
{
    return std::unique_ptr<UsersPanel>(fixtures::ScreenFixture::dock<UsersPanel>(host.get(), std::tuple<>()));
}

void DockableWidgetTest::loaded(UsersPanel& panel)
{
    // The spy is in place before initialize, so the signal cannot be missed however soon the load
    // ends.
    QSignalSpy finished(panel.signalObject(), &Meta::initializationFinished);
    panel.initialize();
    QVERIFY(finished.wait(10000));
}

void DockableWidgetTest::loadsAndBuildsItself()
{
    const auto users = panel();
    QVERIFY(!users->names);
    QSemaphore gate;
    users->gate = &gate;
    users->initialize();
    // The load is the host's pending work too.
    const bool pending = host->hasPendingManagedTask();
    // Released before the result is checked: a failing QVERIFY returns at once, and the load would
    // be left waiting on a semaphore that is being destroyed.
    gate.release();
    QVERIFY(pending);
    QSignalSpy finished(users->signalObject(), &Meta::initializationFinished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(backend.hooks()->runs, (QStringList{QStringLiteral("pre"), QStringLiteral("post")}));
    QStringList shown;
    for (int row = 0; row < users->names->count(); ++row)
        shown << users->names->item(row)->text();
    QVERIFY2(shown.contains(QStringLiteral("Lena")) && shown.contains(QStringLiteral("Mark")),
             qPrintable(shown.join(QLatin1Char(','))));
    // Changes are judged against what the first load brought.
    QCOMPARE(users->snapshotEntityManager->getAll<db::User>().size(), users->entityManager->getAll<db::User>().size());
    // Polled, since the host may drop the finished load only after the panel has reported that it
    // is ready.
    QTRY_VERIFY(!host->hasPendingManagedTask());
}

void DockableWidgetTest::failedLoadKeepsThePanel()
{
    const auto users = panel();
    users->loadFails = true;
    // Tells whether the panel was deleted behind the owner's back, which the unique_ptr alone
    // would not show.
    QPointer<UsersPanel> alive(users.get());
    users->initialize();
    QTRY_COMPARE(boxes.titles(), QStringList{QStringLiteral("Error during loading data")});
    // Gives a deletion put off to the event loop the chance to happen before the pointer is
    // checked.
    QTest::qWait(20);
    QVERIFY(alive);
    auto* label = users->findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Error loading component"));
    QCOMPARE(backend.hooks()->runs, QStringList{QStringLiteral("pre")});
}

void DockableWidgetTest::missingTasksAreRefused()
{
    const auto users = panel();
    users->missing = true;
    // Returns the text of the error, or a null string when nothing was thrown, which then fails
    // the comparison. The tasks are asked for within the call, so the error comes straight to the
    // caller.
    const auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const std::runtime_error& error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    QCOMPARE(message([&] { users->initialize(); }), QStringLiteral("loadData returned nullptr"));
    QCOMPARE(message([&] { users->save({}, {}); }), QStringLiteral("persist returned nullptr"));
    QCOMPARE(message([&] { users->revert(); }), QStringLiteral("reloadData returned nullptr"));
}

void DockableWidgetTest::saveReportsToItsHost_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("continuations");
    QTest::newRow("saved") << false << true;
    QTest::newRow("failed") << true << true;
    QTest::newRow("failed, nobody listening") << true << false;
}

void DockableWidgetTest::saveReportsToItsHost()
{
    QFETCH(bool, fails);
    QFETCH(bool, continuations);
    const auto users = panel();
    loaded(*users);
    // Raises the changed flag first, so that the last check can tell a save that clears it from
    // one that leaves it.
    users->notifyChanged();
    users->saveFails = fails;
    int finished = 0;
    int failed = 0;
    if (continuations)
        users->save([&](TaskPtr) { ++finished; }, [&](TaskPtr) { ++failed; });
    else
        users->save({}, {});
    QTRY_VERIFY(!host->hasPendingManagedTask());
    if (fails)
        QTRY_COMPARE(boxes.titles(), QStringList{QStringLiteral("Error during saving")});
    // One of the two continuations runs, and only once: saved gives 1 and 0, failed gives 0 and 1.
    // Without continuations both stay 0, yet the error box still comes.
    QTRY_COMPARE(finished + failed, continuations ? 1 : 0);
    QCOMPARE(failed, fails && continuations ? 1 : 0);
    QCOMPARE(boxes.asked.size(), fails ? 1 : 0);
    // As on every component: a save clears the changed flag, a failed one keeps it.
    QCOMPARE(users->hasChanges(), fails);
}

void DockableWidgetTest::revertRefreshesTheSnapshotOnlyOnSuccess()
{
    const auto users = panel();
    loaded(*users);
    const int before = users->snapshotEntityManager->getAll<db::User>().size();
    // Added to the store without the panel knowing, so only a reload that succeeds can bring it
    // in.
    backend.storeUser(QStringLiteral("Nora"));
    users->loadFails = true;
    users->revert();
    QTRY_COMPARE(boxes.titles(), QStringList{QStringLiteral("Error during loading data")});
    // With two users at first the snapshot still has two after the failed revert; the good one
    // below takes it to three, the same as the entity manager.
    QCOMPARE(users->snapshotEntityManager->getAll<db::User>().size(), before);

    users->loadFails = false;
    users->revert();
    QTRY_COMPARE(users->snapshotEntityManager->getAll<db::User>().size(), before + 1);
    QCOMPARE(users->snapshotEntityManager->getAll<db::User>().size(), users->entityManager->getAll<db::User>().size());
}

void DockableWidgetTest::closesOnlyWhenBlockersAgree()
{
    const auto users = panel();
    Blocker blocker;
    users->registerLeaveBlocker(&blocker);
    QVERIFY(!users->canClose());
    // A refusal is not remembered: the second try asks the blocker again, hence the count of 2.
    QVERIFY(!users->canClose());
    QCOMPARE(blocker.asked, 2);

    // Unsaved changes: the built-in blocker asks first; Cancel keeps it open.
    blocker.allow = true;
    users->notifyChanged();
    {
        // The count stays at 2 under this answer: the built-in blocker's refusal ends the round
        // before the registered one is reached.
        MessageBoxAnswers answers(QMessageBox::Cancel);
        QVERIFY(!users->canClose());
        QCOMPARE(answers.asked.size(), 1);
        QCOMPARE(blocker.asked, 2);
    }
    // With the flag cleared the built-in blocker has nothing to ask, so the round gets to the
    // registered one, its third time.
    users->clearChanged();
    QVERIFY(users->canClose());
    QCOMPARE(blocker.asked, 3);
    // Once agreed, nobody is asked again.
    blocker.allow = false;
    QVERIFY(users->canClose());
    QCOMPARE(blocker.asked, 3);
}

void DockableWidgetTest::destroyedBlockerIsNoLongerAsked()
{
    const auto users = panel();
    auto* blocker = new Blocker;
    users->registerLeaveBlocker(blocker);
    delete blocker;
    // Lets the event loop turn, so that handling of the destruction that was queued is done before
    // the panel is asked.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    // The blocker would have refused, so a yes means that it was left out.
    QVERIFY(users->canClose());
}

void DockableWidgetTest::hostRequests()
{
    const auto users = panel();
    QWidget notAContainer;
    users->setContainer(&notAContainer);
    // A plain QWidget is not taken as a container, so the pointer stays null.
    QCOMPARE(users->container, nullptr);
    QCOMPARE(users->widget(), users.get());
    QVERIFY(users->getContainerTitle().isNull());
    QVERIFY(users->needContainerHeader());
    QVERIFY(!users->needContainerButtonbox());
    QVERIFY(!users->deleteAfterError());

    QSignalSpy changes(users->signalObject(), &Meta::hasChangesUpdated);
    users->notifyChanged();
    users->notifyChanged();
    users->clearChanged();
    // Three calls give two signals: the second notifyChanged finds the flag already set and
    // reports nothing, the clearing reports again.
    QCOMPARE(changes.count(), 2);

    // Other components ask a panel to take the focus through its signal
    // object, from the first turn of the event loop on.
    users->show();
    QVERIFY(QTest::qWaitForWindowExposed(users.get()));
    QTest::qWait(0);
    emit users->signalObject()->setWindowFocus();
    // Either outcome will do, as the focus may rest on the panel itself or only its window may
    // have become active.
    QTRY_VERIFY(users->hasFocus() || QApplication::activeWindow() == users.get());
}

QTEST_MAIN(DockableWidgetTest)
#include "tst_DockableWidget.moc"
