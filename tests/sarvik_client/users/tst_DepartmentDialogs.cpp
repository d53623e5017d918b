// The department dialogs as the operator meets them in the program: the
// department dialog, the responsible users dialog and the department history
// dialog, opened through the program's UIFactory rows over the in-process
// backend, driven by clicks and typing, and judged by what the store holds.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "users/AssignResponsibleUsersDialog.h"
#include "users/DepartmentDialogBase.h"
#include "users/DepartmentHistoryDialog.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/ui/IAssignResponsibleUsersDialog.h"
#include "sarvik/common/ui/IDepartmentDialog.h"
#include "sarvik/common/ui/IDepartmentHistoryDialog.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentResponsibleUserRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <functional>

using namespace sarvik;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;

namespace {

// The operator who may change departments; the tests that save open the main window as this one.
// Viewer is added in initTestCase with read access to the same page.
const QString& Editor = fixtures::Clerk;
const QString Viewer = QStringLiteral("viewer");
// Milliseconds, as the QTRY macros take them: a dialog gets ten seconds to finish a save or to
// close before the test fails.
constexpr int Patience = 10000;

// Both operators are granted this same key, so they differ in the access level and not in the page
// they may use.
QString usersPageKey()
{
    return common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey();
}

// Takes the date as "2026-02-10". Text that does not parse gives an invalid QDate instead of an
// error.
QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// Null when the dialog has no button box or the box lacks that standard button. The viewer test
// relies on this null to show that a dialog offers no OK.
QPushButton* boxButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(which) : nullptr;
}

// A hidden label counts as no message, so text left in it from an earlier check is not reported.
// isVisible() is also false once the dialog itself is hidden, so read the text while the dialog is
// open.
QString validationText(QDialog& dialog)
{
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("validationLabel"));
    return label && label->isVisible() ? label->text() : QString();
}

// Opens the dialog through the program's row and returns once it has closed;
// prepare runs before it shows, the steps inside it once it is loaded and,
// when it can save, locked.
template <typename I, typename Dialog>
void runDialog(QWidget* context, typename I::Arguments args, std::function<void(Dialog&)> steps,
               std::function<void(I*)> prepare = {})
{
    // Shared with the callback instead of captured by reference: a failed QTRY check below returns
    // from this function early, and the flag must outlive that return if the callback still holds
    // it.
    auto ran = std::make_shared<bool>(false);
    // Registered before the dialog is opened, because exec() below does not return until the
    // dialog has closed; the steps have to run from inside its event loop.
    inNextDialog<Dialog>(
        [ran, steps](Dialog& dialog) {
            *ran = true;
            // The flag is set first, so a failed check in the steps is not reported a second time
            // as a dialog that closed too early. QVERIFY returns from the function it stands in,
            // which here is the steps lambda and not the test itself.
            steps(dialog);
        },
        [](Dialog& dialog) {
            // The button is looked for as OK first and then as Save, which the history dialog
            // uses.
            QPushButton* save = boxButton(dialog, QDialogButtonBox::Ok);
            if (!save)
                save = boxButton(dialog, QDialogButtonBox::Save);
            // A dialog with neither button, as a viewer gets, is ready as soon as it is
            // initialized. Otherwise the button must be enabled too, or the click in acceptAndWait
            // would do nothing.
            return dialog.isInitialized() && (!save || save->isEnabled());
        });
    // The row hands over the interface I, so prepare can call what the interface offers, such as
    // setUser, before exec() shows the dialog.
    client::UIFactory::openDialog<I>(context, args, [prepare](I* dialog) {
        if (prepare)
            prepare(dialog);
        dialog->dialog()->setModal(true);
        dialog->dialog()->exec();
    });
    // Waits until the program has dropped the dialog from its list, so that what follows, a look
    // into the store or another runDialog, does not start while this one is still open.
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    // Without this check a dialog that closed by itself would skip all the checks in the steps and
    // the test would go on as if they had passed.
    QVERIFY2(*ran, "The dialog closed before it was ready");
}

// OK (or Save) and the dialog closes once its save has finished; when it
// stays open the test fails, and the dialog is closed for it.
void acceptAndWait(QDialog& dialog)
{
    QPushButton* ok = boxButton(dialog, QDialogButtonBox::Ok);
    // Same order as in runDialog: OK if the box has it, otherwise Save.
    QPushButton* save = ok ? ok : boxButton(dialog, QDialogButtonBox::Save);
    QVERIFY(save);
    QTest::mouseClick(save, Qt::LeftButton);
    // The validation text serves as the failure message, so a refused save tells its reason in the
    // test log.
    QTRY_VERIFY2_WITH_TIMEOUT(!dialog.isVisible(), qPrintable(validationText(dialog)), Patience);
}

