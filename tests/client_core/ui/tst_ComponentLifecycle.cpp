// One lifecycle for a page, a tab, a dialog and a dockable widget over the real store: each edits users,
// departments and memberships; what a save sends is judged against what the last load or save brought, so the
// store ends up holding exactly the edit, also after a second save. A page's editor bar saves and reverts it,
// a lock the other operator holds keeps a page's editor bar closed and a dialog read-only, and a screen closed
// while its load runs takes nothing in. While a component's own reload runs it takes no press, by the mouse, a
// key or a screen reader, and a lock granted meanwhile opens the editor bar once the reload has landed. Every
// component is built from its UIFactory row on the screen fixture.
#include "MessageBoxAnswers.h"
#include "EntityManagerTestSupport.h"
#include "StoredMemberships.h"
#include "ScreenFixture.h"
#include "ScreenReaderPress.h"
#include "TaskGate.h"

#include "dialogs/DialogBase.h"
#include "dialogs/DockableWidgetBase.h"
#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "pages/PageBase.h"
#include "pages/TabBase.h"
#include "pages/TabPageBase.h"
#include "registration/ProviderProtocol.h"
#include "widgets/EditorComponent.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManager.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/RelationWithKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <atomic>
#include <optional>

using namespace sarvik;
using backend::StoreEntityService;
using client::EntityManager;
using common::DataSet;
using common::EntityQueryMethod;
using Membership = db::DepartmentUserRelation;
using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
using TaskService = qorb::common::AsyncTaskService;

// Store tasks on a loaded machine (PostgreSQL among the whole suite) take a while.
constexpr int Patience = 30000;

namespace {

using emtest::Picture;
using emtest::pictureOf;
using emtest::readStore;

// "name: department" lines, which a failed comparison shows.
QStringList lines(const QMap<QString, QString>& picture)
{
    // QMap walks its keys in sorted order, so two equal pictures give equal lists whatever order
    // they were filled in. Ann in Sales comes out as "Ann: Sales", and Dora without a department
    // as "Dora: ".
    QStringList out;
    for (auto it = picture.cbegin(); it != picture.cend(); ++it)
        out << it.key() + QStringLiteral(": ") + it.value();
    return out;
}

// Reads the store into a manager made for this one call, so the result says what was really
// persisted and cannot be coloured by what the component under test still holds in its own
// manager.
Picture storedPicture(StoreEntityService& store)
{
    auto manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    manager->setAsOwnerOfEntities(true);
    manager->loadData(readStore(store));
    return pictureOf(*manager);
}

// Ann and Ben in Sales, Cid in Support, Dora in none.
void seed(StoreEntityService& store)
{
    // Builds the starting data in a manager of its own and persists it in one set. The lifecycle
    // cases rely on the exact result: four users, two departments and three memberships.
    auto seed = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    seed->setAsOwnerOfEntities(true);
    seed->snapshotRelations();
    // Both departments are made before the loop below, since each person is linked to the finished
    // department object while being created.
    const auto department = [&](const QString& name) {
        auto made = std::static_pointer_cast<db::Department>(seed->create(db::EntityType::Department));
        made->setName(name);
        return made;
    };
    const auto sales = department(QStringLiteral("Sales"));
    const auto support = department(QStringLiteral("Support"));
    // The first pair fixes the element type of the whole list, so the nullptr beside Dora becomes
    // an empty department pointer. The check in the loop then leaves her without a membership.
    for (const auto& [name, in] : {std::pair{"Ann", sales}, {"Ben", sales}, {"Cid", support}, {"Dora", nullptr}}) {
        auto person = std::static_pointer_cast<db::User>(seed->create(db::EntityType::User));
        person->setDisplayName(QString::fromLatin1(name));
        if (in)
            person->setDepartment(in, emtest::membership());
    }
    // The set is opened first, then filled with departments, users and memberships, and handed
    // over in one call. Editing::write collects a component's changes in the same order.
    auto set = seed->getDataSetForPersist();
    seed->addEntityChangesToDataSet<db::Department>(set);
    seed->addEntityChangesToDataSet<db::User>(set);
    seed->addRelationChangesToDataSet<Membership>(set);
    store.persistDataSet(set);
}

using LockMap = QMap<common::LockableResource, common::ResourceLockType>;

// Builds a one-entry map that asks for a write lock on a single user: id 7 gives the resource
// (EntityKind, User, 7) mapped to Write. lifecycleCases also reads the id back out of the map
// through its first key.
LockMap userLock(int id)
{
    return {{{common::LockableResource::EntityKind, db::EntityType::User, id}, common::ResourceLockType::Write}};
}

// What every test component does with the store: its load fills the entity manager (while the component
// lives), its save sends the manager's changes. Closed, the loads' gate holds the loads' bodies and the saves'
// gate the saves'; the flags fail the next loads or saves.
struct Editing
{
    // Editing is passed by value into the pack, the component and the Subject. Every switch and
    // counter below sits behind a shared pointer, so a test that turns one on its Subject's copy
    // steers the component's copy too. The store is held by reference and must outlive all of the
    // copies.
    StoreEntityService& store;
    std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    // Both gates start open, so a case that closes neither runs its loads and saves straight
    // through.
    std::shared_ptr<fixtures::TaskGate> loadGate = std::make_shared<fixtures::TaskGate>(true);
    // The loads' bodies that have ended.
    std::shared_ptr<std::atomic_int> loadsEnded = std::make_shared<std::atomic_int>(0);
    // The two failure flags are read when a task is created, not when its body runs. A test sets
    // them before it triggers the load or save, and changing them later does not touch a task that
    // already exists.
    std::shared_ptr<bool> loadFails = std::make_shared<bool>(false);
    std::shared_ptr<bool> saveFails = std::make_shared<bool>(false);
    std::shared_ptr<fixtures::TaskGate> saveGate = std::make_shared<fixtures::TaskGate>(true);
    // Counts the calls of write on the calling thread, before the body has run. A save that is
    // held, given up or failing therefore counts as well, which lets a test tell a second send
    // from a wait.
    std::shared_ptr<int> saves = std::make_shared<int>(0);
    // A save given up at the gate stores nothing, as the store's give-up does before the commit; with commitsFirst it
    // stores all the same, as one whose commit had begun.
    std::shared_ptr<bool> commitsFirst = std::make_shared<bool>(false);
    // The user the component locks for writing before it is edited; 0 for none.
    std::shared_ptr<int> lockedUser = std::make_shared<int>(0);

    // Evaluated each time it is called, so lockedUser has to be set before the component builds
    // its editor or adds its locks. With 0 the map is empty and no lock is named at all.
    LockMap locks() const { return *lockedUser == 0 ? LockMap() : userLock(*lockedUser); }

