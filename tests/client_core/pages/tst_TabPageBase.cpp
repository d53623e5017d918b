// A tabbed page over the real store: its tabs load, save and revert
// together; the current tab and each tab's state come back from the saved
// page; a tab with edits is asked about before its close button closes it;
// a busy tab goes only once its tasks have ended; screen readers get each
// tab's title.
#include "TestMetaTypes.h"
#include "FakePreferenceCache.h"
#include "MessageBoxAnswers.h"
#include "ScreenReaderPress.h"
#include "ScreenFixture.h"
#include "UsersPage.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "pages/TabBase.h"
#include "pages/TabPageBase.h"

#include "registration/ProviderProtocol.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QSemaphore>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace pagetest;
using fixtures::MessageBoxAnswers;
using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
using TaskService = qorb::common::AsyncTaskService;
using NameTabArguments = std::tuple<std::shared_ptr<TaskService>, backend::StoreEntityService*, QString>;

// Store tasks on a loaded machine (PostgreSQL among the whole suite) take a while.
constexpr int Patience = 30000;

namespace {

// Edits the name of one stored user; remembers a layout number as its state.
class NameTab : public client::TabBase
{
public:
    using Arguments = NameTabArguments;
    // The first three arguments are what every tab base needs, and the last three follow the order
    // of NameTabArguments. The store arrives as a pointer so that it fits in the tuple and is
    // dereferenced here, so it must not be null and must outlive the tab.
    NameTab(std::shared_ptr<sarvik::client::core::SessionServiceBundle> bundle,
            std::shared_ptr<qorb::common::AsyncTaskService> taskService, common::ITabPageBase* page,
            std::shared_ptr<TaskService> tasks, backend::StoreEntityService* store, QString name)
        : TabBase(std::move(bundle), std::move(taskService), page), tasks(std::move(tasks)), store(*store),
          name(std::move(name))
    {
    }

    TaskPtr loadData() override { return readTask(); }
    TaskPtr reloadData() override { return readTask(); }
    // The gate goes along as it stands at the time of the call: null for an ordinary save, or a
    // semaphore that holds the save back until a test releases it.
    TaskPtr persist() override { return persistUsers(*tasks, *entityManager, store, gate); }
    // Needs a finished load: user() is dereferenced at once, and it finds nobody before takeIn()
    // has settled the id.
    void initUi() override
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit = new QLineEdit(this));
        edit->setAccessibleName(name);
        edit->setText(user()->getDisplayName());
        // textEdited fires for typing only, not for setText(), so filling the line from the store
        // in takeIn() doesn't count as an edit.
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            user()->setDisplayName(text);
            notifyChanged();
        });
    }
    QString getName() const override { return name; }
    void rename(const QString& newName)
    {
        // The name changes before the signal goes out, so a listener that calls getName() already
        // gets the new one.
        name = newName;
        emit signalObject()->tabNameChanged(name);
    }
    bool needCloseButton() const override { return true; }
    db::SavedComponent serializeImpl() override
    {
        db::SavedComponent state(0);
        state.setLayout(layoutNumber);
        return state;
    }
    // A saved state without a layout gives -1, which differs from the initial 0, so a test can
    // tell an empty state from one that was never restored.
    void restore(const db::SavedComponent& state) override { layoutNumber = state.getLayout().value_or(-1); }

    // Looks the user up by id, as the edited name no longer matches the tab's. Returns null until
    // a load has found the id.
    std::shared_ptr<db::User> user() const
    {
        for (const auto& person : entityManager->getAll<db::User>(common::EntityQueryMethod::Current)) {
            if (person->getId() == userId)
                return person;
        }
        return nullptr;
    }

    QLineEdit* edit = nullptr;
    int layoutNumber = 0;
    // Stays null unless a test wants the save to hang; it has to be set before save() is called.
    std::shared_ptr<QSemaphore> gate;

