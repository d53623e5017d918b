// Detail views over the real backend: the New, Edit, Delete and Disable
// buttons follow the editor's editing state (its locks taken from the
// store's lock service) and the inner selection, and their clicks reach the
// view; the function-scope warning marks the areas global functions cannot
// use; and in a master-detail view the selected user drives the detail view.
#include "ContainerLockServices.h"
#include "ScreenFixture.h"

#include "entitymanager/EntityManager.h"
#include "masterdetail/DetailViewBase.h"
#include "masterdetail/MasterDetailView.h"
#include "models/EntityModel.h"
#include "delegates/WidgetStackerDelegate.h"
#include "widgets/EditorComponent.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/User.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace sarvik;
using client::DetailViewBase;
using client::EditorComponent;
using client::EntityManager;
using client::MasterDetailView;
using client::core::EntityModel;

namespace {

// AreasView::button looks tool buttons up by these ids. clicksReachTheView ties each id to its
// handler: clicked in this order, they must record add, edit, remove and disable.
constexpr int AddId = 1;
constexpr int EditId = 4;
constexpr int DeleteId = 7;
constexpr int DisableId = 17;

// Lists the master's areas (users here); marks those named in unavailable.
class AreasView : public DetailViewBase
{
public:
    // With finishes false the form is left marked as not initialized. The three steps run from
    // this constructor because a base constructor cannot reach the overrides of a class that is
    // not built yet.
    AreasView(std::shared_ptr<EntityManager> manager, Scope scope, bool editable, bool finishes = true)
        : DetailViewBase(scope, editable), manager(std::move(manager)), finishes(finishes)
    {
        // The order matters: initDetailUi hands treeModel to the list, so the model must exist
        // first. The pointer members get their null defaults before this body runs, so they do not
        // wipe what the steps store.
        initTreeModel();
        populateModels();
        initDetailUi();
    }

    EditorComponent* getEditorComponent() override { return editor; }
    // A null master, or one that is not a User, makes the cast yield null and empties the label,
    // so the name of an earlier master does not linger.
    void setMaster(std::shared_ptr<db::Entity> master) override
    {
        const auto user = std::dynamic_pointer_cast<db::User>(master);
        masterName->setText(user ? user->getDisplayName() : QString());
    }

    using DetailViewBase::getTreeModel;
    using DetailViewBase::refreshDisableButton;
    using DetailViewBase::refreshWarnings;
    using DetailViewBase::smartToolBar;
    using DetailViewBase::warningWidget;
    // Call this on editable views only: a read-only view leaves smartToolBar null.
    QToolButton* button(int id) const { return smartToolBar->getToolButton(id); }

    EditorComponent* editor = nullptr;
    QWidget* toolbarWrapper = nullptr;
    QListView* areas = nullptr;
    QLabel* masterName = nullptr;
    // Ids of the areas to report as unavailable; consulted only while defaultRule is false.
    QSet<int> unavailable;
    // Set to true, this sends hasUnavailableArea to the base class rule and leaves the unavailable
    // set unread.
    bool defaultRule = false;
    QStringList clicks;

protected:
    void onAddClicked() override { clicks << QStringLiteral("add"); }
    void onEditClicked() override { clicks << QStringLiteral("edit"); }
    void onRemoveClicked() override { clicks << QStringLiteral("remove"); }
    void onDisableClicked() override { clicks << QStringLiteral("disable"); }
    QAbstractItemView* getAreasView() override { return areas; }
    // Under the test's own rule a null area counts as available. With unavailable holding just the
    // id of row 1, that row alone gets the warning.
    bool hasUnavailableArea(std::shared_ptr<db::Entity> area) override
    {
        if (defaultRule)
            return DetailViewBase::hasUnavailableArea(area);
        return area && unavailable.contains(area->getId());
    }
    void initTreeModel() override
    {
        treeModel = new EntityModel(manager, this);
        treeModel->setLargeRows(true);
    }
    // getToolbarWrapper returns null until this has run, and the list has no selection model
    // before setModel, so the widgets and the model come first, then the connections and the tool
    // bar.
    void initDetailUi() override
    {
        auto* layout = new QVBoxLayout(this);
        toolbarWrapper = new QWidget(this);
        new QHBoxLayout(toolbarWrapper);
        editor = new EditorComponent(this, true, false);
        editor->setLockServices(fixtures::containerLockServices());
        masterName = new QLabel(this);
        areas = new QListView(this);
        layout->addWidget(toolbarWrapper);
        layout->addWidget(editor);
        layout->addWidget(masterName);
        layout->addWidget(areas);
        // setModel gives the list a new selection model. initConnections connects to that object,
        // so calling it earlier would find none.
        areas->setModel(treeModel);
        initConnections();
        initToolbar();
        // Set last, when all widgets and connections exist. A false value here keeps isEditing
        // false even while the editor itself has started editing.
        initialized = finishes;
    }
    void initConnections() override
    {
        // The two flags mean exactly one row and at least one row. No row gives false, false; one
        // row gives true, true; two rows would give false, true, which leaves Edit disabled but
        // Delete and Disable enabled.
        connect(areas->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            const int count = areas->selectionModel()->selectedRows().size();
            emit selectionChanged(count == 1, count > 0);
        });
    }
    QWidget* getToolbarWrapper() override { return toolbarWrapper; }

private:
    std::shared_ptr<EntityManager> manager;
    bool finishes;
};

