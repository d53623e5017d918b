// The operators page's worktime tab made by the program's row in a host page:
// an operator of a group restricted on a worktime page gets a column, a
// department subtree is given "Read" through the right-click menu and saved,
// a cell that no longer qualifies offers only the refusal, the one-tab-at-a-
// time message, and changes told while editing shown once editing ends.
#include "MessageBoxAnswers.h"
#include "ProgramHarness.h"
#include "OperatorSession.h"
#include "ProgramScreens.h"
#include "SettingsTabHost.h"

#include "entitymanager/EntityManager.h"
#include "settings/OperatorWorktimeSettingsTab.h"
#include "settings/OperatorWorktimeSettingsTableModel.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/common/ui/IOperatorWorktimeSettingsTab.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/common/ui/IWorktimeProfilesPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupRelation.h"
#include "sarvik/db/AdminGroupsPrivilegesRelation.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <utility>

using namespace sarvik;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;
using Level = db::AdminPrivilegeAccessLevel;
using Host = settingstabs::TabHost<common::IOperatorWorktimeSettingsTab>;
using Model = client::OperatorWorktimeSettingsTableModel;
using settingstabs::Patience;

namespace {

// Turns a privilege into the text that group records are stored under, so the fixtures take their
// keys from the page interface instead of spelling them out.
QString key(const common::Privilege& privilege)
{
    return privilege.getKey();
}

// The tab's working manager, as a reload that has not reached the grid yet leaves it.
class WorkingManager : public client::TabBase
{
public:
    static std::shared_ptr<client::EntityManager> of(client::TabBase* tab)
    {
        // Naming the member through WorkingManager satisfies the access check, yet the pointer's
        // type belongs to TabBase, so it may be applied to a tab of any derived class without a
        // cast.
        return tab->*(&WorkingManager::entityManager);
    }
};

// The texts of the menu the next right click opens; the entry of that text is triggered.
struct MenuPick
{
    // Filled side by side in menu order: `enabled[i]` belongs to the entry `offered[i]`.
    QStringList offered;
    QList<bool> enabled;
    void armed(const QString& choose)
    {
        QTimer::singleShot(100, [this, choose] {
            // With no menu open after 100 ms nothing is recorded, so `offered` stays empty and a
            // comparison with the expected entries fails.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                offered << action->text();
                enabled << action->isEnabled();
                // A disabled entry is recorded but never chosen, even when its text matches.
                if (action->text() == choose && action->isEnabled())
                    chosen = action;
            }
            // Return triggers the active entry, so the entry has to be made active first. Without
            // a choice the menu is closed, which lets the waiting right click return.
            if (chosen)
                menu->setActiveAction(chosen);
            if (chosen)
                QTest::keyClick(menu, Qt::Key_Return);
            else
                menu->close();
        });
    }
};

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one store filled in
// initTestCase. What one test saves is still there for the next: the "Read" levels of the first
// test remain, and the departments added by the last one appear after all the others have run.
// Each test opens its own tab, and `cleanup` destroys it.
class tst_OperatorWorktimeSettingsTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aRestrictedGroupsOperatorGetsAColumnAndASubtreeSavedAtRead();
    void aSaverHoldingNoDepartmentIsRefusedAndNothingStored();
    void aCellWhoseOperatorNoLongerQualifiesOffersOnlyTheRefusal();
    void anotherTabEditingShowsTheOneTabMessage();
    void anOperatorWhoMayOnlyReadTheOperatorsPageCannotEdit();
    void aChangeWhileEditingIsShownOnceEditingEnds();