// Empties the selector in the frame, then picks each entry through its
// search: type, take the completion of that name, press Enter.
void choose(QWidget* frame, const QStringList& entries)
{
    // Callers pass the result of findChild directly, so a frame that was not found arrives here as
    // null.
    QVERIFY(frame);
    auto* clear = frame->findChild<QPushButton*>(QStringLiteral("clearButton"));
    auto* field = frame->findChild<QLineEdit*>(QStringLiteral("entitySelector"));
    QVERIFY(clear && field);
    // Clearing comes first, so the result is exactly the entries given and not an addition to what
    // the dialog had loaded. An empty list therefore leaves the selector empty, which is how a
    // department is made top-level.
    clear->click();
    for (const QString& entry : entries) {
        field->setFocus();
        QTest::keyClicks(field, entry);
        // The completer's own popup is used, since its model holds the filtered rows; an index
        // from another model would not be valid for setCurrentIndex below.
        QAbstractItemView* popup = field->completer()->popup();
        QTRY_VERIFY(popup->isVisible());
        // The completions may hold rows below the one typed.
        QModelIndex exact;
        // Stops at the first row whose text equals the entry in full. A row that merely contains
        // the typed text is passed over, and when none is equal the test fails with the entry's
        // name.
        for (int row = 0; row < popup->model()->rowCount() && !exact.isValid(); ++row) {
            if (popup->model()->index(row, 0).data().toString() == entry)
                exact = popup->model()->index(row, 0);
        }
        QVERIFY2(exact.isValid(), qPrintable(entry));
        popup->setCurrentIndex(exact);
        // The key goes to the popup, which holds the current row, and not to the field.
        QTest::keyClick(popup, Qt::Key_Return);
        // The emptied field shows that the entry was taken. Going on sooner would type the next
        // entry behind the text of this one.
        QTRY_VERIFY(field->text().isEmpty());
    }
}

// Replaces the field's text through key events, as an operator would, so that the signals for
// edited text are sent; setText() would not send textEdited. The final Tab takes the focus away,
// which makes a line edit report that editing has finished.
void typeInto(QLineEdit* field, const QString& text)
{
    QVERIFY(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// The history table's model row whose department column reads the text.
int historyRow(QTableView* table, const QString& department)
{
    // The first match wins and -1 means none. The rows may arrive after the dialog is shown, so
    // callers poll this function until it gives a row.
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, 0).data().toString() == department)
            return row;
    }
    return -1;
}

// Finds a button of the row's editor widget in column 4 by its "type" property, not by its
// caption. Null means that the row has no editor widget or that no button of that type is visible,
// so callers wait for a result before they click.
QPushButton* rowButton(QTableView* table, int row, const QString& type)
{
    QWidget* editor = table->indexWidget(table->model()->index(row, 4));
    if (!editor)
        return nullptr;
    for (auto* button : editor->findChildren<QPushButton*>()) {
        if (button->property("type").toString() == type && button->isVisible())
            return button;
    }
    return nullptr;
}

// Moves the Operative from day of the department's row in the history table
// and confirms it.
void moveStart(QDialog& dialog, const QString& department, const QDate& to)
{
    auto* table = dialog.findChild<QTableView*>(QStringLiteral("details"));
    QVERIFY(table);
    // Waits for the row to be loaded; the row number is then kept for the whole edit.
    QTRY_VERIFY(historyRow(table, department) >= 0);
    const int row = historyRow(table, department);
    QTRY_VERIFY(rowButton(table, row, QStringLiteral("edit")));
    QTest::mouseClick(rowButton(table, row, QStringLiteral("edit")), Qt::LeftButton);
    QWidget* cell = nullptr;
    // The assignment inside the check is intended: it is repeated until the date cell in column 2
    // has its editor widget, and cell then holds it. The extra parentheses keep the macro from
    // misreading the expression.
    QTRY_VERIFY((cell = table->indexWidget(table->model()->index(row, 2))));
    auto* picker = cell->findChild<QDateEdit*>();
    QVERIFY(picker);
    // Set directly instead of typed, so the result does not depend on the display format of the
    // date.
    picker->setDate(to);
    // Confirm is looked up by its visible state, so this waits until the row offers it. Confirming
    // ends the edit in the table; the callers still have to accept the dialog.
    QTRY_VERIFY(rowButton(table, row, QStringLiteral("confirm")));
    QTest::mouseClick(rowButton(table, row, QStringLiteral("confirm")), Qt::LeftButton);
}

} // namespace

// Every test runs against one store that is kept from start to end, so what earlier tests left
// behind stays in it. init() therefore seeds a new numbered world each time, and the stored...()
// helpers report on that world. A test opens the main window, works a dialog through runDialog and
// then compares the store with what it expects.
class tst_DepartmentDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void departmentAddedThenEdited();
    void severalDepartmentsAreOnlyNamed();
    void sameLevelNameJudgedByTheChosenParent_data();
    void sameLevelNameJudgedByTheChosenParent();
    void responsibleUsersReplacedOnlyAfterTheWarning();
    void historyEditChangesTheRightMemberships_data();
    void historyEditChangesTheRightMemberships();
    void aViewerSeesEveryDialogReadOnly();