    // Splits a load in two: the task's body reads the store into a box, and the finish handler,
    // tied to the component, moves the result into the manager.
    TaskPtr read(QObject* component, const std::shared_ptr<EntityManager>& manager) const
    {
        // A box shared by the body and the finish handler. The data set exists only once the body
        // has read it, so the handler needs the outer pointer to find what was put inside later.
        auto result = std::make_shared<std::shared_ptr<DataSet>>();
        auto* source = &store;
        const bool fails = *loadFails;
        // The gate, the counter and the fail flag are captured by value, so the body refers to
        // neither the component nor this Editing. It can therefore go on after the component has
        // been destroyed.
        const TaskPtr task = tasks->createTask([source, result, gate = loadGate, ended = loadsEnded, fails](TaskPtr) {
            // Set up before anything that can throw, so the end is counted for a failing load as
            // well as for one that succeeds. A body held at the gate is not counted yet.
            const auto end = qScopeGuard([&ended] { ++*ended; });
            // The store is read after the gate, so a held load brings what the store contains when
            // it is let through, not what it contained when the load began.
            gate->pass();
            if (fails)
                throw std::runtime_error("unreadable");
            *result = readStore(*source);
        });
        // Naming the component as the receiver ties the handler to its lifetime. The handler also
        // keeps a share of the manager, so the manager can outlive the component for as long as
        // the task holds on to this handler.
        task->onFinished(component, [manager, result](TaskPtr) { manager->loadData(*result); });
        return task;
    }

    // Collects the manager's changes into a set at once, on the caller's thread, and leaves the
    // storing to the task. The body works with the set and the store and never touches the
    // manager, which belongs to the component's side.
    TaskPtr write(EntityManager& manager) const
    {
        auto set = manager.getDataSetForPersist();
        manager.addEntityChangesToDataSet<db::Department>(set);
        manager.addEntityChangesToDataSet<db::User>(set);
        manager.addRelationChangesToDataSet<Membership>(set);
        auto* target = &store;
        const bool fails = *saveFails;
        ++*saves;
        const TaskPtr task = tasks->createTask([target, set, fails, gate = saveGate](const TaskPtr& self) {
            gate->pass();
            // Asked after the gate and before the store is touched, so a save cancelled while it
            // was held ends quietly and stores nothing. It also comes before the failure, so a
            // cancelled save reports no error even with saveFails set.
            if (self->isCancelRequested())
                return;
            if (fails)
                throw std::runtime_error("refused");
            target->persistDataSet(set);
        });
        // Without this handler a give-up sets no cancel request from here, so the body goes past
        // the check above and persists the set. The flag is read as the save is created, so a test
        // has to set it before it presses Save.
        if (!*commitsFirst)
            task->onGiveUp([](const TaskPtr& given) { given->cancel(); });
        return task;
    }
};

// A button of the component's own, counting its presses.
QPushButton* addPressable(QWidget* component, int& presses)
{
    // The counter is a member of the component and the component is the connection's context, so
    // the reference in the lambda stays valid for as long as the connection exists.
    auto* button = new QPushButton(QStringLiteral("Act"), component);
    button->setObjectName(QStringLiteral("act"));
    QObject::connect(button, &QPushButton::clicked, component, [&presses] { ++presses; });
    // A layout constructed with a widget installs itself on that widget. The page and the tab have
    // theirs by this point; this makes sure that a component without one still shows the button,
    // and that layout() is not null for its caller afterwards.
    if (!component->layout())
        new QVBoxLayout(component);
    component->layout()->addWidget(button);
    return button;
}

// Shows the page road of the lifecycle: loading, reloading and saving all go through Editing, and
// an editor bar registered with the base opens, saves and reverts. It takes the Editing by value,
// and the test reaches its manager and editor bar as public members.
class PeoplePage : public client::PageBase
{
public:
    using Arguments = std::tuple<Editing>;
    // The layout and the toolbar row are made here rather than in initUi, so getToolbarLayout has
    // something to return from construction on and initUi can add to layout() without a check.
    PeoplePage(std::shared_ptr<client::core::SessionServiceBundle> bundle, std::shared_ptr<TaskService> tasks,
               Editing editing)
        : PageBase(std::move(bundle), std::move(tasks), {}), editing(std::move(editing))
    {
        (new QVBoxLayout(this))->addLayout(toolbar = new QHBoxLayout());
    }

    // The first load and a reload are the same read, so a revert simply brings the store's state
    // again and can be held or failed by the same switches.
    TaskPtr loadData() override { return editing.read(this, entityManager); }
    TaskPtr reloadData() override { return editing.read(this, entityManager); }
    TaskPtr persist() override { return editing.write(*entityManager); }
    db::SavedPage serializeImpl() override { return db::SavedPage(0); }
    using PageBase::entityManager;
    // Stays null until initUi has run. That is why Subject keeps a function that fetches the
    // editor bar, not the pointer itself.
    client::EditorComponent* editor = nullptr;

protected:
    void initUi(const db::SavedPage&) override
    {
        editor = new client::EditorComponent(this, true, false);
        layout()->addWidget(editor);
        registerEditorComponent(editor);
        // The lock is fixed at this moment. A test that wants one writes the user's id into
        // lockedUser after make and before initialize.
        editor->addLocks(editing.locks());
        addPressable(this, presses);
    }
    QHBoxLayout* getToolbarLayout() override { return toolbar; }

public:
    int presses = 0;

private:
    Editing editing;
    QHBoxLayout* toolbar;
};

// The tabbed page a tab stands on; it is never loaded itself.
class HostPage : public client::TabPageBase
{
public:
    HostPage(std::shared_ptr<client::core::SessionServiceBundle> bundle, std::shared_ptr<TaskService> tasks,
             const QMap<QString, QVariant>& arguments)
        : TabPageBase(std::move(bundle), std::move(tasks), arguments)
    {
        // The tab widget and the toolbar row are created in the constructor because the two
        // getters below hand them out, and a tab may be built on this page without the page ever
        // being initialized.
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(toolbar = new QHBoxLayout());
        layout->addWidget(tabs = new QTabWidget(this));
    }

protected:
    // Both hooks stay empty: the tab under test is made through the screen fixture, so the host
    // adds nothing itself.
    void initTabs(const db::SavedPage&) override {}
    QTabWidget* getTabWidget() const override { return tabs; }
    void initUi(const db::SavedPage&) override {}
    QHBoxLayout* getToolbarLayout() override { return toolbar; }

private:
    QHBoxLayout* toolbar;
    QTabWidget* tabs;
};

// The same editing as on the page, but standing on a HostPage. It sets up its layout in initUi,
// not in the constructor, and its window is the host, which has to be shown for clicks and focus
// to reach the tab.
class PeopleTab : public client::TabBase
{
public:
    using Arguments = std::tuple<Editing>;
    PeopleTab(std::shared_ptr<sarvik::client::core::SessionServiceBundle> bundle,
              std::shared_ptr<qorb::common::AsyncTaskService> taskService, common::ITabPageBase* page, Editing editing)
        : TabBase(std::move(bundle), std::move(taskService), page), editing(std::move(editing))
    {
    }

    TaskPtr loadData() override { return editing.read(this, entityManager); }
    TaskPtr reloadData() override { return editing.read(this, entityManager); }
    TaskPtr persist() override { return editing.write(*entityManager); }
    void initUi() override
    {
        // The layout is created and filled with the editor bar before addPressable runs, which
        // then finds it and puts its button underneath instead of creating another.
        editor = new client::EditorComponent(this, true, false);
        (new QVBoxLayout(this))->addWidget(editor);
        registerEditorComponent(editor);
        editor->addLocks(editing.locks());
        addPressable(this, presses);
    }
    using TabBase::entityManager;
    client::EditorComponent* editor = nullptr;
    int presses = 0;

private:
    Editing editing;
};

// The one kind without an editor bar. It asks for its lock as a whole through the lock manager, so
// a refused lock turns the entire dialog read-only, where a page keeps its bar closed. Saving goes
// through accept().
class PeopleDialog : public client::DialogBase
{
public:
    using Arguments = std::tuple<Editing>;
    PeopleDialog(std::shared_ptr<sarvik::client::core::SessionServiceBundle> bundle,
                 std::shared_ptr<qorb::common::AsyncTaskService> taskService, Editing editing)
        : DialogBase(std::move(bundle), std::move(taskService)), editing(std::move(editing))
    {
        dimMainWindow = false;
    }