private:
    // As the administrator, who may give any department, unless another session is given.
    client::OperatorWorktimeSettingsTab* openTab(std::shared_ptr<OperatorSession> session = nullptr);
    // Looked up anew through the current host on each call, so nothing points into the tab of an
    // earlier test. Valid only after `openTab` has succeeded.
    QTableView* grid() const { return host->tab()->findChild<QTableView*>(QStringLiteral("tableView")); }
    Model* model() const { return qobject_cast<Model*>(grid()->model()); }
    QStringList columns() const;
    int rowOf(const QString& name) const;
    // A `parentId` of 0 makes a top-level department.
    int storeDepartment(const QString& name, int parentId = 0);
    // `levels` maps a privilege key to the number of its access level; the operator becomes the
    // member of a new group holding exactly these privileges.
    int storeOperator(const QString& fullName, const QString& groupName, const QMap<QString, int>& levels);
    // Operator id -> department id -> stored level.
    QMap<int, QMap<int, int>> storedLevels();
    void rightClick(int row, int column);

    fixtures::ScreenFixture screens{{{key(common::Privilege::of<common::IOperatorsPage>()), int(Level::FullAccess)}}};
    std::unique_ptr<Host> host;
    // Ids given by the store in initTestCase. The tree is Head office > Payroll > Wages, with
    // Plant standing beside it.
    int office = 0, payroll = 0, wages = 0, plant = 0;
    int clara = 0, fiona = 0;
    fixtures::AllMessageBoxAnswers messages;
    // Set by a test that logs in someone else, so that `cleanup` knows to log the administrator in
    // again.
    bool otherLogIn = false;
};

void tst_OperatorWorktimeSettingsTab::initTestCase()
{
    // When the fixture does not start, the rest is skipped and the check in `init` fails each
    // test, so none of them touches a store that is not there.
    screens.start();
    if (!screens.isStarted())
        return;
    fixtures::ProgramScreens::registerRows();
    settingstabs::bindHost<common::IOperatorWorktimeSettingsTab>();
    office = storeDepartment(QStringLiteral("Head office"));
    payroll = storeDepartment(QStringLiteral("Payroll"), office);
    wages = storeDepartment(QStringLiteral("Wages"), payroll);
    plant = storeDepartment(QStringLiteral("Plant"));
    const QString calendar = key(common::Privilege::of<common::ICalendarPage>());
    // The two groups differ only in the calendar level: 1 is the restricted case that earns a grid
    // column, 2 is full control, which appears in the details but not in the grid.
    clara = storeOperator(QStringLiteral("Clara Clerk"), QStringLiteral("Clerks"), {{calendar, 1}});
    fiona = storeOperator(QStringLiteral("Fiona Full"), QStringLiteral("Managers"), {{calendar, 2}});
}

void tst_OperatorWorktimeSettingsTab::cleanupTestCase()
{
    // The tab goes first, while the rows and the fixture it was built on still exist.
    host.reset();
    fixtures::ProgramScreens::clearRows();
    screens.stop();
}

void tst_OperatorWorktimeSettingsTab::init()
{
    QVERIFY(screens.isStarted());
    // Refusals are counted from zero in each test, which the expected size of 1 in the saver test
    // depends on.
    messages.asked.clear();
}

void tst_OperatorWorktimeSettingsTab::cleanup()
{
    // Runs after failed tests too, so a tab left in the middle of editing does not reach the next
    // test. The short wait lets events still queued be handled after the tab is gone.
    host.reset();
    QTest::qWait(20);
    if (QTest::currentTestFailed())
        qWarning() << "messages:" << messages.texts();
    // The facades check the last operator logged in: the administrator again.
    if (std::exchange(otherLogIn, false))
        screens.warden = screens.openSession(screens.wardenName);
}

// Gives null when no host could be made or its tab is of another class, so each caller checks the
// result before using `grid()` or `model()`.
client::OperatorWorktimeSettingsTab* tst_OperatorWorktimeSettingsTab::openTab(std::shared_ptr<OperatorSession> session)
{
    // The session is set before the host is built, so the tab is created under the operator being
    // tested.
    screens.actAs(session ? session : screens.warden);
    host = settingstabs::openHost<common::IOperatorWorktimeSettingsTab>();
    return host ? dynamic_cast<client::OperatorWorktimeSettingsTab*>(host->tab()) : nullptr;
}

