// The access groups page and its dialog as the operator meets them: opened
// from the Access control menu of the real main window over the in-process
// backend, driven by clicks and typing, and judged by what the store holds;
// during its reload after a deletion a screen reader's press is refused.
#include "HeldAnswer.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"
#include "ScreenReaderPress.h"

#include "accesscontrol/AccessGroupsPage.h"
#include "accesscontrol/AddAccessGroupDialog.h"
#include "mainwindow/EventGuard.h"
#include "registration/ApplicationFonts.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/IStylesheetLoader.h"
#include "session/details/IStylesheetLoaderMeta.h"
#include "ui/UIFactory.h"
#include "widgets/MenuLogo.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AccessControlAPIServiceTags.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAccessGroupsPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QHeaderView>
#include <QScrollArea>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;

namespace {

using fixtures::Warden;
// Full access to the page, through the screen fixture's clerk.
const QString& Editor = fixtures::Clerk;
// Neither of these two operators comes with the fixture: initTestCase() adds both. They are
// granted the same page key and differ only in level, read access for one and full access for the
// other.
const QString Reader = QStringLiteral("reader");
const QString Rival = QStringLiteral("rival");
// Milliseconds, and an upper limit rather than a delay: the waits that take it return as soon as
// their condition holds. It covers steps that pass through the backend; plain QTRY checks keep Qt
// Test's own shorter limit.
constexpr int Patience = 10000;

// The key under which a right to this page is granted. The fixture's clerk, the reader and the
// rival all get their rights through it, so a test about access varies the level and not the key.
QString groupsPageKey()
{
    return common::Privilege::of<common::IAccessGroupsPage>().getKey();
}

// The group tool bar (under the list) or the member tool bar (under the table).
client::SmartToolBar* toolBarOf(client::AccessGroupsPage& page, bool groups)
{
    // Both bars are of the same class and live in the same page, so only the object name of the
    // frame around them tells them apart. A page without the bar asked for gives null, which
    // clickButton() turns into false.
    const QString wrapper = groups ? QStringLiteral("listMenuWrapper") : QStringLiteral("paneMenuWrapper");
    for (auto* bar : page.findChildren<client::SmartToolBar*>()) {
        if (bar->parentWidget() && bar->parentWidget()->objectName() == wrapper)
            return bar;
    }
    return nullptr;
}

// Presses one button of the group bar (groups true) or the member bar (groups false). The wait
// matters because Qt drops mouse clicks on a disabled widget: without it a press made during a
// reload would do nothing, and the test would fail much later. False means that the bar or button
// is absent or stayed disabled for the whole of Patience. Steps for a dialog that the press opens
// have to be registered with inNextDialog() beforehand.
bool clickButton(client::AccessGroupsPage& page, bool groups, int id)
{
    client::SmartToolBar* bar = toolBarOf(page, groups);
    QToolButton* button = bar ? bar->getToolButton(id) : nullptr;
    if (!button || !QTest::qWaitFor([button] { return button->isEnabled(); }, Patience))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Waits until the page has no task running, a reload included, and has
// taken its outcome in: it takes input again.
bool idle(client::AccessGroupsPage& page)
{
    // Both halves are needed: a finished task alone does not show that the page has been enabled
    // again, and an enabled page may still have a task running.
    return QTest::qWaitFor([&page] { return !page.getHasPendingManagedTask() && page.isEnabled(); }, Patience);
}

// The row of the view whose name column reads the text; a group row reads
// "<name> (<member count>)".
QModelIndex rowOf(QAbstractItemView* view, const QString& text)
{
    const QAbstractItemModel* model = view->model();
    // The group list has a single column, so its text is in column 0; the member table has
    // several, with the name in column 1.
    const int column = model->columnCount() > 1 ? 1 : 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column);
        if (index.data().toString() == text)
            return index;
    }
    // An invalid index means "not there", at least for now. The text must match in full, so "Late
    // (2)" is no longer found once a member has left and the row reads "Late (1)".
    return {};
}

// The texts of the selected rows, sorted, and then the current row's.
QStringList selectedAndCurrent(QAbstractItemView* view)
{
    // The last entry is always the current row, and the ones before it are the selection. One
    // group selected and current gives {"Night (1)", "Night (1)"}; a second selected group would
    // make it three entries. With no current row the last entry is an empty string, so the result
    // is never an empty list.
    QStringList texts;
    for (const QModelIndex& row : view->selectionModel()->selectedIndexes())
        texts << row.data().toString();
    // Sorted before the current row is appended: sorting afterwards would mix that row in with the
    // selected ones.
    texts.sort();
    return texts << view->currentIndex().data().toString();
}

// Clicks the rows, the first plainly and the others with Ctrl, once each has shown.
bool clickRows(QAbstractItemView* view, const QStringList& texts)
{
    // The lookup is handed over as a function and not as ready indexes, because a model index must
    // not be kept across a change of the model, and a row may appear only after a reload.
    return fixtures::clickRows(view, texts, Patience, [view](const QString& text) { return rowOf(view, text); });
}

