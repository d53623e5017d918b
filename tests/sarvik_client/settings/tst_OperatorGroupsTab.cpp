// The operator groups tab as the operators page holds it: made by the
// program's row in a host page, edited in its edit bar through the group
// list and the privilege matrix, and judged by what reached the store;
// with a saver who holds less than everything, and with two operators.
#include "MessageBoxAnswers.h"
#include "OperatorScreens.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"
#include "ScreenReaderPress.h"
#include "SettingsTabHost.h"

#include "settings/OperatorGroupsTab.h"
#include "settings/PrivilegeCategoryWidget.h"
#include "settings/PrivilegeWidget.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "widgets/EditorComponent.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IAboutPage.h"
#include "sarvik/common/ui/ICardListPage.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IHelpPage.h"
#include "sarvik/common/ui/IOperatorGroupsTab.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupsPrivilegesRelation.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/HandleType.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <optional>

using namespace sarvik;
using client::ModalMessageBox;
using client::OperatorGroupsTab;
using Level = db::AdminPrivilegeAccessLevel;
using Host = settingstabs::TabHost<common::IOperatorGroupsTab>;
using Levels = QMap<QString, int>;
using settingstabs::Patience;

namespace {

// Gives the key under which a page's level is stored, taken from the page's interface type. The
// overload below does the same for special permissions, so both kinds fit into one Levels map.
template <typename Page>
QString keyOf()
{
    return common::Privilege::of<Page>().getKey();
}

QString keyOf(const common::SpecialPrivilege& permission)
{
    return common::toString(permission);
}

// What every group holds, as the tab completes it.
Levels alwaysFull()
{
    // 2 is full access; 0 is no access and 1 restricted. Tests add these entries to what they
    // expect of a saved group, even though they never set them in the matrix.
    return {{keyOf<common::IDashboardPage>(), 2},
            {keyOf<common::IHelpPage>(), 2},
            {keyOf<common::IAboutPage>(), 2},
            {QStringLiteral("IEducationalVideosPage"), 2}};
}

// Works on its own copy of levels. Where both maps have a key, the level from more wins.
Levels with(Levels levels, const Levels& more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        levels.insert(it.key(), it.value());
    return levels;
}

// The clerk administers operators but holds the users' page fully, the event list restricted and card numbers.
Levels clerkLevels()
{
    return with(alwaysFull(),
                {{keyOf<common::IOperatorsPage>(), 2},
                 {keyOf<common::IUsersAndDepartmentsPage>(), 2},
                 {keyOf<common::IEventListPage>(), 1},
                 {keyOf(common::SpecialPrivilege::ViewCardNumbers), 2}});
}

// This operator's group appears as "rival group". Its having a member is what the deletion test
// needs.
const QString Rival = QStringLiteral("rival");

} // namespace

class tst_OperatorGroupsTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void theAdministratorMakesClerksThroughTheMatrix();
    void newGroupsAreNumbered();
    void groupNamesAreChecked_data();
    void groupNamesAreChecked();
    void aNameStillBeingTypedIsSavedByAScreenReadersSave();
    void deletingAGroup_data();
    void deletingAGroup();
    void protectedRemoteOpeningPullsThePlainOne();
    void aScreenReaderSetsTheMatrix();
    void aSaverWhoHoldsLessOffersNothingAboveHisOwn();
    void twoOperatorsShareTheGroups();
    void aChangeWhileEditingWaitsForTheEnd();

private:
    // The tab is made inside the host stored in into, so host and otherHost can hold the tabs of
    // two operators at the same time.
    OperatorGroupsTab* openTab(std::unique_ptr<Host>& into, const std::shared_ptr<OperatorSession>& session);
    int storeGroup(const QString& name, const Levels& levels);
    // The stored group's levels by key; empty when no group has the name.
    Levels storedLevels(const QString& name);
    bool hasStoredGroup(const QString& name);

    // Started once for the whole class, so groups saved by one test are still stored in the next.
    // The tests therefore use names of their own, make a group only when it is missing, or compare
    // counts with the count before.
    fixtures::ScreenFixture screens{clerkLevels()};
    std::unique_ptr<Host> host;
    std::unique_ptr<Host> otherHost;
    // Set back to Yes by init(). A test may change it at any time before the question comes,
    // because the lambda below reads it only then.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // The case's answer where Yes is offered.
    fixtures::AllMessageBoxAnswers questions{[this](const ModalMessageBox::Request& request) {
        // A box that offers no Yes is a plain message and is closed with Ok.
        return request.buttons.testFlag(QMessageBox::Yes) ? answer : QMessageBox::Ok;
    }};
};

