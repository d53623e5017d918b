// The users-and-departments page as the operator meets it: opened from the
// Users menu of the real main window over the in-process backend, its filter
// box driven through the selectors' search fields, its editor through the
// editor bar, and judged by what the page shows and the store holds.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "users/UsersAndDepartmentsPage.h"

#include "mainwindow/EventGuard.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "models/SortFilterIndicators.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "entitymanager/EntityManager.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "models/EntityModelMimeData.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "selectors/EntitySelector.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"
#include "widgets/MenuLogo.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QAccessible>
#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Full access to the page, through the screen fixture's clerk.
const QString& Editor = fixtures::Clerk;
// initTestCase adds both operators under the same page key as the clerk: the reader with
// ReadAccess, the rival with FullAccess. The reader shows what a lower level hides, and the rival
// competes for the locks the clerk's editor needs.
const QString Reader = QStringLiteral("reader");
const QString Rival = QStringLiteral("rival");
// Milliseconds, as an upper bound only: the waits that take it end as soon as their condition
// holds, so a larger value slows nothing but a failing run.
constexpr int Patience = 10000;
// Column numbers of the members table, counted from 0. Column 1 holds the user's name and is
// written as a plain 1 throughout, also in the markedColumns lists of the selector cases.
constexpr int DepartmentColumn = 4;
constexpr int GroupColumn = 5;

// The fixture member and initTestCase both take the key from here, so the three operators' rights
// to the page differ in level alone.
QString pageKey()
{
    return common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey();
}

// Stands for the set of users as a whole: EntitySetKind with -1 in place of an id. The lock on a
// single user in lockedUsersAreMarked has EntityKind and that user's id instead.
const QMap<common::LockableResource, common::ResourceLockType> UserSetLock{
    {{common::LockableResource::EntitySetKind, db::EntityType::User, -1}, common::ResourceLockType::Write}};

// A row's name, without what group rows (member count) and sub-department
// rows (parent) add.
QString nameOf(const QModelIndex& index)
{
    // Cuts one bracketed group at the very end, and only with a space before it: "Sales (Office)"
    // gives "Sales". "(Users not in groups)" has no space before its bracket and stays whole,
    // which the comparisons with NotInGroups and NotInDepartments need.
    static const QRegularExpression count(QStringLiteral(" \\([^()]*\\)$"));
    return index.data().toString().remove(count);
}

// The names in a column of every row shown below the parent, depth first.
QStringList shownRows(const QAbstractItemModel* model, const QModelIndex& parent = {}, int column = 0)
{
    QStringList texts;
    // The text comes from the asked column, but the descent goes through column 0, where Qt models
    // by convention hang their children. With any other column as parent a tree would seem to have
    // no sub-rows. A parent's name precedes its children's, so Office comes before Sales.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, column, parent);
        texts << nameOf(index) << shownRows(model, model->index(row, 0, parent), column);
    }
    return texts;
}

// Takes its list by value, so the caller's stays as it was. It is for comparisons in which the
// order of rows is not what is judged; the sorting checks call shownRows directly.
QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

// The selectors are told apart by the object name of the frame around them, since the class is the
// same for the three. The result is null when the frame or the selector in it is absent, which
// pick and unpick report as false.
client::core::EntitySelector* selectorIn(QWidget* page, const QString& frame)
{
    auto* holder = page->findChild<QFrame*>(frame);
    return holder ? holder->findChild<client::core::EntitySelector*>() : nullptr;
}

// Searches inside the editor bar alone, so a button of the same name elsewhere on the page cannot
// be taken for it. Null when the bar or the button is missing.
QPushButton* editorButton(QWidget* page, const char* name)
{
    auto* bar = page->findChild<QWidget*>(QStringLiteral("editorComponent"));
    return bar ? bar->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

// A missing bar or label reads as an empty text, so a retried comparison simply goes on waiting
// instead of touching a null pointer.
QString editorStatus(QWidget* page)
{
    auto* bar = page->findChild<QWidget*>(QStringLiteral("editorComponent"));
    auto* label = bar ? bar->findChild<QLabel*>(QStringLiteral("statusLabel")) : nullptr;
    return label ? label->text() : QString();
}

// Null has a meaning of its own here: aReaderOnlyViews takes it as proof that the reader has no
// department tool bar.
client::SmartToolBar* toolBarIn(QWidget* page, const QString& wrapper)
{
    auto* frame = page->findChild<QFrame*>(wrapper);
    return frame ? frame->findChild<client::SmartToolBar*>() : nullptr;
}

// Depth first, and the first match wins, so a name that stands on two levels yields the one met
// earlier. The index returned is in the asked column, while the descent uses column 0 as in
// shownRows. Not found gives an invalid index, whose row() is -1.
QModelIndex rowOf(const QAbstractItemModel* model, const QString& text, int column = 0, const QModelIndex& parent = {})
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, column, parent);
        if (nameOf(index) == text)
            return index;
        const QModelIndex below = rowOf(model, text, column, model->index(row, 0, parent));
        if (below.isValid())
            return below;
    }
    return {};
}

// Checks the entry through the selector's search, as an operator picks it.
bool pick(QWidget* page, const QString& frame, const QString& text)
{
    client::core::EntitySelector* selector = selectorIn(page, frame);
    auto* field = selector ? selector->findChild<QLineEdit*>(QStringLiteral("entitySelector")) : nullptr;
    if (!field)
        return false;
    // Focus has to come before the typing: a QLineEdit ties its completer to itself when it gains
    // focus, and the popup that the next lines wait for is the completer's.
    field->setFocus();
    QTest::keyClicks(field, text);
    QAbstractItemView* popup = field->completer()->popup();
    if (!QTest::qWaitFor([popup] { return popup->isVisible(); }, Patience))
        return false;
    // The typed text only narrows what the popup offers. The entry itself is found by its exact
    // name, at whatever depth, so another entry that merely contains the text is not taken by
    // mistake.
    const QModelIndex found = rowOf(popup->model(), text);
    if (!found.isValid()) {
        qWarning() << "Not offered:" << text << shownRows(popup->model());
        return false;
    }
    popup->setCurrentIndex(found);
    QTest::keyClick(popup, Qt::Key_Return);
    // The emptied field is the sign that the pick was taken. Returning sooner would let the caller
    // judge the lists before the check has had its effect.
    return QTest::qWaitFor([field] { return field->text().isEmpty(); }, Patience);
}

// Unchecks the entry as a click on its check box in the selector's browser does.
bool unpick(QWidget* page, const QString& frame, const QString& text)
{
    client::core::EntitySelector* selector = selectorIn(page, frame);
    // Looks in the selector's own model, so an entry that another selector's check has hidden
    // counts as not found and gives false. With no selector the index stays invalid, and the next
    // line stops before it uses the pointer.
    const QModelIndex found = selector ? rowOf(selector->model(), text) : QModelIndex();
    return found.isValid() && selector->model()->setData(found, Qt::Unchecked, Qt::CheckStateRole);
}

bool headerFiltered(const QAbstractItemModel* model, int column)
{
    // An icon in the header counts as the filter mark. That does not work for column 1, which also
    // shows an icon for being sorted, so callers leave that column out or compare the pictures.
    return model->headerData(column, Qt::Horizontal, Qt::DecorationRole).isValid();
}

