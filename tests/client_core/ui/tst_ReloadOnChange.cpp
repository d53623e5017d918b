// A page that follows the users through ReloadOnChange over the in-process backend: changes persisted to the store
// reload it, one reload at a time and one more for what came meanwhile, never while its editor bar is open (one
// after the save or revert), also when the change came while the page was still loading. A failed reload is told
// and the next change reloads; a page closed while it reloads takes nothing in; the selected user stays selected by
// id when the rows move; the subscriptions end with the page. A followed settings key reloads it, another does not.
#include "EntityManagerTestSupport.h"
#include "ScreenFixture.h"

#include "entitymanager/EntityManager.h"
#include "models/EntityModel.h"
#include "pages/PageBase.h"
#include "registration/ProviderProtocol.h"
#include "ui/ReloadOnChange.h"
#include "widgets/EditorComponent.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/ISettingsPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSemaphore>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include <atomic>
#include <utility>
#include <vector>

using namespace sarvik;
using client::EntityManager;
using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
using TaskService = qorb::common::AsyncTaskService;

// Milliseconds, and an upper bound: a QTRY wait ends as soon as its condition holds, so a passing
// run does not spend this time.
constexpr int Patience = 30000;
// Longer than the delay and a store round trip: what has not come by then does not come.
constexpr int Quiet = 800;

namespace {

backend::BackendRuntime& runtime()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>();
}

// What the page's reads do: a gate, when closed, holds them; the flag fails them. Shared with the test.
struct Reads
{
    // Starts without permits, so a read that meets the closed gate blocks its worker thread until
    // release().
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
    std::shared_ptr<std::atomic<bool>> held = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> fails = std::make_shared<std::atomic<bool>>(false);
    // Atomic, like the two flags, because the task bodies touch it off the test's thread; failures
    // and filled are plain, as the page's handlers change them.
    std::shared_ptr<std::atomic<int>> count = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<int> failures = std::make_shared<int>(0);
    std::shared_ptr<int> filled = std::make_shared<int>(0);
};

// The users by name in a table; reloads run in the background (a datasheet's way) or as the page's revert.
class FollowingPage : public client::PageBase
{
public:
    using Arguments =
        std::tuple<std::shared_ptr<common::IEntitySignalService>, backend::StoreEntityService*, Reads, bool>;
    // Registers the reload before any data is loaded. The background flag is fixed for the page's
    // life and picks the way each reload goes: a background read, or the same revert the editor
    // bar offers.
    FollowingPage(std::shared_ptr<client::core::SessionServiceBundle> bundle, std::shared_ptr<TaskService> tasks,
                  std::shared_ptr<common::IEntitySignalService> entitySignals, backend::StoreEntityService* store,
                  Reads reads, bool background)
        : PageBase(std::move(bundle), std::move(tasks), {}), store(store), reads(std::move(reads))
    {
        (new QVBoxLayout(this))->addLayout(toolbar = new QHBoxLayout());
        auto& reloads = lifecycle.reloadOnChange(*entitySignals, [this, background] {
            if (background)
                lifecycle.reloads()->runInBackground(read());
            else
                revert();
        });
        // Goes through this-> because the parameter of the same name was moved from above and its
        // pointers are null by now. The handler captures the counter and not the page.
        reloads.follow({db::EntityType::User}).onFailed([failures = this->reads.failures](const TaskPtr&) {
            ++*failures;
        });
    }

    // Here read() makes the task, and listenThenRead puts the listening ahead of it.
    // noticeBeforeBuilt relies on that order: once the first read has counted itself, a change
    // must already be noticed.
    TaskPtr loadData() override { return lifecycle.reloads()->listenThenRead(read()); }
    TaskPtr reloadData() override { return read(); }
    // The changes are gathered from the entity manager here, on the caller's side; the task body
    // gets the finished set and the store pointer, so it touches neither the page nor its
    // entities.
    TaskPtr persist() override
    {
        auto set = entityManager->getDataSetForPersist();
        entityManager->addEntityChangesToDataSet<db::User>(set);
        auto* target = store;
        return getTaskService()->createTask([target, set](TaskPtr) { target->persistDataSet(set); });
    }
    db::SavedPage serializeImpl() override { return db::SavedPage(0); }

    client::core::ReloadOnChange& reloads() const { return *lifecycle.reloads(); }
    // Null until initUi has run, as is the table; a test that uses them opens the page with
    // waitBuilt.
    client::EditorComponent* editor = nullptr;
    QTableView* table = nullptr;