// The reasons shown by New, Edit, Delete and Disable, "" when enabled.
QStringList reasons(const AreasView& view)
{
    QStringList all;
    // The order of the ids fixes the positions in the result, and the expected lists of the data
    // rows rely on it.
    for (const int id : {AddId, EditId, DeleteId, DisableId}) {
        QToolButton* button = view.button(id);
        all << (button->isEnabled() ? QString() : button->toolTip());
    }
    return all;
}

QStringList notEditingAll()
{
    const QString reason = QStringLiteral("Not editing");
    return {reason, reason, reason, reason};
}

// QSignalSpy::wait counts only signals that arrive while it runs the event loop. True therefore
// means that editingStarted came after onEditClicked had returned and within ten seconds.
bool startEditing(AreasView& view)
{
    QSignalSpy started(view.editor, &EditorComponent::editingStarted);
    view.editor->onEditClicked();
    return started.wait(10000);
}

// The warning icons shown in the areas list, by row.
QList<int> markedRows(AreasView& view)
{
    // A row without an editor widget is left out just like a row whose icon is hidden, so an empty
    // result proves something only after the caller has waited for the editors.
    QList<int> rows;
    for (int row = 0; row < view.getTreeModel()->rowCount(); ++row) {
        QWidget* editor = view.areas->indexWidget(view.getTreeModel()->index(row, 0));
        const auto* icon = editor ? editor->findChild<QLabel*>(QStringLiteral("iconDelegateIconLabel")) : nullptr;
        // isVisibleTo asks whether the icon would show if its editor were shown, so the answer
        // does not depend on the state of the window around it.
        if (icon && icon->isVisibleTo(editor))
            rows << row;
    }
    return rows;
}

} // namespace

// All tests share one running backend, and the users they store pile up in it. Each test works on
// its own manager and view, so no loaded entities or selection carry over.
class DetailViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void buttonsFollowEditingAndSelection_data();
    void buttonsFollowEditingAndSelection();
    void clicksReachTheView();
    void readOnlyViewHasNoToolBar();
    void disableButtonWording_data();
    void disableButtonWording();
    void warningForGlobalScopeOnly_data();
    void warningForGlobalScopeOnly();
    void closingTheAreasViewBeforeItsEditorsOpen();
    void selectedMasterDrivesTheDetailView();

private:
    std::shared_ptr<EntityManager> loadUsers(const QStringList& names);

    fixtures::ScreenFixture backend;
};

// Qt Test calls this once before the first test; loadUsers needs the store to be running.
void DetailViewTest::initTestCase()
{
    backend.start();
}

// Called once after the last test, when the views and managers local to the tests are already
// gone.
void DetailViewTest::cleanupTestCase()
{
    backend.stop();
}