// One selector pick: the frame of the selector and the entry's text; a
// text after "-" unchecks that entry.
using Pick = QPair<QString, QString>;
const QString Users = QStringLiteral("userSelectorFrame");
const QString Groups = QStringLiteral("accessGroupSelectorFrame");
const QString Departments = QStringLiteral("departmentSelectorFrame");
// The opening bracket sorts before letters, which is why these two labels stand first in the
// expected lists that are compared with sorted() rows.
const QString NotInGroups = QStringLiteral("(Users not in groups)");
const QString NotInDepartments = QStringLiteral("(Users not in departments)");

// The controls shown below the interface that assistive tools would
// announce without a name, each as its class, object name and description.
// Tables and trees are not entered: their cells are named by their data.
QStringList unnamedControls(QAccessibleInterface* at)
{
    static const QList<QAccessible::Role> controls{
        QAccessible::PushButton,  QAccessible::ButtonMenu,   QAccessible::ButtonDropDown, QAccessible::CheckBox,
        QAccessible::RadioButton, QAccessible::EditableText, QAccessible::ComboBox,       QAccessible::SpinBox};
    static const QList<QAccessible::Role> views{QAccessible::Table, QAccessible::Tree, QAccessible::List};
    QStringList found;
    for (int i = 0; i < at->childCount(); ++i) {
        QAccessibleInterface* child = at->child(i);
        // A hidden child is skipped together with everything below it, so a control counts only
        // while the operator could meet it. This is why the page is examined once while viewing
        // and once more while editing, when the editor bar shows other buttons.
        if (!child || child->state().invisible)
            continue;
        if (controls.contains(child->role()) && child->text(QAccessible::Name).isEmpty()) {
            QObject* object = child->object();
            found << QStringLiteral("%1 %2 (%3)")
                         .arg(object ? object->metaObject()->className() : "?",
                              object ? object->objectName() : QString(), child->text(QAccessible::Description));
        }
        // An unnamed control is itself entered as well, so one that sits inside another is listed
        // separately.
        if (!views.contains(child->role()))
            found << unnamedControls(child);
    }
    return found;
}

// The first interface of the role and name below the one given, as a tool
// walking down the window from child to child meets it.
QAccessibleInterface* reachable(QAccessibleInterface* at, QAccessible::Role role, const QString& name)
{
    // The test of "at" in the loop condition ends the walk for a null interface, whether the
    // caller passed it or a child turned out null in the recursion. Each child is compared before
    // its own subtree. Unlike unnamedControls, this walk also goes through hidden children.
    for (int i = 0; at && i < at->childCount(); ++i) {
        QAccessibleInterface* child = at->child(i);
        if (child && child->role() == role && child->text(QAccessible::Name) == name)
            return child;
        if (QAccessibleInterface* below = reachable(child, role, name))
            return below;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order declared, and runs init and cleanup around each data
// row, not just around each function. The window is therefore new for every case, while the store
// is filled once in initTestCase and shared by them.
class tst_UsersAndDepartmentsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void listsTheStoresUsersAndDepartments();
    void sortingAndFiltersKeptInTheHistory();
    void selectorsNarrowTheMembersAndEachOther_data();
    void selectorsNarrowTheMembersAndEachOther();
    void resetClearsTheSelectors();
    void checksStayWhileTheListsNarrow();
    void listsFollowAUsersGroupWhileFiltered();
    void revertKeepsFiltersAndExpandedDepartments();
    void editingLocksTheUsersAndAnotherOperatorIsNamed();
    void lockedUsersAreMarked();
    void aReaderOnlyViews();
    void toolBarRulesFollowSelectionAndEditing();
    void departmentNamesAreCheckedBeforeSaving_data();
    void departmentNamesAreCheckedBeforeSaving();
    void editingAUserAsksOnlyAfterAChange_data();
    void editingAUserAsksOnlyAfterAChange();
    void assistiveToolsNameEveryControlAndTheDepartmentNameEditor();

private:
    client::UsersAndDepartmentsPage* openPage(const QString& operatorName);
    QTableView* members(QWidget* page) const { return page->findChild<QTableView*>(QStringLiteral("members")); }
    QTreeView* tree(QWidget* page) const { return page->findChild<QTreeView*>(QStringLiteral("departments")); }
    // Sorted by name, so it tells which users are shown but not in what order. A check of the
    // order has to call shownRows on the members' model.
    QStringList shownMembers(QWidget* page) const { return sorted(shownRows(members(page)->model(), {}, 1)); }
    bool startEditing(QWidget* page);
    int idOf(const QString& departmentName);

    // Declared before program, which is built from a reference to it. Members are constructed in
    // this order and destroyed in reverse, so the screens outlive the program that uses them.
    fixtures::ScreenFixture screens{{{pageKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Records the message boxes in "asked", with title and text. Tests use it both ways: one entry
    // where a question is due, none where the page should go ahead silently.
    fixtures::AllMessageBoxAnswers questions;
};

void tst_UsersAndDepartmentsPage::initTestCase()
{
    program.start();
    // The operators and the store below are reached through the fixture, so nothing is filled in
    // unless it has started.
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, {{pageKey(), int(Level::ReadAccess)}});
    screens.addOperator(Rival, {{pageKey(), int(Level::FullAccess)}});

    // Office > Sales; Lab; Empty (nobody); Spare (renamed by the last test).
    // Ann: Office, Day. Bob: Sales, Night. Cyd: no department, Day. Dan: Lab,
    // no group. Eve: neither.
    backend::StoreEntityService& store = screens.store();
    // The relations further down are keyed by getId() before anything is persisted, so an entity
    // needs its id from the moment it is created. That is why entities come from the store, while
    // the relation objects are made with make_shared.
    const auto make = [&store](db::EntityType type) { return store.create(type); };
    const auto department = [&make](const QString& name) {
        auto created = std::static_pointer_cast<db::Department>(make(db::EntityType::Department));
        created->setName(name);
        return created;
    };
    const auto group = [&make](const QString& name) {
        auto created = std::static_pointer_cast<db::AccessGroup>(make(db::EntityType::AccessGroup));
        created->setName(name);
        return created;
    };
    QMap<QString, std::shared_ptr<db::User>> users;
    for (const QString& name : QStringList{"Ann", "Bob", "Cyd", "Dan", "Eve"}) {
        auto user = std::static_pointer_cast<db::User>(make(db::EntityType::User));
        user->setDisplayName(name);
        // Gives the "active" text that the first test expects in the status column.
        user->setIsActive(true);
        users[name] = user;
    }
    const auto office = department(QStringLiteral("Office"));
    const auto sales = department(QStringLiteral("Sales"));
    const auto lab = department(QStringLiteral("Lab"));
    const auto empty = department(QStringLiteral("Empty"));
    const auto spare = department(QStringLiteral("Spare"));
    const auto day = group(QStringLiteral("Day"));
    const auto night = group(QStringLiteral("Night"));
    auto set = std::make_shared<DataSet>();
    // The tag carries the type's name, so each call adds entities of one type only; mixing
    // departments and groups in one list would put them under the wrong tag.
    set->addEntities({office, sales, lab, empty, spare}, DataSet::createdTag + db::Department::typeName);
    set->addEntities({day, night}, DataSet::createdTag + db::AccessGroup::typeName);
    set->addEntities({users["Ann"], users["Bob"], users["Cyd"], users["Dan"], users["Eve"]},
                     DataSet::createdTag + db::User::typeName);
    const auto inDepartment = [&users](const QString& user, const std::shared_ptr<db::Department>& to) {
        return RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), users[user]->getId(), to->getId());
    };
    const auto inGroup = [&users](const QString& user, const std::shared_ptr<db::AccessGroup>& to) {
        return RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), users[user]->getId(), to->getId());
    };
    // Sales under Office takes two relations with their keys swapped: the parent relation runs
    // from Sales to Office, the sub-departments relation from Office to Sales. Leaving one out
    // would describe the tree from one end only.
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::DepartmentParentRelation>(), sales->getId(), office->getId()),
         RelationWithKeys(std::make_shared<db::DepartmentSubDepartmentsRelation>(), office->getId(), sales->getId()),
         inDepartment("Ann", office), inDepartment("Bob", sales), inDepartment("Dan", lab), inGroup("Ann", day),
         inGroup("Bob", night), inGroup("Cyd", day)},
        DataSet::createdTag);
    // Bob holds two cards, the others none.
    for (const QString& number : QStringList{"1001", "1002"}) {
        auto card = std::static_pointer_cast<db::Card>(make(db::EntityType::Card));
        card->setNumber(number);
        set->addEntities({card}, DataSet::createdTag + db::Card::typeName);
        // The user's id comes first and the card's second. Bob gets one relation for each of the
        // two cards, hence the "2" in his card column and the "0" in Ann's.
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::CardUserRelation>(), users["Bob"]->getId(), card->getId())},
            DataSet::createdTag);
    }
    // Entities and relations go to the store in one set, so the relations arrive together with the
    // records whose ids they hold.
    store.persistDataSet(set);
}