    // The row of the user by that name; -1 when none shows.
    int rowOf(const QString& name) const
    {
        // The model is null until initUi, so asking a page that is still loading gives -1. With
        // the seeded users Ann is row 0, Ben 1 and Cid 2.
        for (int row = 0; model && row < model->rowCount(); ++row) {
            const auto user = std::dynamic_pointer_cast<db::User>(model->getEntity(model->index(row, 0)));
            if (user && user->getDisplayName() == name)
                return row;
        }
        return -1;
    }

protected:
    void initUi(const db::SavedPage&) override
    {
        // The tests work this bar through its buttons, found by their object names editButton,
        // saveButton and revertButton.
        editor = new client::EditorComponent(this, true, false);
        layout()->addWidget(editor);
        registerEditorComponent(editor);
        model = new client::core::EntityModel(entityManager, this);
        table = new QTableView(this);
        table->setModel(model);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        layout()->addWidget(table);
        // Fills from what the first read has put into the entity manager; a fill before this point
        // found no model and did nothing.
        fill();
        reloads().keepSelection(table);
    }
    QHBoxLayout* getToolbarLayout() override { return toolbar; }

private:
    // Sorted by name, so that a renamed user moves.
    void fill()
    {
        // The finish handler of the first read can come before initUi has made the model. Such a
        // call returns before the counter, so filled counts the times rows were really put in.
        if (!model)
            return;
        // Rows are rebuilt from nothing, which drops the table's selection; keepSelection has to
        // bring it back.
        model->clearEntities(QModelIndex());
        auto users = entityManager->getAll<db::User>(common::EntityQueryMethod::Current);
        std::sort(users.begin(), users.end(),
                  [](const auto& a, const auto& b) { return a->getDisplayName() < b->getDisplayName(); });
        for (const auto& user : users)
            model->addEntity(user);
        ++*reads.filled;
    }

    // Makes the task that the first load, the background reload and the revert share. The body
    // works on copies of the pointers and never on the page, so it can outlast it; the result
    // travels to the finish handler through a shared slot.
    TaskPtr read()
    {
        auto result = std::make_shared<std::shared_ptr<common::DataSet>>();
        const Reads shared = reads;
        auto* source = store;
        const TaskPtr task = getTaskService()->createTask([source, result, shared](TaskPtr) {
            // Counted before the gate, so a test can see that a read has begun while it is still
            // held there.
            ++*shared.count;
            if (*shared.held)
                shared.gate->acquire();
            // Looked at after the gate, so a test can still turn a read that is already waiting
            // into a failing one.
            if (*shared.fails)
                throw std::runtime_error("unreadable");
            *result = emtest::readStore(*source);
        });
        // Bound to the page, so that a read ending after the page is gone fills nothing. A read
        // that threw does not come here either: failedReload finds the old rows in place.
        task->onFinished(this, [this, result](TaskPtr) {
            // Emptied first, so that the set just read replaces the former users instead of being
            // merged into them.
            entityManager->clear();
            entityManager->loadData(*result);
            fill();
        });
        return task;
    }

    // Not owned: the store belongs to the fixture and has to outlive the page and the reads still
    // running.
    backend::StoreEntityService* store;
    Reads reads;
    QHBoxLayout* toolbar;
    client::core::EntityModel* model = nullptr;
};

} // namespace

// Qt Test runs the private slots, so the cases, plain methods, run as rows of the one slot
// reloads(). init() and cleanup() go round each row, which gives every case fresh users and a
// fresh Reads.
class ReloadOnChangeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void reloads_data();
    void reloads();

private:
    using Case = void (ReloadOnChangeTest::*)();
    static const std::vector<std::pair<const char*, Case>>& cases();
    void noticeDuringReload();
    void noticeDuringEditingThenSave();
    void noticeDuringEditingThenRevert();
    void noticeBeforeBuilt();
    void failedReload();
    void closedWhileReloading();
    void selectionKeptById();
    void subscriptionsEndWithThePage();
    void followedSettingReloads();

    // With background false a change reloads through the page's revert. With waitBuilt false the
    // page is returned while it may still be loading.
    FollowingPage* open(bool background = true, bool waitBuilt = true);
    // Persists a new name for the user: a change notice for every follower.
    void rename(const QString& from, const QString& to);
    // Includes the read of the first load, so a page just built stands at 1.
    int readsNow() const { return *reads.count; }
    // No read starts for a while, then the number of reads is as given.
    void settlesAt(int count);
    void hold() { *reads.held = true; }
    void release()
    {
        *reads.held = false;
        // The flag is lowered first, so that later reads pass by the gate; the permits are for
        // those already waiting. Permits left over stay in the gate, so a hold() after a release()
        // would not stop the next reads: hold once per test.
        reads.gate->release(100);
    }

    // The clerk, whose session the facades serve, may change settings.
    fixtures::ScreenFixture screens{
        {{common::Privilege::of<common::ISettingsPage>().getKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}}};
    Reads reads;
    // Declared last and so destroyed first, before the reads and the fixture it uses.
    std::unique_ptr<FollowingPage> page;
};