private:
    // A fresh set of departments and users for each test (and data row):
    // "Office <n>" with "Sales" (Ann) and "Support" (Bob), "Plant <n>" with
    // "Assembly" (Dan), and Cyd without a department. Eve has a history of
    // Office, a gap, Sales and Plant; Fay two memberships recorded at the
    // same moment.
    void seedWorld();
    // Adds the world's number with at least two digits: "Office" becomes "Office 01" in the first
    // world and "Office 12" in the twelfth. withoutWorld removes the same suffix, so the two
    // formats must stay alike.
    QString top(const char* name) const
    {
        return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(world, 2, 10, QLatin1Char('0'));
    }
    QString person(const char* name) const { return top(name); }
    // Valid between openMainWindow and cleanup(), as it asks the program for its main window at
    // each call.
    QWidget* context() const { return program.mainWindow()->widget(); }
    // The world's current departments as "<parent>/<name>" (a top one as
    // "/<name>"), each with its payroll code after a colon when it has one.
    QStringList storedTree();
    // The department's current members by name, sorted; "" for none.
    QStringList storedMembers(const QString& path);
    QStringList storedResponsible(const QString& path);
    // Every membership the user ever had, "<department> <from>..<to>" with
    // the world's number left out of the name, sorted.
    QStringList storedPeriods(const QString& userName);
    QString withoutWorld(QString name) const;
    int departmentId(const QString& path);
    int userId(const QString& name);

    // Declared before program, which is built from it. Members are constructed in the order of
    // declaration and destroyed in reverse.
    fixtures::ScreenFixture screens{{{usersPageKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // By title, OK for the others.
    QMap<QString, QMessageBox::StandardButton> answers;
    // Looks the answer up when the question is asked, not when the test starts, so a test can
    // change its answer while the dialog is open. It reads answers, which must stay declared
    // before it.
    fixtures::AllMessageBoxAnswers questions{
        [this](const ModalMessageBox::Request& request) { return answers.value(request.title, QMessageBox::Ok); }};
    // Raised by init() before seeding, so the first world has the number 1. Each data row of a
    // test gets a world of its own.
    int world = 0;
    // The highest department id in the store right after seeding. storedTree takes a department
    // with a higher id for one that the running test has made.
    int lastSeededId = 0;
    // The keys start with a slash, such as "/Office 01" and "/Office 01/Sales". seedWorld fills
    // the map and storedTree adds the paths it finds, so a department made or renamed by a test
    // can be looked up after a call of storedTree.
    QMap<QString, int> departments; // "<parent>/<name>" -> id
    QMap<QString, int> users; // name -> id
};

void tst_DepartmentDialogs::initTestCase()
{
    program.start();
    // With no started screens the viewer is not added.
    if (!screens.isStarted())
        return;
    // Full access to this page is what the fixture is constructed with; this operator gets read
    // access under the same key.
    screens.addOperator(Viewer, {{usersPageKey(), int(db::AdminPrivilegeAccessLevel::ReadAccess)}});
}

void tst_DepartmentDialogs::cleanupTestCase()
{
    program.stop();
}

// The recorded questions are cleared because tests count them from zero. The world's number has to
// change before seedWorld, which builds the names from it.
void tst_DepartmentDialogs::init()
{
    questions.asked.clear();
    answers.clear();
    ++world;
    seedWorld();
}

// QtTest runs this after a failed test as well, so the next test can open the main window as an
// operator of its own choice.
void tst_DepartmentDialogs::cleanup()
{
    program.closeMainWindow();
}

// Creates the entities, links them by the ids they have at that point, and persists everything as
// one data set. The two id maps are filled twice: first with the ids from create(), which the
// links need, and after persisting with the ids that the tests look up.
void tst_DepartmentDialogs::seedWorld()
{
    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<DataSet>();
    departments.clear();
    users.clear();
    QSet<RelationWithKeys> links;
    // Kept in step with madePaths, as people is with madeNames: the same index means the same
    // entity, and the loops after persisting depend on it.
    QList<std::shared_ptr<db::Department>> made;
    QStringList madePaths;
    QStringList madeNames;
    // The parent has to be made before its sub-departments, because its id is read from the map.
    // "Sales" under "Office 01" is stored as "/Office 01/Sales", and a department without a parent
    // as "/Office 01".
    const auto department = [&](const QString& name, const QString& parent) {
        auto entity = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
        entity->setName(name);
        made << entity;
        const QString parentPath = parent.isEmpty() ? QString() : QStringLiteral("/") + parent;
        madePaths << parentPath + QStringLiteral("/") + name;
        departments[madePaths.last()] = entity->getId();
        if (!parent.isEmpty()) {
            const int parentId = departments.value(parentPath);
            // The link is written in both directions, from child to parent here and from parent to
            // child below, as two separate relations.
            links << RelationWithKeys(std::make_shared<db::DepartmentParentRelation>(), entity->getId(), parentId);
            links << RelationWithKeys(std::make_shared<db::DepartmentSubDepartmentsRelation>(), parentId,
                                      entity->getId());
        }
        return entity->getId();
    };
    QList<std::shared_ptr<db::User>> people;
    // Also registers the name, so that a test can find the user by it later.
    const auto user = [&](const QString& name) {
        auto entity = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
        entity->setFirstName(name);
        entity->setDisplayName(name);
        people << entity;
        users[name] = entity->getId();
        madeNames << name;
        return entity->getId();
    };
    // Takes two pairs: from and to are the days the membership covers, since and until the moments
    // between which its record holds. An invalid moment is not set and leaves the relation as it
    // was constructed.
    const auto member = [&](int userId, int departmentId, const QDate& from, const QDate& to, const QDateTime& since,
                            const QDateTime& until) {
        auto relation = std::make_shared<db::DepartmentUserRelation>(from, to);
        if (since.isValid())
            relation->setHistoricValidFrom(since);
        if (until.isValid())
            relation->setHistoricValidTo(until);
        links << RelationWithKeys(relation, userId, departmentId);
    };
    const int office = department(top("Office"), {});
    const int plant = department(top("Plant"), {});
    const int sales = department(QStringLiteral("Sales"), top("Office"));
    const int support = department(QStringLiteral("Support"), top("Office"));
    const int assembly = department(QStringLiteral("Assembly"), top("Plant"));
    member(user(person("Ann")), sales, {}, {}, {}, {});
    member(user(person("Bob")), support, {}, {}, {}, {});
    // Has no membership, so a test can pick this user without taking one out of another
    // department.
    user(person("Cyd"));
    member(user(person("Dan")), assembly, {}, {}, {}, {});
    const QDateTime january(QDate(2026, 1, 1), QTime(8, 0));
    const QDateTime february(QDate(2026, 2, 10), QTime(8, 0));
    const QDateTime march(QDate(2026, 3, 1), QTime(8, 0));
    const int eve = user(person("Eve"));
    // The days leave a gap from 1 to 10 February, while the recorded moments follow each other
    // without one: January to February, February to March, and March onwards.
    member(eve, office, day("2026-01-01"), day("2026-02-01"), january, february);
    member(eve, sales, day("2026-02-10"), day("2026-03-01"), february, march);
    member(eve, plant, day("2026-03-01"), {}, march, {});
    const int fay = user(person("Fay"));
    // Both memberships carry the same recorded start, so that moment cannot tell them apart; their
    // departments and days can.
    member(fay, office, day("2026-01-01"), day("2026-02-01"), january, february);
    member(fay, sales, day("2026-03-01"), {}, january, {});

    // The tag marks the entities as created, so persisting adds them as new ones.
    set->addEntities(DataSet::EntitySet(made.begin(), made.end()), DataSet::createdTag + db::Department::typeName);
    set->addEntities(DataSet::EntitySet(people.begin(), people.end()), DataSet::createdTag + db::User::typeName);
    set->addRelations(links, DataSet::createdTag);
    store.persistDataSet(set);
    // The store gives the lasting ids on persisting.
    for (int i = 0; i < made.size(); ++i)
        departments[madePaths.at(i)] = made.at(i)->getId();
    // Same step for the users, by the index shared with madeNames.
    for (int i = 0; i < people.size(); ++i)
        users[madeNames.at(i)] = people.at(i)->getId();
    // Asks for all departments, not just the current ones, so the limit also covers ids that are
    // no longer in use.
    for (const auto& each : store.getAll(db::EntityType::Department, common::EntityQueryMethod::All))
        lastSeededId = std::max(lastSeededId, each->getId());
}

int tst_DepartmentDialogs::departmentId(const QString& path)
{
    // An unknown path gives -1 instead of a new map entry, which operator[] would have added.
    return departments.value(path, -1);
}

int tst_DepartmentDialogs::userId(const QString& name)
{
    return users.value(name, -1);
}

// In world 3 "Office 03" becomes "Office", while "Sales" has no number and comes back unchanged.
// The name is taken by value because chop() shortens it in place.
QString tst_DepartmentDialogs::withoutWorld(QString name) const
{
    const QString suffix = QStringLiteral(" %1").arg(world, 2, 10, QLatin1Char('0'));
    if (name.endsWith(suffix))
        name.chop(suffix.size());
    return name;
}

// Besides returning the tree it records each path with its id in departments. Call it before
// storedMembers or storedResponsible when the test has made or renamed the department.
QStringList tst_DepartmentDialogs::storedTree()
{
    QMap<int, std::shared_ptr<db::Department>> byId;
    for (const auto& each : screens.stored<db::Department>())
        byId[each->getId()] = each;
    const auto parents = screens.storedRelated(db::HandleType::DepartmentParentRelation_ParentHandle, byId.keys());
    // Copied before the loop, which adds to departments. The check goes by id, so a seeded
    // department still counts after it was renamed or moved.
    const QList<int> seeded = departments.values();
    QStringList tree;
    for (auto it = byId.cbegin(); it != byId.cend(); ++it) {
        // Say this world has the ids 11 to 15: 7 is skipped as an earlier world's, 12 is kept as
        // seeded, and 16 is kept as made by the test.
        if (!seeded.contains(it.key()) && it.key() <= lastSeededId)
            continue; // another test's
        // A department without a parent falls back to id 0, which finds no entry in byId and gives
        // null, so its path is just a slash and its name.
        const auto parent = byId.value(parents.value(it.key()).value(0, 0));
        const QString path = (parent ? QStringLiteral("/") + parent->getName() : QString()) + QStringLiteral("/")
            + it.value()->getName();
        // The old path is not removed: after a rename "/Office 01/Support" and "/Help desk" lead
        // to the same id. The payroll code is not part of the key.
        departments.insert(path, it.key());
        const QString code = it.value()->getPayrollCode();
        tree << (code.isEmpty() ? path : path + QStringLiteral(":") + code);
    }
    // Sorted, so two calls can be compared as a whole whatever ids the departments have.
    tree.sort();
    return tree;
}

// Goes from the users to their departments and keeps the users linked to this one, so only this
// world's users can appear. A path missing from the map is looked up as -1, which gives an empty
// list and not an error.
QStringList tst_DepartmentDialogs::storedMembers(const QString& path)
{
    const int department = departments.value(path, -1);
    QStringList names;
    const auto links = screens.storedRelated(db::HandleType::DepartmentUserRelation_DepartmentHandle, users.values());
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        if (links.value(it.value()).contains(department))
            names << it.key();
    }
    names.sort();
    return names;
}

// Works as storedMembers does, over the relation for responsible users.
QStringList tst_DepartmentDialogs::storedResponsible(const QString& path)
{
    const int department = departments.value(path, -1);
    QStringList names;
    const auto links = screens.storedRelated(
        db::HandleType::DepartmentResponsibleUserRelation_ResponsibleDepartmentsHandle, users.values());
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        if (links.value(it.value()).contains(department))
            names << it.key();
    }
    names.sort();
    return names;
}