void tst_UsersAndDepartmentsPage::cleanupTestCase()
{
    program.stop();
}

void tst_UsersAndDepartmentsPage::init()
{
    // Runs before each data row, so a check such as asked.size() == 1 counts the boxes of the
    // current case alone.
    questions.asked.clear();
}

void tst_UsersAndDepartmentsPage::cleanup()
{
    // Qt Test calls this after a failed case too, so a page left in edit mode by a failure does
    // not stay open into the next case.
    program.closeMainWindow();
}

client::UsersAndDepartmentsPage* tst_UsersAndDepartmentsPage::openPage(const QString& operatorName)
{
    // Null from any of the steps here means that the page could not be opened, loaded or shown in
    // time. Callers must check the result with QVERIFY before using it, because QVERIFY returns
    // from the test on failure and so keeps the null pointer from being used.
    auto* page = program.openLoadedPage<client::UsersAndDepartmentsPage>(operatorName, QStringLiteral("Users"),
                                                                         QStringLiteral("Users and departments"));
    if (!page)
        return nullptr;
    // Shown, so that the selectors' search offers its entries.
    QWidget* frame = program.mainWindow()->widget();
    frame->show();
    if (!QTest::qWaitForWindowExposed(frame))
        return nullptr;
    // The page's widgets show in a later turn.
    if (!QTest::qWaitFor([&] { return page->findChild<QWidget*>(QStringLiteral("bgFrame"))->isVisible(); }, Patience))
        return nullptr;
    return page;
}

bool tst_UsersAndDepartmentsPage::startEditing(QWidget* page)
{
    // Starts from viewing mode and returns true once the save button shows, which is how these
    // tests recognise an open editor. A hidden edit button gives false at once. Where editing is
    // expected to be refused, the test clicks the button itself, since this function would wait in
    // vain for the whole of Patience.
    QPushButton* edit = editorButton(page, "editButton");
    if (!edit || !edit->isVisible())
        return false;
    QTest::mouseClick(edit, Qt::LeftButton);
    return QTest::qWaitFor([page] { return editorButton(page, "saveButton")->isVisible(); }, Patience);
}

int tst_UsersAndDepartmentsPage::idOf(const QString& departmentName)
{
    // Reads the stored departments, not the page's entities, so a department added on the page but
    // not saved is not found. 0 means none, and callers rely on it: "== 0" for not stored, "> 0"
    // for stored.
    for (const auto& department : screens.stored<db::Department>()) {
        if (department->getName() == departmentName)
            return department->getId();
    }
    return 0;
}

void tst_UsersAndDepartmentsPage::listsTheStoresUsersAndDepartments()
{
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QTableView* table = members(page);
    QVERIFY(table);
    const QAbstractItemModel* model = table->model();
    // Sorted by name, ascending, when nothing was saved.
    QCOMPARE(shownRows(model, {}, 1), (QStringList{"Ann", "Bob", "Cyd", "Dan", "Eve"}));
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("User ID"));
    QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Status"));
    // Finds the user's row by the name in column 1, then reads another column of that row, so the
    // checks do not depend on how the table is sorted.
    const auto cell = [model](const QString& user, int column) {
        return model->index(rowOf(model, user, 1).row(), column).data().toString();
    };
    QCOMPARE(cell("Ann", DepartmentColumn), QStringLiteral("Office"));
    QCOMPARE(cell("Eve", DepartmentColumn), QStringLiteral("None"));
    QCOMPARE(cell("Dan", GroupColumn), QStringLiteral("None"));
    QCOMPARE(cell("Bob", GroupColumn), QStringLiteral("Night"));
    QCOMPARE(cell("Ann", 2), QString()); // no validity end
    QCOMPARE(cell("Ann", 3), QStringLiteral("0"));
    QCOMPARE(cell("Bob", 3), QStringLiteral("2"));
    QCOMPARE(cell("Ann", 6), QStringLiteral("active"));
    // Besides the word "None", the group cell of a user without a group has to carry an icon.
    QVERIFY(!model->index(rowOf(model, "Dan", 1).row(), GroupColumn).data(Qt::DecorationRole).value<QIcon>().isNull());
    // Column 1 is left out because it is sorted and so shows an icon without being filtered.
    for (int column : {0, 2, 3, DepartmentColumn, GroupColumn, 6})
        QVERIFY2(!headerFiltered(model, column), qPrintable(QString::number(column)));

    QCOMPARE(sorted(shownRows(tree(page)->model())), (QStringList{"Empty", "Lab", "Office", "Sales", "Spare"}));
    // An invalid parent is how a Qt model marks a top-level row; Sales, checked next, has Office
    // as its parent instead.
    QVERIFY(!rowOf(tree(page)->model(), "Office").parent().isValid());
    QCOMPARE(rowOf(tree(page)->model(), "Sales").parent().data().toString(), QStringLiteral("Office"));

    QCOMPARE(sorted(shownRows(selectorIn(page, Users)->model())), (QStringList{"Ann", "Bob", "Cyd", "Dan", "Eve"}));
    // Groups and departments each offer one entry more than the store holds, for users that belong
    // to none. The users selector has no such entry.
    QCOMPARE(sorted(shownRows(selectorIn(page, Groups)->model())), (QStringList{NotInGroups, "Day", "Night"}));
    QCOMPARE(sorted(shownRows(selectorIn(page, Departments)->model())),
             (QStringList{NotInDepartments, "Empty", "Lab", "Office", "Sales", "Spare"}));
    takeScreenPicture(page->window(), QStringLiteral("users-and-departments"));
}