namespace {

// A null parent gives a null result, so a failed lookup can be passed straight in. The search goes
// through all levels below the parent.
template <typename T>
T* childOf(QWidget* parent, const char* name)
{
    return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

QListView* groupList(QWidget* tab)
{
    return childOf<QListView>(tab, "groups");
}

// Reads the tab's own list in its order, including groups not saved yet; hasStoredGroup() asks the
// store instead.
QStringList listedGroups(QWidget* tab)
{
    QStringList names;
    const QAbstractItemModel* model = groupList(tab)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

bool selectGroup(QWidget* tab, const QString& name)
{
    QListView* list = groupList(tab);
    const int row = listedGroups(tab).indexOf(name);
    // Not listed, so there is nothing to click.
    if (row < 0)
        return false;
    const QModelIndex index = list->model()->index(row, 0);
    // The click goes to the row's place on the screen, so the row has to be scrolled into view
    // first.
    list->scrollTo(index);
    fixtures::clickRow(list, index);
    // Tells whether the click really selected the row, not merely that it was sent.
    return list->selectionModel()->isSelected(index);
}

QToolButton* toolButton(QWidget* tab, int id)
{
    auto* bar = tab->findChild<client::SmartToolBar*>();
    return bar ? bar->getToolButton(id) : nullptr;
}

// Types the name into the list's open editor and ends it with Return.
bool typeName(QWidget* tab, const QString& name)
{
    QListView* list = groupList(tab);
    QLineEdit* editor = nullptr;
    // The editor may appear only after the event loop has run, so the search is repeated until it
    // is there and visible. The assignment in the condition keeps the one found last.
    if (!QTest::qWaitFor([&] { return (editor = list->findChild<QLineEdit*>()) && editor->isVisible(); }, Patience))
        return false;
    // Selects the proposed name, so that typing replaces it instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
    return QTest::qWaitFor([&] { return listedGroups(tab).contains(name); }, Patience);
}

// Fails when the button is missing or disabled, as it is outside editing. Afterwards the new group
// is the current one, so callers go on to set its levels in the matrix.
bool addGroup(QWidget* tab, const QString& name)
{
    QToolButton* add = toolButton(tab, client::uihelper::Add2);
    if (!add || !add->isEnabled())
        return false;
    add->click();
    return typeName(tab, name);
}

// Finds a page's row by the name shown to the operator, whether its category is folded or not;
// null when no row has that name.
client::PrivilegeWidget* pageRow(QWidget* tab, const QString& name)
{
    for (auto* row : tab->findChildren<client::PrivilegeWidget*>()) {
        if (childOf<QLabel>(row, "label")->text() == name)
            return row;
    }
    return nullptr;
}

QRadioButton* levelButton(QWidget* row, Level level)
{
    // The object names stand in the order of the Level values 0, 1 and 2, as the value is used as
    // the index.
    static const char* const names[] = {"NoAccess", "ReadAccess", "FullAccess"};
    return childOf<QRadioButton>(row, names[int(level)]);
}

// The levels the operator may choose, in rising order. A locked group gives an empty list, one
// that may only be left without access gives {0}. The row must not be null.
QList<int> enabledLevels(QWidget* row)
{
    QList<int> levels;
    for (const Level level : {Level::NoAccess, Level::ReadAccess, Level::FullAccess}) {
        if (levelButton(row, level)->isEnabled())
            levels << int(level);
    }
    return levels;
}

// The check boxes carry the permission's text as their object name, so they are found without the
// label shown.
QCheckBox* permissionBox(QWidget* tab, const common::SpecialPrivilege& permission)
{
    return tab->findChild<QCheckBox*>(permission.toString());
}

// The table row of the main menu's category; -1 when there is none.
int categoryRow(QWidget* tab, const QString& name)
{
    auto* table = childOf<QTableWidget>(tab, "tableWidget");
    for (int row = 0; row < table->rowCount(); ++row) {
        // Category headings and page rows share the table's first column; the cast gives null for
        // a page row, so a page with the name of a category is not taken for one. Hidden rows
        // count in the number returned.
        auto* head = qobject_cast<client::PrivilegeCategoryWidget*>(table->cellWidget(row, 0));
        if (head && childOf<QLabel>(head, "label")->text() == name)
            return row;
    }
    return -1;
}

// Clicks the category's name, as the operator does to fold it.
void clickCategory(QWidget* tab, int row)
{
    auto* table = childOf<QTableWidget>(tab, "tableWidget");
    QTest::mouseClick(childOf<QLabel>(table->cellWidget(row, 0), "label"), Qt::LeftButton);
}

client::EditorComponent* editorOf(QWidget* tab)
{
    return settingstabs::editorOf(tab);
}

// Below the interface, depth first, the first one of the name (and role,
// unless none is asked for).
QAccessibleInterface* findAccessible(QAccessibleInterface* from, const QString& name,
                                     std::optional<QAccessible::Role> role = std::nullopt)
{
    // A null start gives null, so the result of a failed search can be searched again.
    if (!from)
        return nullptr;
    // The start itself is tried before its children, so a search can return the interface it began
    // with.
    if (from->text(QAccessible::Name) == name && (!role || from->role() == *role))
        return from;
    for (int i = 0; i < from->childCount(); ++i) {
        if (QAccessibleInterface* found = findAccessible(from->child(i), name, role))
            return found;
    }
    return nullptr;
}

QStringList namesOfChoices(QAccessibleInterface* from)
{
    QStringList names;
    // A choice comes before whatever lies below it, which keeps the order of the tree. The loop
    // condition also covers a null start, which gives an empty list.
    for (int i = 0; from && i < from->childCount(); ++i) {
        QAccessibleInterface* child = from->child(i);
        if (child->role() == QAccessible::RadioButton)
            names << child->text(QAccessible::Name);
        names << namesOfChoices(child);
    }
    return names;
}

} // namespace

void tst_OperatorGroupsTab::initTestCase()
{
    screens.start();
    // Without a started fixture nothing more is set up, as the steps below need it running.
    if (!screens.isStarted())
        return;
    // The rows have to be registered and the host bound before the first openTab(), which has the
    // program make the tab from them.
    fixtures::ProgramScreens::registerRows();
    settingstabs::bindHost<common::IOperatorGroupsTab>();
    screens.addOperator(Rival, clerkLevels());
}

void tst_OperatorGroupsTab::cleanupTestCase()
{
    // The open tabs go first, while the rows and the running fixture they were made with are still
    // there.
    host.reset();
    otherHost.reset();
    fixtures::ProgramScreens::clearRows();
    screens.stop();
}

void tst_OperatorGroupsTab::init()
{
    // Runs before every test and every data row, so a test that counts questions sees only its
    // own.
    questions.asked.clear();
    answer = QMessageBox::Yes;
}

void tst_OperatorGroupsTab::cleanup()
{
    host.reset();
    otherHost.reset();
    // Lets the event loop run for a moment, so that what the closed tabs left queued is handled
    // before the next case begins.
    QTest::qWait(20);
}

OperatorGroupsTab* tst_OperatorGroupsTab::openTab(std::unique_ptr<Host>& into,
                                                  const std::shared_ptr<OperatorSession>& session)
{
    // The operator and the caller are set before the host is opened, so the tab is made and its
    // requests are served under this session. Opening a second tab moves both to the second
    // operator, and a test that goes back to the first has to switch the caller itself.
    screens.actAs(session);
    // Its saves come from its operator's workstation.
    fixtures::ScreenFixture::serveFacades(session->getCallerContext());
    into = settingstabs::openHost<common::IOperatorGroupsTab>();
    // Null when no host was made or the tab is of another class. The host stays in into and the
    // tab is only looked up in it, so a caller must not delete it.
    return into ? dynamic_cast<OperatorGroupsTab*>(into->tab()) : nullptr;
}

int tst_OperatorGroupsTab::storeGroup(const QString& name, const Levels& levels)
{
    return operatorscreens::storeGroup(screens.store(), name, levels);
}

bool tst_OperatorGroupsTab::hasStoredGroup(const QString& name)
{
    // Reads the store anew on each call, so it can be repeated until a save has arrived.
    const auto groups = screens.stored<db::AdminGroup>();
    return std::any_of(groups.begin(), groups.end(), [&name](const auto& group) { return group->getName() == name; });
}

Levels tst_OperatorGroupsTab::storedLevels(const QString& name)
{
    // A key missing from the result means that no record is stored for it, which differs from a
    // stored 0. Tests that care about this ask with -1 as the default.
    Levels levels;
    for (const auto& group : screens.stored<db::AdminGroup>()) {
        if (group->getName() != name)
            continue;
        // Groups and privileges are linked by a relation of their own: first the ids of this
        // group's privileges, then the records that have these ids.
        const QList<int> ids =
            screens.storedRelated(db::HandleType::AdminGroupsPrivilegesRelation_PrivilegesHandle, {group->getId()})
                .value(group->getId());
        for (const auto& record : screens.stored<db::AdminPrivilege>()) {
            if (ids.contains(record->getId()))
                levels.insert(record->getPrivilege(), int(record->getAccessLevel()));
        }
    }
    return levels;
}

void tst_OperatorGroupsTab::theAdministratorMakesClerksThroughTheMatrix()
{
    auto* tab = openTab(host, screens.warden);
    QVERIFY(tab);
    // Viewing: nothing can be changed.
    QVERIFY(!toolButton(tab, client::uihelper::Add2)->isEnabled());
    QCOMPARE(toolButton(tab, client::uihelper::Add2)->toolTip(), QStringLiteral("Not editing"));
    QVERIFY(settingstabs::startEditing(tab));
    QVERIFY(addGroup(tab, QStringLiteral("Clerks")));
    client::PrivilegeWidget* users = pageRow(tab, QStringLiteral("Users and departments"));
    client::PrivilegeWidget* events = pageRow(tab, QStringLiteral("Event list"));
    QVERIFY(users && events);
    // A new group starts with nothing on every page.
    QVERIFY(levelButton(users, Level::NoAccess)->isChecked());
    // The administrator holds everything, so all three levels are open to choose.
    QCOMPARE(enabledLevels(users), (QList<int>{0, 1, 2}));
    levelButton(users, Level::FullAccess)->click();
    levelButton(events, Level::ReadAccess)->click();
    QCheckBox* cards = permissionBox(tab, common::SpecialPrivilege::ViewCardNumbers);
    QVERIFY(cards && cards->isEnabled() && !cards->isChecked());
    cards->click();
    // The categories start folded; a click on one unfolds its pages, another folds them again.
    auto* table = childOf<QTableWidget>(tab, "tableWidget");
    // The category's pages are the rows right below its heading, so usersRow + 1 and usersRow + 2
    // are the first two pages.
    const int usersRow = categoryRow(tab, QStringLiteral("Users"));
    QVERIFY(usersRow >= 0);
    QVERIFY(table->isRowHidden(usersRow + 1) && table->isRowHidden(usersRow + 2));
    clickCategory(tab, usersRow);
    QVERIFY(!table->isRowHidden(usersRow + 1) && !table->isRowHidden(usersRow + 2));
    // No more than these two pages have unfolded: the row after them is either still hidden or
    // already the heading of the next category.
    QVERIFY(table->isRowHidden(usersRow + 3) || categoryRow(tab, QStringLiteral("Access control")) == usersRow + 3);
    QCOMPARE(table->cellWidget(usersRow + 1, 0), static_cast<QWidget*>(users));
    takeScreenPicture(host.get(), QStringLiteral("operator_groups_tab"));
    clickCategory(tab, usersRow);
    QVERIFY(table->isRowHidden(usersRow + 1));
    // The worktime pages, which no menu shows yet, close the matrix.
    const int worktimeRow = categoryRow(tab, QStringLiteral("Worktime"));
    // The heading and its four pages are the last five rows of the table.
    QCOMPARE(worktimeRow, table->rowCount() - 5);
    QStringList worktimePages;
    for (int row = worktimeRow + 1; row < table->rowCount(); ++row)
        worktimePages << childOf<QLabel>(table->cellWidget(row, 0), "label")->text();
    QCOMPARE(worktimePages, (QStringList{"Calendar", "Worktime profiles", "Basic reports", "Activity codes"}));
    QVERIFY(settingstabs::saveEdits(tab));

    QTRY_VERIFY_WITH_TIMEOUT(hasStoredGroup(QStringLiteral("Clerks")), Patience);
    const Levels stored = storedLevels(QStringLiteral("Clerks"));
    // Includes the pages that every group gets, although the test never clicked them: the tab adds
    // them when saving.
    const Levels granted = with(alwaysFull(),
                                {{keyOf<common::IUsersAndDepartmentsPage>(), 2},
                                 {keyOf<common::IEventListPage>(), 1},
                                 {keyOf(common::SpecialPrivilege::ViewCardNumbers), 2}});
    // The two loops catch different faults: this one a level that nobody granted, since a key not
    // in granted must be stored as 0; the next one a grant that is missing or stored with another
    // level.
    for (auto it = stored.begin(); it != stored.end(); ++it)
        QVERIFY2(it.value() == granted.value(it.key(), 0), qPrintable(it.key()));
    for (auto it = granted.begin(); it != granted.end(); ++it)
        QVERIFY2(stored.value(it.key(), -1) == it.value(), qPrintable(it.key()));
    // A page without access is stored as an explicit 0; the default of -1 makes a missing record
    // fail.
    QCOMPARE(stored.value(keyOf<common::IControllersPage>(), -1), 0);
    // The tab shows again what is stored, the group still selected.
    QTRY_COMPARE_WITH_TIMEOUT(groupList(tab)->currentIndex().data().toString(), QStringLiteral("Clerks"), Patience);
}

void tst_OperatorGroupsTab::newGroupsAreNumbered()
{
    // With "New group" and "New group 1" taken, the next free name is "New group 2".
    storeGroup(QStringLiteral("New group"), {});
    storeGroup(QStringLiteral("New group 1"), {});
    auto* tab = openTab(host, screens.warden);
    QVERIFY(tab);
    QVERIFY(settingstabs::startEditing(tab));
    toolButton(tab, client::uihelper::Add2)->click();
    // The name is in the list while its editor may still be open; nothing is typed here and
    // nothing is saved.
    QTRY_VERIFY_WITH_TIMEOUT(listedGroups(tab).contains(QStringLiteral("New group 2")), Patience);
    QCOMPARE(listedGroups(tab).count(QStringLiteral("New group 2")), 1);
    QCOMPARE(groupList(tab)->currentIndex().data().toString(), QStringLiteral("New group 2"));
}

void tst_OperatorGroupsTab::groupNamesAreChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Two characters are refused and three are accepted, so the rows stand on both sides of the
    // limit.
    QTest::newRow("two characters") << "ab"
                                    << "Operator group names must be at least 3 character long";
    QTest::newRow("an all-powerful group's name") << "[Administrators]"
                                                  << "Operator group names must be unique";
    QTest::newRow("another group's name") << "clerk group"
                                          << "Operator group names must be unique";
    // An empty message means that the save must succeed.
    QTest::newRow("three characters") << "abc" << QString();
}

void tst_OperatorGroupsTab::groupNamesAreChecked()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // Compared with the count afterwards, since the store may already hold groups from earlier
    // tests.
    const int groupsBefore = screens.stored<db::AdminGroup>().size();
    auto* tab = openTab(host, screens.warden);
    QVERIFY(tab);
    QVERIFY(settingstabs::startEditing(tab));
    QVERIFY(addGroup(tab, name));
    // Three of the four rows expect this save to be refused, with the editing still open and
    // nothing new in the store.
    QTest::mouseClick(editorOf(tab)->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    if (message.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(!editorOf(tab)->isEditorOpen(), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(hasStoredGroup(name), Patience);
        return;
    }
    auto* errors = childOf<QLabel>(tab, "validationErrors");
    QTRY_VERIFY_WITH_TIMEOUT(errors->isVisible() && errors->text().contains(message), Patience);
    QVERIFY(editorOf(tab)->isEditorOpen());
    QCOMPARE(screens.stored<db::AdminGroup>().size(), groupsBefore);
}

// Save pressed through its accessible action takes no focus: the name cell's editor, still open, is ended first.
void tst_OperatorGroupsTab::aNameStillBeingTypedIsSavedByAScreenReadersSave()
{
    const int groupsBefore = screens.stored<db::AdminGroup>().size();
    auto* tab = openTab(host, screens.warden);
    QVERIFY(tab);
    QVERIFY(settingstabs::startEditing(tab));
    toolButton(tab, client::uihelper::Add2)->click();
    QLineEdit* editor = nullptr;
    // The macro evaluates its condition again and again, so the editor is searched for anew each
    // time until it is visible.
    QTRY_VERIFY_WITH_TIMEOUT((editor = groupList(tab)->findChild<QLineEdit*>()) && editor->isVisible(), Patience);
    QVERIFY(fixtures::typeAndStay(editor, QStringLiteral("Night desk")));
    QVERIFY(
        fixtures::pressThroughAccessibleAction(editorOf(tab)->findChild<QPushButton*>(QStringLiteral("saveButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(!editorOf(tab)->isEditorOpen(), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(hasStoredGroup(QStringLiteral("Night desk")), Patience);
    // Exactly one more: the group must not be stored a second time under the name first proposed
    // for it.
    QCOMPARE(screens.stored<db::AdminGroup>().size(), groupsBefore + 1);
}

void tst_OperatorGroupsTab::deletingAGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("kept");
    // The refusal comes as a message, and the group stays in the list although the case answers
    // Yes.
    QTest::newRow("with an operator") << "rival group" << int(QMessageBox::Yes)
                                      << "Group could not be removed because it have associated to at least one "
                                         "operator."
                                      << true;
    QTest::newRow("answered no") << "Spare" << int(QMessageBox::No) << "Are you sure you want to delete this group?"
                                 << true;
    QTest::newRow("answered yes") << "Spare" << int(QMessageBox::Yes) << "Are you sure you want to delete this group?"
                                  << false;
}

void tst_OperatorGroupsTab::deletingAGroup()
{
    QFETCH(QString, group);
    QFETCH(int, answer);
    QFETCH(QString, told);
    QFETCH(bool, kept);
    // The first row makes the group and the second leaves it stored, so it is made again only if
    // it is gone. The third row removes it for good.
    if (!hasStoredGroup(QStringLiteral("Spare")))
        storeGroup(QStringLiteral("Spare"), {});
    // The local answer from QFETCH hides the member of the same name, and it is the member that
    // the message boxes are answered with.
    this->answer = QMessageBox::StandardButton(answer);
    auto* tab = openTab(host, screens.warden);
    QVERIFY(tab);
    QVERIFY(settingstabs::startEditing(tab));
    QVERIFY(selectGroup(tab, group));
    QToolButton* remove = toolButton(tab, client::uihelper::Delete);
    QVERIFY(remove->isEnabled());
    remove->click();
    // One question and no more, with exactly the expected text.
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().text, told);
    // The list changes at once, the store only with the save that follows.
    QCOMPARE(listedGroups(tab).contains(group), kept);
    QVERIFY(settingstabs::saveEdits(tab));
    QTRY_COMPARE_WITH_TIMEOUT(hasStoredGroup(group), kept, Patience);
}

void tst_OperatorGroupsTab::protectedRemoteOpeningPullsThePlainOne()
{
    auto* tab = openTab(host, screens.warden);
    QVERIFY(tab);
    QVERIFY(settingstabs::startEditing(tab));
    QVERIFY(addGroup(tab, QStringLiteral("Openers")));
    QCheckBox* plain = permissionBox(tab, common::SpecialPrivilege::RemoteOpen);
    QCheckBox* guarded = permissionBox(tab, common::SpecialPrivilege::RemoteOpenProtected);
    QVERIFY(plain && guarded);
    // Protected opening includes plain opening, so checking it checks both. Taking the plain one
    // away takes the protected one with it, and checking the plain one again leaves the protected
    // one unchecked.
    guarded->click();
    QVERIFY(plain->isChecked() && guarded->isChecked());
    plain->click();
    QVERIFY(!plain->isChecked() && !guarded->isChecked());
    plain->click();
    QVERIFY(plain->isChecked() && !guarded->isChecked());
    guarded->click();
    QVERIFY(settingstabs::saveEdits(tab));
    QTRY_VERIFY_WITH_TIMEOUT(hasStoredGroup(QStringLiteral("Openers")), Patience);
    const Levels stored = storedLevels(QStringLiteral("Openers"));
    QCOMPARE(stored.value(keyOf(common::SpecialPrivilege::RemoteOpen)), 2);
    QCOMPARE(stored.value(keyOf(common::SpecialPrivilege::RemoteOpenProtected)), 2);
}

// Through the accessibility tree alone: the matrix's main menus unfold, each
// page's three levels are named and set, and the save stores what was set.
void tst_OperatorGroupsTab::aScreenReaderSetsTheMatrix()
{
    auto* tab = openTab(host, screens.warden);
    QVERIFY(tab);
    QVERIFY(settingstabs::startEditing(tab));
    QVERIFY(addGroup(tab, QStringLiteral("Heard")));
    QAccessibleInterface* matrix =
        findAccessible(QAccessible::queryAccessibleInterface(tab), "Privileges", QAccessible::Pane);
    QVERIFY(matrix);
    QAccessibleInterface* users = findAccessible(matrix, "Users", QAccessible::Grouping);
    QVERIFY(users);
    // The underlying objects are compared, which shows that the category lies directly below the
    // matrix.
    QCOMPARE(users->parent()->object(), matrix->object());
    // Only the category's own three choices: its pages are its neighbours in the tree, not its
    // children, so their choices do not appear here.
    QCOMPARE(namesOfChoices(users), (QStringList{"No access", "Restricted", "Full"}));
    QVERIFY(users->state().expandable && users->state().collapsed);
    // Folded, the main menu's pages are not in the tree.
    QVERIFY(!findAccessible(matrix, "Users and departments"));
    QVERIFY(users->actionInterface());
    QVERIFY(users->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    users->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(users->state().expanded && !users->state().collapsed);
    QAccessibleInterface* page = findAccessible(matrix, "Users and departments", QAccessible::Grouping);
    QVERIFY(page);
    QCOMPARE(page->parent()->object(), matrix->object());
    // An unfolded page comes directly after its category, so a screen reader going on from the
    // category reaches it next.
    QCOMPARE(matrix->indexOfChild(page), matrix->indexOfChild(users) + 1);
    QCOMPARE(namesOfChoices(page), (QStringList{"No access", "Restricted", "Full"}));
    // The main menu's choice sets its pages.
    findAccessible(users, "Restricted", QAccessible::RadioButton)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
    QAccessibleInterface* cards = findAccessible(matrix, "Card list", QAccessible::Grouping);
    QVERIFY(cards);
    // Both pages have to follow the category's choice; this one keeps the restricted level until
    // the save.
    QTRY_VERIFY(findAccessible(cards, "Restricted", QAccessible::RadioButton)->state().checked);
    QVERIFY(findAccessible(page, "Restricted", QAccessible::RadioButton)->state().checked);
    QAccessibleInterface* full = findAccessible(page, "Full", QAccessible::RadioButton);
    QVERIFY(full && full->actionInterface());
    QVERIFY(!full->state().checked && !full->state().disabled);
    // A radio button offers a screen reader its toggle alone.
    QVERIFY(full->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // Raises one page above what the category has just set, so the two pages are stored with
    // different levels, 2 and 1.
    full->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(full->state().checked);
    QVERIFY(findAccessible(page, "No access", QAccessible::RadioButton)->state().checkable);
    QVERIFY(!findAccessible(page, "No access", QAccessible::RadioButton)->state().checked);
    // Folded again, the page leaves the tree.
    users->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // Folding only hides the page; the level set on it must still be saved, as the check at the
    // end shows.
    QVERIFY(users->state().collapsed);
    QVERIFY(!findAccessible(matrix, "Users and departments"));
    QVERIFY(settingstabs::saveEdits(tab));
    QTRY_VERIFY_WITH_TIMEOUT(hasStoredGroup(QStringLiteral("Heard")), Patience);
    const Levels stored = storedLevels(QStringLiteral("Heard"));
    QCOMPARE(stored.value(keyOf<common::IUsersAndDepartmentsPage>(), -1), 2);
    QCOMPARE(stored.value(keyOf<common::ICardListPage>(), -1), 1);
}

// The clerk holds the users' page fully and the event list restricted: a lower group can be raised to that much
// and no further; his own group and a group holding more are locked.
void tst_OperatorGroupsTab::aSaverWhoHoldsLessOffersNothingAboveHisOwn()
{
    if (!hasStoredGroup(QStringLiteral("Lower")))
        storeGroup(QStringLiteral("Lower"), with(alwaysFull(), {{keyOf<common::IEventListPage>(), 1}}));
    if (!hasStoredGroup(QStringLiteral("Bosses")))
        storeGroup(QStringLiteral("Bosses"), with(alwaysFull(), {{keyOf<common::IControllersPage>(), 2}}));
    // Taken before the tab is opened, so that the end of the test can show that saving left both
    // locked groups untouched.
    const Levels ownBefore = storedLevels("clerk group");
    const Levels bossesBefore = storedLevels("Bosses");
    auto* tab = openTab(host, screens.clerk);
    QVERIFY(tab);
    QVERIFY(editorOf(tab)->isVisible());
    QVERIFY(settingstabs::startEditing(tab));

    // What the matrix must offer for one group. An empty reason means that the group may be
    // edited; otherwise it is the tool tip of the disabled buttons. The lists hold the levels that
    // can be chosen.
    struct Case
    {
        QString group;
        QString reason;
        QList<int> users;
        QList<int> events;
        QList<int> controllers;
        bool cardsOpen;
        bool remoteOpen;
    };
    // For Lower, the clerk's own levels set the limit: users full gives {0, 1, 2}, events
    // restricted gives {0, 1}, controllers not held gives {0}. He holds card numbers but not
    // remote opening, so only the first box is open. Bosses has controllers at 2, more than he
    // has.
    const QList<Case> cases{
        {"Lower", QString(), {0, 1, 2}, {0, 1}, {0}, true, false},
        {"clerk group", "Own group cannot be edited", {}, {}, {}, false, false},
        {"Bosses", "Selected group has higher privileges", {}, {}, {}, false, false},
    };
    // Bosses has to stay the last row: the check after the loop reads the matrix as the last
    // selection left it.
    for (const Case& row : cases) {
        QVERIFY2(selectGroup(tab, row.group), qPrintable(row.group));
        // The ids are turned into int so that the list has one plain type and fits toolButton().
        for (const int id : {int(client::uihelper::Rename), int(client::uihelper::Delete)}) {
            QToolButton* button = toolButton(tab, id);
            QCOMPARE(button->isEnabled(), row.reason.isEmpty());
            if (!row.reason.isEmpty())
                QCOMPARE(button->toolTip(), row.reason);
        }
        QCOMPARE(enabledLevels(pageRow(tab, "Users and departments")), row.users);
        QCOMPARE(enabledLevels(pageRow(tab, "Event list")), row.events);
        QCOMPARE(enabledLevels(pageRow(tab, "Controllers")), row.controllers);
        QCOMPARE(permissionBox(tab, common::SpecialPrivilege::ViewCardNumbers)->isEnabled(), row.cardsOpen);
        QCOMPARE(permissionBox(tab, common::SpecialPrivilege::RemoteOpen)->isEnabled(), row.remoteOpen);
    }
    // The group holding more still shows what it holds.
    QVERIFY(levelButton(pageRow(tab, "Controllers"), Level::FullAccess)->isChecked());

    // What the clerk may give reaches the store.
    QVERIFY(selectGroup(tab, "Lower"));
    levelButton(pageRow(tab, "Users and departments"), Level::FullAccess)->click();
    QVERIFY(settingstabs::saveEdits(tab));
    QTRY_COMPARE_WITH_TIMEOUT(storedLevels("Lower").value(keyOf<common::IUsersAndDepartmentsPage>()), 2, Patience);
    // The default of 0 accepts both a stored 0 and no record, as either means no access.
    QCOMPARE(storedLevels("Lower").value(keyOf<common::IControllersPage>(), 0), 0);
    // Only shown, never completed: the save carried nothing of the groups he may not edit.
    QCOMPARE(storedLevels("clerk group"), ownBefore);
    QCOMPARE(storedLevels("Bosses"), bossesBefore);
}

// B's edit bar names A while A edits; A's save reaches B's list.
void tst_OperatorGroupsTab::twoOperatorsShareTheGroups()
{
    if (!hasStoredGroup(QStringLiteral("Readers")))
        storeGroup(QStringLiteral("Readers"), alwaysFull());
    auto* mine = openTab(host, screens.warden);
    QVERIFY(mine);
    // Both tabs stay open together, and the caller served from here on is the clerk.
    auto* theirs = openTab(otherHost, screens.clerk);
    QVERIFY(theirs);
    QVERIFY(settingstabs::startEditing(mine));

    client::EditorComponent* theirEditor = editorOf(theirs);
    // Clicked directly, because this attempt to edit has to be turned down while the other
    // operator is editing.
    theirEditor->findChild<QPushButton*>(QStringLiteral("editButton"))->click();
    // The name of the one editing may arrive in a message box, in the status text or in the bar's
    // message; any of them will do, so all are asked on each round of the wait.
    const auto named = [&] {
        for (const auto& question : questions.asked) {
            if (question.text.contains(fixtures::Warden))
                return true;
        }
        return theirEditor->getStatusText().contains(fixtures::Warden)
            || theirEditor->getMessage().contains(fixtures::Warden);
    };
    QVERIFY(QTest::qWaitFor(named, Patience));
    QVERIFY(!theirEditor->isEditorOpen());

    fixtures::ScreenFixture::serveFacades(screens.warden->getCallerContext()); // A saves from his workstation
    QVERIFY(selectGroup(mine, QStringLiteral("Readers")));
    // Rename opens the name cell's editor, which typeName() waits for; the old name is selected
    // and replaced.
    toolButton(mine, client::uihelper::Rename)->click();
    QVERIFY(typeName(mine, QStringLiteral("Auditors")));
    QVERIFY(settingstabs::saveEdits(mine));
    // The second tab is never reloaded by the test, so the new name can get there only through the
    // notice of the first operator's save.
    QTRY_VERIFY_WITH_TIMEOUT(listedGroups(theirs).contains(QStringLiteral("Auditors")), Patience);
    QVERIFY(!listedGroups(theirs).contains(QStringLiteral("Readers")));
}

// A membership changing while the operator edits keeps what he is editing; the tab shows it once he is done.
void tst_OperatorGroupsTab::aChangeWhileEditingWaitsForTheEnd()
{
    auto* tab = openTab(host, screens.warden);
    QVERIFY(tab);
    QVERIFY(settingstabs::startEditing(tab));
    QVERIFY(addGroup(tab, QStringLiteral("Unsaved")));
    // Adding the operator also stores "latecomer group", a change the open tab is told about while
    // it holds an unsaved group.
    screens.addOperator(QStringLiteral("latecomer"), alwaysFull());
    // A fixed wait, because the checks that follow are about something that must not happen:
    // polling would succeed at once, before the change had a chance to arrive.
    QTest::qWait(1000);
    QVERIFY(listedGroups(tab).contains(QStringLiteral("Unsaved")));
    QVERIFY(!listedGroups(tab).contains(QStringLiteral("latecomer group")));
    QVERIFY(editorOf(tab)->isEditorOpen());

    // Ends the editing, after which the list has to show both the group just saved and the one
    // that came in meanwhile.
    QVERIFY(settingstabs::saveEdits(tab));
    QTRY_VERIFY_WITH_TIMEOUT(listedGroups(tab).contains(QStringLiteral("latecomer group")), Patience);
    QVERIFY(listedGroups(tab).contains(QStringLiteral("Unsaved")));
}

// Starts the application object the widgets need and runs the slots in the order of their
// declaration. The include below brings in the meta object code of the class declared in this
// source file.
QTEST_MAIN(tst_OperatorGroupsTab)
#include "tst_OperatorGroupsTab.moc"
