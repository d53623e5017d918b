// The departments tree and the user actions of the users-and-departments
// page as the operator meets them: opened from the Users menu of the real
// main window over the in-process backend, edited through the editor bar,
// the tool bars and drops on the tree, and judged by what the store holds;
// a deleted department in its former members' department history.
#include "HoldingSession.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenReaderPress.h"

#include "users/DepartmentHistoryDialog.h"
#include "users/UsersAndDepartmentsPage.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDepartmentHistoryDialog.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace sarvik;
using client::AdditionalToolButton;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

const QString& Editor = fixtures::Clerk;
const QString Reader = QStringLiteral("reader");
constexpr int Patience = 10000;
constexpr int NameColumn = 1;

QString pageKey()
{
    return common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey();
}

QPushButton* editorButton(QWidget* page, const char* name)
{
    auto* bar = page->findChild<QWidget*>(QStringLiteral("editorComponent"));
    return bar ? bar->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

client::SmartToolBar* toolBarIn(QWidget* page, const QString& wrapper)
{
    auto* frame = page->findChild<QFrame*>(wrapper);
    return frame ? frame->findChild<client::SmartToolBar*>() : nullptr;
}

bool clickTool(QWidget* page, const QString& wrapper, int id)
{
    client::SmartToolBar* bar = toolBarIn(page, wrapper);
    QToolButton* button = bar ? bar->getToolButton(id) : nullptr;
    if (!button || !QTest::qWaitFor([button] { return button->isEnabled(); }, Patience)) {
        qWarning() << "Tool" << id << "not there or disabled:" << (button ? button->toolTip() : QString());
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// The first row below parent, at any depth, whose column reads the text.
QModelIndex rowOf(const QAbstractItemModel* model, const QString& text, int column = 0, const QModelIndex& parent = {})
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, column, parent);
        if (index.data().toString() == text)
            return index;
        const QModelIndex below = rowOf(model, text, column, model->index(row, 0, parent));
        if (below.isValid())
            return below;
    }
    return {};
}

// Selects the rows (whole rows), as clicks with Ctrl would.
bool selectRows(QAbstractItemView* view, const QStringList& texts, int column)
{
    view->selectionModel()->clear();
    for (const QString& text : texts) {
        const QModelIndex row = rowOf(view->model(), text, column);
        if (!row.isValid()) {
            qWarning() << "No row" << text;
            return false;
        }
        view->selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    return true;
}

// What a drag of the view's selected rows carries.
std::unique_ptr<QMimeData> dragOf(QAbstractItemView* view)
{
    return std::unique_ptr<QMimeData>(view->model()->mimeData(view->selectionModel()->selectedRows(0)));
}

// Drops the data on the tree's row, as the end of a drag does.
void dropOn(QTreeView* tree, QMimeData* data, const QString& row)
{
    const QModelIndex target = rowOf(tree->model(), row);
    QVERIFY2(target.isValid(), qPrintable(row));
    tree->scrollTo(target);
    const QPoint at = tree->visualRect(target).center();
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &drop);
}

// Presses Edit once the bar shows it (the event loop turns after the
// build); true once the bar offers Save.
bool startEditing(QWidget* page)
{
    QPushButton* edit = nullptr;
    if (!QTest::qWaitFor([&] { return (edit = editorButton(page, "editButton")) && edit->isVisible(); }, Patience))
        return false;
    QTest::mouseClick(edit, Qt::LeftButton);
    return QTest::qWaitFor([page] { return editorButton(page, "saveButton")->isVisible(); }, Patience);
}

// Adds a department under the selected one; its name editor once it is
// open in the tree, else null.
QLineEdit* newDepartmentName(QWidget* page)
{
    auto* tree = page->findChild<QTreeView*>(QStringLiteral("departments"));
    if (!clickTool(page, QStringLiteral("departmentToolBarWrapper"), client::uihelper::Add2))
        return nullptr;
    QLineEdit* name = nullptr;
    if (!QTest::qWaitFor([&] { return (name = tree->viewport()->findChild<QLineEdit*>()) && name->isVisible(); },
                         Patience))
        return nullptr;
    return name;
}