// Back from another page, the members sort and filter as they were left.
void tst_UsersAndDepartmentsPage::sortingAndFiltersKeptInTheHistory()
{
    client::UsersAndDepartmentsPage* page = openPage(fixtures::Warden); // who may open the dashboard
    QVERIFY(page);
    // Day leaves Ann and Cyd, and the descending sort turns them into Cyd, Ann. A single list thus
    // shows both settings: a lost filter would add names, and a lost sort would swap these two.
    QVERIFY(pick(page, Groups, "Day"));
    members(page)->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(shownRows(members(page)->model(), {}, 1), (QStringList{"Cyd", "Ann"}));

    QTest::mouseClick(program.mainWindow()->widget()->findChild<client::MenuLogo*>(), Qt::LeftButton);
    // The page has to be gone before going back, or the checks below could be met by the page that
    // was never left.
    QTRY_VERIFY(!dynamic_cast<client::UsersAndDepartmentsPage*>(program.mainWindow()->currentPage().get()));
    emit client::EventGuard::instance()->historyBack();
    // Asks the main window anew on each call and gives null while another page is current, so the
    // wait below tests it for null before calling isInitialized().
    const auto current = [this] {
        return dynamic_cast<client::UsersAndDepartmentsPage*>(program.mainWindow()->currentPage().get());
    };
    QTRY_VERIFY_WITH_TIMEOUT(current() && current()->isInitialized(), Patience);
    // The earlier pointer belongs to the page that was left, so the rest of the test must use the
    // one that is current now.
    page = current();
    QCOMPARE(shownRows(members(page)->model(), {}, 1), (QStringList{"Cyd", "Ann"}));
    // The rows alone would not show that the selector got its check back; exactly one checked
    // group does.
    QCOMPARE(static_cast<client::core::CheckableEntityModel*>(selectorIn(page, Groups)->model())
                 ->getCheckedEntities()
                 .size(),
             1);
}

void tst_UsersAndDepartmentsPage::selectorsNarrowTheMembersAndEachOther_data()
{
    // The picks are applied in the order given, and the other columns describe the page after the
    // last one. markedColumns lists the headers that show a filter: 1 for users, 4 for
    // departments, 5 for groups.
    QTest::addColumn<QList<Pick>>("picks");
    QTest::addColumn<QStringList>("shownMembers");
    QTest::addColumn<QStringList>("offeredUsers");
    QTest::addColumn<QStringList>("offeredGroups");
    QTest::addColumn<QStringList>("offeredDepartments");
    QTest::addColumn<QList<int>>("markedColumns");

    const QStringList everyDepartment{NotInDepartments, "Empty", "Lab", "Office", "Sales", "Spare"};
    const QStringList everyGroup{NotInGroups, "Day", "Night"};
    // Nobody is in Empty, so no member and no user is left, and of the groups only the entry for
    // users without one. The departments stay whole because a selector's own check does not narrow
    // its own list.
    QTest::newRow("a department without users")
        << QList<Pick>{{Departments, "Empty"}} << QStringList() << QStringList() << QStringList{NotInGroups}
        << everyDepartment << QList<int>{DepartmentColumn};
    // Checking a department checks its sub-departments; the users selector
    // and the groups follow, the departments stay.
    QTest::newRow("a department and its sub-department")
        << QList<Pick>{{Departments, "Office"}} << QStringList{"Ann", "Bob"} << QStringList{"Ann", "Bob"} << everyGroup
        << everyDepartment << QList<int>{DepartmentColumn};
    // Dan and Eve have no group. Dan brings in Lab and Eve has no department, so Office, Sales and
    // Empty drop out of the departments, while the groups selector keeps its full list.
    QTest::newRow("users in no group") << QList<Pick>{{Groups, NotInGroups}} << QStringList{"Dan", "Eve"}
                                       << QStringList{"Dan", "Eve"} << everyGroup
                                       << QStringList{NotInDepartments, "Lab"} << QList<int>{GroupColumn};
    // Checks within one selector add up: Day gives Ann and Cyd, the other entry gives Dan and Eve.
    // Their departments are Office from Ann and Lab from Dan.
    QTest::newRow("a group and the users in no group")
        << QList<Pick>{{Groups, "Day"}, {Groups, NotInGroups}} << QStringList{"Ann", "Cyd", "Dan", "Eve"}
        << QStringList{"Ann", "Cyd", "Dan", "Eve"} << everyGroup << QStringList{NotInDepartments, "Lab", "Office"}
        << QList<int>{GroupColumn};
    // With a group checked the departments offer only its users' ones: Sales
    // is hidden and stays unchecked when Office is checked.
    QTest::newRow("a group and a department meet")
        << QList<Pick>{{Groups, "Day"}, {Departments, "Office"}} << QStringList{"Ann"} << QStringList{"Ann"}
        << QStringList{NotInGroups, "Day"} << QStringList{NotInDepartments, "Office"}
        << QList<int>{DepartmentColumn, GroupColumn};
    // Cyd and Eve have no department and Dan is in Lab, so three users remain. Of these only Cyd
    // has a group, which leaves Day and hides Night.
    QTest::newRow("users in no department and a department")
        << QList<Pick>{{Departments, NotInDepartments}, {Departments, "Lab"}} << QStringList{"Cyd", "Dan", "Eve"}
        << QStringList{"Cyd", "Dan", "Eve"} << QStringList{NotInGroups, "Day"} << everyDepartment
        << QList<int>{DepartmentColumn};
    QTest::newRow("users in no department, groups follow")
        << QList<Pick>{{Departments, NotInDepartments}} << QStringList{"Cyd", "Eve"} << QStringList{"Cyd", "Eve"}
        << QStringList{NotInGroups, "Day"} << everyDepartment << QList<int>{DepartmentColumn};
    // A user's department comes with its ancestors.
    QTest::newRow("one user") << QList<Pick>{{Users, "Bob"}} << QStringList{"Bob"}
                              << QStringList{"Ann", "Bob", "Cyd", "Dan", "Eve"} << QStringList{NotInGroups, "Night"}
                              << QStringList{NotInDepartments, "Office", "Sales"} << QList<int>{1};
    // The users list stays whole although only Eve is shown as a member: a check among the users
    // narrows the other two selectors, not the one it was made in.
    QTest::newRow("a user without a department")
        << QList<Pick>{{Users, "Eve"}} << QStringList{"Eve"} << QStringList{"Ann", "Bob", "Cyd", "Dan", "Eve"}
        << QStringList{NotInGroups} << QStringList{NotInDepartments} << QList<int>{1};
    // A check and its uncheck give every list back whole.
    QTest::newRow("a department checked and unchecked")
        << QList<Pick>{{Departments, "Office"}, {Departments, "-Office"}}
        << QStringList{"Ann", "Bob", "Cyd", "Dan", "Eve"} << QStringList{"Ann", "Bob", "Cyd", "Dan", "Eve"}
        << everyGroup << everyDepartment << QList<int>();
    QTest::newRow("users in no group checked and unchecked")
        << QList<Pick>{{Groups, NotInGroups}, {Groups, "-" + NotInGroups}}
        << QStringList{"Ann", "Bob", "Cyd", "Dan", "Eve"} << QStringList{"Ann", "Bob", "Cyd", "Dan", "Eve"}
        << everyGroup << everyDepartment << QList<int>();
    // Checks in different selectors must both hold: Lab leaves Dan, and he has no group. The
    // groups list is short here, unlike in the case with that check alone, because Lab narrows it.
    QTest::newRow("a department, then users in no group")
        << QList<Pick>{{Departments, "Lab"}, {Groups, NotInGroups}} << QStringList{"Dan"} << QStringList{"Dan"}
        << QStringList{NotInGroups} << QStringList{NotInDepartments, "Lab"}
        << QList<int>{DepartmentColumn, GroupColumn};
    // The checks are taken back in the order they were made, not in reverse, so the lists must
    // recover without relying on the last check going first.
    QTest::newRow("users in no group, then a department, then neither")
        << QList<Pick>{{Groups, NotInGroups}, {Departments, "Lab"}, {Groups, "-" + NotInGroups}, {Departments, "-Lab"}}
        << QStringList{"Ann", "Bob", "Cyd", "Dan", "Eve"} << QStringList{"Ann", "Bob", "Cyd", "Dan", "Eve"}
        << everyGroup << everyDepartment << QList<int>();
    // Ann and Bob are checked, then Sales leaves only Bob. Ann also disappears from the offered
    // users, as a check in another selector narrows that list whether or not its entries are
    // checked.
    QTest::newRow("checked users within a department")
        << QList<Pick>{{Users, "Ann"}, {Users, "Bob"}, {Departments, "Sales"}} << QStringList{"Bob"}
        << QStringList{"Bob"} << QStringList{NotInGroups, "Night"} << QStringList{NotInDepartments, "Office", "Sales"}
        << QList<int>{1, DepartmentColumn};
}