QStringList tst_DepartmentDialogs::storedPeriods(const QString& userName)
{
    const int user = userId(userName);
    // Both query methods ask for all, so memberships that have ended are returned along with the
    // open one.
    const auto links = screens.store().getRelationsOf(db::HandleType::DepartmentUserRelation_DepartmentHandle, {user},
                                                      common::RelationQueryMethod::All, common::EntityQueryMethod::All);
    QStringList periods;
    for (const auto& link : links.value(user)) {
        const auto department = std::static_pointer_cast<db::Department>(link.first);
        const auto relation = std::static_pointer_cast<db::DepartmentUserRelation>(link.second);
        // An open end is written as "-", as in "Plant 2026-03-01..-".
        periods << QStringLiteral("%1 %2..%3")
                       .arg(withoutWorld(department->getName()), relation->getValidFrom().toString(Qt::ISODate),
                            relation->getValidTo().isValid() ? relation->getValidTo().toString(Qt::ISODate)
                                                             : QStringLiteral("-"));
    }
    // The order is by text and so by department name, not by date; expected lists have to be
    // written the same way.
    periods.sort();
    return periods;
}

// A new department under the chosen parent with its members; then an
// existing one renamed (its name simplified), given a payroll code, made
// top-level and given another member, who leaves his old department while
// the old member is left without one.
void tst_DepartmentDialogs::departmentAddedThenEdited()
{
    QVERIFY(program.openMainWindow(Editor));
    // An empty id list opens the dialog for a new department.
    runDialog<common::IDepartmentDialog, client::DepartmentDialogBase>(
        context(), {QList<int>()}, [this](client::DepartmentDialogBase& dialog) {
            typeInto(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit")), QStringLiteral("Quality"));
            // In this dialog the right frame selects the parent and the left one the members.
            choose(dialog.findChild<QWidget*>(QStringLiteral("rightFrame")), {top("Plant")});
            choose(dialog.findChild<QWidget*>(QStringLiteral("leftFrame")), {person("Cyd")});
            takeScreenPicture(&dialog, QStringLiteral("department-dialog"));
            acceptAndWait(dialog);
        });
    const QString quality = QStringLiteral("/%1/Quality").arg(top("Plant"));
    // The call of storedTree also makes the new path known to storedMembers below.
    QVERIFY2(storedTree().contains(quality), qPrintable(storedTree().join(QStringLiteral(", "))));
    QCOMPARE(storedMembers(quality), QStringList{person("Cyd")});

    const QString support = QStringLiteral("/%1/Support").arg(top("Office"));
    runDialog<common::IDepartmentDialog, client::DepartmentDialogBase>(
        context(), {QList<int>{departmentId(support)}}, [this](client::DepartmentDialogBase& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
            // Shows that the existing department was loaded before it is changed.
            QCOMPARE(name->text(), QStringLiteral("Support"));
            typeInto(name, QStringLiteral("  Help   desk "));
            typeInto(dialog.findChild<QLineEdit*>(QStringLiteral("payrollCodeLineEdit")), QStringLiteral("PX-1"));
            // An empty choice clears the parent, so the department moves to the top level.
            choose(dialog.findChild<QWidget*>(QStringLiteral("rightFrame")), {});
            // Members of other departments are offered once the box is cleared.
            dialog.findChild<QCheckBox*>(QStringLiteral("hideOthers"))->click();
            // Clearing inside choose takes Bob out before Ann is picked.
            choose(dialog.findChild<QWidget*>(QStringLiteral("leftFrame")), {person("Ann")});
            acceptAndWait(dialog);
        });
    // Needed before the next checks, as it records the path "/Help desk".
    const QStringList tree = storedTree();
    QVERIFY2(tree.contains(QStringLiteral("/Help desk:PX-1")), qPrintable(tree.join(QStringLiteral(", "))));
    QCOMPARE(storedMembers(QStringLiteral("/Help desk")), QStringList{person("Ann")});
    // Ann has left Sales, and Fay stays because of her open membership there.
    QCOMPARE(storedMembers(QStringLiteral("/%1/Sales").arg(top("Office"))), QStringList{person("Fay")});
    const auto bobs =
        screens.storedRelated(db::HandleType::DepartmentUserRelation_DepartmentHandle, {userId(person("Bob"))});
    QVERIFY(bobs.value(userId(person("Bob"))).isEmpty());
}

// With several ids the dialog names the departments and changes nothing.
void tst_DepartmentDialogs::severalDepartmentsAreOnlyNamed()
{
    const QString office = QStringLiteral("/") + top("Office");
    // Taken before the dialog opens, to be compared with the tree after OK.
    const QStringList tree = storedTree();
    const QList<int> ids{departmentId(office + QStringLiteral("/Sales")),
                         departmentId(office + QStringLiteral("/Support"))};
    QVERIFY(program.openMainWindow(Editor));
    runDialog<common::IDepartmentDialog, client::DepartmentDialogBase>(
        context(), {ids}, [](client::DepartmentDialogBase& dialog) {
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("headerLabel"))->text(), QStringLiteral("Departments"));
            auto* names = dialog.findChild<QLineEdit*>(QStringLiteral("multipleNamesLineEdit"));
            // Split and sorted, so the test does not depend on the order in which the dialog lists
            // the names.
            QStringList shown = names->text().split(QStringLiteral(", "));
            shown.sort();
            QCOMPARE(shown, (QStringList{QStringLiteral("Sales"), QStringLiteral("Support")}));
            QVERIFY(!names->isEnabled());
            QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("leftFrame"))->isVisible());
            // OK has to close the dialog even though there is nothing to save.
            acceptAndWait(dialog);
        });
    QCOMPARE(storedTree(), tree);
}