// Stores the users and loads them into a fresh editor's manager.
std::shared_ptr<EntityManager> DetailViewTest::loadUsers(const QStringList& names)
{
    // Users are read back by the id storeUser returns, not by name, because data rows store the
    // same names again: Ann and Bob once for each of the five button cases.
    QList<int> ids;
    for (const QString& name : names)
        ids << backend.storeUser(name);
    auto manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    auto set = std::make_shared<common::DataSet>();
    // The set receives clones, so what a test does to its users does not touch the objects the
    // store handed out.
    for (const int id : ids)
        set->addEntities(
            {backend.store().getById(db::EntityType::User, id, common::EntityQueryMethod::Current)->clone()});
    manager->loadData(set);
    return manager;
}

// Expected reasons are listed as New, Edit, Delete, Disable. While editing, New needs no
// selection, Edit needs exactly one item, and Delete and Disable need at least one. With several
// selected that gives "", notOne, "", "".
void DetailViewTest::buttonsFollowEditingAndSelection_data()
{
    QTest::addColumn<bool>("initialized");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("selection"); // "", "one" (one-argument signal) or "several"
    QTest::addColumn<QStringList>("expected");
    const QString notEditing = QStringLiteral("Not editing");
    const QString notOne = QStringLiteral("Not exactly one item selected");
    const QString none = QStringLiteral("No item selected");
    // The editor does start editing in this case, yet the unfinished form must keep all four
    // buttons disabled.
    QTest::newRow("form not finished, editor open")
        << false << true << "one" << QStringList{notEditing, notEditing, notEditing, notEditing};
    QTest::newRow("not editing") << true << false << "one"
                                 << QStringList{notEditing, notEditing, notEditing, notEditing};
    QTest::newRow("editing, nothing selected") << true << true << "" << QStringList{"", notOne, none, none};
    QTest::newRow("editing, one selected") << true << true << "one" << QStringList{"", "", "", ""};
    QTest::newRow("editing, several selected") << true << true << "several" << QStringList{"", notOne, "", ""};
}

void DetailViewTest::buttonsFollowEditingAndSelection()
{
    QFETCH(bool, initialized);
    QFETCH(bool, editing);
    QFETCH(QString, selection);
    QFETCH(QStringList, expected);
    AreasView view(loadUsers({QStringLiteral("Ann"), QStringLiteral("Bob")}), DetailViewBase::Local, true, initialized);
    view.show();
    QCOMPARE(reasons(view), notEditingAll());
    if (editing)
        QVERIFY(startEditing(view));
    // The selection is played by emitting the view's own signal, since this test puts no users
    // into the list. Nothing is emitted for the empty case, which checks the state right after
    // editing starts.
    if (selection == QLatin1String("one"))
        emit view.selectionChanged(true);
    else if (selection == QLatin1String("several"))
        emit view.selectionChanged(false, true);
    QCOMPARE(reasons(view), expected);
    // For the unfinished form this expects true && false, so isEditing is false although
    // startEditing succeeded.
    QCOMPARE(view.isEditing(), editing && initialized);

    // Leaving edit mode disables them all again.
    if (editing) {
        // The buttons are polled because the end of editing may arrive through the event loop. In
        // the unfinished case they already read "Not editing" and the check passes at once.
        view.editor->commit();
        QTRY_COMPARE(reasons(view), notEditingAll());
    }
}

void DetailViewTest::clicksReachTheView()
{
    const auto manager = loadUsers({QStringLiteral("Cyd"), QStringLiteral("Dan")});
    AreasView view(manager, DetailViewBase::Local, true);
    for (const auto& user : manager->getAll<db::User>())
        view.getTreeModel()->addEntity(user);
    view.show();
    // Disabled buttons swallow clicks, so all four handlers are reached only with editing started
    // and exactly one row selected; the click on row 1 below supplies the selection.
    QVERIFY(startEditing(view));
    // The operator selects a row of the detail view's own list.
    QTest::mouseClick(view.areas->viewport(), Qt::LeftButton, {},
                      view.areas->visualRect(view.getTreeModel()->index(1, 0)).center());
    for (const int id : {AddId, EditId, DeleteId, DisableId})
        QTest::mouseClick(view.button(id), Qt::LeftButton);
    QCOMPARE(view.clicks, (QStringList{"add", "edit", "remove", "disable"}));
    QCOMPARE(view.button(EditId)->text(), QStringLiteral("edit"));
    QCOMPARE(view.button(AddId)->property("category").toString(), QStringLiteral("add"));
}