// Picks the entry through the selector's search: type, go down, press Enter.
void pickMember(QDialog& dialog, const QString& name)
{
    // The QVERIFY and QTRY checks in here leave only this helper when they fail, not the test that
    // called it. The failure is still recorded, and callers can see it through
    // QTest::currentTestFailed().
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("entitySelector"));
    QVERIFY(field);
    field->setFocus();
    QTest::keyClicks(field, name);
    // The completer's list is a widget of its own, so the closing keys go to it and not to the
    // field. Down moves to the first match and Return takes it, so the typed name has to bring the
    // wanted entry to the top.
    QAbstractItemView* popup = field->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
}

// Runs the steps in the next access group dialog once it shows.
void inNextDialog(std::function<void(QDialog&)> steps)
{
    ::inNextDialog<client::AddAccessGroupDialog>([steps](client::AddAccessGroupDialog& dialog) { steps(dialog); });
}

// Looked up by its standard role and not by its caption, so the wording on the button does not
// matter. The dialog must have a button box named "buttonBox"; the result of the search is used
// without a check.
QPushButton* saveButton(QDialog& dialog)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save);
}

// Replaces the whole name by key presses, as an operator would. The old text is deleted first and
// separately, so that an empty name really leaves the field empty: typing nothing over a selection
// would keep the old text. The field must be visible, which it is not when the dialog is opened to
// change the group of users.
void typeName(QDialog& dialog, const QString& name)
{
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("accessGroupName"));
    QVERIFY(field && field->isVisible());
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, name);
}

} // namespace

// One program and one store serve all tests of the class, while each test gets a main window of
// its own. Whatever a test stores stays for the tests after it unless it removes it, so expected
// names and counts are either compared with a snapshot taken at the start or rest on the order of
// the slots below.
class tst_AccessGroupsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test runs these in the order of declaration. For example, "Day" is gone after the third
    // slot, while "Guards" with Dan in it is left alone there, since the refused names, the move
    // between groups and the crowded group all build on it. Bob ends the third slot in no group,
    // just as he began.
    void opensFromTheMenuOnEveryGroup();
    void memberSortingKeptInTheHistory();
    void groupCreatedRenamedGivenMembersAndDeleted();
    void namesTheDialogRefuses_data();
    void namesTheDialogRefuses();
    void usersMovedBetweenGroups();
    void uploadChoiceFollowsThePrivilege_data();
    void uploadChoiceFollowsThePrivilege();
    void aReaderSeesItReadOnlyAndIsRefusedTheSave();
    void anotherOperatorsLockIsNamed();
    void manyMembersScrollInASmallWindow();
    void nothingIsPressedWhileTheDeletionReloads();

private:
    // Gives the initialized page of a freshly opened main window, or null, which callers check at
    // once. The window's page holder keeps the page, so the pointer must not be deleted, nor used
    // after leaving the page.
    client::AccessGroupsPage* openPage(const QString& operatorName);
    client::core::IMainWindow* window() const { return program.mainWindow(); }
    // The stored groups by name, each with its members' display names.
    QMap<QString, QStringList> storedGroups();

    // Declared before the program that is built on it: members are constructed in this order and
    // destroyed in reverse, so the fixture outlives the program.
    fixtures::ScreenFixture screens{{{groupsPageKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // What each message box gets as its answer. It is read anew for every request, so a test can
    // change it between two presses, but has to do so before the press that brings up the box.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    fixtures::AllMessageBoxAnswers questions{[this](const ModalMessageBox::Request&) { return answer; }};
};

void tst_AccessGroupsPage::initTestCase()
{
    // Has to come first: the operators and entities below go into the backend's store, and if the
    // start failed there is nothing to fill, hence the early return.
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, {{groupsPageKey(), int(db::AdminPrivilegeAccessLevel::ReadAccess)}});
    screens.addOperator(Rival, {{groupsPageKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}});

    backend::StoreEntityService& store = screens.store();
    // Makes the user but does not save it; that happens for the whole set at the end. The
    // relations below already use the ids of the new entities, so they depend on create() having
    // given them.
    const auto newUser = [&store](const QString& name, bool guest) {
        auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
        user->setDisplayName(name);
        user->setIsGuest(guest);
        return user;
    };
    auto set = std::make_shared<DataSet>();
    auto day = std::static_pointer_cast<db::AccessGroup>(store.create(db::EntityType::AccessGroup));
    day->setName(QStringLiteral("Day"));
    auto office = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
    office->setName(QStringLiteral("Office"));
    const auto ann = newUser(QStringLiteral("Ann"), false);
    const auto bob = newUser(QStringLiteral("Bob"), false);
    const auto cyd = newUser(QStringLiteral("Cyd"), false);
    // The only guest. He belongs to no group, yet the page must leave him out: the first test
    // expects four names in the full table, and two users without a group where he would make
    // three.
    const auto visitor = newUser(QStringLiteral("Vic"), true);
    const auto dan = newUser(QStringLiteral("Dan"), false);
    auto guards = std::static_pointer_cast<db::AccessGroup>(store.create(db::EntityType::AccessGroup));
    guards->setName(QStringLiteral("Guards"));
    set->addEntities({day, guards}, DataSet::createdTag + db::AccessGroup::typeName);
    set->addEntities({office}, DataSet::createdTag + db::Department::typeName);
    set->addEntities({ann, bob, cyd, dan, visitor}, DataSet::createdTag + db::User::typeName);
    // The keys go user first, then group: Ann into "Day" and Dan into "Guards". Bob and Cyd get no
    // such relation, which makes them the users not in any group.
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), ann->getId(), day->getId()),
         RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), dan->getId(), guards->getId())},
        DataSet::createdTag);
    // Bob has a department but no access group. He still has to be listed among the users not in a
    // group, so this would expose a page that took the one membership for the other.
    set->addRelations({RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), bob->getId(), office->getId())},
                      DataSet::createdTag);
    store.persistDataSet(set);
}