QStringList tst_OperatorWorktimeSettingsTab::columns() const
{
    QStringList names;
    for (int column = 0; column < model()->columnCount(); ++column)
        names << model()->headerData(column, Qt::Horizontal).toString();
    return names;
}

int tst_OperatorWorktimeSettingsTab::rowOf(const QString& name) const
{
    for (int row = 0; row < model()->rowCount(); ++row) {
        // Row headers are compared without surrounding blanks, so any padding around a
        // department's name does not matter. A name that is not shown gives -1, which the waits in
        // the last test use as "not there yet".
        if (model()->headerData(row, Qt::Vertical).toString().trimmed() == name)
            return row;
    }
    return -1;
}

int tst_OperatorWorktimeSettingsTab::storeDepartment(const QString& name, int parentId)
{
    auto set = std::make_shared<DataSet>();
    // The id is used for the relations below before anything is persisted, so it must already be
    // set by `create`.
    auto department = std::static_pointer_cast<db::Department>(screens.store().create(db::EntityType::Department));
    department->setName(name);
    set->addEntities({department}, DataSet::createdTag + department->getTypeName());
    // The link is stored in both directions. For Payroll under Head office these are (payroll,
    // office) as parent and (office, payroll) as sub-department; both go into the same data set as
    // the department itself.
    if (parentId > 0)
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::DepartmentParentRelation>(), department->getId(), parentId),
             RelationWithKeys(std::make_shared<db::DepartmentSubDepartmentsRelation>(), parentId, department->getId())},
            DataSet::createdTag);
    screens.store().persistDataSet(set);
    return department->getId();
}

int tst_OperatorWorktimeSettingsTab::storeOperator(const QString& fullName, const QString& groupName,
                                                   const QMap<QString, int>& levels)
{
    auto& store = screens.store();
    auto set = std::make_shared<DataSet>();
    // Entities are tagged with the created tag plus their type name, while relations carry the
    // bare tag.
    const auto add = [&set](const std::shared_ptr<db::Entity>& entity) {
        set->addEntities({entity}, DataSet::createdTag + entity->getTypeName());
    };
    auto group = std::static_pointer_cast<db::AdminGroup>(store.create(db::EntityType::AdminGroup));
    group->setName(groupName);
    add(group);
    QSet<RelationWithKeys> links;
    for (auto it = levels.cbegin(); it != levels.cend(); ++it) {
        auto record = std::static_pointer_cast<db::AdminPrivilege>(store.create(db::EntityType::AdminPrivilege));
        record->setPrivilege(it.key());
        record->setAccessLevel(Level(it.value()));
        add(record);
        // Key order matters: the privilege record comes first and the group second, just as the
        // operator precedes the group in the membership below.
        links << RelationWithKeys(std::make_shared<db::AdminGroupsPrivilegesRelation>(), record->getId(),
                                  group->getId());
    }
    auto administrator = std::static_pointer_cast<db::Administrator>(store.create(db::EntityType::Administrator));
    // The login name is the first word in lower case: "Clara Clerk" becomes "clara". Two operators
    // sharing a first name would get the same one.
    administrator->setUsername(fullName.section(u' ', 0, 0).toLower());
    administrator->setFullName(fullName);
    administrator->setIsActive(true);
    add(administrator);
    links << RelationWithKeys(std::make_shared<db::AdminGroupRelation>(), administrator->getId(), group->getId());
    set->addRelations(links, DataSet::createdTag);
    store.persistDataSet(set);
    return administrator->getId();
}

QMap<int, QMap<int, int>> tst_OperatorWorktimeSettingsTab::storedLevels()
{
    // Operators without any stored department have no entry at all, so `contains` tells "nothing
    // stored" from a stored level. A relation of an unexpected class shows up as -1 instead of
    // being dropped.
    QMap<int, QMap<int, int>> levels;
    for (const auto& record : screens.store().getRelationRecords(db::RelationType::DepartmentAdministratorsRelation,
                                                                 common::EntityQueryMethod::Current)) {
        const auto relation = std::dynamic_pointer_cast<db::DepartmentAdministratorsRelation>(record.relation);
        levels[record.firstId][record.secondId] = relation ? int(relation->getAccessLevel()) : -1;
    }
    return levels;
}