// Opens the name editor of a stored department with a double click, as the
// operator renames it; null when it does not open.
QLineEdit* storedDepartmentName(QTreeView* tree, const QString& department)
{
    const QModelIndex row = rowOf(tree->model(), department);
    if (!row.isValid())
        return nullptr;
    tree->scrollTo(row);
    // What the window system sends for a double click: a click, then the double click in place of a second press.
    const QPoint at = tree->visualRect(row).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QLineEdit* name = nullptr;
    if (!QTest::qWaitFor([&] { return (name = tree->viewport()->findChild<QLineEdit*>()) && name->isVisible(); },
                         Patience))
        return nullptr;
    return name;
}

// Adds a department under the selected one and ends the in-place naming,
// with a new name when one is given; false when the name offered differs.
bool addDepartment(QWidget* page, const QString& offered, const QString& typed = QString())
{
    auto* tree = page->findChild<QTreeView*>(QStringLiteral("departments"));
    QLineEdit* name = newDepartmentName(page);
    if (!name)
        return false;
    if (name->text() != offered) {
        qWarning() << "Offered" << name->text() << "not" << offered;
        return false;
    }
    if (!typed.isNull()) {
        name->selectAll();
        QTest::keyClicks(name, typed);
    }
    QTest::keyClick(name, Qt::Key_Return);
    return QTest::qWaitFor([tree] { return !tree->viewport()->findChild<QLineEdit*>(); }, Patience);
}

// The entry of the user tool bar's additional operations.
AdditionalToolButton* moreButton(QWidget* page)
{
    auto* frame = page->findChild<QFrame*>(QStringLiteral("tableToolbarWrapper"));
    return frame ? frame->findChild<AdditionalToolButton*>() : nullptr;
}

QAction* moreAction(QWidget* page, int id)
{
    AdditionalToolButton* button = moreButton(page);
    for (QAction* action : button ? button->getPopupMenuActions() : QList<QAction*>()) {
        if (action->data().toInt() == id)
            return action;
    }
    return nullptr;
}

// Opens the additional operations and picks the entry, as the operator does.
void chooseMore(QWidget* page, int id)
{
    QAction* wanted = moreAction(page, id);
    QVERIFY(wanted);
    // Not while the page reloads after the last action: it takes no click then.
    QTRY_VERIFY_WITH_TIMEOUT(moreButton(page)->isEnabled(), Patience);
    const auto previous = AdditionalToolButton::setMenuRunner(
        [wanted](QMenu&, const QPoint&) { return wanted->isEnabled() ? wanted : nullptr; });
    QTest::mouseClick(moreButton(page), Qt::LeftButton);
    AdditionalToolButton::setMenuRunner(previous);
}

} // namespace

class tst_DepartmentsEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void departmentsAndMembersEditedThenSaved();
    void usersAlreadyThereAreListed_data();
    void usersAlreadyThereAreListed();
    void activationAndHighlightingReachTheStore();
    void aRefusedActivationLeavesTheFlagsAndIsTold();
    void aDeletedDepartmentStaysInItsMembersHistory();
    void theOpenNameEditorIsOneChildOfThePaneRightAfterTheTree();
    void aDepartmentNameStillBeingTypedIsSavedByAScreenReadersSave_data();
    void aDepartmentNameStillBeingTypedIsSavedByAScreenReadersSave();
    void leavingWithDiscardGivesUpTheSaveThatWaits();