void tst_AccessGroupsPage::cleanupTestCase()
{
    program.stop();
}

void tst_AccessGroupsPage::init()
{
    // The recorded boxes must not carry over. The first row of the upload test brings the "Upload
    // failed" warning and the second demands that there be none; with the old record kept, the
    // second would fail.
    questions.asked.clear();
    // Undoes what a test chose for itself. The lock test leaves this at Close, and the deletion in
    // the last test needs Yes again.
    answer = QMessageBox::Yes;
}

void tst_AccessGroupsPage::cleanup()
{
    // Runs after every test and every data row, failed ones included, so the next one signs in and
    // opens its page anew.
    program.closeMainWindow();
}

// Read from the store and not from the page, so it shows what was really saved. Keyed by name,
// which suits tests whose group names differ, be it only in letter case as with "Guards" and
// "guards". Both levels are sorted, so results can be compared directly.
QMap<QString, QStringList> tst_AccessGroupsPage::storedGroups()
{
    QMap<QString, QStringList> groups;
    QMap<int, QString> names;
    for (const auto& group : screens.stored<db::AccessGroup>()) {
        names[group->getId()] = group->getName();
        // Looking the name up is enough to insert it with an empty list. Without this a group that
        // has no members would be absent from the result, and a newly created empty group could
        // not be seen.
        groups[group->getName()];
    }
    QMap<int, QString> users;
    for (const auto& user : screens.stored<db::User>())
        users[user->getId()] = user->getDisplayName();
    // Maps each user id to the ids of that user's groups, the reverse of what is returned, so the
    // loop below turns it round. A user in two groups is listed under both. A relation to a group
    // that is not stored would appear under an empty name and so break a comparison.
    const auto links = screens.storedRelated(db::HandleType::AccessGroupUserRelation_AccessGroupHandle, users.keys());
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        for (const int group : it.value())
            groups[names.value(group)] << users.value(it.key());
    }
    for (auto& members : groups)
        members.sort();
    return groups;
}

client::AccessGroupsPage* tst_AccessGroupsPage::openPage(const QString& operatorName)
{
    if (!program.openLoadedPage<client::AccessGroupsPage>(operatorName, QStringLiteral("Access control"),
                                                          QStringLiteral("Access groups")))
        return nullptr;
    // Navigation may go on in later turns: the page is whichever is current then.
    const auto current = [this] { return dynamic_cast<client::AccessGroupsPage*>(window()->currentPage().get()); };
    QTest::qWait(20);
    // The page is looked up again on each call, so a null, a page of another kind and one that has
    // not finished its start all end as null here.
    return current() && current()->isInitialized() ? current() : nullptr;
}