    using DialogBase::entityManager;
    using DialogBase::isReadOnly;
    using DialogBase::wasFailedLock;

protected:
    TaskPtr loadData() override { return editing.read(this, entityManager); }
    TaskPtr persist() override { return editing.write(*entityManager); }
    // No widgets are needed: the cases edit the dialog's entities directly through its manager.
    void initUi() override {}
    // Reads lockedUser when the base class asks for the locks, so the id has to be in place before
    // the dialog is initialized.
    void addLocks() override { lockManager.addLocks(editing.locks()); }

private:
    Editing editing;
};

// The dockable kind. Its editor bar is wired by hand to save and revert, and it names no locks, so
// lockedUser has no effect here and the lock cases leave this kind out.
class PeoplePanel : public client::DockableWidgetBase
{
public:
    using Arguments = std::tuple<Editing>;
    PeoplePanel(std::shared_ptr<sarvik::client::core::SessionServiceBundle> bundle,
                std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner, Editing editing)
        : DockableWidgetBase(std::move(bundle), std::move(taskService), owner), editing(std::move(editing))
    {
    }

    TaskPtr loadData() override { return editing.read(this, entityManager); }
    TaskPtr reloadData() override { return editing.read(this, entityManager); }
    TaskPtr persist() override { return editing.write(*entityManager); }
    using DockableWidgetBase::entityManager;
    client::EditorComponent* editor = nullptr;
    int presses = 0;

protected:
    // Edited in place, as the access map's saved filters are.
    void initUi() override
    {
        editor = new client::EditorComponent(this, true, false);
        // Comes before the editor bar is added, because addPressable makes sure the widget has a
        // layout and the next line uses layout() without a check.
        addPressable(this, presses);
        layout()->addWidget(editor);
        // The bar's two actions are passed in as callbacks. They capture the panel itself, so the
        // bar must not call them once the panel is gone; it is the panel's child and goes with it.
        lifecycle.registerEditorComponent(
            editor, [this] { save({}, {}); }, [this] { revert(); });
    }

private:
    Editing editing;
};

// One component of any kind, driven the same way.
struct Subject
{
    // Owns the component; the functions below capture it as a raw pointer and may be called only
    // while it lives. make() fills this struct by position as far as editing, so a field added or
    // moved in between has to be matched there.
    std::unique_ptr<QWidget> widget;
    // A second share of the component's manager, which keeps it readable after the component has
    // closed itself. A case that checks what is left after closing has to drop this share first.
    std::shared_ptr<EntityManager> manager;
    // The component seen as a task manager. A case waits on it until no managed task is pending,
    // since a component can be initialized while a task is still running.
    qorb::common::AbstractTaskManager* tasks = nullptr;
    std::function<void()> initialize;
    // For the dock this reports a flag set by its signal, for the others it asks the component, so
    // the cases can wait the same way for all four.
    std::function<bool()> initialized;
    std::function<void()> save;
    std::function<void()> revert;
    // The component's window, shown for the focus and the keys.
    QWidget* window = nullptr;
    int* presses = nullptr;
    bool closesOnSave = false;
    // Asks before the component is left or closed; none for a dialog.
    std::function<bool()> leave;
    // Runs the action once the editor bar's edits are saved or discarded; none for a dialog.
    std::function<bool(std::function<void()>)> afterSaveOrDiscard;
    // The editor bar, once built; none for a dialog.
    std::function<client::EditorComponent*()> editor;
    // The component seen as a change tracker. Edits made directly on entities are announced
    // through it, and hasChanges tells whether something is still unsaved.
    common::IChangeTracker* tracker = nullptr;
    Editing editing;
    // Set once a save has finished on the main thread, after the component took in its outcome.
    std::shared_ptr<bool> saved = std::make_shared<bool>(false);
    // Used by the dock alone, whose end of initialization arrives as a signal and has to be
    // remembered for later questions.
    std::shared_ptr<bool> loaded = std::make_shared<bool>(false);

    // Finds a user by display name among the current ones and returns null when there is none. The
    // cases use that both to get at a person to edit and to check that a name has come back after
    // a revert.
    std::shared_ptr<db::User> user(const QString& name) const
    {
        for (const auto& person : manager->getAll<db::User>(EntityQueryMethod::Current)) {
            if (person->getDisplayName() == name)
                return person;
        }
        return nullptr;
    }
    // Returns the manager's own department object, the one a new membership in that manager has to
    // point to, or null when the name is unknown.
    std::shared_ptr<db::Department> department(const QString& name) const
    {
        for (const auto& department : manager->getAll<db::Department>()) {
            if (department->getName() == name)
                return department;
        }
        return nullptr;
    }
};

} // namespace

// Qt Test calls init and cleanup around every data row, so each row gets a fresh seed and fresh
// hosts. The rows come from the function with the _data suffix, and the Subject is a local of the
// test function, so it ends before cleanup runs.
class ComponentLifecycleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void savesExactlyTheEdit_data();
    void savesExactlyTheEdit();
    void lifecycleCases_data();
    void lifecycleCases();
    void editorBarSavesAndRevertsAPage();
    void aSecondSaveIsRefusedWhileTheFirstRuns();
    void theQuestionMeetsARunningSave_data();
    void theQuestionMeetsARunningSave();
    void closedWhileLoadingTakesNothingIn_data();
    void closedWhileLoadingTakesNothingIn();
    void nothingIsPressedDuringTheOwnReload_data();
    void nothingIsPressedDuringTheOwnReload();
    void aLockGrantedDuringTheReloadOpensTheEditorAfterIt_data();
    void aLockGrantedDuringTheReloadOpensTheEditorAfterIt();

private:
    // With holdLoads its loads wait until the test lets them through the loads' gate.
    Subject make(const QString& kind, bool holdLoads = false);
    // Shown, active and loaded, its first load let through the gate.
    bool showLoaded(Subject& subject);
    // A page subject shown and loaded; null when it did not load.
    static PeoplePage* showPage(Subject& subject);
    StoreEntityService& store() { return screens.store(); }

    // Declared before the two hosts and therefore destroyed after them, as they are built from its
    // services and its task service.
    fixtures::ScreenFixture screens;
    // Stands under the tab of a case and is its window. It is rebuilt for each row, whatever kind
    // the row tests, so no tab meets a host from an earlier session.
    std::unique_ptr<HostPage> host;
    // The task manager a dockable widget is given as its owner, renewed for each row on the
    // session's current task service.
    std::unique_ptr<qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>> panelHost;
};