void tst_DepartmentDialogs::sameLevelNameJudgedByTheChosenParent_data()
{
    // department: the path below the world's tops, "" for a new one; parent:
    // "Office" or "Plant" of the world, "" for top-level.
    QTest::addColumn<QString>("department");
    // "Office" stands for the world's numbered department; the test adds the number before typing
    // it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("refused");
    // Assembly comes from the plant, and the clash is with Sales below the newly chosen parent,
    // not with a present sibling.
    QTest::newRow("sibling's name under the new parent") << "Plant/Assembly"
                                                         << "Sales"
                                                         << "Office" << true;
    // The reverse case: Sales is a sibling before the move but not below the plant, so the name is
    // accepted.
    QTest::newRow("old sibling's name, moved away") << "Office/Support"
                                                    << "Sales"
                                                    << "Plant" << false;
    QTest::newRow("sibling's name, parent kept") << "Office/Support"
                                                 << "Sales"
                                                 << "Office" << true;
    // The comparison respects case: "sales" may stand beside "Sales".
    QTest::newRow("sibling's name in another case") << "Office/Support"
                                                    << "sales"
                                                    << "Office" << false;
    // The department being edited must not count as a clash with itself.
    QTest::newRow("its own name") << "Office/Support"
                                  << "Support"
                                  << "Office" << false;
    QTest::newRow("new, a top department's name") << ""
                                                  << "Office"
                                                  << "" << true;
    QTest::newRow("new, a name taken under another parent") << ""
                                                            << "Sales"
                                                            << "Plant" << false;
}