void tst_AccessGroupsPage::opensFromTheMenuOnEveryGroup()
{
    client::AccessGroupsPage* page = openPage(Editor);
    QVERIFY(page);
    QCOMPARE(page->parentWidget(), window()->widget()->findChild<QFrame*>(QStringLiteral("pageWrapper")));
    auto* groups = page->findChild<QListView*>(QStringLiteral("entries"));
    auto* members = page->findChild<QTableView*>(QStringLiteral("details"));
    QVERIFY(groups && members);
    QCOMPARE(groups->model()->index(0, 0).data().toString(), QStringLiteral("(Users not in group)"));
    // The icon check below is not enough alone: a QIcon made from a file name is not null even
    // when that file does not exist.
    QVERIFY(QFile::exists(QStringLiteral(":/images/common-icons/blue-not_in_group.png")));
    QVERIFY(!groups->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    // On opening, every row is selected, the built-in one included: with "Day" and "Guards" stored
    // that makes three. This is why the member table then shows the users of all groups together.
    QCOMPARE(groups->selectionModel()->selectedIndexes().size(), groups->model()->rowCount());
    // Every user but the visitor, whatever their group.
    QStringList shown;
    for (int row = 0; row < members->model()->rowCount(); ++row)
        shown << members->model()->index(row, 1).data().toString();
    shown.sort();
    QCOMPARE(shown, (QStringList{"Ann", "Bob", "Cyd", "Dan"}));
    takeScreenPicture(window()->widget(), QStringLiteral("access-groups"));

    // The built-in row alone: the users in no group, and nothing to edit or delete.
    QVERIFY(clickRows(groups, {QStringLiteral("(Users not in group)")}));
    QTRY_COMPARE(members->model()->rowCount(), 2); // Bob and Cyd
    // The tooltip gives the reason why the group cannot be edited. The blank at its end is part of
    // the text compared.
    QCOMPARE(toolBarOf(*page, true)->getToolButton(client::uihelper::Edit)->toolTip(),
             QStringLiteral("Selection contains a built in item "));
    QVERIFY(!toolBarOf(*page, true)->getToolButton(client::uihelper::Delete2)->isEnabled());
}

// A header click sorts the member table; back from another page it sorts as
// it was left.
void tst_AccessGroupsPage::memberSortingKeptInTheHistory()
{
    client::AccessGroupsPage* page = openPage(Warden); // who may open the dashboard
    QVERIFY(page);
    auto* members = page->findChild<QTableView*>(QStringLiteral("details"));
    // Captures the pointer by reference on purpose: when members is set to the table of the
    // reopened page further down, the same lambda reads the new table and not the old one.
    const auto firstName = [&members] { return members->model()->index(0, 1).data().toString(); };
    QCOMPARE(firstName(), QStringLiteral("Ann"));
    // A click on the sorted "Name" header turns the order, a second one back.
    QHeaderView* header = members->horizontalHeader();
    // Aims at the middle of the section, in the coordinates of the header's viewport. Near the
    // edge of a section the header would take the press as the start of a resize and would not
    // sort.
    const auto clickHeader = [header](int section) {
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    QCOMPARE(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    clickHeader(1);
    QTRY_COMPARE(firstName(), QStringLiteral("Dan"));
    clickHeader(1);
    QTRY_COMPARE(firstName(), QStringLiteral("Ann"));
    // An odd number of clicks leaves the table in descending order, with Dan on top. Had it been
    // left ascending, a page that forgot its sorting would look the same as one that kept it.
    clickHeader(1);
    QTRY_COMPARE(firstName(), QStringLiteral("Dan"));

    QTest::mouseClick(window()->widget()->findChild<client::MenuLogo*>(), Qt::LeftButton);
    // The page has to be gone before going back; otherwise the wait below could be satisfied by
    // the page that is still open.
    QTRY_VERIFY(!dynamic_cast<client::AccessGroupsPage*>(window()->currentPage().get()));
    emit client::EventGuard::instance()->historyBack();
    // The condition is evaluated anew on every try. While another page is current the cast gives
    // null, which counts as "not yet".
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            auto* back = dynamic_cast<client::AccessGroupsPage*>(window()->currentPage().get());
            return back && back->isInitialized();
        }(),
        Patience);
    // Both pointers are fetched again, since going back need not show the same page object as
    // before.
    page = dynamic_cast<client::AccessGroupsPage*>(window()->currentPage().get());
    members = page->findChild<QTableView*>(QStringLiteral("details"));
    QCOMPARE(firstName(), QStringLiteral("Dan"));
}

void tst_AccessGroupsPage::groupCreatedRenamedGivenMembersAndDeleted()
{
    client::AccessGroupsPage* page = openPage(Editor);
    QVERIFY(page);
    auto* groups = page->findChild<QListView*>(QStringLiteral("entries"));
    auto* members = page->findChild<QTableView*>(QStringLiteral("details"));

    // Created through the dialog, with Bob in it.
    inNextDialog([](QDialog& dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(saveButton(dialog)->isEnabled(), Patience); // the locks came
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New access group"));
        typeName(dialog, QStringLiteral("Night"));
        pickMember(dialog, QStringLiteral("Bob"));
        takeScreenPicture(&dialog, QStringLiteral("access-group-dialog"));
        QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
    });
    QVERIFY(clickButton(*page, true, client::uihelper::Add));
    // A failed check inside the dialog steps leaves only those steps. Without this line the test
    // would go on and report a later failure that merely follows from the first.
    QVERIFY(!QTest::currentTestFailed());
    QTRY_COMPARE_WITH_TIMEOUT(storedGroups(),
                              (QMap<QString, QStringList>{{"Day", {"Ann"}}, {"Guards", {"Dan"}}, {"Night", {"Bob"}}}),
                              Patience);
    // The new group is the current one, alone; the page reloaded by itself,
    // once: every member counted once.
    QTRY_COMPARE_WITH_TIMEOUT(selectedAndCurrent(groups), (QStringList{"Night (1)", "Night (1)"}), Patience);
    QTRY_COMPARE(members->model()->rowCount(), 1);
    QVERIFY(idle(*page));
    QVERIFY(rowOf(groups, QStringLiteral("Day (1)")).isValid());

    // Renamed and given Cyd; a taken name is refused first.
    inNextDialog([](QDialog& dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(saveButton(dialog)->isEnabled(), Patience);
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("accessGroupName"));
        QCOMPARE(field->text(), QStringLiteral("Night"));
        typeName(dialog, QStringLiteral("Day"));
        QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
        // Read right after the click, without waiting: the refusal has to be there when the click
        // returns. The dialog stays open, and the same one is then used for the accepted name.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("validationLabel"))->text(),
                 QStringLiteral("The name has already been taken"));
        QVERIFY(dialog.isVisible());
        typeName(dialog, QStringLiteral("Late"));
        pickMember(dialog, QStringLiteral("Cyd"));
        QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
    });
    // No group is clicked first: the one just created is still the only selected row, so it is the
    // one being edited. The dialog confirms this by starting with "Night" in its name field.
    QVERIFY(clickButton(*page, true, client::uihelper::Edit));
    QVERIFY(!QTest::currentTestFailed());
    QTRY_COMPARE_WITH_TIMEOUT(
        storedGroups(), (QMap<QString, QStringList>{{"Day", {"Ann"}}, {"Guards", {"Dan"}}, {"Late", {"Bob", "Cyd"}}}),
        Patience);
    QTRY_COMPARE_WITH_TIMEOUT(selectedAndCurrent(groups), (QStringList{"Late (2)", "Late (2)"}), Patience);
    QVERIFY(idle(*page));

    // Bob taken out of his group, on the page itself under his lock.
    QVERIFY(clickRows(groups, {QStringLiteral("Late (2)")}));
    QVERIFY(clickRows(members, {QStringLiteral("Bob")}));
    // This is the member bar, so the button acts on the user selected in the table, and no dialog
    // is opened for it.
    QVERIFY(clickButton(*page, false, client::uihelper::Unassign));
    QTRY_COMPARE_WITH_TIMEOUT(storedGroups(),
                              (QMap<QString, QStringList>{{"Day", {"Ann"}}, {"Guards", {"Dan"}}, {"Late", {"Cyd"}}}),
                              Patience);

    // "Day" deleted once the question is answered Yes; No keeps it.
    QVERIFY(clickRows(groups, {QStringLiteral("Day (1)")}));
    answer = QMessageBox::No;
    QVERIFY(clickButton(*page, true, client::uihelper::Delete2));
    QCOMPARE(questions.asked.last().title, QStringLiteral("Delete access group?"));
    // That nothing happens cannot be waited for, so a deletion started in spite of the No gets a
    // short time to reach the store before the three groups are counted: "Day", "Guards" and
    // "Late".
    QTest::qWait(50);
    QCOMPARE(storedGroups().size(), 3);
    answer = QMessageBox::Yes;
    QVERIFY(clickButton(*page, true, client::uihelper::Delete2));
    QTRY_COMPARE_WITH_TIMEOUT(storedGroups(), (QMap<QString, QStringList>{{"Guards", {"Dan"}}, {"Late", {"Cyd"}}}),
                              Patience);
    // The built-in row, "Guards" and "Late".
    QTRY_COMPARE(groups->model()->rowCount(), 3);
}