// Each case starts from a fresh page with nothing checked.
void tst_UsersAndDepartmentsPage::selectorsNarrowTheMembersAndEachOther()
{
    QFETCH(QList<Pick>, picks);
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    for (const Pick& entry : picks) {
        // The dash is a mark of the test data and is cut off before the entry is looked up. This
        // works because no entry's own name begins with one.
        const bool off = entry.second.startsWith(QLatin1Char('-'));
        QVERIFY2(off ? unpick(page, entry.first, entry.second.mid(1)) : pick(page, entry.first, entry.second),
                 qPrintable(entry.second));
    }

    // QTEST compares with the data column of that name for the current row, so the names here must
    // match those given to addColumn.
    QTEST(shownMembers(page), "shownMembers");
    QTEST(sorted(shownRows(selectorIn(page, Users)->model())), "offeredUsers");
    QTEST(sorted(shownRows(selectorIn(page, Groups)->model())), "offeredGroups");
    QTEST(sorted(shownRows(selectorIn(page, Departments)->model())), "offeredDepartments");
    QFETCH(QList<int>, markedColumns);
    const QAbstractItemModel* model = members(page)->model();
    // Checked in both directions: a listed column must carry the mark, and one that is not listed
    // must be without it.
    for (int column : {DepartmentColumn, GroupColumn})
        QCOMPARE(headerFiltered(model, column), markedColumns.contains(column));
    // The name column is sorted, so its icon is the combined one while filtered.
    const QVariant nameIcon = model->headerData(1, Qt::Horizontal, Qt::DecorationRole);
    const QVariant sortedAndFiltered = client::SortFilterIndicators::headerIcon(true, true, Qt::AscendingOrder);
    // Two QIcon objects have no equality operator, so both are drawn at 16 pixels and the images
    // compared. The outcome must equal whether column 1 is listed: an unfiltered name column has
    // to look different from the combined icon.
    QCOMPARE(nameIcon.value<QIcon>().pixmap(16).toImage() == sortedAndFiltered.value<QIcon>().pixmap(16).toImage(),
             markedColumns.contains(1));
}

// The rows that stay shown keep their checks through the other selectors'
// changes; a row hidden loses its check and comes back unchecked.
void tst_UsersAndDepartmentsPage::checksStayWhileTheListsNarrow()
{
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    const auto checked = [page](const QString& frame) {
        QStringList names;
        auto* model = static_cast<client::core::CheckableEntityModel*>(selectorIn(page, frame)->model());
        for (const QModelIndex& index : model->getCheckedIndices(false))
            names << nameOf(index);
        return sorted(names);
    };
    QVERIFY(pick(page, Users, "Ann"));
    QVERIFY(pick(page, Users, "Bob"));
    // Ann and Bob keep Office and Sales on offer, so checking Office also checks Sales, and
    // neither user loses the check.
    QVERIFY(pick(page, Departments, "Office"));
    QCOMPARE(checked(Departments), (QStringList{"Office", "Sales"}));
    // Day leaves Ann alone: Bob and Sales are hidden by it and lose their checks, while Ann and
    // Office stay shown and keep theirs.
    QVERIFY(pick(page, Groups, "Day"));
    QCOMPARE(shownMembers(page), QStringList{"Ann"});
    QCOMPARE(checked(Users), QStringList{"Ann"});
    QCOMPARE(checked(Departments), QStringList{"Office"});
    QCOMPARE(checked(Groups), QStringList{"Day"});
    // With Day unchecked, Office is still checked but Sales no longer is, so only Ann is offered.
    // Had Sales kept its check while hidden, Bob would come back here.
    QVERIFY(unpick(page, Groups, "Day"));
    QCOMPARE(sorted(shownRows(selectorIn(page, Users)->model())), QStringList{"Ann"});
    QCOMPARE(shownMembers(page), QStringList{"Ann"});
    QCOMPARE(checked(Users), QStringList{"Ann"});
    QCOMPARE(checked(Departments), QStringList{"Office"});
}

// A user joins and leaves a group while the users in no group are shown:
// the members and the other lists follow.
void tst_UsersAndDepartmentsPage::listsFollowAUsersGroupWhileFiltered()
{
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(pick(page, Groups, NotInGroups));
    QCOMPARE(shownMembers(page), (QStringList{"Dan", "Eve"}));
    // Takes the entity manager behind the page's own selector, so the change below is made to the
    // entities the page shows. Nothing is saved to the store.
    auto manager = selectorIn(page, Users)->model()->entityManager();
    std::shared_ptr<db::User> dan;
    // Goes through the whole list and keeps the match; with none the pointer stays null, which the
    // QVERIFY below catches before the user is changed.
    for (const auto& user : manager->getAll<db::User>(common::EntityQueryMethod::Current))
        dan = user->getDisplayName() == QStringLiteral("Dan") ? user : dan;
    std::shared_ptr<db::AccessGroup> day;
    for (const auto& group : manager->getAll<db::AccessGroup>(common::EntityQueryMethod::Current))
        day = group->getName() == QStringLiteral("Day") ? group : day;
    QVERIFY(dan && day);
    // Dan now has a group and no longer fits the check, so only Eve remains. Lab was on offer
    // because of him alone and goes too.
    dan->setAccessGroup(day);
    // The members follow in a later turn of the event loop, hence the retry. Once they have
    // changed, the selectors' lists are compared without waiting.
    QTRY_COMPARE(shownMembers(page), QStringList{"Eve"});
    QCOMPARE(sorted(shownRows(selectorIn(page, Users)->model())), QStringList{"Eve"});
    QCOMPARE(sorted(shownRows(selectorIn(page, Departments)->model())), QStringList{NotInDepartments});
    dan->clearAccessGroup();
    QTRY_COMPARE(shownMembers(page), (QStringList{"Dan", "Eve"}));
    QCOMPARE(sorted(shownRows(selectorIn(page, Departments)->model())), (QStringList{NotInDepartments, "Lab"}));
}

// The reset button clears the three selectors; the departments whose users
// the tree shows stay.
void tst_UsersAndDepartmentsPage::resetClearsTheSelectors()
{
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(pick(page, Users, "Ann"));
    QVERIFY(pick(page, Groups, "Day"));
    QVERIFY(pick(page, Departments, "Office"));
    // Ann satisfies the three checks at once, so a reset that missed one selector would still hide
    // somebody in the next comparison.
    QCOMPARE(shownMembers(page), QStringList{"Ann"});
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("resetFiltersButton")), Qt::LeftButton);
    QCOMPARE(shownMembers(page), (QStringList{"Ann", "Bob", "Cyd", "Dan", "Eve"}));
    // The full member list could also come from checks that are kept but ignored, so the
    // selectors' own counts are looked at as well.
    for (const QString& frame : {Users, Groups, Departments})
        QCOMPARE(
            static_cast<client::core::CheckableEntityModel*>(selectorIn(page, frame)->model())->getCheckedItemCount(),
            0);
    for (int column : {DepartmentColumn, GroupColumn})
        QVERIFY(!headerFiltered(members(page)->model(), column));
}