void tst_OperatorWorktimeSettingsTab::rightClick(int row, int column)
{
    // Emits the grid's signal directly, which works whatever the context menu policy is. The tests
    // therefore check the policy separately to show when a real right click would have an effect.
    // The position is the cell's centre in viewport coordinates.
    emit grid()->customContextMenuRequested(grid()->visualRect(model()->index(row, column)).center());
}

void tst_OperatorWorktimeSettingsTab::aRestrictedGroupsOperatorGetsAColumnAndASubtreeSavedAtRead()
{
    auto* tab = openTab();
    QVERIFY(tab);
    // Fiona is missing here because her group has full control of the calendar; she is found in
    // the details below.
    QCOMPARE(columns(), QStringList({"Clara Clerk"}));
    // A sub-department is listed below its parent.
    QVERIFY(rowOf(QStringLiteral("Wages")) > rowOf(QStringLiteral("Payroll")));

    // The details: every operator, the grid's decision where the group is restricted.
    auto* details = tab->findChild<QTableView*>(QStringLiteral("detailsTableView"));
    // Keyed by the name in column 0, so the order of the detail rows does not matter. The four
    // cells are the group and three page levels; the two pages without a privilege record read "No
    // access".
    QMap<QString, QStringList> shown;
    for (int row = 0; row < details->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 1; column < 5; ++column)
            cells << details->model()->index(row, column).data().toString();
        shown[details->model()->index(row, 0).data().toString()] = cells;
    }
    QCOMPARE(shown.value(QStringLiteral("Clara Clerk")),
             QStringList({"Clerks", "According to the table", "No access", "No access"}));
    QCOMPARE(shown.value(QStringLiteral("Fiona Full")),
             QStringList({"Managers", "Full control", "No access", "No access"}));
    auto* toggle = tab->findChild<QPushButton*>(QStringLiteral("hideButton"));
    auto* detailsFrame = tab->findChild<QWidget*>(QStringLiteral("detailsFrame"));
    QCOMPARE(toggle->text(), QStringLiteral("Show details"));
    // `isVisibleTo` asks whether the frame would show if the tab did, so the check does not depend
    // on the host window being on screen.
    QVERIFY(!detailsFrame->isVisibleTo(tab));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), QStringLiteral("Hide details"));
    QVERIFY(detailsFrame->isVisibleTo(tab));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!detailsFrame->isVisibleTo(tab));

    // Outside editing the right click shows nothing.
    QCOMPARE(grid()->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(settingstabs::startEditing(tab));
    QCOMPARE(grid()->contextMenuPolicy(), Qt::CustomContextMenu);

    // The column header selects the column; the row header's double click the department's subtree.
    QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid()->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    // One column selected means one selected index for each row.
    QCOMPARE(grid()->selectionModel()->selectedIndexes().size(), model()->rowCount());
    QHeaderView* rows = grid()->verticalHeader();
    const QPoint officeHeader(5, rows->sectionViewportPosition(rowOf(QStringLiteral("Head office"))) + 3);
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, officeHeader);
    QSet<int> selectedRows;
    for (const QModelIndex& index : grid()->selectionModel()->selectedIndexes())
        selectedRows << index.row();
    // Plant lies outside the subtree and must stay unselected; the level chosen next goes to the
    // selection.
    QCOMPARE(selectedRows, QSet<int>({rowOf("Head office"), rowOf("Payroll"), rowOf("Wages")}));

    MenuPick pick;
    pick.armed(QStringLiteral("Read"));
    // The click lands on Payroll alone, but the three selected rows all take the level: Wages
    // changes to "Read" while Plant keeps "No access".
    rightClick(rowOf(QStringLiteral("Payroll")), 0);
    QCOMPARE(pick.offered, QStringList({"No access", "Read", "Modify"}));
    QCOMPARE(model()->index(rowOf(QStringLiteral("Wages")), 0).data().toString(), QStringLiteral("Read"));
    QCOMPARE(model()->index(rowOf(QStringLiteral("Plant")), 0).data().toString(), QStringLiteral("No access"));
    QVERIFY(settingstabs::saveEdits(tab));

    const QMap<int, int> expected{{office, 1}, {payroll, 1}, {wages, 1}};
    // Polled, since the save may reach the store after `saveEdits` returns. The whole map is
    // compared, so an extra entry for Plant would fail too.
    QTRY_COMPARE_WITH_TIMEOUT(storedLevels().value(clara), expected, Patience);
    QVERIFY(!storedLevels().contains(fiona));
    QTRY_COMPARE_WITH_TIMEOUT(grid()->contextMenuPolicy(), Qt::NoContextMenu, Patience);
}