// Only a new name of 3 to 50 characters that no other group holds is saved,
// as typed; letter case makes names differ.
void tst_AccessGroupsPage::namesTheDialogRefuses_data()
{
    // An empty message means that the name is accepted and must then be in the store exactly as
    // typed, blanks included. The lengths lie just outside the limits, 2 and 51 characters. The
    // "taken" rows need the group "Guards", which earlier tests leave in place.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << "Invalid access group name.";
    QTest::newRow("too short") << "ab"
                               << "Invalid access group name.";
    QTest::newRow("too long") << QString(51, QLatin1Char('x')) << "Invalid access group name.";
    QTest::newRow("taken") << "Guards"
                           << "The name has already been taken";
    QTest::newRow("taken, but for blanks") << " Guards  "
                                           << "The name has already been taken";
    QTest::newRow("other letter case") << "guards" << QString();
    QTest::newRow("blanks around") << "  Evening  " << QString();
}

void tst_AccessGroupsPage::namesTheDialogRefuses()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const auto before = storedGroups();
    client::AccessGroupsPage* page = openPage(Editor);
    QVERIFY(page);
    QString shown;
    inNextDialog([&](QDialog& dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(saveButton(dialog)->isEnabled(), Patience);
        typeName(dialog, typed);
        QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
        // An accepted name closes the dialog by itself, so there is no message to read and nothing
        // to cancel.
        if (message.isEmpty())
            return;
        shown = dialog.findChild<QLabel*>(QStringLiteral("validationLabel"))->text();
        QVERIFY(dialog.isVisible());
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        // A refusal leaves the dialog open, so it has to be closed by hand; otherwise the wait for
        // no open dialogs below would run out.
        QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QVERIFY(clickButton(*page, true, client::uihelper::Add));
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    if (!message.isEmpty()) {
        QCOMPARE(shown, message);
        QCOMPARE(storedGroups(), before);
        return;
    }
    // The snapshot plus the one new group, without members. For "guards" the map then holds both
    // spellings, as its keys differ by letter case.
    auto after = before;
    after.insert(typed, {});
    QTRY_COMPARE_WITH_TIMEOUT(storedGroups(), after, Patience);
}

// "Change group" on users of different groups offers "(None)" first; the
// group picked takes them all, "(None)" takes them out of every group.
void tst_AccessGroupsPage::usersMovedBetweenGroups()
{
    client::AccessGroupsPage* page = openPage(Editor);
    QVERIFY(page);
    auto* members = page->findChild<QTableView*>(QStringLiteral("details"));
    // Selects the users, opens the dialog from the member bar and picks the target. What the
    // dialog offered at first is noted inside the steps and compared only after it has closed, so
    // a wrong first entry does not leave the dialog standing open.
    const auto moveTo = [&](const QStringList& users, const QString& expectedFirst, const QString& target) {
        QVERIFY(clickRows(members, users));
        QString offered;
        inNextDialog([&](QDialog& dialog) {
            QTRY_VERIFY_WITH_TIMEOUT(saveButton(dialog)->isEnabled(), Patience);
            QVERIFY(!dialog.findChild<QLineEdit*>(QStringLiteral("accessGroupName"))->isVisible());
            auto* choice = dialog.findChild<QComboBox*>(QStringLiteral("accessGroupComboBox"));
            // Named by the label above it, not by its current entry.
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("accessGroupNameLabel"))->buddy(), choice);
            offered = choice->currentText();
            choice->setFocus();
            QTest::keyClicks(choice, target);
            // Confirms that the typing landed on exactly this entry. The names test has left a
            // group "guards" beside "Guards", and a search that ignores letter case could stop at
            // the wrong one.
            QCOMPARE(choice->currentText(), target);
            QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
        });
        QVERIFY(clickButton(*page, false, client::uihelper::Edit2));
        QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
        QCOMPARE(offered, expectedFirst);
    };

    // Dan is in "Guards" and Bob in no group, so there is no common group to offer and "(None)"
    // comes first. In the second move Bob is alone, and his own group is offered.
    moveTo({QStringLiteral("Dan"), QStringLiteral("Bob")}, QStringLiteral("(None)"), QStringLiteral("Guards"));
    QTRY_COMPARE_WITH_TIMEOUT(storedGroups().value(QStringLiteral("Guards")), (QStringList{"Bob", "Dan"}), Patience);
    // Once the page has taken the change in.
    QTRY_COMPARE_WITH_TIMEOUT(members->model()->index(rowOf(members, QStringLiteral("Bob")).row(), 4).data().toString(),
                              QStringLiteral("Guards"), Patience);
    QVERIFY(idle(*page));
    moveTo({QStringLiteral("Bob")}, QStringLiteral("Guards"), QStringLiteral("(None)"));
    QTRY_COMPARE_WITH_TIMEOUT(storedGroups().value(QStringLiteral("Guards")), QStringList{"Dan"}, Patience);
}