// Each kind is built from its row; a page's row takes the editing as its pack.
void ComponentLifecycleTest::initTestCase()
{
    screens.start();
    using namespace client::registration;
    // Written out by hand because this page takes a tuple with the Editing instead of the argument
    // map that HostPage takes. The tuple type named here must be the one make() packs, as the pack
    // arrives as an untyped any.
    client::UIFactory::pageBindings[typeid(PeoplePage)] = [](const qorb::any& pack) -> common::IPageBase* {
        return construct<PeoplePage, std::tuple<Editing>>(
            pack, Services<Unnamed<client::core::SessionServiceBundle>, Unnamed<TaskService>>());
    };
    bindPage<HostPage, HostPage, TaskService>();
    bindTab<PeopleTab, PeopleTab>();
    bindDialog<PeopleDialog, PeopleDialog>();
    bindDockableWidget<PeoplePanel, PeoplePanel>();
}

void ComponentLifecycleTest::cleanupTestCase()
{
    screens.stop();
}

// Every case starts from the seed, in a session of its own.
void ComponentLifecycleTest::init()
{
    // The last row's users and departments go first, then the seed is stored again. Without the
    // removal the names would pile up, and a picture of four people could no longer be expected.
    screens.removeStored({db::EntityType::User, db::EntityType::Department});
    seed(store());
    screens.renewServices();
    screens.actAs(screens.warden);
    // Both hosts are built last, after the services were renewed and the warden became the acting
    // operator, so they belong to this row's session and not to the one before.
    host.reset(screens.page<HostPage>());
    panelHost = std::make_unique<qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>>(screens.tasks());
}

void ComponentLifecycleTest::cleanup()
{
    // The tab or panel that stood on these hosts was owned by the test function's Subject and is
    // already destroyed here.
    panelHost.reset();
    host.reset();
}

// Builds one component through the factory and wraps it so that a case can drive any kind alike.
// It does not initialize the component, which leaves the test room to set flags, a lock or a gate
// before the first load.
Subject ComponentLifecycleTest::make(const QString& kind, bool holdLoads)
{
    // Names the first two fields and leaves the rest to their defaults, so every Subject has
    // gates, flags and counters of its own.
    const Editing editing{store(), screens.tasks()};
    if (holdLoads)
        editing.loadGate->close();
    // Copies the Editing, but the copy shares its gates, flags and counters, so the Subject's copy
    // remains the remote control for the component that receives this pack.
    const std::tuple<Editing> pack(editing);
    // Filled by position. The Editing must be given here because it contains a reference and
    // cannot be left empty; saved and loaded follow it and take their defaults.
    Subject subject{nullptr, nullptr, nullptr, {}, {}, {}, {}, nullptr, nullptr, false, {}, {}, {}, nullptr, editing};
    if (kind == "page") {
        auto* page = screens.page<PeoplePage>(pack);
        subject.widget.reset(page);
        subject.manager = page->entityManager;
        subject.tasks = page;
        subject.tracker = page;
        subject.initialize = [page] { page->initialize(db::SavedPage(0)); };
        subject.initialized = [page] { return page->isInitialized(); };
        // save reports whether it was accepted, and a refusal fails the test at this point.
        // QVERIFY returns from the lambda alone, not from the test function that called it.
        subject.save = [page, saved = subject.saved] { QVERIFY(page->save([saved](TaskPtr) { *saved = true; })); };
        subject.revert = [page] { page->revert(); };
        subject.window = page;
        subject.presses = &page->presses;
        subject.leave = [page] { return page->canLeavePage(); };
        subject.afterSaveOrDiscard = [page](std::function<void()> action) {
            return page->doAfterSaveOrDiscard(std::move(action));
        };
        subject.editor = [page] { return page->editor; };
    } else if (kind == "tab") {
        auto* tab = screens.tab<PeopleTab>(host.get(), pack);
        subject.widget.reset(tab);
        subject.manager = tab->entityManager;
        subject.tasks = tab;
        subject.tracker = tab;
        subject.initialize = [tab] { tab->initialize(); };
        subject.initialized = [tab] { return tab->isInitialized(); };
        subject.save = [tab, saved = subject.saved] { QVERIFY(tab->save([saved](TaskPtr) { *saved = true; })); };
        subject.revert = [tab] { tab->revert(); };
        // The tab lives inside the host page, so it is the host that has to be resized, shown and
        // activated.
        subject.window = host.get();
        subject.presses = &tab->presses;
        subject.leave = [tab] { return tab->canCloseTab(); };
        subject.afterSaveOrDiscard = [tab](std::function<void()> action) {
            return tab->doAfterSaveOrDiscard(std::move(action));
        };
        subject.editor = [tab] { return tab->editor; };
    } else if (kind == "dialog") {
        // A dialog leaves revert, window, presses, leave, afterSaveOrDiscard and editor empty.
        // Calling an empty std::function throws, so the data functions keep the dialog out of the
        // rows that would use them.
        auto* dialog = screens.dialog<PeopleDialog>(pack);
        subject.widget.reset(dialog);
        subject.manager = dialog->entityManager;
        subject.tasks = dialog;
        subject.tracker = dialog;
        subject.initialize = [dialog] { dialog->initialize(); };
        subject.initialized = [dialog] { return dialog->isInitialized(); };
        // accept() takes no callback, so the accepted signal stands for the finished save. The
        // lambda holds its own share of the flag and nothing of the dialog, which may be gone by
        // the time the flag is read.
        QObject::connect(dialog, &QDialog::accepted, [saved = subject.saved] { *saved = true; });
        subject.save = [dialog] { dialog->accept(); };
        // Tells savesExactlyTheEdit to stop after the first save, as an accepted dialog cannot be
        // saved again.
        subject.closesOnSave = true;
    } else {
        auto* panel = screens.dock<PeoplePanel>(panelHost.get(), pack);
        subject.widget.reset(panel);
        subject.manager = panel->entityManager;
        subject.tasks = panel;
        subject.tracker = panel;
        subject.initialize = [panel] { panel->initialize(); };
        // Connected before the caller can start initialize, so the signal cannot be missed. The
        // flag is shared, which lets the handler and the Subject's initialized function see the
        // same value.
        QObject::connect(panel->signalObject(), &common::details::IDockableWidgetBaseMeta::initializationFinished,
                         [loaded = subject.loaded] { *loaded = true; });
        subject.initialized = [loaded = subject.loaded] { return *loaded; };
        subject.save = [panel, saved = subject.saved] { panel->save([saved](TaskPtr) { *saved = true; }, {}); };
        subject.revert = [panel] { panel->revert(); };
        subject.window = panel;
        subject.presses = &panel->presses;
        subject.leave = [panel] { return panel->canClose(); };
        subject.afterSaveOrDiscard = [panel](std::function<void()> action) {
            return panel->doAfterSaveOrDiscard(std::move(action));
        };
        subject.editor = [panel] { return panel->editor; };
    }
    QCoreApplication::processEvents(); // the deferred connections
    return subject;
}