private:
    client::UsersAndDepartmentsPage* openPage(const QString& operatorName);
    QTreeView* tree(QWidget* page) const { return page->findChild<QTreeView*>(QStringLiteral("departments")); }
    QTableView* members(QWidget* page) const { return page->findChild<QTableView*>(QStringLiteral("members")); }
    // "Child<Parent" and "Parent>Child" for the two nesting relations,
    // "user@Department" for the memberships, sorted.
    QStringList storedStructure();
    // "name:active" or "name:watched" of the stored users named.
    QStringList storedFlags(const QStringList& names, bool watched);

    fixtures::ScreenFixture screens{{{pageKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Yes where it is offered.
    fixtures::MessageBoxAnswers questions{[](const ModalMessageBox::Request& request) {
        return request.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }};
    fixtures::AsyncMessageBoxAnswers notices;
};

void tst_DepartmentsEditing::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, {{pageKey(), int(Level::ReadAccess)}});

    // Office > Sales; Lab. Ann in Office, Bob in Sales, Dan and Eve in Lab,
    // Cyd in none. Fay and Gus active, Hal not; none of the three in a
    // department.
    backend::StoreEntityService& store = screens.store();
    QMap<QString, std::shared_ptr<db::User>> users;
    for (const char* name : {"Ann", "Bob", "Cyd", "Dan", "Eve", "Fay", "Gus", "Hal"}) {
        auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
        user->setDisplayName(name);
        user->setIsActive(QLatin1String(name) != QLatin1String("Hal"));
        users[name] = user;
    }
    QMap<QString, std::shared_ptr<db::Department>> departments;
    for (const char* name : {"Office", "Sales", "Lab"}) {
        departments[name] = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
        departments[name]->setName(name);
    }
    auto set = std::make_shared<DataSet>();
    set->addEntities({departments["Office"], departments["Sales"], departments["Lab"]},
                     DataSet::createdTag + db::Department::typeName);
    DataSet::EntitySet userList;
    for (const auto& user : qAsConst(users))
        userList << user;
    set->addEntities(userList, DataSet::createdTag + db::User::typeName);
    const auto member = [&](const QString& user, const QString& department) {
        return RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), users[user]->getId(),
                                departments[department]->getId());
    };
    const int office = departments["Office"]->getId();
    const int sales = departments["Sales"]->getId();
    set->addRelations({RelationWithKeys(std::make_shared<db::DepartmentParentRelation>(), sales, office),
                       RelationWithKeys(std::make_shared<db::DepartmentSubDepartmentsRelation>(), office, sales),
                       member("Ann", "Office"), member("Bob", "Sales"), member("Dan", "Lab"), member("Eve", "Lab")},
                      DataSet::createdTag);
    store.persistDataSet(set);
}

void tst_DepartmentsEditing::cleanupTestCase()
{
    program.stop();
}

void tst_DepartmentsEditing::init()
{
    questions.asked.clear();
    notices.asked.clear();
}

void tst_DepartmentsEditing::cleanup()
{
    program.closeMainWindow();
}

client::UsersAndDepartmentsPage* tst_DepartmentsEditing::openPage(const QString& operatorName)
{
    auto* page = program.openLoadedPage<client::UsersAndDepartmentsPage>(operatorName, QStringLiteral("Users"),
                                                                         QStringLiteral("Users and departments"));
    if (!page)
        return nullptr;
    QWidget* frame = program.mainWindow()->widget();
    frame->resize(1200, 800);
    frame->show();
    return QTest::qWaitForWindowExposed(frame) ? page : nullptr;
}

QStringList tst_DepartmentsEditing::storedStructure()
{
    QMap<int, QString> names;
    for (const auto& department : screens.stored<db::Department>())
        names[department->getId()] = department->getName();
    QMap<int, QString> users;
    for (const auto& user : screens.stored<db::User>())
        users[user->getId()] = user->getDisplayName();
    QStringList facts;
    const auto parents = screens.storedRelated(db::HandleType::DepartmentParentRelation_ParentHandle, names.keys());
    for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
        for (const int parent : it.value())
            facts << names.value(it.key()) + "<" + names.value(parent);
    }
    const auto subs =
        screens.storedRelated(db::HandleType::DepartmentSubDepartmentsRelation_SubDepartmentsHandle, names.keys());
    for (auto it = subs.cbegin(); it != subs.cend(); ++it) {
        for (const int sub : it.value())
            facts << names.value(it.key()) + ">" + names.value(sub);
    }
    const auto memberships =
        screens.storedRelated(db::HandleType::DepartmentUserRelation_DepartmentHandle, users.keys());
    for (auto it = memberships.cbegin(); it != memberships.cend(); ++it) {
        for (const int department : it.value())
            facts << users.value(it.key()) + "@" + names.value(department);
    }
    for (const QString& name : names)
        facts << name;
    facts.sort();
    return facts;
}