// The choice shows only to operators with full access to the upload page;
// they are told that the backend reached no controller, and told nothing when
// there is no controller to upload to.
void tst_AccessGroupsPage::uploadChoiceFollowsThePrivilege_data()
{
    // The first two columns after the operator set up the case, the last three are expected:
    // whether the box is visible, what the setting holds afterwards, and whether the warning came.
    // The first two rows differ only in the controller, and so only in the warning.
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("untick");
    QTest::addColumn<bool>("controller");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("warned");
    QTest::newRow("uploader, ticked") << Warden << false << true << true << true << true;
    QTest::newRow("uploader, ticked, no controller") << Warden << false << false << true << true << false;
    QTest::newRow("uploader, unticked") << Warden << true << true << true << false << false;
    QTest::newRow("no upload privilege") << Editor << false << true << false << false << false;
}

void tst_AccessGroupsPage::uploadChoiceFollowsThePrivilege()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, untick);
    QFETCH(bool, controller);
    QFETCH(bool, shown);
    QFETCH(bool, stored);
    QFETCH(bool, warned);
    if (controller) {
        auto acu = std::static_pointer_cast<db::ACU>(screens.store().create(db::EntityType::ACU));
        acu->setName(QStringLiteral("Gate"));
        auto set = std::make_shared<DataSet>();
        set->addEntities({acu}, DataSet::createdTag + db::ACU::typeName);
        screens.store().persistDataSet(set);
    }
    // Runs however the function is left, a failed check included. A controller left behind by the
    // first row would bring the warning in the second, which expects none.
    const auto noController = qScopeGuard([this] { screens.removeStored({db::EntityType::ACU}); });
    client::AccessGroupsPage* page = openPage(operatorName);
    QVERIFY(page);
    // The row's tag keeps the names apart, since a name already stored by an earlier row would be
    // refused. The cut keeps within the 50 characters a name may have; the longest at present,
    // "Upload uploader, ticked, no controller", has 38.
    const QString name = QStringLiteral("Upload %1").arg(QTest::currentDataTag()).left(50);
    bool visible = false;
    inNextDialog([&](QDialog& dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(saveButton(dialog)->isEnabled(), Patience);
        auto* upload = dialog.findChild<QCheckBox*>(QStringLiteral("cbxUploadImmediately"));
        // Noted while the dialog is open, as a widget in a closed dialog no longer counts as
        // visible. The comparison follows once the group has been stored.
        visible = upload->isVisible();
        if (untick) // on the box and its text, not the empty rest of its row
            QTest::mouseClick(upload, Qt::LeftButton, {}, QPoint(8, upload->height() / 2));
        typeName(dialog, name);
        QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
    });
    QVERIFY(clickButton(*page, true, client::uihelper::Add));
    QTRY_VERIFY_WITH_TIMEOUT(storedGroups().contains(name), Patience);
    QCOMPARE(visible, shown);
    // With nothing stored the setting reads as true, so a result of false proves that the unticked
    // choice was written, while true may also stand for the default.
    QCOMPARE(QSettings().value(QStringLiteral("ImmediateUpload"), true).toBool(), stored);
    const auto isUploadWarning = [](const ModalMessageBox::Request& request) {
        return request.title == QLatin1String("Upload failed");
    };
    if (warned)
        QTRY_VERIFY(std::any_of(questions.asked.cbegin(), questions.asked.cend(), isUploadWarning));
    else
        QVERIFY(std::none_of(questions.asked.cbegin(), questions.asked.cend(), isUploadWarning));
}