void ComponentLifecycleTest::savesExactlyTheEdit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<Picture>("stored");

    // Must mirror seed(): the same four names, with an empty department for Dora. Each expected
    // result below is this picture with one change.
    const Picture before{{"Ann", "Sales"}, {"Ben", "Sales"}, {"Cid", "Support"}, {"Dora", ""}};
    // insert replaces the value of a name that is already there and adds one that is not. So Ann
    // with Support still leaves four people, while Eve with Support makes five.
    const auto with = [&](const QString& name, const QString& department) {
        Picture picture = before;
        picture.insert(name, department);
        return picture;
    };
    Picture withoutCid = before;
    withoutCid.remove("Cid");
    // The texts are more than labels: savesExactlyTheEdit chooses what to do by comparing them.
    // The last one, the rename, is what its final else handles, so a new edit needs a branch of
    // its own there.
    const QList<std::pair<QString, Picture>> edits{
        {"add a user with a membership", with("Eve", "Support")},
        {"remove a user", withoutCid},
        {"add a membership", with("Dora", "Sales")},
        {"remove a membership", with("Ben", "")},
        {"relink a membership", with("Ann", "Support")},
        {"rename a user",
         [&] {
             Picture renamed = before;
             renamed.remove("Ann");
             renamed.insert("Anna", "Sales");
             return renamed;
         }()},
    };
    // Four kinds times six edits give 24 rows, each named like "tab: remove a user".
    for (const QString kind : {"page", "tab", "dialog", "dock"}) {
        for (const auto& [edit, stored] : edits)
            QTest::newRow(qPrintable(kind + ": " + edit)) << kind << edit << stored;
    }
}

void ComponentLifecycleTest::savesExactlyTheEdit()
{
    QFETCH(QString, kind);
    QFETCH(QString, edit);
    QFETCH(Picture, stored);

    Subject subject = make(kind);
    subject.initialize();
    // Being initialized is not enough to start editing. A load that landed later would overwrite
    // the edit, so the case also waits until no task is pending.
    QTRY_VERIFY_WITH_TIMEOUT(subject.initialized() && !subject.tasks->hasPendingManagedTask(), Patience);
    QCOMPARE(pictureOf(*subject.manager).size(), 4);

    // Looked up in the component's own manager, so that the memberships made below connect
    // entities which that manager holds and whose changes its save will collect.
    const auto sales = subject.department("Sales");
    const auto support = subject.department("Support");
    if (edit == "add a user with a membership") {
        auto eve = std::static_pointer_cast<db::User>(subject.manager->create(db::EntityType::User));
        eve->setDisplayName("Eve");
        eve->setDepartment(support, emtest::membership());
    } else if (edit == "remove a user") {
        subject.manager->remove(db::EntityType::User, subject.user("Cid"));
    } else if (edit == "add a membership") {
        subject.user("Dora")->setDepartment(sales, emtest::membership());
    } else if (edit == "remove a membership") {
        const auto ben = subject.user("Ben");
        // The membership that exists is passed along with the department, so it is this very
        // relation that is removed and Ben himself stays stored, with an empty department.
        ben->removeDepartment(sales, ben->getDepartment<1>().second);
    } else if (edit == "relink a membership") {
        const auto ann = subject.user("Ann");
        // Old and new department and old and new membership go into one call. The save has to send
        // both the removal and the addition, so that Ann ends up in Support alone.
        ann->replaceDepartment(sales, support, ann->getDepartment<1>().second, emtest::membership());
    } else {
        subject.user("Ann")->setDisplayName("Anna");
    }
    subject.save();
    // The flag is set by the component's own finish callback, so what follows sees the component
    // after it has taken in the save.
    QTRY_VERIFY_WITH_TIMEOUT(*subject.saved, Patience);
    // The store is read afresh and must match, and then the component's own manager must show the
    // same. The first catches a change that was not sent, the second a component that lost track
    // of what it saved.
    QCOMPARE(lines(storedPicture(store())), lines(stored));
    QCOMPARE(lines(pictureOf(*subject.manager)), lines(stored));

    // Saved again without an edit: the first save is what the second is judged against.
    if (subject.closesOnSave)
        return;
    *subject.saved = false;
    // Had the first save not become the new baseline, its changes would count as unsaved and be
    // sent once more here.
    subject.save();
    QTRY_VERIFY_WITH_TIMEOUT(*subject.saved, Patience);
    QCOMPARE(lines(storedPicture(store())), lines(stored));
    // A picture is keyed by name, so a user stored twice would still show as one line. Counting
    // the users catches that: with Eve sent twice the picture has five lines, but the store has
    // six users.
    QCOMPARE(store().getAll(db::EntityType::User, EntityQueryMethod::Current).size(), stored.size());
}

void ComponentLifecycleTest::lifecycleCases_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("changedAfter");
    QTest::addColumn<QString>("storedAnn");

    // The page has nine scenarios, the tab and the dock eight each and the dialog four, which
    // makes 29 rows.
    for (const QString kind : {"page", "tab", "dialog", "dock"}) {
        // boxes lists the titles of the reports that must appear, in order; changed says whether
        // unsaved changes remain at the end; stored is the name under which the store then has the
        // person who began as Ann.
        const auto row = [&](const QString& scenario, const QStringList& boxes, bool changed, const char* stored) {
            QTest::newRow(qPrintable(kind + ": " + scenario)) << kind << scenario << boxes << changed << stored;
        };
        row("edit and save", {}, false, "Anna");
        // A refused save must lose nothing: the store keeps Ann, while the component still has the
        // new name and still counts as changed, so the operator can try again.
        row("failed save", {"Error during saving"}, true, "Ann");
        row("failed load", {"Error during loading data"}, false, "Ann");
        // Refused because the warden holds the lock: the page's editor bar stays closed naming the warden, the
        // dialog opens read-only.
        if (kind == "page" || kind == "dialog")
            row("refused lock", {}, false, "Ann");
        // The remaining rows revert or leave, and the dialog's Subject offers neither.
        if (kind == "dialog")
            continue;
        row("edit and revert", {}, false, "Ann");
        // The edit stays, and so does everything else the component showed.
        row("edit, failed revert", {"Error during loading data"}, true, "Ann");
        // Save stores the new name, Discard drops it, and Cancel keeps it in the component as an
        // unsaved change with the store untouched.
        row("leave, answering Save", {}, false, "Anna");
        row("leave, answering Discard", {}, false, "Ann");
        row("leave, answering Cancel", {}, true, "Ann");
    }
}