private:
    // The task body and its continuation share one holder: the body fills it, the continuation
    // reads it. The body never touches the tab, which may be gone by the time it runs.
    TaskPtr readTask()
    {
        auto result = std::make_shared<std::shared_ptr<common::DataSet>>();
        // Copies the store's address, because capturing the member would capture the tab itself.
        auto* source = &store;
        auto task = tasks->createTask([source, result](TaskPtr) { *result = readUsers(*source); });
        // A tab closed before its load ended takes nothing in.
        task->onFinished(
            [self = QPointer<NameTab>(this), result](TaskPtr) {
                if (self)
                    self->takeIn(*result);
            },
            true);
        return task;
    }

    // The order matters: the entities go in first, then the snapshot, then the id is found among
    // them, and only then can user() supply the text for the line.
    void takeIn(const std::shared_ptr<common::DataSet>& result)
    {
        entityManager->loadData(result);
        // What was loaded is what a save is judged against.
        entityManager->snapshotRelations();
        for (const auto& person : entityManager->getAll<db::User>(common::EntityQueryMethod::Current)) {
            // Matches by name on the first load only. After Ann is saved as Anna, the tab is still
            // called Ann, so a reload has to rely on the id it already knows.
            if (userId == 0 && person->getDisplayName() == name)
                userId = person->getId();
        }
        // No line exists until initUi() has run, and that fills it itself; later loads refresh it
        // here.
        if (edit)
            edit->setText(user()->getDisplayName());
    }

    std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    backend::StoreEntityService& store;
    QString name;
    // Zero means that no load has found the user yet.
    int userId = 0;
};

class TabsPage : public client::TabPageBase
{
public:
    // The task service is copied, not moved, since both the base and this class's own member take
    // it. The store is only borrowed from the runtime.
    TabsPage(std::shared_ptr<client::core::SessionServiceBundle> bundle, std::shared_ptr<TaskService> tasks,
             std::shared_ptr<backend::BackendRuntime> runtime, const QMap<QString, QVariant>& arguments)
        : TabPageBase(std::move(bundle), tasks, arguments), tasks(tasks), store(*runtime->store())
    {
        // The widgets are made here, so getTabWidget() and getToolbarLayout() have something to
        // return from the start, and initUi() has nothing left to do.
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(toolbarLayout = new QHBoxLayout());
        layout->addWidget(tabWidget = new QTabWidget(this));
        resize(400, 300);
        show();
    }

    // An index past the end gives null, as does a tab of another type, so callers must know how
    // many tabs there are.
    NameTab* tab(int index) const { return dynamic_cast<NameTab*>(getTabs().value(index)); }
    QTabWidget* tabWidget;
    using TabPageBase::setupViewForReorder;

protected:
    void initTabs(const db::SavedPage&) override
    {
        // The order fixes the indexes the tests use: 0 is Ann, 1 is Ben. The saved page is ignored
        // here, so any state a tab gets back was put there by the base class.
        for (const char* name : {"Ann", "Ben"})
            tabAdded(fixtures::ScreenFixture::tab<NameTab>(this,
                                                           NameTabArguments(tasks, &store, QString::fromLatin1(name))));
    }
    QTabWidget* getTabWidget() const override { return tabWidget; }
    void initUi(const db::SavedPage&) override {}
    QHBoxLayout* getToolbarLayout() override { return toolbarLayout; }

private:
    std::shared_ptr<TaskService> tasks;
    backend::StoreEntityService& store;
    QHBoxLayout* toolbarLayout;
};

} // namespace

class TabPageBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void tabsSaveAndRevertTogether();
    void currentTabAndTabStatesComeBackFromTheSavedPage();
    void closeButtonAsksAboutUnsavedEdits_data();
    void closeButtonAsksAboutUnsavedEdits();
    void busyTabGoesOnceItsTasksHaveEnded();
    void closeButtonBehindAModalWindowAsksNothing();
    void aTabTakenOutWhileItsQuestionIsOpenGoesOnceAnswered();
    void tabsAreNamedForScreenReaders();