void tst_AccessGroupsPage::aReaderSeesItReadOnlyAndIsRefusedTheSave()
{
    const auto before = storedGroups();
    client::AccessGroupsPage* page = openPage(Reader);
    QVERIFY(page);
    auto* groups = page->findChild<QListView*>(QStringLiteral("entries"));
    // One row more than there are stored groups, for the built-in row.
    QCOMPARE(groups->model()->rowCount(), before.size() + 1);
    QVERIFY(page->findChildren<client::SmartToolBar*>().isEmpty());
    QVERIFY(!page->findChild<QFrame*>(QStringLiteral("listMenuWrapper"))->isVisible());
    QVERIFY(!page->findChild<QFrame*>(QStringLiteral("paneMenuWrapper"))->isVisible());
    // A double click opens no dialog.
    const QModelIndex group = groups->model()->index(1, 0);
    QTest::mouseDClick(groups->viewport(), Qt::LeftButton, {}, groups->visualRect(group).center());
    QTest::qWait(50);
    QVERIFY(client::UIFactory::openedDialogs.isEmpty());

    // What the page would send, sent anyway, is refused and changes nothing.
    const auto late = screens.stored<db::AccessGroup>().first();
    const auto cyd = screens.store().getMany(db::EntityType::User,
                                             common::Predicate(common::Predicate::Equal, db::User::DisplayName, "Cyd"),
                                             common::EntityQueryMethod::Current);
    QCOMPARE(cyd.size(), 1);
    auto changes = std::make_shared<DataSet>();
    changes->addRelations(
        {RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), cyd.first()->getId(), late->getId())},
        DataSet::deletedTag + db::AccessGroupUserRelation::typeName);
    // The context of the operator signed in by openPage(), hence the reader. The call goes
    // straight to the service, so it is the backend that has to refuse it: hidden tool bars alone
    // would not stop such a request.
    const auto auth = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
    QCOMPARE(failureOf(facade<common::IAccessControlAPIService>()->saveDataForAccessGroupsPage(
                 changes, auth->getCallerContext(), false, nullptr)),
             QStringLiteral("-1: Access denied"));
    QCOMPARE(storedGroups(), before);
}

void tst_AccessGroupsPage::anotherOperatorsLockIsNamed()
{
    // A second session beside that of the window. Its lock covers access groups as a whole and is
    // taken before the page opens, so the editor's dialog finds it already held.
    const common::CallerContext rival = fixtures::ScreenFixture::openSession(Rival)->getCallerContext();
    const auto locks = facade<common::IResourceLockService>();
    const QMap<common::LockableResource, common::ResourceLockType> groupsLocked{
        {{common::LockableResource::EntitySetKind, db::EntityType::AccessGroup, -1}, common::ResourceLockType::Write}};
    QVERIFY(resultOf(locks->acquireLocks(groupsLocked, rival)));
    const auto before = storedGroups();

    client::AccessGroupsPage* page = openPage(Editor);
    QVERIFY(page);
    // Set before the press, since the box is answered as soon as it is asked. With this answer no
    // dialog may remain open.
    answer = QMessageBox::Close;
    QVERIFY(clickButton(*page, true, client::uihelper::Add));
    QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Read-only mode"));
    QVERIFY2(questions.asked.first().text.contains(Rival), qPrintable(questions.asked.first().text));
    QTRY_VERIFY(client::UIFactory::openedDialogs.isEmpty());
    // An empty failure text means success. The lock has to go, because later tests wait for an
    // enabled Save button in the same kind of dialog.
    QCOMPARE(failureOf(locks->releaseLocks(groupsLocked, rival)), QString());
    QCOMPARE(storedGroups(), before);
}