void ComponentLifecycleTest::lifecycleCases()
{
    QFETCH(QString, kind);
    QFETCH(QString, scenario);
    QFETCH(QStringList, boxes);
    QFETCH(bool, changedAfter);
    QFETCH(QString, storedAnn);

    // Set up before the component exists, so that even the report of a failing first load is
    // recorded.
    fixtures::AsyncMessageBoxAnswers reports;
    // Looks Ann up by name in the store because the seed creates her anew for every row. It gives
    // an empty map when no such user is stored.
    const auto lockOfAnn = [&] {
        for (const auto& user : screens.stored<db::User>()) {
            if (user->getDisplayName() == QStringLiteral("Ann"))
                return userLock(user->getId());
        }
        return LockMap();
    };
    const auto lockService = ProgramHarness::facade<common::IResourceLockService>();
    std::optional<fixtures::MessageBoxAnswers> lockAnswers;
    // The order makes the conflict: the warden takes the lock first, then the clerk becomes the
    // acting operator, and the component made afterwards asks for the same user as the clerk.
    if (scenario == "refused lock") {
        QVERIFY(ProgramHarness::resultOf(lockService->acquireLocks(lockOfAnn(), screens.warden->getCallerContext())));
        screens.actAs(screens.clerk);
        // Answers the dialog's read-only notice, which would otherwise wait for a click. It is
        // installed for this scenario alone, since the leave scenarios bring an answer of their
        // own.
        lockAnswers.emplace(QMessageBox::Ok);
    }
    Subject subject = make(kind);
    if (scenario == "refused lock")
        *subject.editing.lockedUser = lockOfAnn().firstKey().id;
    // Turns null when the widget is deleted by anyone, which is how the case notices that a failed
    // dialog has deleted itself.
    const QPointer<QWidget> alive(subject.widget.get());
    *subject.editing.loadFails = scenario == "failed load";
    subject.initialize();
    // A failed dialog is deleted: the report is looked at first.
    QTRY_VERIFY_WITH_TIMEOUT(!reports.asked.isEmpty() || subject.initialized(), Patience);
    if (scenario == "failed load") {
        QTRY_COMPARE(reports.titles(), boxes);
        // A dialog goes; the others stay, showing what went wrong.
        if (kind == "dialog") {
            QTRY_VERIFY(!alive);
            // The dialog has already deleted itself, so the unique pointer must let go of the
            // address. Otherwise it would delete the same object a second time at the end of the
            // case.
            subject.widget.release();
        } else {
            // A page, tab or dock must survive the failure and say so in place. The case ends with
            // this branch, so the row's changedAfter value plays no part for a failed load.
            QVERIFY(alive);
            const auto* label = subject.widget->findChild<QLabel*>();
            QVERIFY(label);
            QCOMPARE(label->text(), QStringLiteral("Error loading component"));
        }
        QVERIFY(storedPicture(store()).contains(storedAnn));
        return;
    }

    if (scenario == "refused lock") {
        if (kind == "dialog") {
            auto* dialog = static_cast<PeopleDialog*>(subject.widget.get());
            // The lock is asked for asynchronously, so the refusal is waited for first; the
            // read-only state and the one notice are checked after it.
            QTRY_VERIFY_WITH_TIMEOUT(dialog->wasFailedLock(), Patience);
            QVERIFY(dialog->isReadOnly());
            QCOMPARE(lockAnswers->asked.size(), 1);
            QCOMPARE(lockAnswers->asked.first().title, QStringLiteral("Read-only mode"));
            QVERIFY(lockAnswers->asked.first().text.endsWith(QStringLiteral("Editing is in progress by:\n ")
                                                             + fixtures::Warden));
        } else {
            auto* editor = static_cast<PeoplePage*>(subject.widget.get())->editor;
            SCREEN_CHILD(QPushButton, edit, editor, QStringLiteral("editButton"));
            SCREEN_CHILD(QLabel, status, editor, QStringLiteral("statusLabel"));
            // A page asks for its lock when Edit is pressed, not while loading. The refusal
            // arrives later and shows in the status label, which the case waits for before it
            // checks that the bar is still closed.
            QTest::mouseClick(edit, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Editing operator(s): ") + fixtures::Warden,
                                      Patience);
            QVERIFY(!editor->isEditorOpen());
            QVERIFY(!edit->isEnabled());
        }
        // The lock is given back as the warden who took it, so it does not stay behind for the
        // rows that follow. An empty failure text means the release went through.
        QCOMPARE(ProgramHarness::failureOf(lockService->releaseLocks(lockOfAnn(), screens.warden->getCallerContext())),
                 QString());
    } else {
        subject.user("Ann")->setDisplayName("Anna");
        // The name was changed directly on the entity, not through a widget, so the component is
        // told about it here.
        subject.tracker->notifyChanged();
    }
    *subject.editing.saveFails = scenario == "failed save";
    // Nothing was edited in this scenario, so there is nothing to trigger. The common checks below
    // still run and confirm that no change is pending and the store still has Ann.
    if (scenario == "refused lock") {
    } else if (scenario.startsWith("leave")) {
        // Read from the end of the scenario's name; whatever is neither Save nor Discard counts as
        // Cancel.
        const auto answer = scenario.endsWith("Save") ? QMessageBox::Save
            : scenario.endsWith("Discard")            ? QMessageBox::Discard
                                                      : QMessageBox::Cancel;
        // Must be in place before leave() is called, as the question is put and answered within
        // that call.
        fixtures::MessageBoxAnswers answers(answer);
        // Save and Discard both allow leaving and Cancel refuses. What the answer does to the
        // store is checked further down, once the tasks have ended.
        QCOMPARE(subject.leave(), answer != QMessageBox::Cancel);
        QCOMPARE(answers.asked.size(), 1);
        QCOMPARE(answers.asked.first().title, QStringLiteral("Unsaved changes"));
    } else if (scenario.contains("revert")) {
        *subject.editing.loadFails = scenario.contains("failed");
        // Tries the page and then the tab. The dialog has no revert row, so what is left can be
        // nothing but the dock, which the static cast relies on.
        if (auto* page = dynamic_cast<client::PageBase*>(subject.widget.get()))
            page->revert();
        else if (auto* tab = dynamic_cast<client::TabBase*>(subject.widget.get()))
            tab->revert();
        else
            static_cast<client::DockableWidgetBase*>(subject.widget.get())->revert();
    } else {
        subject.save();
    }
    // The outcome is taken in on the main thread once the task ended.
    QTRY_COMPARE_WITH_TIMEOUT(reports.titles(), boxes, Patience);
    // Polled because a save or reload settles the tracker after its task has ended. For a failed
    // save or a failed revert the expected value is true, so the edit must not have been
    // forgotten.
    QTRY_COMPARE_WITH_TIMEOUT(subject.tracker->hasChanges(), changedAfter, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!subject.tasks->hasPendingManagedTask(), Patience);
    QVERIFY2(storedPicture(store()).contains(storedAnn), qPrintable(lines(storedPicture(store())).join(", ")));
    // The component holds what the store holds, except for changes it still keeps.
    if (!changedAfter)
        QVERIFY(subject.user(storedAnn));
    // Counts instead of comparing names, so it also holds where the component keeps an unsaved
    // rename: four users on both sides, whether one of them is called Ann or Anna.
    QCOMPARE(subject.manager->getAll<db::User>(EntityQueryMethod::Current).size(),
             store().getAll(db::EntityType::User, EntityQueryMethod::Current).size());
}

// Valid for a Subject made as "page" alone, because of the static cast. The page is shown before
// it is initialized, and the loads' gate has to be open, since nothing here lets a held load
// through.
PeoplePage* ComponentLifecycleTest::showPage(Subject& subject)
{
    auto* page = static_cast<PeoplePage*>(subject.widget.get());
    page->resize(400, 300);
    page->show();
    subject.initialize();
    return QTest::qWaitFor([&subject] { return subject.initialized(); }, Patience) ? page : nullptr;
}