void ReloadOnChangeTest::initTestCase()
{
    screens.start();
    using namespace client::registration;
    // Lets the page factory make this page type. The tuple named here must keep the types and
    // order of FollowingPage::Arguments and of the page's constructor, where the two services come
    // first.
    client::UIFactory::pageBindings[typeid(FollowingPage)] = [](const qorb::any& pack) -> common::IPageBase* {
        return construct<
            FollowingPage,
            std::tuple<std::shared_ptr<common::IEntitySignalService>, backend::StoreEntityService*, Reads, bool>>(
            pack, Services<Unnamed<client::core::SessionServiceBundle>, Unnamed<TaskService>>());
    };
}

void ReloadOnChangeTest::cleanupTestCase()
{
    screens.stop();
}

// Ann, Ben and Cid, read afresh in a new session.
void ReloadOnChangeTest::init()
{
    // Users renamed by the row before would otherwise stay and shift the row numbers the cases
    // expect.
    screens.removeStored({db::EntityType::User});
    auto seed = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    seed->setAsOwnerOfEntities(true);
    seed->snapshotRelations();
    for (const char* name : {"Ann", "Ben", "Cid"})
        std::static_pointer_cast<db::User>(seed->create(db::EntityType::User))->setDisplayName(name);
    auto set = seed->getDataSetForPersist();
    seed->addEntityChangesToDataSet<db::User>(set);
    screens.store().persistDataSet(set);
    // The notices of the seed reach no page: told after the page listened, they would reload it once more for
    // what its first read holds, and every read counted is for a change made while the page is open.
    QVERIFY(runtime().hub()->waitUntilDelivered(Patience));
    screens.renewServices();
    screens.actAs(screens.warden);
    // New objects, not reset values: a read left over from an earlier page still holds the old
    // ones and cannot disturb the counts of this test.
    reads = Reads();
}

void ReloadOnChangeTest::cleanup()
{
    // A case that failed halfway may leave a read blocked at the gate; it is let go before the
    // page is dropped.
    release();
    page.reset();
}

FollowingPage* ReloadOnChangeTest::open(bool background, bool waitBuilt)
{
    const auto signalService =
        client::InjectorHelper::getInstance()->get<common::IEntitySignalService, common::svctag::ServiceProxy>();
    page.reset(screens.page<FollowingPage>(std::make_tuple(signalService, &screens.store(), reads, background)));
    page->resize(500, 400);
    page->show();
    page->initialize(db::SavedPage(0));
    // The QTRY macro returns without a value when it fails, which this function cannot do, hence
    // the lambda. After a timeout the test is marked as failed, but the page is still returned.
    if (waitBuilt)
        [&] { QTRY_VERIFY_WITH_TIMEOUT(page->isInitialized(), Patience); }();
    return page.get();
}

// Changes a user read afresh from the store, past the page's own entity manager, as another client
// would. Names must match exactly, so a user already renamed is looked up by the new name.
void ReloadOnChangeTest::rename(const QString& from, const QString& to)
{
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getDisplayName() != from)
            continue;
        user->setDisplayName(to);
        auto set = std::make_shared<common::DataSet>();
        // The tag puts the user among the updated entities of the set, so persisting changes the
        // stored one.
        set->addEntities({user}, common::DataSet::updatedTag + db::User::typeName);
        screens.store().persistDataSet(set);
        return;
    }
    // Leaves rename() alone: the calling case goes on, though the test is marked as failed.
    QFAIL(qPrintable(QStringLiteral("no user %1").arg(from)));
}

// The count is the total since the page was opened, the first load included. Waiting for idle is
// not enough, as a late notice could start one more read; the quiet time lets it show before the
// count is compared.
void ReloadOnChangeTest::settlesAt(int count)
{
    QTRY_VERIFY_WITH_TIMEOUT(!page->reloads().isBusy(), Patience);
    QTest::qWait(Quiet);
    QVERIFY(!page->reloads().isBusy());
    QCOMPARE(readsNow(), count);
}