void DetailViewTest::readOnlyViewHasNoToolBar()
{
    AreasView view(loadUsers({QStringLiteral("Eve")}), DetailViewBase::Local, false);
    QCOMPARE(view.smartToolBar, nullptr);
    // Searching the children as well rules out a tool bar that was created but not stored in the
    // member.
    QCOMPARE(view.findChild<client::SmartToolBar*>(), nullptr);
    // Refreshing must be harmless without a tool bar and must not create one.
    view.refreshDisableButton(true);
    QCOMPARE(view.smartToolBar, nullptr);
}

// showEnable names the action on offer, not the state of the item: true gives the text "enable"
// with the category "activate".
void DetailViewTest::disableButtonWording_data()
{
    QTest::addColumn<bool>("showEnable");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("category");
    QTest::newRow("enable") << true << "enable"
                            << "activate";
    QTest::newRow("disable") << false << "disable"
                             << "deactivate";
}

void DetailViewTest::disableButtonWording()
{
    QFETCH(bool, showEnable);
    QFETCH(QString, text);
    QFETCH(QString, category);
    AreasView view(loadUsers({QStringLiteral("Fay")}), DetailViewBase::Local, true);
    // Editing has not been started here, so the refresh must set the text and tool tip whatever
    // the editing state.
    view.refreshDisableButton(showEnable);
    QCOMPARE(view.button(DisableId)->text(), text);
    QCOMPARE(view.button(DisableId)->toolTip(), text);
    QCOMPARE(view.button(DisableId)->property("category").toString(), category);
}

// The scope travels as an int and is cast back in the test, so the enum needs no metatype. The
// marked column holds row numbers: {1} means that only the second user carries the icon.
void DetailViewTest::warningForGlobalScopeOnly_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("defaultRule");
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("local") << int(DetailViewBase::Local) << false << QList<int>{};
    QTest::newRow("global") << int(DetailViewBase::Global) << false << QList<int>{1};
    // The base rule finds nothing unavailable for plain users, so no row is marked even though the
    // warning column exists.
    QTest::newRow("global, default rule") << int(DetailViewBase::Global) << true << QList<int>{};
}

void DetailViewTest::warningForGlobalScopeOnly()
{
    QFETCH(int, scope);
    QFETCH(bool, defaultRule);
    QFETCH(QList<int>, marked);
    const auto manager = loadUsers({QStringLiteral("Gil"), QStringLiteral("Hal")});
    AreasView view(manager, DetailViewBase::Scope(scope), true);
    view.defaultRule = defaultRule;
    const auto users = manager->getAll<db::User>();
    for (const auto& user : users)
        view.getTreeModel()->addEntity(user);
    // The id is read from the model's second row, so the expected {1} holds whatever order getAll
    // returns the users in.
    view.unavailable = {view.getTreeModel()->getEntity(view.getTreeModel()->index(1, 0))->getId()};

    auto zone = std::make_shared<db::AccessZone>();
    zone->setId(42);
    view.setAvailableZonesForGlobal({zone});
    QAbstractItemDelegate* delegate = view.areas->itemDelegateForColumn(0);
    // itemDelegateForColumn returns null where no delegate was set, so this ties the warning
    // column to the Global scope.
    QCOMPARE(delegate != nullptr, scope == DetailViewBase::Global);
    // At most one warning column per view.
    view.refreshWarnings();
    // Changing the zones again must keep the very same delegate object; the child count below
    // would expose a second one left behind.
    view.setAvailableZonesForGlobal({});
    QCOMPARE(view.areas->itemDelegateForColumn(0), delegate);
    QCOMPARE(view.findChildren<client::core::WidgetStackerDelegate*>().size(), delegate ? 1 : 0);

    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The short wait gives deferred work a chance to run before the rows are found unmarked. The
    // return is needed because the polling below would time out without a delegate to open
    // editors.
    if (!delegate) {
        QTest::qWait(20);
        QVERIFY(markedRows(view).isEmpty());
        return;
    }
    // Every painted row gets its editor on the next turn of the event loop.
    QTRY_VERIFY(view.areas->indexWidget(view.getTreeModel()->index(0, 0)));
    QTRY_VERIFY(view.areas->indexWidget(view.getTreeModel()->index(1, 0)));
    // Both rows have their editors by now, so an empty list for the default rule means hidden
    // icons and not missing widgets.
    QCOMPARE(markedRows(view), marked);
    QWidget* editor = view.areas->indexWidget(view.getTreeModel()->index(1, 0));
    // Also checked for the default rule: the label must exist and carry its text even where it
    // stays hidden.
    QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("iconDelegateIconLabel"))->toolTip(),
             QStringLiteral("Function scope warning: \nCannot use global and local functions on the same "
                            "reader. \nGlobal function settings will be ignored."));
}