QStringList tst_DepartmentsEditing::storedFlags(const QStringList& names, bool watched)
{
    QStringList flags;
    for (const auto& user : screens.stored<db::User>()) {
        if (!names.contains(user->getDisplayName()))
            continue;
        const bool on = watched ? user->getIsWatched() : user->getIsActive();
        flags << user->getDisplayName() + ":" + (on ? "on" : "off");
    }
    flags.sort();
    return flags;
}

void tst_DepartmentsEditing::departmentsAndMembersEditedThenSaved()
{
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QTreeView* departments = tree(page);
    QTableView* people = members(page);
    QVERIFY(departments && people);
    QVERIFY(startEditing(page));

    // A new department at the top, named in place; the spaces go.
    departments->selectionModel()->clear();
    QVERIFY(addDepartment(page, QStringLiteral("New department"), QStringLiteral("  Plant   Two ")));
    QTRY_VERIFY(rowOf(departments->model(), QStringLiteral("Plant Two")).isValid());
    // Under the selected one, each with the first free name.
    QVERIFY(addDepartment(page, QStringLiteral("New department")));
    departments->selectionModel()->clear();
    QVERIFY(addDepartment(page, QStringLiteral("New department_1")));
    QVERIFY(addDepartment(page, QStringLiteral("New department_2")));
    QCOMPARE(rowOf(departments->model(), QStringLiteral("New department")).parent().data().toString(),
             QStringLiteral("Plant Two"));
    QCOMPARE(rowOf(departments->model(), QStringLiteral("New department_2")).parent().data().toString(),
             QStringLiteral("New department_1"));
    // Deleted with its subtree.
    QVERIFY(selectRows(departments, {QStringLiteral("New department_1")}, 0));
    QVERIFY(clickTool(page, QStringLiteral("departmentToolBarWrapper"), client::uihelper::Delete2));
    QVERIFY(!rowOf(departments->model(), QStringLiteral("New department_1")).isValid());
    QVERIFY(!rowOf(departments->model(), QStringLiteral("New department_2")).isValid());

    // Cyd dragged from the members onto it; Ann onto her own department is told.
    QVERIFY(selectRows(people, {QStringLiteral("Cyd")}, NameColumn));
    dropOn(departments, dragOf(people).get(), QStringLiteral("Plant Two"));
    QVERIFY(selectRows(people, {QStringLiteral("Ann")}, NameColumn));
    dropOn(departments, dragOf(people).get(), QStringLiteral("Office"));
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Department assignment"));
    QCOMPARE(questions.asked.first().text, QStringLiteral("User Ann is already assigned to Office department."));

    // Lab dragged under Office; Office onto Lab, its own subtree, is refused.
    QVERIFY(selectRows(departments, {QStringLiteral("Lab")}, 0));
    dropOn(departments, dragOf(departments).get(), QStringLiteral("Office"));
    departments->expandAll();
    QTRY_COMPARE(rowOf(departments->model(), QStringLiteral("Lab")).parent().data().toString(),
                 QStringLiteral("Office"));
    QVERIFY(selectRows(departments, {QStringLiteral("Office")}, 0));
    dropOn(departments, dragOf(departments).get(), QStringLiteral("Lab"));
    QVERIFY(!rowOf(departments->model(), QStringLiteral("Office")).parent().isValid());

    // Sales unassigned to the top; Bob, shown under Sales, out of it.
    QVERIFY(selectRows(departments, {QStringLiteral("Sales")}, 0));
    QVERIFY(clickTool(page, QStringLiteral("departmentToolBarWrapper"), client::uihelper::Unassign));
    QTRY_VERIFY(!rowOf(departments->model(), QStringLiteral("Sales")).parent().isValid());
    const QModelIndex sales = rowOf(departments->model(), QStringLiteral("Sales"));
    departments->scrollTo(sales);
    QWidget* salesButtons = nullptr;
    QTRY_VERIFY((salesButtons = departments->indexWidget(sales.sibling(sales.row(), 1))));
    QAbstractButton* showUsers = salesButtons->findChild<QAbstractButton*>();
    QVERIFY(showUsers);
    QTest::mouseClick(showUsers, Qt::LeftButton);
    QTRY_VERIFY(rowOf(departments->model(), QStringLiteral("Bob")).isValid());
    QVERIFY(selectRows(departments, {QStringLiteral("Bob")}, 0));
    QVERIFY(clickTool(page, QStringLiteral("departmentToolBarWrapper"), client::uihelper::Unassign));
    QTRY_VERIFY(!rowOf(departments->model(), QStringLiteral("Bob")).isValid());

    // Eve marked deleted, after the question.
    QVERIFY(selectRows(people, {QStringLiteral("Eve")}, NameColumn));
    QVERIFY(clickTool(page, QStringLiteral("tableToolbarWrapper"), client::uihelper::Delete));
    QCOMPARE(questions.asked.last().title, QStringLiteral("Mark users deleted"));
    QVERIFY(!rowOf(people->model(), QStringLiteral("Eve"), NameColumn).isValid());

    // Nothing reached the store before the save.
    const QStringList before{"Ann@Office", "Bob@Sales",    "Dan@Lab", "Eve@Lab",     "Lab",
                             "Office",     "Office>Sales", "Sales",   "Sales<Office"};
    QCOMPARE(storedStructure(), before);
    QTest::mouseClick(editorButton(page, "saveButton"), Qt::LeftButton);
    const QStringList after{"Ann@Office",
                            "Cyd@Plant Two",
                            "Dan@Lab",
                            "Lab",
                            "Lab<Office",
                            "New department",
                            "New department<Plant Two",
                            "Office",
                            "Office>Lab",
                            "Plant Two",
                            "Plant Two>New department",
                            "Sales"};
    QTRY_COMPARE_WITH_TIMEOUT(storedStructure(), after, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(editorButton(page, "editButton")->isVisible(), Patience);
    QCOMPARE(notices.asked.size(), 0);
}

using Pairs = QList<QPair<QString, QString>>;

void tst_DepartmentsEditing::usersAlreadyThereAreListed_data()
{
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<QString>("text");
    const auto many = [](int count, const QString& department) {
        Pairs pairs;
        for (int i = 1; i <= count; ++i)
            pairs << qMakePair(QStringLiteral("U%1").arg(i), department);
        return pairs;
    };
    QTest::newRow("one") << Pairs{{"Ann", "Office"}}
                         << QStringLiteral("User Ann is already assigned to Office department.");
    QTest::newRow("two of one department")
        << many(2, "Lab") << QStringLiteral("The following users are already assigned to Lab:\nU1\nU2");
    QTest::newRow("seven of one department")
        << many(7, "Lab")
        << QStringLiteral("The following users are already assigned to Lab:\nU1\nU2\nU3\nU4\nU5\nAnd 2 more");
    QTest::newRow("of two departments") << Pairs{{"Ann", "Office"}, {"Dan", "Lab"}}
                                        << QStringLiteral(
                                               "The following users are already assigned to their departments:\n"
                                               "Ann is assigned to Office\nDan is assigned to Lab");
}

void tst_DepartmentsEditing::usersAlreadyThereAreListed()
{
    QFETCH(Pairs, pairs);
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    page->assertUserAlreadyInDepartment(pairs);
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Department assignment"));
    QTEST(questions.asked.first().text, "text");
}

void tst_DepartmentsEditing::activationAndHighlightingReachTheStore()
{
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QTableView* people = members(page);

    // Both active: the entry deactivates, after the question.
    QVERIFY(selectRows(people, {QStringLiteral("Fay"), QStringLiteral("Gus")}, NameColumn));
    QCOMPARE(moreAction(page, client::uihelper::Activate)->text(), QStringLiteral("Deactivate"));
    chooseMore(page, client::uihelper::Activate);
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Deactivation of users"));
    QTRY_COMPARE_WITH_TIMEOUT(storedFlags({"Fay", "Gus"}, false), QStringList({"Fay:off", "Gus:off"}), Patience);
    QTRY_COMPARE(moreAction(page, client::uihelper::Activate)->text(), QStringLiteral("Activate"));

    // One of them active again (with Hal, inactive all along), asked nothing.
    QVERIFY(selectRows(people, {QStringLiteral("Fay"), QStringLiteral("Hal")}, NameColumn));
    chooseMore(page, client::uihelper::Activate);
    QTRY_COMPARE_WITH_TIMEOUT(storedFlags({"Fay", "Gus", "Hal"}, false), QStringList({"Fay:on", "Gus:off", "Hal:on"}),
                              Patience);
    QCOMPARE(questions.asked.size(), 1);

    // Gus highlighted, then not.
    QVERIFY(selectRows(people, {QStringLiteral("Gus")}, NameColumn));
    QCOMPARE(moreAction(page, client::uihelper::Operation34)->text(), QStringLiteral("Highlight user"));
    chooseMore(page, client::uihelper::Operation34);
    QTRY_COMPARE_WITH_TIMEOUT(storedFlags({"Gus"}, true), QStringList({"Gus:on"}), Patience);
    QTRY_COMPARE(moreAction(page, client::uihelper::Operation34)->text(), QStringLiteral("Cancel highlighting"));
    chooseMore(page, client::uihelper::Operation34);
    QTRY_COMPARE_WITH_TIMEOUT(storedFlags({"Gus"}, true), QStringList({"Gus:off"}), Patience);
    QCOMPARE(notices.asked.size(), 0);
}

// The service refuses (the facades now check an operator who may only
// read): the flags stay as stored, and the operator is told.
void tst_DepartmentsEditing::aRefusedActivationLeavesTheFlagsAndIsTold()
{
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QTableView* people = members(page);
    QVERIFY(selectRows(people, {QStringLiteral("Gus")}, NameColumn));
    const auto reader = screens.openSession(Reader);
    Q_UNUSED(reader)

    chooseMore(page, client::uihelper::Activate);
    QTRY_COMPARE_WITH_TIMEOUT(notices.asked.size(), 1, Patience);
    QCOMPARE(notices.asked.first().title, QStringLiteral("Activation of users"));
    QCOMPARE(storedFlags({"Gus"}, false), QStringList({"Gus:off"}));
    QCOMPARE(moreAction(page, client::uihelper::Activate)->text(), QStringLiteral("Activate"));
    const QModelIndex gus = rowOf(people->model(), QStringLiteral("Gus"), NameColumn);
    QCOMPARE(gus.sibling(gus.row(), 6).data().toString(), QStringLiteral("inactive"));
}

// Deleting a department ends its members' memberships instead of erasing
// them: the store keeps both, the page no longer lists the department, and
// the member's history shows it as deleted.
void tst_DepartmentsEditing::aDeletedDepartmentStaysInItsMembersHistory()
{
    backend::StoreEntityService& store = screens.store();
    auto annex = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
    annex->setName(QStringLiteral("Annex"));
    auto ivy = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    ivy->setDisplayName(QStringLiteral("Ivy"));
    auto set = std::make_shared<DataSet>();
    set->addEntities({annex}, DataSet::createdTag + db::Department::typeName);
    set->addEntities({ivy}, DataSet::createdTag + db::User::typeName);
    set->addRelations({RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(QDate(2026, 1, 5), QDate()),
                                        ivy->getId(), annex->getId())},
                      DataSet::createdTag);
    store.persistDataSet(set);
    const int annexId = annex->getId();
    const int ivyId = ivy->getId();

    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QTreeView* departments = tree(page);
    QVERIFY(startEditing(page));
    QVERIFY(selectRows(departments, {QStringLiteral("Annex")}, 0));
    QVERIFY(clickTool(page, QStringLiteral("departmentToolBarWrapper"), client::uihelper::Delete2));
    QTest::mouseClick(editorButton(page, "saveButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!storedStructure().contains(QStringLiteral("Annex")), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(editorButton(page, "editButton")->isVisible(), Patience);
    QVERIFY(!storedStructure().contains(QStringLiteral("Ivy@Annex")));
    QVERIFY(!rowOf(tree(page)->model(), QStringLiteral("Annex")).isValid());

    // Both kept, both ended.
    const auto kept = std::dynamic_pointer_cast<db::Department>(
        store.getById(db::EntityType::Department, annexId, common::EntityQueryMethod::All));
    QVERIFY(kept);
    QVERIFY(kept->getHistoricValidTo().isValid());
    const auto links = store.getRelationsOf(db::HandleType::DepartmentUserRelation_DepartmentHandle, {ivyId},
                                            common::RelationQueryMethod::All, common::EntityQueryMethod::All);
    QCOMPARE(links.value(ivyId).size(), 1);
    const auto membership = std::static_pointer_cast<db::DepartmentUserRelation>(links.value(ivyId).first().second);
    QCOMPARE(membership->getValidFrom(), QDate(2026, 1, 5));
    QVERIFY(membership->getHistoricValidTo().isValid());

    // Ivy's history: the deleted department, then no department since.
    QStringList shown;
    inNextDialog<client::DepartmentHistoryDialog>(
        [&shown](client::DepartmentHistoryDialog& dialog) {
            auto* table = dialog.findChild<QTableView*>(QStringLiteral("details"));
            QVERIFY(table);
            QTRY_COMPARE(table->model()->rowCount(), 2);
            for (int row = 0; row < table->model()->rowCount(); ++row)
                shown << table->model()->index(row, 0).data().toString() + "|"
                        + table->model()->index(row, 2).data().toString();
            dialog.reject();
        },
        [](client::DepartmentHistoryDialog& dialog) { return dialog.isInitialized(); });
    const auto current = std::static_pointer_cast<db::User>(
        store.getById(db::EntityType::User, ivyId, common::EntityQueryMethod::Current));
    client::UIFactory::openDialog<common::IDepartmentHistoryDialog>(
        program.mainWindow()->widget(), {}, [current](common::IDepartmentHistoryDialog* dialog) {
            dialog->setUser(current);
            dialog->dialog()->setModal(true);
            dialog->dialog()->exec();
        });
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QCOMPARE(shown, (QStringList{"[Deleted] Annex|2026.01.05", "Not in a department|"}));
}

// While a department is named, what assistive tools read of the departments
// pane is its widgets with the name editor right after the tree, each at the
// index the pane gives it: a tool asking a child's place finds the one it
// walked to.
void tst_DepartmentsEditing::theOpenNameEditorIsOneChildOfThePaneRightAfterTheTree()
{
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(startEditing(page));
    QLineEdit* name = newDepartmentName(page);
    QVERIFY(name);
    auto* pane = page->findChild<QWidget*>(QStringLiteral("departmentsPane"));
    QVERIFY(pane);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(pane);
    // Qt's face of any widget, as the pane would have without its own.
    struct PlainFace : QAccessibleWidget
    {
        using QAccessibleWidget::QAccessibleWidget;
        ~PlainFace() override = default;
    } plain(pane);
    QList<QObject*> expected;
    for (int i = 0; i < plain.childCount(); ++i) {
        expected << plain.child(i)->object();
        if (plain.child(i)->object() == tree(page))
            expected << name;
    }
    QList<QObject*> children;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        QVERIFY(child);
        children << child->object();
        QCOMPARE(face->indexOfChild(child), i);
    }
    QCOMPARE(children, expected);
}

void tst_DepartmentsEditing::aDepartmentNameStillBeingTypedIsSavedByAScreenReadersSave_data()
{
    QTest::addColumn<QString>("renamed"); // empty: a new department
    QTest::addColumn<QString>("typed");
    QTest::newRow("new department") << QString() << "Archive";
    // A stored department is among what the save gathers only once its editor has ended.
    QTest::newRow("stored department renamed") << "Lab"
                                               << "Laboratory";
}

// Save pressed through its accessible action takes no focus: the tree's name
// editor, still open, is ended first.
void tst_DepartmentsEditing::aDepartmentNameStillBeingTypedIsSavedByAScreenReadersSave()
{
    QFETCH(QString, renamed);
    QFETCH(QString, typed);
    const auto storedNames = [this] {
        QStringList names;
        for (const auto& department : screens.stored<db::Department>())
            names << department->getName();
        names.sort();
        return names;
    };
    QStringList expected = storedNames();
    if (renamed.isEmpty())
        expected << typed;
    else
        expected.replace(expected.indexOf(renamed), typed);
    expected.sort();
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(startEditing(page));
    QLineEdit* name = renamed.isEmpty() ? newDepartmentName(page) : storedDepartmentName(tree(page), renamed);
    QVERIFY(name);
    QVERIFY(fixtures::typeAndStay(name, typed));
    QVERIFY(fixtures::pressThroughAccessibleAction(editorButton(page, "saveButton")));
    QTRY_VERIFY_WITH_TIMEOUT(editorButton(page, "editButton")->isVisible(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(storedNames(), expected, Patience);
    QVERIFY(questions.asked.isEmpty());
}

// The page's save waits for another workstation holding the departments, and the operator leaves the page answering
// "Unsaved changes" with Discard: the save is given up, the page is left while the hold still stands, no error is
// shown, and nothing is stored once the other workstation lets go.
void tst_DepartmentsEditing::leavingWithDiscardGivesUpTheSaveThatWaits()
{
    client::UsersAndDepartmentsPage* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(startEditing(page));
    QLineEdit* name = newDepartmentName(page);
    QVERIFY(name);
    QVERIFY(fixtures::typeAndStay(name, QStringLiteral("Discarded")));
    QTest::keyClick(name, Qt::Key_Return);
    HoldingSession other(screens.storeDatabase().data());
    // Its reads free: the page's reload after the Discard reads the departments.
    QVERIFY(other.hold(QStringLiteral("e_department")));
    QTest::mouseClick(editorButton(page, "saveButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page->getHasPendingManagedTask() && other.awaited(), Patience);

    const fixtures::MessageBoxAnswers discard(QMessageBox::Discard);
    // To the page afresh: the one the editor may open.
    const auto window = program.mainWindow();
    const common::IPageBase* leaving = window->currentPage().get();
    window->changePage(typeid(common::IUsersAndDepartmentsPage), {}, std::nullopt, true, std::nullopt);
    QCOMPARE(discard.asked.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(window->currentPage().get() != leaving, Patience);
    QVERIFY(other.isHolding());
    other.letGo();
    QCOMPARE(discard.asked.size(), 1);
    QCOMPARE(discard.asked.first().title, QStringLiteral("Unsaved changes"));
    QCOMPARE(notices.asked.size(), 0);
    for (const auto& department : screens.stored<db::Department>())
        QVERIFY(department->getName() != QLatin1String("Discarded"));
}

QTEST_MAIN(tst_DepartmentsEditing)
#include "tst_DepartmentsEditing.moc"