void ReloadOnChangeTest::reloads_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(cases().size()); ++i)
        QTest::newRow(cases()[i].first) << i;
}

void ReloadOnChangeTest::reloads()
{
    QFETCH(int, index);
    (this->*cases()[index].second)();
}

// A new case needs its row here: being no slot, it would not run otherwise.
const std::vector<std::pair<const char*, ReloadOnChangeTest::Case>>& ReloadOnChangeTest::cases()
{
    static const std::vector<std::pair<const char*, Case>> all{
        {"notice during reload: one more", &ReloadOnChangeTest::noticeDuringReload},
        {"notices during editing: one after save", &ReloadOnChangeTest::noticeDuringEditingThenSave},
        {"notices during editing: the revert reads them", &ReloadOnChangeTest::noticeDuringEditingThenRevert},
        {"notice before built: one once built", &ReloadOnChangeTest::noticeBeforeBuilt},
        {"failed reload: told, next notice reloads", &ReloadOnChangeTest::failedReload},
        {"closed while reloading", &ReloadOnChangeTest::closedWhileReloading},
        {"selection kept by id", &ReloadOnChangeTest::selectionKeptById},
        {"subscriptions end with the page", &ReloadOnChangeTest::subscriptionsEndWithThePage},
        {"followed settings key: reloads, another: not", &ReloadOnChangeTest::followedSettingReloads},
    };
    return all;
}

// Read 1 is the load and read 2, for Anna, stands at the gate. Benno and Cido come meanwhile and
// start nothing, so the count stays at 2; after the release one read serves both, which makes 3
// and not 4.
void ReloadOnChangeTest::noticeDuringReload()
{
    open();
    QCOMPARE(readsNow(), 1);
    hold();
    rename("Ann", "Anna");
    QTRY_COMPARE_WITH_TIMEOUT(readsNow(), 2, Patience);
    rename("Ben", "Benno");
    rename("Cid", "Cido");
    QTest::qWait(Quiet);
    QCOMPARE(readsNow(), 2);
    release();
    settlesAt(3);
    QVERIFY(page->rowOf("Cido") >= 0);
}