private:
    std::unique_ptr<TabsPage> loadedPage(const db::SavedPage& savedPage = db::SavedPage(0));
    backend::StoreEntityService& store() { return screens.store(); }

    // Shared by all tests of the class; init() renews its services and the stored users before
    // each of them.
    fixtures::ScreenFixture screens;
};

void TabPageBaseTest::initTestCase()
{
    screens.start();
    using namespace client::registration;
    // The two types after the page's own line up with the constructor's task service and runtime,
    // in that order.
    bindPage<TabsPage, TabsPage, TaskService, Unnamed<backend::BackendRuntime>>();
    bindTab<NameTab, NameTab>();
}

void TabPageBaseTest::cleanupTestCase()
{
    screens.stop();
}

// Every test starts from Ann and Ben, in a session of its own.
void TabPageBaseTest::init()
{
    // Removal comes first: the tests compare the whole list of stored names, so an Anna left by an
    // earlier test would spoil the next one.
    screens.removeStored({db::EntityType::User});
    addUsers(store(), {QStringLiteral("Ann"), QStringLiteral("Ben")});
    screens.renewServices();
}

// Returns null if the page isn't initialized in time, so each caller checks the result before
// using it.
std::unique_ptr<TabsPage> TabPageBaseTest::loadedPage(const db::SavedPage& savedPage)
{
    auto page = std::unique_ptr<TabsPage>(screens.page<TabsPage>());
    QCoreApplication::processEvents(); // the deferred connections
    page->initialize(savedPage);
    if (!QTest::qWaitFor([&] { return page->isInitialized(); }, Patience))
        return nullptr;
    QCoreApplication::processEvents();
    return page;
}

void TabPageBaseTest::tabsSaveAndRevertTogether()
{
    auto page = loadedPage();
    QVERIFY(page);
    QCOMPARE(page->tabWidget->count(), 2);
    QCOMPARE(page->tab(0)->edit->text(), QStringLiteral("Ann"));
    QCOMPARE(page->tab(1)->edit->text(), QStringLiteral("Ben"));

    // The cursor stands at the end of the text, so the typed letter is appended: Ann becomes Anna
    // and Ben becomes Bena.
    QTest::keyClicks(page->tab(0)->edit, QStringLiteral("a"));
    QTest::keyClicks(page->tab(1)->edit, QStringLiteral("a"));
    QVERIFY(page->save());
    // The store may hold the new names before the tabs have heard of it, so the change flags get a
    // wait of their own.
    QTRY_COMPARE_WITH_TIMEOUT(storedNames(store()), (QStringList{"Anna", "Bena"}), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!page->tab(0)->hasChanges() && !page->tab(1)->hasChanges(), Patience);

    // Annax and Benay live only in the tabs; the revert has to bring back Anna and Bena, the saved
    // names, not the first ones.
    QTest::keyClicks(page->tab(0)->edit, QStringLiteral("x"));
    QTest::keyClicks(page->tab(1)->edit, QStringLiteral("y"));
    page->revert();
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask(), Patience);
    // Each tab takes in its reload in a continuation of its own.
    QTRY_COMPARE_WITH_TIMEOUT(page->tab(0)->edit->text(), QStringLiteral("Anna"), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(page->tab(1)->edit->text(), QStringLiteral("Bena"), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!page->tab(0)->hasChanges() && !page->tab(1)->hasChanges(), Patience);
    // The line could show the right text over a stale entity, so the entity is checked too. The
    // store check then shows that reverting wrote nothing.
    QCOMPARE(page->tab(0)->user()->getDisplayName(), QStringLiteral("Anna"));
    QCOMPARE(storedNames(store()), (QStringList{"Anna", "Bena"}));
}