void tst_UsersAndDepartmentsPage::revertKeepsFiltersAndExpandedDepartments()
{
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(pick(page, Departments, "Office"));
    QVERIFY(pick(page, Groups, "Day"));
    QTreeView* departments = tree(page);
    departments->expand(rowOf(departments->model(), "Office"));
    QCOMPARE(shownMembers(page), QStringList{"Ann"});
    // What the three selectors offer and hold.
    const auto selectors = [page] {
        // Each selector adds two lists, its shown rows and its checks, which makes six in a fixed
        // order. The checks are entity ids plus the number of checked entries that are not
        // entities, such as the one for users in no group; ids alone would miss those.
        QList<QStringList> state;
        for (const QString& frame : {Users, Groups, Departments}) {
            auto* model = static_cast<client::core::CheckableEntityModel*>(selectorIn(page, frame)->model());
            QStringList checked;
            for (const auto& entity : model->getCheckedEntities())
                checked << QString::number(entity->getId());
            state << sorted(shownRows(model))
                  << sorted(checked + QStringList{QString::number(model->getCheckedAuxItems().size())});
        }
        return state;
    };
    // Taken before the editor opens, so that it can be compared with the same six lists after the
    // revert.
    const QList<QStringList> before = selectors();

    QVERIFY(startEditing(page));
    QTest::mouseClick(editorButton(page, "revertButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(editorButton(page, "editButton")->isVisible(), Patience);
    // The edit button may be back while the page still has work pending, so both waits are needed
    // before the lists are compared.
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask(), Patience);

    QCOMPARE(shownMembers(page), QStringList{"Ann"});
    QCOMPARE(selectors(), before);
    // The tree is looked up again after the revert, so the checks do not depend on the widget or
    // the model found earlier.
    departments = tree(page);
    QVERIFY(departments->isExpanded(rowOf(departments->model(), "Office")));
    QVERIFY(!departments->isExpanded(rowOf(departments->model(), "Lab")));
    // The saved page keeps what the operator left.
    const db::SavedComponent_Tables table = client::uihelper::getPageTable(page->serialize());
    const auto expanded = table.getSpecialIndexes();
    // Only Office was expanded, so the saved table holds one special index, whose row is the id of
    // that department and not its position in the tree.
    QCOMPARE(expanded.size(), 1);
    QCOMPARE(expanded.toList().first().getRow(), std::optional<int>(idOf("Office")));
}

void tst_UsersAndDepartmentsPage::editingLocksTheUsersAndAnotherOperatorIsNamed()
{
    const auto locks = facade<common::IResourceLockService>();
    // A second operator's session, from which only the caller context is needed: the lock service
    // is given it to tell whose request it is.
    const common::CallerContext rival = fixtures::ScreenFixture::openSession(Rival)->getCallerContext();
    {
        client::UsersAndDepartmentsPage* page = openPage(Editor);
        QVERIFY(page);
        QVERIFY(startEditing(page));
        QVERIFY(!page->hasChanges()); // nothing changed yet
        // While the editor is open nobody else may change users.
        QVERIFY(!resultOf(locks->acquireLocks(UserSetLock, rival)));
        QTest::mouseClick(editorButton(page, "revertButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(editorButton(page, "editButton")->isVisible(), Patience);
        // The retried call does more than check: the attempt that succeeds leaves the rival
        // holding the users, and the second half of the test depends on that. Do not release the
        // lock here.
        QTRY_VERIFY_WITH_TIMEOUT(resultOf(locks->acquireLocks(UserSetLock, rival)), Patience);
        program.closeMainWindow();
    }
    // Now the rival holds the users: the page says who, and stays viewing.
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    // Clicked directly and not through startEditing, since the editor must not open and the save
    // button it waits for never shows.
    QTest::mouseClick(editorButton(page, "editButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(editorStatus(page), QStringLiteral("Editing operator(s): ") + Rival, Patience);
    QVERIFY(!editorButton(page, "saveButton")->isVisible());
    QVERIFY(!page->hasChanges());
    // Given back so that later tests can open the editor; an empty failure text means the release
    // was accepted.
    QCOMPARE(failureOf(locks->releaseLocks(UserSetLock, rival)), QString());
}

// A user another session holds shows the warning mark until the lock goes.
void tst_UsersAndDepartmentsPage::lockedUsersAreMarked()
{
    int ann = 0;
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getDisplayName() == QLatin1String("Ann"))
            ann = user->getId();
    }
    // Locks Ann alone by her id, so the mark can be expected on her row and must be absent from
    // Bob's.
    const QMap<common::LockableResource, common::ResourceLockType> annLocked{
        {{common::LockableResource::EntityKind, db::EntityType::User, ann}, common::ResourceLockType::Write}};
    const auto locks = facade<common::IResourceLockService>();
    const common::CallerContext rival = fixtures::ScreenFixture::openSession(Rival)->getCallerContext();

    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QTableView* table = members(page);
    // The mark is not a widget that could be found on the page: it is drawn by the delegate of the
    // name column, as the first item on its left side. The tests therefore ask the delegate
    // whether it shows for a given row.
    auto* stacker = qobject_cast<client::core::WidgetStackerDelegate*>(table->itemDelegateForColumn(1));
    QVERIFY(stacker);
    const auto* mark = stacker->items().value(client::core::WidgetStackerDelegate::Left).value(0);
    QVERIFY(mark);
    const auto marked = [&](const QString& name) { return mark->isWidgetVisible(rowOf(table->model(), name, 1)); };
    // Checked before the lock is taken, otherwise a mark that is always shown would pass the next
    // step.
    QVERIFY(!marked("Ann"));

    QVERIFY(resultOf(locks->acquireLocks(annLocked, rival)));
    QTRY_VERIFY_WITH_TIMEOUT(marked("Ann"), Patience);
    QVERIFY(!marked("Bob"));
    QCOMPARE(failureOf(locks->releaseLocks(annLocked, rival)), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!marked("Ann"), Patience);
}

void tst_UsersAndDepartmentsPage::aReaderOnlyViews()
{
    client::UsersAndDepartmentsPage* page = openPage(Reader);
    QVERIFY(page);
    QVERIFY(!page->findChild<QWidget*>(QStringLiteral("editorComponent"))->isVisible());
    QVERIFY(!toolBarIn(page, QStringLiteral("departmentToolBarWrapper")));
    client::SmartToolBar* users = toolBarIn(page, QStringLiteral("tableToolbarWrapper"));
    QVERIFY(users);
    // The whole set of buttons is compared, so one added to the reader's tool bar by mistake fails
    // here even if it is disabled.
    QCOMPARE(users->getToolButtons().keys(), QList<int>{client::uihelper::View});
    QVERIFY(!page->getToolButton(client::uihelper::Operation13)); // Import
    QVERIFY(!page->getToolButton(client::uihelper::Operation11)); // Import photos
    QVERIFY(page->getToolButton(client::uihelper::Edit)); // Banned users
    QVERIFY(!page->getToolButton(client::uihelper::Delete2)); // Permanent deletion
    QCOMPARE(tree(page)->contextMenuPolicy(), Qt::DefaultContextMenu);
    QCOMPARE(shownMembers(page), (QStringList{"Ann", "Bob", "Cyd", "Dan", "Eve"}));
}

// The reasons a button is disabled are its tool tips.
void tst_UsersAndDepartmentsPage::toolBarRulesFollowSelectionAndEditing()
{
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    client::SmartToolBar* users = toolBarIn(page, QStringLiteral("tableToolbarWrapper"));
    client::SmartToolBar* departments = toolBarIn(page, QStringLiteral("departmentToolBarWrapper"));
    QVERIFY(users && departments);
    // An enabled button gives an empty text whatever its tool tip says, so comparing with
    // QString() means enabled, and other texts mean disabled for exactly that reason.
    const auto reason = [](client::SmartToolBar* bar, int id) {
        QToolButton* button = bar->getToolButton(id);
        return button->isEnabled() ? QString() : button->toolTip();
    };
    using client::uihelper::Menu;
    QVERIFY(page->getToolButton(Menu::Operation13)); // Import
    QVERIFY(page->getToolButton(Menu::Operation11)); // Import photos
    // Reached from the more menus.
    const auto action = [page](const QString& text) -> QAction* {
        // The page has more than one such menu to look through, so all are searched and the first
        // action with the text is returned, or null.
        for (auto* more : page->findChildren<client::AdditionalToolButton*>()) {
            for (QAction* candidate : more->getPopupMenuActions()) {
                if (candidate->text() == text)
                    return candidate;
            }
        }
        return nullptr;
    };
    for (const QString& text : {QStringLiteral("Assign responsible users"), QStringLiteral("Department history")})
        QVERIFY2(action(text), qPrintable(text));
    QCOMPARE(reason(users, Menu::Add), QString());
    QCOMPARE(reason(users, Menu::Edit2), QStringLiteral("Not exactly one user selected"));
    QCOMPARE(reason(users, Menu::Delete), QStringLiteral("Editor is not open"));
    QCOMPARE(reason(users, Menu::UserDatasheet), QStringLiteral("No users selected"));
    QCOMPARE(reason(departments, Menu::Add2), QStringLiteral("Editor is not open"));
    QCOMPARE(reason(departments, Menu::Unassign), QStringLiteral("Editor is not open"));

    QTableView* table = members(page);
    // One row allows "Edit user", none or several do not: the same button is checked with no
    // selection, with Ann, and with all five users.
    table->selectRow(rowOf(table->model(), "Ann", 1).row());
    QCOMPARE(reason(users, Menu::Edit2), QString());
    QCOMPARE(reason(users, Menu::UserDatasheet), QString());
    table->selectAll();
    QCOMPARE(reason(users, Menu::Edit2), QStringLiteral("Not exactly one user selected"));

    QVERIFY(startEditing(page));
    QCOMPARE(reason(users, Menu::Delete), QString());
    // The same button was enabled while viewing, so opening the editor has to disable it. The rule
    // for Delete runs the other way.
    QCOMPARE(reason(users, Menu::UserDatasheet), QStringLiteral("Editor is open"));
    QCOMPARE(reason(departments, Menu::Add2), QString());
    QCOMPARE(reason(departments, Menu::Delete2), QStringLiteral("No department selected"));
    QCOMPARE(reason(departments, Menu::Unassign), QStringLiteral("No department or user selected"));
    // A selected row yields an index per column: still one department.
    QTreeView* view = tree(page);
    view->selectionModel()->select(rowOf(view->model(), "Lab"),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(page->getSelectedDepartmentIds(), QList<int>{idOf("Lab")});
    QCOMPARE(reason(departments, Menu::Delete2), QString());
    QCOMPARE(reason(departments, Menu::Unassign), QString());
    QTest::mouseClick(editorButton(page, "revertButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(editorButton(page, "editButton")->isVisible(), Patience);
    // The rules must return to those of viewing mode. They may follow the edit button a little
    // later, hence the retry.
    QTRY_COMPARE(reason(departments, Menu::Delete2), QStringLiteral("Editor is not open"));
}

void tst_UsersAndDepartmentsPage::departmentNamesAreCheckedBeforeSaving_data()
{
    // Holds pairs in one flat list: {"Spare", "", "Sales", tooLong} renames Spare to an empty name
    // and Sales to the long one. An empty title means that saving succeeds, and the texts are then
    // not used.
    QTest::addColumn<QStringList>("renames"); // department, new name, ...
    QTest::addColumn<QString>("title"); // none: saved
    QTest::addColumn<QStringList>("texts"); // the warning's text, one of these

    // One character over the limit of 100 that the message names.
    const QString tooLong(101, QLatin1Char('x'));
    const QString repeated =
        QStringLiteral("Department names on the same level must be unique! \nWrong department name: ");
    const QString wrong = QStringLiteral("Department name length must be between 1 and 100. Wrong names are: ");
    // Spare and Office both stand at the top level, so the new name clashes there.
    QTest::newRow("a name twice at the top level")
        << QStringList{"Spare", "Office"} << QStringLiteral("Department name already exists")
        << QStringList{repeated + "Office"};
    QTest::newRow("a name too long") << QStringList{"Spare", tooLong} << QStringLiteral("Wrong department name")
                                     << QStringList{wrong + tooLong};
    // Two levels, so that no name repeats on one; listed in the manager's
    // order, with no separator after the last.
    QTest::newRow("two wrong names on two levels")
        << QStringList{"Spare", "", "Sales", tooLong} << QStringLiteral("Wrong department name")
        << QStringList{wrong + ", " + tooLong, wrong + tooLong + ", "};
    // Spare gets a name that is too long and Empty one that repeats Lab. Only one box may appear,
    // and it has to be the one about the repeated name.
    QTest::newRow("a repeated name wins over a long one")
        << QStringList{"Spare", tooLong, "Empty", "Lab"} << QStringLiteral("Department name already exists")
        << QStringList{repeated + "Lab"};
    // Saved without a question: the other Sales stands under Office, while Spare is at the top
    // level. The cases that save come last, as those before them look up Spare by its old name.
    QTest::newRow("the same name on another level") << QStringList{"Spare", "Sales"} << QString() << QStringList();
    QTest::newRow("letter case counts") << QStringList{"Lab", "office"} << QString() << QStringList();
}

// Renamed as the tree's in-place editor would, in the page's own entities.
void tst_UsersAndDepartmentsPage::departmentNamesAreCheckedBeforeSaving()
{
    QFETCH(QStringList, renames);
    QFETCH(QString, title);
    QFETCH(QStringList, texts);
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(startEditing(page));
    auto* model = static_cast<client::core::EntityModel*>(tree(page)->model());
    const auto storedNames = [this] {
        QMap<int, QString> names;
        for (const auto& department : screens.stored<db::Department>())
            names[department->getId()] = department->getName();
        return names;
    };
    // Read before saving. A refused save leaves this as it is, so the comparison at the end then
    // shows that nothing reached the store.
    QMap<int, QString> expected = storedNames();
    QList<std::shared_ptr<db::Department>> renamed;
    // Steps over the pairs; the bound on at + 1 keeps a name without a partner from reading past
    // the end. Each row is looked up by its old name at its turn, after the renames before it.
    for (int at = 0; at + 1 < renames.size(); at += 2) {
        // Sales stands under Office, and is found there.
        const QModelIndex row = rowOf(model, renames[at]);
        QVERIFY2(row.isValid(), qPrintable(renames[at]));
        renamed << std::static_pointer_cast<db::Department>(model->getEntity(row));
        renamed.last()->setName(renames[at + 1]);
    }
    QTest::mouseClick(editorButton(page, "saveButton"), Qt::LeftButton);
    if (!title.isEmpty()) {
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().title, title);
        QVERIFY2(texts.contains(questions.asked.first().text), qPrintable(questions.asked.first().text));
        // A refused save must leave the editor open, so that the operator can correct the name.
        QVERIFY(editorButton(page, "saveButton")->isVisible());
    } else {
        // Only here do the new names enter the expectation. They are taken by id, because two
        // departments on different levels may share a name.
        for (const auto& department : qAsConst(renamed))
            expected[department->getId()] = department->getName();
        QTRY_VERIFY_WITH_TIMEOUT(editorButton(page, "editButton")->isVisible(), Patience);
        QVERIFY(questions.asked.isEmpty());
    }
    QTRY_COMPARE_WITH_TIMEOUT(storedNames(), expected, Patience);
    if (!title.isEmpty()) {
        // Leaves the editor before the next case, since an open one holds the lock on the users.
        QTest::mouseClick(editorButton(page, "revertButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(editorButton(page, "editButton")->isVisible(), Patience);
    }
}

void tst_UsersAndDepartmentsPage::editingAUserAsksOnlyAfterAChange_data()
{
    QTest::addColumn<QString>("change"); // made in the tree
    QTest::newRow("nothing touched: the dialog opens") << QString();
    QTest::newRow("a department added: asked first") << QStringLiteral("department added");
    // Only the user's membership changes, no record of its own.
    QTest::newRow("a user moved to another department: asked first") << QStringLiteral("user moved");
}

// In edit mode, "Edit user" on Ann; the question's answer here is Cancel.
void tst_UsersAndDepartmentsPage::editingAUserAsksOnlyAfterAChange()
{
    QFETCH(QString, change);
    const bool changed = !change.isEmpty();
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(startEditing(page));
    QVERIFY(!page->hasChanges());
    if (change == QLatin1String("department added")) {
        QToolButton* add =
            toolBarIn(page, QStringLiteral("departmentToolBarWrapper"))->getToolButton(client::uihelper::Add2);
        QTRY_VERIFY(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_VERIFY(rowOf(tree(page)->model(), QStringLiteral("New department")).isValid());
        // Sent to the focused widget, the in-place editor of the new department, and so accepts
        // the default name it was opened with.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (change == QLatin1String("user moved")) {
        // As a drag of Ann from the members onto Lab drops her.
        client::core::EntityModelMimeData dragged;
        for (const auto& user : screens.stored<db::User>()) {
            if (user->getDisplayName() == QLatin1String("Ann"))
                dragged.appendEntity(int(db::EntityType::User), user->getId());
        }
        QAbstractItemModel* departments = tree(page)->model();
        QVERIFY(departments->dropMimeData(&dragged, Qt::MoveAction, -1, -1, rowOf(departments, "Lab")));
    }
    // Checked before the button is pressed: both kinds of change must already count as unsaved, or
    // the question below would have no reason to appear.
    QCOMPARE(page->hasChanges(), changed);
    QTableView* table = members(page);
    table->selectRow(rowOf(table->model(), "Ann", 1).row());
    QToolButton* edit = toolBarIn(page, QStringLiteral("tableToolbarWrapper"))->getToolButton(client::uihelper::Edit2);
    QTRY_VERIFY(edit->isEnabled());
    QStringList opened;
    // Has to be set up before the click, because a modal dialog can keep the click from returning
    // until it is closed. It notes the title and rejects the dialog, so that the test can go on.
    inNextDialog<QDialog>([&opened](QDialog& dialog) {
        opened << dialog.windowTitle();
        dialog.reject();
    });
    QTest::mouseClick(edit, Qt::LeftButton);

    const QString unsaved = QStringLiteral("There are unsaved changes. Would you like to save them before continuing?");
    if (changed) {
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().text, unsaved);
        // Gives a dialog that wrongly opens after Cancel the time to do so; without the pause an
        // empty list would prove little.
        QTest::qWait(100);
        QVERIFY(opened.isEmpty());
        // Cancel keeps everything: the editor is still open and the change is still pending, until
        // the revert below drops it.
        QVERIFY(editorButton(page, "saveButton")->isVisible());
        QVERIFY(page->hasChanges());
        QTest::mouseClick(editorButton(page, "revertButton"), Qt::LeftButton);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(opened, QStringList{QStringLiteral("Edit user")}, Patience);
        QVERIFY(questions.asked.isEmpty());
    }
    // Reached from both branches. After a change the revert click leads here; with nothing changed
    // no one clicks it, so the page itself has to be back in viewing mode once the dialog is
    // closed.
    QTRY_VERIFY_WITH_TIMEOUT(editorButton(page, "editButton")->isVisible(), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask(), Patience);
    // The added department was reverted, so the store must not know it; idOf gives 0 for a name it
    // does not find.
    QCOMPARE(idOf(QStringLiteral("New department")), 0);
}

// A department named by keys alone, in the editor that the tool opens where
// the focus goes, and that a tool walking down the window meets by its name.
void tst_UsersAndDepartmentsPage::assistiveToolsNameEveryControlAndTheDepartmentNameEditor()
{
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QWidget* window = page->window();
    QStringList unnamed = unnamedControls(QAccessible::queryAccessibleInterface(page));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
    QVERIFY(startEditing(page));
    client::SmartToolBar* departments = toolBarIn(page, QStringLiteral("departmentToolBarWrapper"));
    QToolButton* add = departments->getToolButton(client::uihelper::Add2);
    QTRY_VERIFY(add->isEnabled());
    // Walked a second time because edit mode shows other controls, such as the save and revert
    // buttons.
    unnamed = unnamedControls(QAccessible::queryAccessibleInterface(page));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));

    QTest::mouseClick(add, Qt::LeftButton);
    QWidget* focused = nullptr;
    // The assignment sits inside the retried condition, so the focus is read again on each try,
    // and "focused" ends up as the widget inside the tree.
    QTRY_VERIFY((focused = QApplication::focusWidget()) && tree(page)->isAncestorOf(focused));
    // Starts from the window and not from the focused widget: the editor must be found on the way
    // down, which asking for its interface directly would not show. The next checks then tie that
    // interface to the widget with the focus.
    QAccessibleInterface* editor = reachable(QAccessible::queryAccessibleInterface(window), QAccessible::EditableText,
                                             QStringLiteral("Department name"));
    QVERIFY(editor);
    QCOMPARE(editor->object(), focused);
    QCOMPARE(editor->text(QAccessible::Value), QStringLiteral("New department"));
    // Keys go to the window and reach the editor only through the focus, as they would from a
    // keyboard. Ctrl+A selects the default name, so the typing replaces "New department" and does
    // not add to it.
    QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    for (const char c : QByteArray("Stores"))
        QTest::keyClick(window->windowHandle(), c);
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    QTRY_VERIFY(rowOf(tree(page)->model(), QStringLiteral("Stores")).isValid());
    QTest::mouseClick(editorButton(page, "saveButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(editorButton(page, "editButton")->isVisible(), Patience);
    // The tree shows the page's own entities, so the store is asked separately; a positive id
    // means the department was really saved.
    QTRY_VERIFY_WITH_TIMEOUT(idOf(QStringLiteral("Stores")) > 0, Patience);
    QVERIFY(questions.asked.isEmpty());
}

// Supplies the main function with a QApplication. The moc include after it is needed because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_UsersAndDepartmentsPage)
#include "tst_UsersAndDepartmentsPage.moc"