void ReloadOnChangeTest::noticeDuringEditingThenSave()
{
    open(false);
    const auto button = [&](const char* name) { return page->editor->findChild<QPushButton*>(name); };
    QTest::mouseClick(button("editButton"), Qt::LeftButton);
    QTRY_VERIFY(page->editor->isEditorOpen());
    rename("Ann", "Anna");
    rename("Ben", "Benno");
    // Pending shows that a notice has arrived and is being held back; without this the unchanged
    // count below could just mean that it was still on its way.
    QTRY_VERIFY_WITH_TIMEOUT(page->reloads().isPending(), Patience);
    QTest::qWait(Quiet);
    QCOMPARE(readsNow(), 1);
    QTest::mouseClick(button("saveButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page->editor->isEditorOpen(), Patience);
    // Two renames, one read after the save: 1 for the load and 1 for both.
    settlesAt(2);
    QVERIFY(page->rowOf("Benno") >= 0);
}

void ReloadOnChangeTest::noticeDuringEditingThenRevert()
{
    open(false);
    const auto button = [&](const char* name) { return page->editor->findChild<QPushButton*>(name); };
    QTest::mouseClick(button("editButton"), Qt::LeftButton);
    QTRY_VERIFY(page->editor->isEditorOpen());
    rename("Ann", "Anna");
    QTRY_VERIFY_WITH_TIMEOUT(page->reloads().isPending(), Patience);
    QTest::mouseClick(button("revertButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page->editor->isEditorOpen(), Patience);
    // The revert is itself the second read and settles the pending change; a third would mean that
    // the notice was served twice.
    settlesAt(2);
    QVERIFY(page->rowOf("Anna") >= 0);
}

// The change comes after the listening started and before the read ended.
void ReloadOnChangeTest::noticeBeforeBuilt()
{
    hold();
    // Waiting for the page here would last until the timeout, since its first read is held.
    open(true, false);
    // Once the read has counted itself the page is listening, so the rename falls between the two.
    QTRY_COMPARE_WITH_TIMEOUT(readsNow(), 1, Patience);
    rename("Ann", "Anna");
    QTRY_VERIFY_WITH_TIMEOUT(page->reloads().isPending(), Patience);
    release();
    QTRY_VERIFY_WITH_TIMEOUT(page->isInitialized(), Patience);
    settlesAt(2);
    QVERIFY(page->rowOf("Anna") >= 0);
}

void ReloadOnChangeTest::failedReload()
{
    open();
    *reads.fails = true;
    rename("Ann", "Anna");
    QTRY_COMPARE_WITH_TIMEOUT(*reads.failures, 1, Patience);
    // The load and the failed reload make 2: a failure is not tried again by itself.
    settlesAt(2);
    // The table still shows the old name, as a failed read leaves the entities alone.
    QVERIFY(page->rowOf("Ann") >= 0);
    *reads.fails = false;
    rename("Ben", "Benno");
    QTRY_VERIFY_WITH_TIMEOUT(page->rowOf("Benno") >= 0, Patience);
    settlesAt(3);
    QCOMPARE(*reads.failures, 1);
}

void ReloadOnChangeTest::closedWhileReloading()
{
    open();
    const int filled = *reads.filled;
    hold();
    rename("Ann", "Anna");
    QTRY_COMPARE_WITH_TIMEOUT(readsNow(), 2, Patience);
    *reads.fails = true;
    // Closed while read 2 waits at the gate, with the failure flag already set: once released,
    // that read throws with no page left, and neither the fill nor the failure counter may move.
    page.reset();
    release();
    QTest::qWait(Quiet);
    QCOMPARE(*reads.filled, filled);
    QCOMPARE(*reads.failures, 0);
}

void ReloadOnChangeTest::selectionKeptById()
{
    open();
    const int cid = page->rowOf("Cid");
    QCOMPARE(cid, 2);
    page->table->selectRow(cid);
    // Ann moves behind Cid.
    rename("Ann", "Zed");
    // Sorted again the rows are Ben 0, Cid 1 and Zed 2. A selection kept by row number would now
    // be on Zed; kept by id it has moved to row 1.
    QTRY_VERIFY_WITH_TIMEOUT(page->rowOf("Zed") == 2, Patience);
    settlesAt(2);
    const auto rows = page->table->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().row(), page->rowOf("Cid"));
    QCOMPARE(page->table->selectionModel()->currentIndex().row(), page->rowOf("Cid"));
}

void ReloadOnChangeTest::subscriptionsEndWithThePage()
{
    auto* hub = runtime().hub().get();
    // Turns the event loop for a moment, so that subscriptions of an earlier page that are just
    // ending are not taken into the baseline.
    QTest::qWait(200);
    const int before = hub->subscriptionCount();
    open();
    QVERIFY(hub->subscriptionCount() > before);
    page.reset();
    // Tried repeatedly, since the subscriptions may end a little after the page is gone.
    QTRY_COMPARE_WITH_TIMEOUT(hub->subscriptionCount(), before, Patience);
}

void ReloadOnChangeTest::followedSettingReloads()
{
    using Key = db::SettingsDataKey;
    const auto settings =
        client::InjectorHelper::getInstance()->get<common::ISettingsService, common::svctag::ServiceProxy>();
    // Sets one value as the clerk and waits until the task has ended, well or not. The stored
    // exception is rethrown to get its text; an end without finish and without exception is
    // reported as canceled.
    const auto store = [&](Key key, bool value) {
        const TaskPtr task = settings->setValues({{key, value}}, screens.clerk->getCallerContext(), false);
        task->runUnmanaged();
        QTRY_VERIFY_WITH_TIMEOUT(task->isEnded(), Patience);
        QString failure = QStringLiteral("canceled");
        try {
            if (task->getStoredException())
                std::rethrow_exception(task->getStoredException());
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        QVERIFY2(task->isFinished(), qPrintable(failure));
    };
    open();
    page->reloads().followSettings(*settings, {Key::EnforceCardFormat});
    store(Key::SettingsPageOpened, true);
    // The page does not follow this key, so the load remains the one read.
    settlesAt(1);
    store(Key::EnforceCardFormat, true);
    QTRY_COMPARE_WITH_TIMEOUT(readsNow(), 2, Patience);
    settlesAt(2);
    store(Key::EnforceCardFormat, false);
    store(Key::SettingsPageOpened, false);
    // Both settings are switched off again and the followed one adds a single read, from 2 to 3.
    settlesAt(3);
}

QTEST_MAIN(ReloadOnChangeTest)
#include "tst_ReloadOnChange.moc"