void TabPageBaseTest::currentTabAndTabStatesComeBackFromTheSavedPage()
{
    // Declared outside the block so that it outlives the first page, which is destroyed before the
    // second is built.
    db::SavedPage saved(0);
    {
        auto page = loadedPage();
        QVERIFY(page);
        page->tabWidget->setCurrentIndex(1);
        // The two numbers differ from each other, from the initial 0 and from the -1 of an empty
        // state, so swapped, lost or blank states would all show.
        page->tab(0)->layoutNumber = 7;
        page->tab(1)->layoutNumber = 9;
        // Taken before the tabs are moved, so the saved state has Ann first, with layout 7.
        saved = page->serialize();

        // Moving a tab stores the new order as the operator's preference.
        page->setupViewForReorder(page->tabWidget, QStringLiteral("tabs"), [&page] {
            QStringList names;
            for (int index = 0; index < page->tabWidget->count(); ++index)
                names << page->tabWidget->tabBar()->tabButton(index, QTabBar::RightSide)->toolTip();
            return names.join(QLatin1Char(','));
        });
        page->tabWidget->tabBar()->moveTab(0, 1);
        // Only the presence of the preference is checked, not the order written in it.
        QVERIFY(screens.preferences().stored.contains(
            {QStringLiteral("tabs"), int(db::ViewPreferencePreferenceType::TabOrder)}));
    }
    auto restored = loadedPage(saved);
    QVERIFY(restored);
    QCOMPARE(restored->tabWidget->currentIndex(), 1);
    QCOMPARE(restored->tab(0)->layoutNumber, 7);
    QCOMPARE(restored->tab(1)->layoutNumber, 9);
}

void TabPageBaseTest::closeButtonAsksAboutUnsavedEdits_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("tabsLeft");
    QTest::addColumn<QStringList>("storedAfter");

    // Each row starts with Ben edited to Bena, and the answer decides whether the edit stays in
    // the tab, reaches the store or is lost.
    QTest::newRow("cancel keeps the tab and its edit") << QMessageBox::Cancel << 2 << QStringList{"Ann", "Ben"};
    QTest::newRow("save stores, then closes") << QMessageBox::Save << 1 << QStringList{"Ann", "Bena"};
    QTest::newRow("discard closes") << QMessageBox::Discard << 1 << QStringList{"Ann", "Ben"};
}

void TabPageBaseTest::closeButtonAsksAboutUnsavedEdits()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, tabsLeft);
    QFETCH(QStringList, storedAfter);

    auto page = loadedPage();
    QVERIFY(page);
    QTest::keyClicks(page->tab(1)->edit, QStringLiteral("a"));
    // The widget on the tab's right side is a container; the button to click is a child of it.
    auto* close = page->tabWidget->tabBar()->tabButton(1, QTabBar::RightSide)->findChild<QPushButton*>();
    QVERIFY(close);

    // Must exist before the click, because the question is asked and answered while the click is
    // handled; the count is read straight after it.
    MessageBoxAnswers answers(answer);
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked.first().title, QStringLiteral("Unsaved changes"));
    QTRY_COMPARE_WITH_TIMEOUT(page->getTabs().size(), tabsLeft, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask(), Patience);
    QCOMPARE(page->tabWidget->count(), tabsLeft);
    QCOMPARE(storedNames(store()), storedAfter);
    // After a cancel the line still shows Bena while the store still has Ben.
    if (tabsLeft == 2)
        QCOMPARE(page->tab(1)->edit->text(), QStringLiteral("Bena"));
}

void TabPageBaseTest::busyTabGoesOnceItsTasksHaveEnded()
{
    auto page = loadedPage();
    QVERIFY(page);
    NameTab* busy = page->tab(1);
    // The semaphore starts with no permits, so the save can't end before release() is called
    // below.
    busy->gate = std::make_shared<QSemaphore>();
    QTest::keyClicks(busy->edit, QStringLiteral("a"));
    QVERIFY(busy->save());
    QVERIFY(busy->getHasPendingManagedTask());
    QVERIFY(page->getHasPendingManagedTask()); // the page answers for its tabs

    // Asked twice on purpose: both requests wait for the same task, and only one tab may go when
    // it ends.
    page->removeTab(busy);
    page->removeTab(busy);
    // Gives a removal that doesn't wait time to show itself.
    QTest::qWait(50);
    QCOMPARE(page->getTabs().size(), 2);

    busy->gate->release();
    QTRY_COMPARE_WITH_TIMEOUT(page->getTabs().size(), 1, Patience);
    QCOMPARE(page->tabWidget->count(), 1);
    QCOMPARE(page->tab(0)->getName(), QStringLiteral("Ann"));
    // The tab left, but its save ran to the end first.
    QCOMPARE(storedNames(store()), (QStringList{"Ann", "Bena"}));
}