// In a small window the members that do not fit are scrolled to, on the page
// and in the dialog; last, since the users it adds stay.
void tst_AccessGroupsPage::manyMembersScrollInASmallWindow()
{
    // The exact comparison matters, as a group "guards" from the names test may be stored too.
    int guards = 0;
    for (const auto& group : screens.stored<db::AccessGroup>()) {
        if (group->getName() == QLatin1String("Guards"))
            guards = group->getId();
    }
    auto set = std::make_shared<DataSet>();
    for (int number = 1; number <= 60; ++number) {
        auto user = std::static_pointer_cast<db::User>(screens.store().create(db::EntityType::User));
        // Two digits with a leading zero, from "Crowd 01" to "Crowd 60".
        user->setDisplayName(QStringLiteral("Crowd %1").arg(number, 2, 10, QLatin1Char('0')));
        set->addEntities({user}, DataSet::createdTag + db::User::typeName);
        set->addRelations({RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), user->getId(), guards)},
                          DataSet::createdTag);
    }
    screens.store().persistDataSet(set);
    client::AccessGroupsPage* page = openPage(Editor);
    QVERIFY(page);
    QWidget* frame = window()->widget();
    frame->show();
    auto* members = page->findChild<QTableView*>(QStringLiteral("details"));
    QTRY_VERIFY(members->model()->rowCount() > 60);
    // Delivers the layout requests still queued, so that the minimum sizes read below reckon with
    // the widgets as they now are.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The least window that shows the page without scrolling it.
    auto* area = frame->findChild<QScrollArea*>(QStringLiteral("pageScrollArea"));
    QVERIFY(area);
    const QLayout* content = area->widget()->layout();
    QSize least = content->totalMinimumSize();
    // Its wrapped texts need their height at that width.
    if (content->hasHeightForWidth())
        least.setHeight(std::max(least.height(), content->totalHeightForWidth(least.width())));
    // Adds whatever the window needs around the scroll area. With a frame of 1000 x 700, an area
    // of 900 x 600 and a content minimum of 600 x 400, the window becomes 700 x 500. The height is
    // never set below 300.
    least += frame->size() - area->size();
    frame->resize(least.width(), std::max(300, least.height()));
    // The whole table inside the window, its last row scrolled into view.
    QTRY_VERIFY(frame->rect().contains(QRect(members->mapTo(frame, QPoint()), members->size())));
    QVERIFY(members->verticalScrollBar()->isVisible());
    members->scrollToBottom();
    const QModelIndex last = members->model()->index(members->model()->rowCount() - 1, 1);
    QVERIFY(members->viewport()->rect().contains(members->visualRect(last).center()));
    takeScreenPicture(frame, QStringLiteral("access-groups-small-window"));

    inNextDialog([&](QDialog& dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(saveButton(dialog)->isEnabled(), Patience);
        auto* chosen = dialog.findChild<QListView*>(QStringLiteral("selectedEntityList"));
        QVERIFY(chosen && chosen->isVisible());
        // The 60 new users and Dan, the one member "Guards" had before.
        QCOMPARE(chosen->model()->rowCount(), 61);
        QVERIFY(chosen->verticalScrollBar()->isVisible());
        // Closed without saving, as only the scrolling is of interest here.
        dialog.reject();
    });
    QVERIFY(clickRows(page->findChild<QListView*>(QStringLiteral("entries")), {QStringLiteral("Guards (61)")}));
    QVERIFY(clickButton(*page, true, client::uihelper::Edit));
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
}

// The page saves a deletion at once and reloads. Meanwhile neither "add" nor
// the list takes a press, however pressed; after the reload "add" opens the
// dialog.
void tst_AccessGroupsPage::nothingIsPressedWhileTheDeletionReloads()
{
    auto set = std::make_shared<DataSet>();
    auto porch = std::static_pointer_cast<db::AccessGroup>(screens.store().create(db::EntityType::AccessGroup));
    // Stored before the page opens, so the first load already brings it, with no members: "Porch
    // (0)".
    porch->setName(QStringLiteral("Porch"));
    set->addEntities({porch}, DataSet::createdTag + db::AccessGroup::typeName);
    screens.store().persistDataSet(set);
    fixtures::HeldAnswer<common::AccessControlAPIService_GetDataForAccessGroupsPage> reload;
    client::AccessGroupsPage* page = openPage(Editor);
    QVERIFY(page);
    auto* groups = page->findChild<QListView*>(QStringLiteral("entries"));
    QVERIFY(clickRows(groups, {QStringLiteral("Porch (0)")}));
    // Held only now: the page's first load uses the same call and has to get through, whereas the
    // next one is the reload after the deletion.
    reload.hold();
    QVERIFY(clickButton(*page, true, client::uihelper::Delete2));
    QTRY_VERIFY_WITH_TIMEOUT(reload.waiting() > 0, Patience);
    // Checked without a wait: once the reload is asked for, the deletion must already be in the
    // store.
    QVERIFY(!storedGroups().contains(QStringLiteral("Porch")));

    QToolButton* add = toolBarOf(*page, true)->getToolButton(client::uihelper::Add);
    // A screen reader's press does not come as a mouse event, so a mouse click that has no effect
    // would prove nothing about it. Both the state reported to the reader and the press itself are
    // tried.
    QVERIFY(!fixtures::accessiblyEnabled(add));
    QVERIFY(!fixtures::accessiblePressClicks(add));
    QVERIFY(!groups->isEnabled());
    QVERIFY(client::UIFactory::openedDialogs.isEmpty());
    // Needed before idle(): as long as the answer is held the reload cannot finish, and the page
    // would never count as idle.
    reload.release();
    QVERIFY(idle(*page));
    QTRY_VERIFY_WITH_TIMEOUT(!rowOf(groups, QStringLiteral("Porch (0)")).isValid(), Patience);

    // Pressed again should the notice of the deletion bring one more reload.
    bool opened = false;
    inNextDialog([&opened](QDialog& dialog) {
        opened = true;
        dialog.reject();
    });
    // The order of the condition matters. Each try may press the button, but once the dialog has
    // opened, the first half is true and no further press follows, which could open a second
    // dialog that nobody closes.
    QTRY_VERIFY_WITH_TIMEOUT(opened || (add->isEnabled() && fixtures::accessiblePressClicks(add)), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(opened && client::UIFactory::openedDialogs.isEmpty(), Patience);
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_AccessGroupsPage)
#include "tst_AccessGroupsPage.moc"