// The view is never shown; the direct call to data stands in for painting. The model belongs to
// the view and outlives the list, so the deferred step still runs, but with no list to open
// editors in.
void DetailViewTest::closingTheAreasViewBeforeItsEditorsOpen()
{
    const auto manager = loadUsers({QStringLiteral("Ida")});
    AreasView view(manager, DetailViewBase::Global, true);
    view.getTreeModel()->addEntity(manager->getAll<db::User>().first());
    view.refreshWarnings();
    // A row is painted, and the list goes before the deferred step runs.
    view.getTreeModel()->data(view.getTreeModel()->index(0, 0), Qt::DisplayRole);
    delete view.areas;
    // getAreasView returns this pointer, so clearing it lets the deferred step see null instead of
    // a deleted list.
    view.areas = nullptr;
    // Runs the event loop so that the deferred step happens inside the test; getting through it
    // without a crash is the main check.
    QTest::qWait(20);
    QVERIFY(view.warningWidget);
}

void DetailViewTest::selectedMasterDrivesTheDetailView()
{
    const auto manager = loadUsers({QStringLiteral("Jan"), QStringLiteral("Kim")});
    // Declared before the view, so it is destroyed after the view that shows it.
    EntityModel masters(manager);
    for (const auto& user : manager->getAll<db::User>())
        masters.addEntity(user);
    // On the heap because the master-detail view takes the detail view into its own widgets, and
    // Qt deletes child widgets with their parent.
    auto* detail = new AreasView(manager, DetailViewBase::Local, true);
    MasterDetailView view(&masters, detail, MasterDetailView::Left, MasterDetailView::List);
    // The signal carries only an index, which the lambda turns into the entity. Passing detail as
    // the context object ends the connection when detail is destroyed.
    QObject::connect(&view, &MasterDetailView::masterSelected, detail,
                     [&masters, detail](const QModelIndex& index) { detail->setMaster(masters.getEntity(index)); });
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QAbstractItemView* list = view.getMastersView();
    QStringList shown;
    // Row 1 goes first so that both clicks change the selection, and row 0 is left selected for
    // the last check.
    for (int row : {1, 0}) {
        const QModelIndex index = masters.index(row, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        const auto user = std::dynamic_pointer_cast<db::User>(masters.getEntity(index));
        QCOMPARE(detail->masterName->text(), user->getDisplayName());
        shown << detail->masterName->text().trimmed();
    }
    // Sorted and trimmed, so neither the order of getAll nor spaces around a display name affect
    // the result.
    shown.sort();
    QCOMPARE(shown, (QStringList{QStringLiteral("Jan"), QStringLiteral("Kim")}));
    // The operator cannot change the master while the owner holds it.
    view.setListSelectable(false);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(masters.index(1, 0)).center());
    // The click aimed at row 1 must be ignored, leaving row 0 from the loop selected.
    QCOMPARE(list->selectionModel()->selectedRows(), QModelIndexList{masters.index(0, 0)});
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(DetailViewTest)
#include "tst_DetailView.moc"