// A screen reader presses what a modal window covers, the tab's own question
// among them: a second question would stack on the first.
void TabPageBaseTest::closeButtonBehindAModalWindowAsksNothing()
{
    auto page = loadedPage();
    QVERIFY(page);
    QTest::keyClicks(page->tab(1)->edit, QStringLiteral("a"));
    auto* close = page->tabWidget->tabBar()->tabButton(1, QTabBar::RightSide)->findChild<QPushButton*>();
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    // The press is tried only once Qt counts the dialog as the active modal window.
    QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);
    // Discard would close the tab if the question came up, so the tab count below would give it
    // away as well.
    MessageBoxAnswers answers(QMessageBox::Discard);

    QVERIFY(!fixtures::accessiblePressClicks(close));
    QVERIFY(answers.asked.isEmpty());
    QCOMPARE(page->getTabs().size(), 2);
}

// The code that asked goes on in the tab when its question returns.
void TabPageBaseTest::aTabTakenOutWhileItsQuestionIsOpenGoesOnceAnswered()
{
    auto page = loadedPage();
    QVERIFY(page);
    NameTab* tab = page->tab(1);
    QTest::keyClicks(tab->edit, QStringLiteral("a"));
    // Becomes null when the widget is destroyed, so it can be asked about after the tab is gone,
    // unlike the plain pointer.
    const QPointer<QWidget> widget = tab->widget();
    bool keptWhileAsked = false;
    const fixtures::MessageBoxAnswers cancelling([&](const client::ModalMessageBox::Request&) {
        page->removeTab(tab);
        // Carries out any deletion already posted, so a tab that didn't wait for its question
        // would be destroyed right here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Kept in a flag for later, as QVERIFY returns without a value and can't be used in a
        // function that returns one.
        keptWhileAsked = widget && widget->isHidden();
        return QMessageBox::Cancel;
    });
    QTest::mouseClick(page->tabWidget->tabBar()->tabButton(1, QTabBar::RightSide)->findChild<QPushButton*>(),
                      Qt::LeftButton);

    QVERIFY(keptWhileAsked);
    QVERIFY(widget);
    // The question has returned, so the deletion may now be posted; this carries it out without
    // waiting for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!widget);
    QCOMPARE(page->getTabs().size(), 1);
}

// The tabs' own texts are empty under their title frames.
void TabPageBaseTest::tabsAreNamedForScreenReaders()
{
    auto page = loadedPage();
    QVERIFY(page);
    const auto names = [&page] {
        QStringList result;
        // Queried anew on each call. Without an interface the list stays empty and the comparison
        // fails instead of crashing.
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(page->tabWidget->tabBar());
        // The bar's last children are its scroll buttons.
        for (int index = 0; bar && index < page->tabWidget->count(); ++index)
            result << bar->child(index)->text(QAccessible::Name);
        return result;
    };
    QCOMPARE(page->tabWidget->accessibleName(), QStringLiteral("Tabs"));
    QCOMPARE(names(), (QStringList{"Ann", "Ben"}));

    // The new name must reach the tab bar within this call, since nothing waits before the next
    // check.
    page->tab(1)->rename(QStringLiteral("Benedek"));
    QCOMPARE(names(), (QStringList{"Ann", "Benedek"}));
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TabPageBaseTest)
#include "tst_TabPageBase.moc"