void tst_OperatorWorktimeSettingsTab::aSaverHoldingNoDepartmentIsRefusedAndNothingStored()
{
    // Full control of the operators page, but no department of his own to give.
    auto* tab = openTab(screens.clerk);
    QVERIFY(tab);
    // Holds the levels saved by the earlier test, so "nothing stored" is checked as "unchanged"
    // and not as "empty".
    const auto before = storedLevels();
    QVERIFY(settingstabs::startEditing(tab));
    const int row = rowOf(QStringLiteral("Plant"));
    grid()->selectionModel()->select(model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    MenuPick pick;
    pick.armed(QStringLiteral("Modify"));
    rightClick(row, 0);
    // The grid accepts the level; the refusal comes only with saving.
    QCOMPARE(model()->index(row, 0).data().toString(), QStringLiteral("Modify"));
    QTest::mouseClick(settingstabs::editorOf(tab)->findChild<QPushButton*>(QStringLiteral("saveButton")),
                      Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(messages.asked.size(), 1, Patience);
    QVERIFY2(messages.texts().first().contains(QStringLiteral("Only departments administered with the Modify level")),
             qPrintable(messages.texts().first()));
    // A refused save leaves the editor open, so it has to be reverted at the end of the test.
    QVERIFY(settingstabs::editorOf(tab)->isEditorOpen());
    QCOMPARE(storedLevels(), before);
    host->tab()->revertEditorComponent();
}

void tst_OperatorWorktimeSettingsTab::aCellWhoseOperatorNoLongerQualifiesOffersOnlyTheRefusal()
{
    auto* tab = openTab();
    QVERIFY(tab);
    QVERIFY(settingstabs::startEditing(tab));
    const auto manager = WorkingManager::of(tab);
    const auto clerk = manager->getById<db::Administrator>(clara, common::EntityQueryMethod::Current);
    QVERIFY(clerk);
    const auto group = clerk->getOneAdminGroup(common::ConstantPredicate::All);
    // Raises the group's only privilege from 1 to full control in the tab's own manager, after the
    // grid was built. Clara's column is still there, but her cells may no longer be edited.
    group->getOnePrivilege(common::ConstantPredicate::All)->setAccessLevel(Level::FullAccess);

    const int row = rowOf(QStringLiteral("Plant"));
    grid()->selectionModel()->select(model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    const QString before = model()->index(row, 0).data().toString();
    MenuPick pick;
    pick.armed(QString());
    rightClick(row, 0);
    // The entry's text is compared letter for letter, so a change of wording in the tab has to be
    // repeated here.
    QCOMPARE(pick.offered,
             QStringList({"One or more selected cells can not be edited, because the access group of the opertor has "
                          "either full or no access to the worktime reports menu, which can not be overwritten."}));
    // The sole entry is disabled, so the pick closes the menu and the cell keeps its text.
    QCOMPARE(pick.enabled, QList<bool>({false}));
    QCOMPARE(model()->index(row, 0).data().toString(), before);
    host->tab()->revertEditorComponent();
}

void tst_OperatorWorktimeSettingsTab::anotherTabEditingShowsTheOneTabMessage()
{
    auto* tab = openTab();
    QVERIFY(tab);
    auto* editor = settingstabs::editorOf(tab);
    auto* message = editor->findChild<QLabel*>(QStringLiteral("messageLabel"));
    auto* edit = editor->findChild<QPushButton*>(QStringLiteral("editButton"));
    QVERIFY(message && edit);
    // Called directly in place of a second tab that starts editing; the matching call with true
    // has to clear the message and bring the button back.
    tab->enableEdit(false);
    QCOMPARE(message->text(), QStringLiteral("Only one tab can be edited at a time."));
    QVERIFY(!edit->isVisibleTo(editor));
    tab->enableEdit(true);
    QCOMPARE(message->text(), QString());
    QVERIFY(edit->isVisibleTo(editor));
}

void tst_OperatorWorktimeSettingsTab::anOperatorWhoMayOnlyReadTheOperatorsPageCannotEdit()
{
    screens.addOperator(QStringLiteral("reader"),
                        {{key(common::Privilege::of<common::IOperatorsPage>()), int(Level::ReadAccess)}});
    // Set before the session is opened, so the administrator is logged in again even if a later
    // check fails.
    otherLogIn = true;
    auto* tab = openTab(screens.openSession(QStringLiteral("reader")));
    QVERIFY(tab);
    // Read access still shows the same grid; what it takes away is the editor and with it the way
    // into editing.
    QCOMPARE(columns(), QStringList({"Clara Clerk"}));
    QVERIFY(!settingstabs::editorOf(tab)->isVisibleTo(tab));
    QVERIFY(!settingstabs::startEditing(tab));
    QCOMPARE(grid()->contextMenuPolicy(), Qt::NoContextMenu);
}

void tst_OperatorWorktimeSettingsTab::aChangeWhileEditingIsShownOnceEditingEnds()
{
    auto* tab = openTab();
    QVERIFY(tab);
    // Taken before editing starts, to compare with the count after a department has been added
    // behind the open editor.
    const int rows = model()->rowCount();
    QVERIFY(settingstabs::startEditing(tab));
    const int plantRow = rowOf(QStringLiteral("Plant"));
    grid()->selectionModel()->select(model()->index(plantRow, 0), QItemSelectionModel::ClearAndSelect);
    MenuPick pick;
    pick.armed(QStringLiteral("Modify"));
    rightClick(plantRow, 0);
    QCOMPARE(model()->index(plantRow, 0).data().toString(), QStringLiteral("Modify"));

    // Told while editing: the grid and the edit stay.
    storeDepartment(QStringLiteral("Annex"));
    // Keeps events running for a second, long enough for a notification to arrive; a plain
    // comparison right away would prove nothing.
    QTest::qWait(1000);
    QCOMPARE(model()->rowCount(), rows);
    QCOMPARE(model()->index(plantRow, 0).data().toString(), QStringLiteral("Modify"));

    QVERIFY(settingstabs::saveEdits(tab));
    // While nothing is stored for Plant the nested `value` calls give 0, so the wait ends only
    // when the saved "Modify", level 2, is there.
    QTRY_COMPARE_WITH_TIMEOUT(storedLevels().value(clara).value(plant), 2, Patience);
    // Annex was stored before the save, so its row shows that the change held back during editing
    // was not lost.
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(QStringLiteral("Annex")) >= 0, Patience);

    // A burst: the change told during the reload of the first is reloaded too.
    storeDepartment(QStringLiteral("Depot"));
    // Stored straight after Depot with no wait between, so both changes are pending together.
    // Waiting for both names at once would time out if the second were dropped.
    storeDepartment(QStringLiteral("Yard"));
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(QStringLiteral("Depot")) >= 0 && rowOf(QStringLiteral("Yard")) >= 0, Patience);
}

// Supplies a `main` with the QApplication that widgets need. The include after it is required
// because the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_OperatorWorktimeSettingsTab)
#include "tst_OperatorWorktimeSettingsTab.moc"