void ComponentLifecycleTest::editorBarSavesAndRevertsAPage()
{
    Subject subject = make("page");
    auto* page = showPage(subject);
    QVERIFY(page);
    const auto button = [&](const char* name) { return page->editor->findChild<QPushButton*>(name); };

    QTest::mouseClick(button("editButton"), Qt::LeftButton);
    QTRY_VERIFY(page->editor->isEditorOpen());
    // An open editor bar counts as a change by itself, before anything has been edited. That is
    // why the renames in this case need no notifyChanged.
    QVERIFY(page->hasChanges());
    subject.user("Ann")->setDisplayName("Anna");
    QTest::mouseClick(button("saveButton"), Qt::LeftButton);
    // The bar closes once the save has been taken in; waiting for the tasks as well makes sure
    // nothing is still running when the second round begins.
    QTRY_VERIFY_WITH_TIMEOUT(!page->editor->isEditorOpen() && !subject.tasks->hasPendingManagedTask(), Patience);
    QVERIFY(!page->hasChanges());
    QVERIFY(storedPicture(store()).contains("Anna"));

    QTest::mouseClick(button("editButton"), Qt::LeftButton);
    QTRY_VERIFY(page->editor->isEditorOpen());
    subject.user("Ben")->setDisplayName("Benno");
    // The revert reloads from the store, so the manager gets Ben back under his stored name and
    // the bar closes. The store must never have seen the new name.
    QTest::mouseClick(button("revertButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page->editor->isEditorOpen() && !subject.tasks->hasPendingManagedTask(), Patience);
    QVERIFY(!page->hasChanges());
    QVERIFY(subject.user("Ben"));
    QVERIFY(!storedPicture(store()).contains("Benno"));
}

// A screen reader's second press of Save while the first save runs would send the same changes again.
void ComponentLifecycleTest::aSecondSaveIsRefusedWhileTheFirstRuns()
{
    Subject subject = make("page");
    auto* page = showPage(subject);
    QVERIFY(page);
    auto* edit = page->editor->findChild<QPushButton*>(QStringLiteral("editButton"));
    auto* save = page->editor->findChild<QPushButton*>(QStringLiteral("saveButton"));
    QVERIFY(fixtures::accessiblePressClicks(edit));
    QTRY_VERIFY(page->editor->isEditorOpen());
    subject.user("Ann")->setDisplayName("Anna");
    // Closed after the load and before the press, so the first save is certain to be still running
    // when the second press comes.
    subject.editing.saveGate->close();
    QVERIFY(fixtures::accessiblePressClicks(save));
    // The count rises when the save is sent, not when it ends, so it can be seen while the body is
    // held at the gate.
    QTRY_COMPARE(*subject.editing.saves, 1);
    QVERIFY(!fixtures::accessiblyEnabled(save));
    QVERIFY(!fixtures::accessiblePressClicks(save));
    subject.editing.saveGate->open();
    QTRY_VERIFY_WITH_TIMEOUT(!page->editor->isEditorOpen() && !subject.tasks->hasPendingManagedTask(), Patience);
    // Asked again after everything has ended, in case the second press was merely put off and sent
    // once the first save had finished.
    QCOMPARE(*subject.editing.saves, 1);
    QVERIFY(storedPicture(store()).contains("Anna"));
}

void ComponentLifecycleTest::theQuestionMeetsARunningSave_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("road");
    // Carried as an int and cast back to the button in the test, so the column needs no metatype
    // for the button.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("commitsFirst");
    QTest::addColumn<QString>("storedAnn");
    QTest::addColumn<QStringList>("boxes");

    const QStringList none;
    const QStringList told{QStringLiteral("Changes stored")};
    // Three kinds with five rows each give 15. A box titled "Changes stored" is expected exactly
    // where Discard comes after the commit has begun, as the operator would otherwise believe the
    // changes were dropped.
    for (const QString kind : {"page", "tab", "dock"}) {
        const auto row = [&](const QString& name, const char* road, QMessageBox::StandardButton answer,
                             bool commitsFirst, const char* stored, const QStringList& boxes) {
            QTest::newRow(qPrintable(kind + ": " + name))
                << kind << road << int(answer) << commitsFirst << stored << boxes;
        };
        row("before an action, Discard gives the save up", "action", QMessageBox::Discard, false, "Ann", none);
        row("before an action, Discard after the commit began", "action", QMessageBox::Discard, true, "Anna", told);
        row("before an action, Save waits for the running save", "action", QMessageBox::Save, false, "Anna", none);
        row("leave, Discard after the commit began", "leave", QMessageBox::Discard, true, "Anna", told);
        row("leave, Save waits for the running save", "leave", QMessageBox::Save, false, "Anna", none);
    }
}

// The editor bar's save waits for the store and the operator is asked about the unsaved changes, before an action or
// as the component is left: Discard gives the save up, so nothing is stored, or, where its commit had begun, tells that
// the changes are stored; Save sends nothing again but waits for the running save. Either way the action runs once.
void ComponentLifecycleTest::theQuestionMeetsARunningSave()
{
    QFETCH(QString, kind);
    QFETCH(QString, road);
    QFETCH(int, answer);
    QFETCH(bool, commitsFirst);
    QFETCH(QString, storedAnn);
    QFETCH(QStringList, boxes);

    fixtures::AsyncMessageBoxAnswers reports;
    Subject subject = make(kind);
    *subject.editing.commitsFirst = commitsFirst;
    subject.window->resize(400, 300);
    subject.window->show();
    subject.initialize();
    // The editor bar exists only after initUi, so the function is asked until it returns one; the
    // pointer is then kept for the rest of the case.
    QTRY_VERIFY_WITH_TIMEOUT(subject.initialized() && subject.editor(), Patience);
    client::EditorComponent* editor = subject.editor();
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("editButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isEditorOpen() && !subject.tasks->hasPendingManagedTask(), Patience);
    subject.user("Ann")->setDisplayName("Anna");
    subject.tracker->notifyChanged();
    // Closed once the load and the lock are done, so what stops at the gate next is the save and
    // nothing else.
    subject.editing.saveGate->close();
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    // Waits until the save's body really stands at the gate. Without this the question could come
    // before the save runs, and the case would test something else.
    QTRY_COMPARE_WITH_TIMEOUT(subject.editing.saveGate->waiting(), 1, Patience);

    int actions = 0;
    {
        // The answer lives in this block, so it serves the one question and is gone before the
        // later reports are checked.
        fixtures::MessageBoxAnswers answers(static_cast<QMessageBox::StandardButton>(answer));
        // Both roads must return while the save is still held, because the gate is opened by this
        // same thread afterwards. A call that blocked until the save had ended would never come
        // back.
        if (road == "action")
            QVERIFY(subject.afterSaveOrDiscard([&actions] { ++actions; }));
        else
            QVERIFY(subject.leave());
        QCOMPARE(answers.titles(), QStringList{QStringLiteral("Unsaved changes")});
    }
    // Now the body moves on. A save given up in time sees the cancel request and stores nothing;
    // with commitsFirst there is no such request and Anna is stored.
    subject.editing.saveGate->open();
    QTRY_VERIFY_WITH_TIMEOUT(!subject.tasks->hasPendingManagedTask() && !editor->isEditorOpen(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(reports.titles(), boxes, Patience);
    // The action's continuation runs on a later turn than the task's end.
    QTRY_COMPARE_WITH_TIMEOUT(actions, road == "action" ? 1 : 0, Patience);
    // One send in all, whichever answer was given: Save joins the running save, and Discard does
    // not send a correction.
    QCOMPARE(*subject.editing.saves, 1);
    QVERIFY2(storedPicture(store()).contains(storedAnn), qPrintable(lines(storedPicture(store())).join(", ")));
    QVERIFY(!subject.tracker->hasChanges());
}

void ComponentLifecycleTest::closedWhileLoadingTakesNothingIn_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"page", "tab", "dialog", "dock"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void ComponentLifecycleTest::closedWhileLoadingTakesNothingIn()
{
    QFETCH(QString, kind);
    Subject subject = make(kind, true);
    // The test keeps a weak pointer and drops the Subject's share, so that it does not itself keep
    // the manager alive after the component is gone.
    const std::weak_ptr<EntityManager> manager = subject.manager;
    subject.manager.reset();
    subject.initialize();
    QVERIFY(subject.tasks->hasPendingManagedTask());
    // Closed with the load still running; the load ends after the screen went.
    QTRY_COMPARE_WITH_TIMEOUT(subject.editing.loadGate->waiting(), 1, Patience);
    // From here on the Subject's raw pointers and functions refer to a destroyed component. Only
    // the Editing is used further, whose gates and counters are shared with the task.
    subject.widget.reset();
    subject.editing.loadGate->open();
    // Shows that the body ran to its end with the component already gone. The atomic is turned
    // into a plain int because QCOMPARE wants both sides of one type.
    QTRY_COMPARE_WITH_TIMEOUT(int(*subject.editing.loadsEnded), 1, Patience);
    // Delivers whatever the ended task has posted to this thread. Without it the check below could
    // pass merely because a late handler had not had its turn yet.
    QCoreApplication::sendPostedEvents();
    // Either outcome is right: the manager went with the component, or something such as the task
    // still holds it. If it is still there, it must have taken in no users.
    if (const auto left = manager.lock())
        QVERIFY(left->getAll<db::User>().isEmpty());
    QCOMPARE(storedPicture(store()).size(), 4);
}

// For a Subject made with its loads held. It lets the first load through and leaves the gate
// closed, so the next reload stops there. Not for a dialog, which has no window set.
bool ComponentLifecycleTest::showLoaded(Subject& subject)
{
    subject.window->resize(400, 300);
    subject.window->show();
    // A widget gets the keyboard focus only in the active window, and the focus checks depend on
    // that.
    QApplication::setActiveWindow(subject.window);
    subject.initialize();
    subject.editing.loadGate->letThrough();
    return QTest::qWaitFor([&] { return subject.initialized() && !subject.tasks->hasPendingManagedTask(); }, Patience);
}

void ComponentLifecycleTest::nothingIsPressedDuringTheOwnReload_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"page", "tab", "dock"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// The overlay stops the mouse; a key and a screen reader's press are refused as well, and the focus
// comes back once the reload has landed.
void ComponentLifecycleTest::nothingIsPressedDuringTheOwnReload()
{
    QFETCH(QString, kind);
    Subject subject = make(kind, true);
    QVERIFY(showLoaded(subject));
    // The component's own button stands for all its content: a press must be refused on it just as
    // on the editor bar.
    SCREEN_CHILD(QPushButton, act, subject.widget.get(), QStringLiteral("act"));
    auto* editor = subject.widget->findChild<client::EditorComponent*>();
    QPushButton* edit = editor ? editor->findChild<QPushButton*>(QStringLiteral("editButton")) : nullptr;
    // Given the focus before the reload so that the case can see whether it returns to the same
    // button afterwards.
    act->setFocus();
    QTRY_VERIFY(act->hasFocus());

    // Starts the component's own reload, which stops at the still closed gate, so all the checks
    // up to its opening run in the middle of the reload.
    subject.revert();
    QVERIFY(subject.tasks->hasPendingManagedTask());
    QVERIFY(!fixtures::accessiblyEnabled(act));
    QVERIFY(!fixtures::accessiblePressClicks(act));
    // Space presses a focused button. No check follows directly; the count of 0 after the reload
    // covers this press too.
    QTest::keyClick(act, Qt::Key_Space);
    if (edit) {
        QVERIFY(!fixtures::accessiblyEnabled(edit));
        QVERIFY(!fixtures::accessiblePressClicks(edit));
        editor->onEditClicked(); // a press the button took just before
        // The slot is called directly, past the disabled button, and must refuse by itself while
        // the reload runs.
        QVERIFY(!editor->isEditRequested());
    }
    subject.editing.loadGate->open();
    QTRY_VERIFY_WITH_TIMEOUT(!subject.tasks->hasPendingManagedTask(), Patience);
    // Checked after the reload has landed, so a press that was stored up and delivered late would
    // show here as well.
    QCOMPARE(*subject.presses, 0);
    QTRY_VERIFY(act->hasFocus());

    // Everything takes presses again.
    QVERIFY(fixtures::accessiblePressClicks(act));
    QTest::keyClick(act, Qt::Key_Space);
    // One press from the screen reader and one from the key, counted from 0, prove that both work
    // again.
    QCOMPARE(*subject.presses, 2);
    if (edit) {
        QVERIFY(fixtures::accessiblePressClicks(edit));
        QTRY_VERIFY_WITH_TIMEOUT(editor->isEditorOpen(), Patience);
    }
}

void ComponentLifecycleTest::aLockGrantedDuringTheReloadOpensTheEditorAfterIt_data()
{
    QTest::addColumn<QString>("kind");
    // Just the kinds whose editor bar names locks: the dock adds none, and the dialog has no bar.
    for (const char* kind : {"page", "tab"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// Edit pressed just before a reload starts: its lock comes while the reload runs. The editor opens on what the
// reload brought, and the reload does not close it again.
void ComponentLifecycleTest::aLockGrantedDuringTheReloadOpensTheEditorAfterIt()
{
    // The lock on Ann has to be set before showLoaded, because the editor bar takes its locks over
    // while it is being built.
    QFETCH(QString, kind);
    Subject subject = make(kind, true);
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getDisplayName() == QStringLiteral("Ann"))
            *subject.editing.lockedUser = user->getId();
    }
    QVERIFY(showLoaded(subject));
    auto* editor = subject.widget->findChild<client::EditorComponent*>();
    QVERIFY(editor);
    SCREEN_CHILD(QPushButton, edit, editor, QStringLiteral("editButton"));

    // The request is noted at once, while the lock itself is granted later. The reload is started
    // right after it, without waiting in between.
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(editor->isEditRequested());
    subject.revert();
    // The gate is still closed at this point, so the lock is known to have come while the reload
    // was running.
    QTRY_VERIFY_WITH_TIMEOUT(editor->isLocked(), Patience);
    subject.editing.loadGate->open();
    QTRY_VERIFY_WITH_TIMEOUT(!subject.tasks->hasPendingManagedTask(), Patience);
    // The request made before the reload must survive it: the bar opens without a second press,
    // and it does so after the reload's tasks have ended.
    QTRY_VERIFY_WITH_TIMEOUT(editor->isEditorOpen(), Patience);
    QVERIFY(subject.tracker->hasChanges());

    // The edit is made on what the store holds now, and saved.
    subject.user("Ann")->setDisplayName("Anna");
    SCREEN_CHILD(QPushButton, save, editor, QStringLiteral("saveButton"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isEditorOpen() && !subject.tasks->hasPendingManagedTask(), Patience);
    // Proves that the lock and the opened editor are usable after the overlap, not merely shown:
    // the edit made now reaches the store.
    QVERIFY(storedPicture(store()).contains("Anna"));
}

// Provides main with the application object and runs the test slots. The class is declared in a
// source file, so its moc output has to be included below the class.
QTEST_MAIN(ComponentLifecycleTest)
#include "tst_ComponentLifecycle.moc"