void tst_DepartmentDialogs::sameLevelNameJudgedByTheChosenParent()
{
    QFETCH(QString, department);
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(bool, refused);
    // Numbers just the first part, since the sub-departments carry no number: in world 5
    // "Office/Support" becomes "/Office 05/Support" and "Plant" becomes "/Plant 05".
    const auto path = [this](const QString& relative) -> QString {
        const QString first = relative.section(QLatin1Char('/'), 0, 0);
        const QString rest = relative.section(QLatin1Char('/'), 1);
        return QStringLiteral("/") + top(first.toLatin1().constData())
            + (rest.isEmpty() ? QString() : QStringLiteral("/") + rest);
    };
    const QString typed = name == QLatin1String("Office") ? top("Office") : name;
    const QStringList before = storedTree();
    const QList<int> ids = department.isEmpty() ? QList<int>() : QList<int>{departmentId(path(department))};
    // An id of -1 would mean that the data row names a department the world does not have.
    QVERIFY(!ids.contains(-1));
    QVERIFY(program.openMainWindow(Editor));
    runDialog<common::IDepartmentDialog, client::DepartmentDialogBase>(
        context(), {ids}, [&](client::DepartmentDialogBase& dialog) {
            typeInto(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit")), typed);
            // Picks the parent again even where the row keeps it, because choose starts by
            // clearing the selector.
            choose(dialog.findChild<QWidget*>(QStringLiteral("rightFrame")),
                   parent.isEmpty() ? QStringList() : QStringList{top(parent.toLatin1().constData())});
            if (!refused) {
                acceptAndWait(dialog);
                return;
            }
            QTest::mouseClick(boxButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
            // acceptAndWait would fail here, as the dialog is meant to stay. The short wait gives
            // a save that was accepted after all the time to close it before the check.
            QTest::qWait(100);
            QVERIFY(dialog.isVisible());
            QCOMPARE(validationText(dialog),
                     QStringLiteral("A department already exits with this name at the same level!"));
            // The dialog has to be closed by the steps, as exec() in runDialog returns only then.
            QTest::mouseClick(boxButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        });
    const QStringList after = storedTree();
    if (refused) {
        QCOMPARE(after, before);
        return;
    }
    // For "Office/Support" renamed to "Sales" under the plant this is "/Plant 02/Sales" in world
    // 2.
    const QString expected = (parent.isEmpty() ? QString() : path(parent)) + QStringLiteral("/") + typed;
    QVERIFY2(after.contains(expected), qPrintable(after.join(QStringLiteral(", "))));
    // The old path has to be gone after a move or rename. The row that keeps its own name is left
    // out, since there the old and the new path are the same.
    if (!department.isEmpty() && path(department) != expected)
        QVERIFY(!after.contains(path(department)));
}

// Cancel in the warning keeps the dialog and the operator's choices; OK then
// replaces the lists of the checked departments, the sub-departments of a
// checked one included, and of no other.
void tst_DepartmentDialogs::responsibleUsersReplacedOnlyAfterTheWarning()
{
    const QString office = QStringLiteral("/") + top("Office");
    const QString sales = office + QStringLiteral("/Sales");
    const QString plant = QStringLiteral("/") + top("Plant");
    {
        // Ann answers for Sales and Dan for the plant before.
        auto set = std::make_shared<DataSet>();
        // Written straight to the store, so the dialog meets lists that already hold somebody: one
        // that it must replace and one that it must leave alone.
        set->addRelations({RelationWithKeys(std::make_shared<db::DepartmentResponsibleUserRelation>(),
                                            userId(person("Ann")), departmentId(sales)),
                           RelationWithKeys(std::make_shared<db::DepartmentResponsibleUserRelation>(),
                                            userId(person("Dan")), departmentId(plant))},
                          DataSet::createdTag);
        screens.store().persistDataSet(set);
    }
    QVERIFY(program.openMainWindow(Editor));
    runDialog<common::IAssignResponsibleUsersDialog, client::AssignResponsibleUsersDialog>(
        context(), {}, [this](client::AssignResponsibleUsersDialog& dialog) {
            // Here the left frame selects the departments and the right one the users, the other
            // way round from the department dialog. The sub-departments are not picked by name.
            choose(dialog.findChild<QWidget*>(QStringLiteral("leftFrame")), {top("Office")});
            choose(dialog.findChild<QWidget*>(QStringLiteral("rightFrame")), {person("Cyd"), person("Eve")});
            takeScreenPicture(&dialog, QStringLiteral("responsible-users-dialog"));
            // Set before the click, since the answer is read while the warning is being asked.
            answers[QStringLiteral("Warning")] = QMessageBox::Cancel;
            QTest::mouseClick(boxButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
            QTest::qWait(100);
            QVERIFY(dialog.isVisible());
            QCOMPARE(questions.asked.size(), 1);
            QCOMPARE(questions.asked.last().text,
                     QStringLiteral("This will overwrite every responsible user. Continue?"));
            // With Cancel as the default, a bare Enter does not overwrite the lists.
            QCOMPARE(questions.asked.last().defaultButton, QMessageBox::Cancel);
            answers[QStringLiteral("Warning")] = QMessageBox::Ok;
            // Nothing is chosen again before this second OK, so the saved lists also prove that
            // Cancel kept the choices.
            acceptAndWait(dialog);
        });
    QCOMPARE(questions.asked.size(), 2);
    // In sorted order, as storedResponsible returns the names.
    const QStringList chosen{person("Cyd"), person("Eve")};
    QCOMPARE(storedResponsible(office), chosen);
    // Ann, who answered for Sales before, is replaced and not joined by the new users.
    QCOMPARE(storedResponsible(sales), chosen);
    QCOMPARE(storedResponsible(office + QStringLiteral("/Support")), chosen);
    QCOMPARE(storedResponsible(plant), QStringList{person("Dan")});
}

void tst_DepartmentDialogs::historyEditChangesTheRightMemberships_data()
{
    // Eve: Office 01-01..02-01, a gap, Sales 02-10..03-01, Plant 03-01..-.
    // Fay: Office 01-01..02-01 and Sales 03-01..-, recorded at the same time.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("emptying"); // the answer to the emptying warning
    QTest::addColumn<QStringList>("periods");
    // Sales moves from 10 to 20 February and keeps its end on 1 March. Office ended on 1 February,
    // before the gap, and is not touched.
    QTest::newRow("a later row starts later in its own period")
        << "Eve"
        << "Sales" << day("2026-02-20") << int(QMessageBox::Ok)
        << QStringList{"Office 2026-01-01..2026-02-01", "Plant 2026-03-01..-", "Sales 2026-02-20..2026-03-01"};
    // Plant moves from 1 March to 25 February, so Sales, which ran until 1 March, now ends on 25
    // February.
    QTest::newRow("the last row starts earlier, cutting the one before")
        << "Eve"
        << "Plant" << day("2026-02-25") << int(QMessageBox::Ok)
        << QStringList{"Office 2026-01-01..2026-02-01", "Plant 2026-02-25..-", "Sales 2026-02-10..2026-02-25"};
    // 15 February lies after the end of Office on 1 February, so its end moves along and the
    // period becomes empty. Sales began on 10 February and now begins on 15 February.
    QTest::newRow("the first row starts past its end, emptying it and cutting the next")
        << "Eve"
        << "Office" << day("2026-02-15") << int(QMessageBox::Ok)
        << QStringList{"Office 2026-02-15..2026-02-15", "Plant 2026-03-01..-", "Sales 2026-02-15..2026-03-01"};
    // Same edit as in the row above, but the warning is answered with Cancel and all three periods
    // stay as seeded.
    QTest::newRow("emptying refused") << "Eve"
                                      << "Office" << day("2026-02-15") << int(QMessageBox::Cancel)
                                      << QStringList{"Office 2026-01-01..2026-02-01", "Plant 2026-03-01..-",
                                                     "Sales 2026-02-10..2026-03-01"};
    // Sales must move without the change reaching Office, although the two share their recorded
    // start.
    QTest::newRow("memberships recorded at the same time")
        << "Fay"
        << "Sales" << day("2026-03-10") << int(QMessageBox::Ok)
        << QStringList{"Office 2026-01-01..2026-02-01", "Sales 2026-03-10..-"};
}

void tst_DepartmentDialogs::historyEditChangesTheRightMemberships()
{
    QFETCH(QString, user);
    QFETCH(QString, row);
    QFETCH(QDate, start);
    QFETCH(int, emptying);
    QFETCH(QStringList, periods);
    const QString userName = person(user.toLatin1().constData());
    // Sales has no number in its name, while Office and Plant are numbered top departments.
    const QString department = row == QLatin1String("Sales") ? row : top(row.toLatin1().constData());
    const auto shown = std::static_pointer_cast<db::User>(
        screens.store().getById(db::EntityType::User, userId(userName), common::EntityQueryMethod::Current));
    QVERIFY(shown);
    // Set for each row; where no period is emptied the question is not asked and the answer stays
    // unused.
    answers[QStringLiteral("Invalidate department assignments")] = QMessageBox::StandardButton(emptying);
    QVERIFY(program.openMainWindow(Editor));
    runDialog<common::IDepartmentHistoryDialog, client::DepartmentHistoryDialog>(
        context(), {},
        [&](client::DepartmentHistoryDialog& dialog) {
            moveStart(dialog, department, start);
            if (user == QLatin1String("Eve") && row == QLatin1String("Sales")) // one picture, of three rows
                takeScreenPicture(&dialog, QStringLiteral("department-history-dialog"));
            acceptAndWait(dialog);
        },
        [shown](common::IDepartmentHistoryDialog* dialog) { dialog->setUser(shown); });
    // The warning has to appear exactly in the rows that move Office, the ones where a period
    // would become empty.
    const bool asked =
        std::any_of(questions.asked.cbegin(), questions.asked.cend(), [](const ModalMessageBox::Request& request) {
            return request.title == QLatin1String("Invalidate department assignments");
        });
    QCOMPARE(asked, row == QLatin1String("Office"));
    QCOMPARE(storedPeriods(userName), periods);
}

// A viewer opens each dialog, is told that he may not change anything and
// cannot: no OK, read-only fields, no row edits; the store stays as it was.
void tst_DepartmentDialogs::aViewerSeesEveryDialogReadOnly()
{
    const QString notice = QStringLiteral("Read-only: you may view the users and departments but not change them.");
    // The tree and Eve's periods are read before any dialog opens and compared at the end, after
    // all three have closed.
    const QStringList tree = storedTree();
    const QString eve = person("Eve");
    const QStringList periods = storedPeriods(eve);
    const auto shown = std::static_pointer_cast<db::User>(
        screens.store().getById(db::EntityType::User, userId(eve), common::EntityQueryMethod::Current));
    QVERIFY(program.openMainWindow(Viewer));

    const QList<int> support{departmentId(QStringLiteral("/%1/Support").arg(top("Office")))};
    runDialog<common::IDepartmentDialog, client::DepartmentDialogBase>(
        context(), {support}, [&](client::DepartmentDialogBase& dialog) {
            // With no OK in the box, runDialog waited just for the dialog to be initialized.
            QVERIFY(!boxButton(dialog, QDialogButtonBox::Ok));
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
            QCOMPARE(name->text(), QStringLiteral("Support"));
            QVERIFY(name->isReadOnly());
            QCOMPARE(validationText(dialog), notice);
            QTest::mouseClick(boxButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        });
    runDialog<common::IAssignResponsibleUsersDialog, client::AssignResponsibleUsersDialog>(
        context(), {}, [&](client::AssignResponsibleUsersDialog& dialog) {
            QVERIFY(!boxButton(dialog, QDialogButtonBox::Ok));
            QCOMPARE(validationText(dialog), notice);
            QTest::mouseClick(boxButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        });
    runDialog<common::IDepartmentHistoryDialog, client::DepartmentHistoryDialog>(
        context(), {},
        [&](client::DepartmentHistoryDialog& dialog) {
            // The history dialog keeps its Save button for a viewer under the caption "Ok", so
            // acceptAndWait still finds it and uses it to close.
            QCOMPARE(boxButton(dialog, QDialogButtonBox::Save)->text(), QStringLiteral("Ok"));
            auto* table = dialog.findChild<QTableView*>(QStringLiteral("details"));
            QTRY_VERIFY(historyRow(table, QStringLiteral("Sales")) >= 0);
            const int row = historyRow(table, QStringLiteral("Sales"));
            // Waits for the row's editor widget first. Until it exists rowButton returns null
            // anyway, and the next check would pass without proving anything.
            QTRY_VERIFY(table->indexWidget(table->model()->index(row, 4)));
            QVERIFY(!rowButton(table, row, QStringLiteral("edit")));
            const QModelIndex cell = table->model()->index(row, 0);
            // A view takes a double click only on the row it was pressed on.
            const QPoint centre = table->visualRect(cell).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
            // The message answers the double click, which must not open an editor; the check on
            // column 2 below confirms that.
            QTRY_VERIFY(!questions.asked.isEmpty());
            QCOMPARE(questions.asked.last().title, QStringLiteral("No access"));
            QCOMPARE(questions.asked.last().text, QStringLiteral("Cannot modify the history of this employee"));
            QVERIFY(!table->indexWidget(table->model()->index(row, 2)));
            acceptAndWait(dialog);
        },
        [shown](common::IDepartmentHistoryDialog* dialog) { dialog->setUser(shown); });
    QCOMPARE(storedTree(), tree);
    QCOMPARE(storedPeriods(eve), periods);
}

// Provides main() with an application object, which widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_DepartmentDialogs)
#include "tst_DepartmentDialogs.moc"
