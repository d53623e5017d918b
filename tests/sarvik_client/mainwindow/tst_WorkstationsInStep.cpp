// Two workstations on one database: the program's (B, whose main window the
// test opens) and another one (A, a backend runtime of its own). What B's
// screens, caches and checks hold follows what A saves, and a full reload
// makes B read everything anew.
#include "OtherWorkstation.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"

#include "accesscontrol/AccessGroupsPage.h"
#include "users/UsersAndDepartmentsPage.h"
#include "users/private/UsersPageMembers.h"

#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"

#include "BackendFixture.h"
#include "ProgramHarness.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/PrivilegeSet.h"
#include "sarvik/common/ui/IAccessGroupsPage.h"
#include "sarvik/common/ui/details/IPageBaseMeta.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

#include <atomic>

using namespace sarvik;
using namespace ProgramHarness;
using common::ConstantPredicate;
using Level = db::AdminPrivilegeAccessLevel;
using Key = db::SettingsDataKey;

namespace {

// Milliseconds for waits where the time taken is not what is tested, such as a page's first load.
// It is an upper bound: the QTRY macros go on as soon as their condition holds.
constexpr int Patience = 10000;
// The sanitizers' build checks memory, not time: its code runs two to three times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Slowness = 3;
#else
// With a factor of 1 the limits below are 2000 ms and 1000 ms; in the sanitizers' build they
// become 6000 ms and 3000 ms.
constexpr int Slowness = 1;
#endif
// What another workstation's change may take to show.
constexpr int Announced = 2000 * Slowness;

// What another workstation's change may take to be told.
constexpr int Told = 1000 * Slowness;

// This one key both grants the right in the screen fixture and finds the stored privilege rows in
// setLevelOnOther, so the two cannot drift apart.
QString usersPageKey()
{
    return common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey();
}

QString groupsPageKey()
{
    return common::Privilege::of<common::IAccessGroupsPage>().getKey();
}

// The same map goes to acquireLocks and releaseLocks, so what is released is exactly what was
// taken. Its entity type has to match the one the lock listener asks for.
const QMap<common::LockableResource, common::ResourceLockType> UserSetLock{
    {{common::LockableResource::EntitySetKind, db::EntityType::User, -1}, common::ResourceLockType::Write}};

// The names in a table of the page, in the order shown.
QStringList shownNames(QWidget* page, const QString& tableName = QStringLiteral("members"))
{
    auto* table = page->findChild<QTableView*>(tableName);
    QStringList names;
    // A missing table reads as an empty list, so a waiting check simply polls on until the page
    // has built it. An empty list also satisfies a "does not contain" check, so wait for some row
    // to show before testing that a name is absent.
    if (!table)
        return names;
    const QAbstractItemModel* model = table->model();
    // Names stand in column 1 in both tables read here, "members" and "details".
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 1).data().toString();
    return names;
}

// The department the members table shows for the user.
QString shownDepartment(QWidget* page, const QString& user)
{
    // The user's row is found by the name in column 1, and the department is read from the same
    // row. A missing table or user gives a null string, which equals no department name, so a
    // waiting check keeps polling.
    auto* table = page->findChild<QTableView*>(QStringLiteral("members"));
    const QModelIndex row = table ? fixtures::rowReading(table->model(), user, 1) : QModelIndex();
    return row.isValid() ? row.siblingAtColumn(client::UsersPageMembers::DepartmentColumn).data().toString()
                         : QString();
}

// Qt's selectedRows counts only rows selected across all their columns and promises no order. The
// callers compare with a single name, so the order does not matter to them.
QStringList selectedNames(QAbstractItemView* view, int column)
{
    QStringList names;
    for (const QModelIndex& row : view->selectionModel()->selectedRows(column))
        names << row.data().toString();
    return names;
}

// Resolves a service of the program, workstation B, from the client's injector. The tests ask for
// one only after a main window is open; workstation A's services come from its own runtime
// instead.
template <typename T>
std::shared_ptr<T> sessionService()
{
    return client::InjectorHelper::getInstance()->get<T>();
}

// The reference is taken through a temporary shared pointer, so it is valid only while another
// owner holds the runtime. The callers use it within one statement and do not keep it.
backend::BackendRuntime& programBackend()
{
    return *sessionService<backend::BackendRuntime>();
}

} // namespace

// One database, one program and one other workstation serve all the tests, while each test opens a
// main window of its own. Stored rows stay from test to test, so the tests use distinct names and
// put back the access levels they change. The store passed to a helper decides who makes a change:
// screens.store() is B's, other->store() is A's.
class tst_WorkstationsInStep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void aFullReloadReadsThePageAndTheCachesAnew();
    void theOtherWorkstationsChangeIsToldWithinASecond_data();
    void theOtherWorkstationsChangeIsToldWithinASecond();
    void anOpenAccessGroupsPageShowsTheOtherWorkstationsUser();
    void anOpenUsersPageShowsTheOtherWorkstationsChange_data();
    void anOpenUsersPageShowsTheOtherWorkstationsChange();
    void anEditingOperatorSeesTheChangeOnlyOnceTheEditingEnds_data();
    void anEditingOperatorSeesTheChangeOnlyOnceTheEditingEnds();
    void aRightTakenOnTheOtherWorkstationIsRefusedOnTheNextCall();

private:
    client::UsersAndDepartmentsPage* openUsersPage();
    // Runs SQL on B's connection: a change that neither workstation's signals tell.
    void untold(const QString& sql, const QVariantList& values);
    std::shared_ptr<db::User> storedUser(backend::StoreEntityService& store, const QString& name);
    std::shared_ptr<db::Department> storedDepartment(backend::StoreEntityService& store, const QString& name);
    // Every access level of the page's privilege, saved on the other workstation.
    void setLevelOnOther(const QString& privilegeKey, Level level);

    // Declared first and so destroyed last: the program and the other workstation are both built
    // on this fixture.
    fixtures::ScreenFixture screens{
        {{usersPageKey(), int(Level::FullAccess)}, {groupsPageKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Empty until initTestCase has started the fixture, because the other workstation is built on
    // the running database.
    std::unique_ptr<OtherWorkstation> other;
};

void tst_WorkstationsInStep::initTestCase()
{
    program.start();
    // Without a started fixture there is nothing for a second workstation to join, so the pointer
    // stays empty. Resetting it in cleanupTestCase is then a no-op.
    if (!screens.isStarted())
        return;
    other = std::make_unique<OtherWorkstation>(screens);
}

// Takes things down in the reverse of the order they came up: the window, then the other
// workstation, then the program.
void tst_WorkstationsInStep::cleanupTestCase()
{
    program.closeMainWindow();
    other.reset();
    program.stop();
}

// QtTest calls this after each test function and each data row, even when a failed check returned
// early. The next row therefore starts without the previous window and its selection or editing
// state.
void tst_WorkstationsInStep::cleanup()
{
    program.closeMainWindow();
}

// Opens the page through the menu as Clerk, whose levels come from the fixture above. Callers
// check the pointer before using it.
client::UsersAndDepartmentsPage* tst_WorkstationsInStep::openUsersPage()
{
    return program.openLoadedPage<client::UsersAndDepartmentsPage>(fixtures::Clerk, QStringLiteral("Users"),
                                                                   QStringLiteral("Users and departments"));
}

// The statement goes straight to the database, past the entity store that would announce the
// change. The values bind to the question marks in order.
void tst_WorkstationsInStep::untold(const QString& sql, const QVariantList& values)
{
    backend::SqlRunner::run(screens.store().connections().database(), sql, values);
}

std::shared_ptr<db::User> tst_WorkstationsInStep::storedUser(backend::StoreEntityService& store, const QString& name)
{
    // The cast relies on create() returning the class that belongs to the entity type asked for,
    // so the enum value and the cast type must be changed together.
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(name);
    user->setIsActive(true);
    store.persist(db::EntityType::User, user);
    return user;
}

std::shared_ptr<db::Department> tst_WorkstationsInStep::storedDepartment(backend::StoreEntityService& store,
                                                                         const QString& name)
{
    auto department = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
    department->setName(name);
    store.persist(db::EntityType::Department, department);
    return department;
}

// Changes only rows that already exist for the key; if there are none, the data set stays empty
// and no privilege is added. All rows found are saved by one persistDataSet call.
void tst_WorkstationsInStep::setLevelOnOther(const QString& privilegeKey, Level level)
{
    backend::StoreEntityService& store = other->store();
    auto set = std::make_shared<common::DataSet>();
    for (const auto& entity :
         store.getMany(db::EntityType::AdminPrivilege,
                       common::Predicate(common::Predicate::Equal, db::AdminPrivilege::Privilege, privilegeKey),
                       common::EntityQueryMethod::Current)) {
        std::static_pointer_cast<db::AdminPrivilege>(entity)->setAccessLevel(level);
        // The tag is the prefix plus the type name. It marks the entity as an update of a stored
        // row, where createdTag would mark a new one.
        set->addEntities({entity}, common::DataSet::updatedTag + entity->getTypeName());
    }
    store.persistDataSet(set);
}

void tst_WorkstationsInStep::aFullReloadReadsThePageAndTheCachesAnew()
{
    const auto user = storedUser(screens.store(), QStringLiteral("Gus"));
    client::UsersAndDepartmentsPage* page = openUsersPage();
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(shownNames(page).contains(QStringLiteral("Gus")), Patience);
    const auto settings = sessionService<client::core::ISettingsCache>();
    const auto auth = sessionService<client::core::IAuthContext>();
    const auto usersPage = common::Privilege::of<common::IUsersAndDepartmentsPage>();
    QCOMPARE(int(auth->getAccessLevel(usersPage)), int(Level::FullAccess));
    // The new value is derived from the current one, so it differs whatever an earlier test left:
    // a stored 500 becomes 600, and the wait below cannot succeed on the old value.
    const int relayDelay = settings->getValue(Key::RelayDelay).toInt();

    // Behind every signal, as changes missed while the log moved on.
    untold(QStringLiteral("UPDATE e_user SET display_name = ? WHERE id = ?"),
           {QStringLiteral("Gustav"), user->getId()});
    // The column names are quoted because they are also words of SQL. The number is bound as text
    // and read back with toInt().
    untold(QStringLiteral("UPDATE e_settings_data SET \"value\" = ? WHERE \"key\" = ?"),
           {QString::number(relayDelay + 100), int(Key::RelayDelay)});
    untold(QStringLiteral("UPDATE e_admin_privilege SET access_level = ? WHERE privilege = ?"),
           {int(Level::ReadAccess), usersPage.getKey()});
    // The three statements above announced nothing, so this reload is what makes the page, the
    // settings cache and the access level read the database again.
    programBackend().hub()->publishReload();

    QTRY_VERIFY_WITH_TIMEOUT(shownNames(page).contains(QStringLiteral("Gustav")), Announced);
    // The list's contains() compares whole strings, so "Gustav" does not count as "Gus". The check
    // shows that the row was replaced and not added beside the old one.
    QVERIFY(!shownNames(page).contains(QStringLiteral("Gus")));
    QTRY_COMPARE_WITH_TIMEOUT(settings->getValue(Key::RelayDelay).toInt(), relayDelay + 100, Announced);
    QTRY_COMPARE_WITH_TIMEOUT(int(auth->getAccessLevel(usersPage)), int(Level::ReadAccess), Announced);

    // Puts the right back by the same silent route and waits until B has it. Later tests open this
    // page and need full access.
    untold(QStringLiteral("UPDATE e_admin_privilege SET access_level = ? WHERE privilege = ?"),
           {int(Level::FullAccess), usersPage.getKey()});
    programBackend().hub()->publishReload();
    QTRY_COMPARE_WITH_TIMEOUT(int(auth->getAccessLevel(usersPage)), int(Level::FullAccess), Announced);
}

void tst_WorkstationsInStep::theOtherWorkstationsChangeIsToldWithinASecond_data()
{
    QTest::addColumn<QString>("change");
    // The text selects the branch in the test. Four texts are compared there and any other falls
    // through to the settings case, so a new row needs a branch of its own.
    for (const char* change :
         {"user created", "privilege changed", "door profile assigned", "lock taken", "setting changed"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// Heard through B's facades as the screens hear a change made on B itself.
void tst_WorkstationsInStep::theOtherWorkstationsChangeIsToldWithinASecond()
{
    QFETCH(QString, change);
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    const common::CallerContext clerk = sessionService<client::core::IAuthContext>()->getCallerContext();
    const common::CallerContext warden = other->logIn(fixtures::Warden);
    common::CallbackHolder holder;
    QObject receiver;
    std::atomic<int> heard{0};
    // Takes any arguments, so one counter serves callbacks that deliver ids, pairs of ids or a
    // privilege set. The test needs to know only that something arrived.
    const auto hear = [&heard](auto&&...) { ++heard; };
    std::shared_ptr<qorb::common::AsyncTask> listen;
    // The change is prepared here but made later, once the listener is registered and the clock
    // runs. Branches that leave something to put back also replace undo, which otherwise does
    // nothing.
    std::function<void()> act;
    std::function<void()> undo = [] {};
    if (change == QLatin1String("user created")) {
        listen = facade<common::IEntitySignalService>()->listenEntitiesPersisted(
            common::Callback<QList<int>>::create(&holder, hear), db::EntityType::User, ConstantPredicate::All);
        act = [this] { storedUser(other->store(), QStringLiteral("Remote")); };
    } else if (change == QLatin1String("privilege changed")) {
        listen = facade<common::IAuthenticationService>()->listenToPrivilegeChanges(
            clerk, common::Callback<common::PrivilegeSet>::create(&holder, hear));
        act = [this] { setLevelOnOther(groupsPageKey(), Level::ReadAccess); };
        undo = [this] { setLevelOnOther(groupsPageKey(), Level::FullAccess); };
    } else if (change == QLatin1String("door profile assigned")) {
        listen = facade<common::IEntitySignalService>()->listenRelationLinked(
            common::Callback<QList<QPair<int, int>>>::create(&holder, hear), db::RelationType::DoorProfileDoorRelation,
            ConstantPredicate::All);
        // Stored ahead of act, so the measured time covers only the profile and its assignment.
        const int door = BackendFixture::addDoorInZone(other->store(), false);
        act = [this, door] {
            auto set = std::make_shared<common::DataSet>();
            // The assignment below refers to the profile by the id it has before saving, which
            // lets both go into one data set.
            auto profile =
                std::static_pointer_cast<db::DoorProfile>(other->store().create(db::EntityType::DoorProfile));
            profile->setName(QStringLiteral("Remote profile"));
            set->addEntities({profile}, common::DataSet::createdTag + db::DoorProfile::typeName);
            auto assignment = std::make_shared<db::DoorProfileDoorRelation>();
            // A start one day back means the assignment is already in force when it is saved.
            assignment->setValidFrom(QDateTime::currentDateTime().addDays(-1));
            set->addRelations({common::RelationWithKeys(assignment, profile->getId(), door)},
                              common::DataSet::createdTag);
            other->store().persistDataSet(set);
        };
    } else if (change == QLatin1String("lock taken")) {
        listen = facade<common::IResourceLockService>()->listenLocksChanged(
            clerk.token, common::Callback<void>::create(&holder, [&heard] { ++heard; }), {db::EntityType::User}, true);
        // Both lambdas hold the same service and the same warden context, so the lock is released
        // in the name of the operator who took it.
        const auto locks = other->runtime().get<common::IResourceLockService>();
        // A failing QVERIFY returns from this lambda only. The test is marked as failed, but the
        // function around it goes on to the wait.
        act = [locks, warden] { QVERIFY(BackendFixture::result(locks->acquireLocks(UserSetLock, warden))); };
        undo = [locks, warden] { OtherWorkstation::run(locks->releaseLocks(UserSetLock, warden)); };
    } else {
        const auto settings = facade<common::ISettingsService>();
        // Settings are told by a Qt signal and not through a listening task, so listen stays null
        // in this branch. With receiver as the context object, the lambda runs in the test's
        // thread and the connection ends when receiver goes out of scope.
        connect(settings->getMeta(), &common::details::ISettingsServiceMeta::valueChanged, &receiver,
                [&heard](db::SettingsDataKey key, const QVariant& value) {
                    // Both key and value must match, so a notice about another setting or an older
                    // value is not counted.
                    if (key == Key::RelayDelay && value.toInt() == 1234)
                        ++heard;
                });
        // Nothing puts the delay back: it stays 1234 after this row. The full reload test copes
        // with that, as it starts from the value it finds.
        act = [this, warden] {
            OtherWorkstation::run(
                other->runtime().get<common::ISettingsService>()->setValues({{Key::RelayDelay, 1234}}, warden, false));
        };
    }
    // An empty text means the task succeeded. Registration has to be complete before act() runs,
    // or the change could pass unheard.
    if (listen)
        QCOMPARE(failureOf(listen), QString());

    // The logged time includes the save on A, since the clock starts before act(). The limit Told
    // counts only from act()'s return, when the wait begins.
    QElapsedTimer since;
    since.start();
    act();
    QTRY_VERIFY_WITH_TIMEOUT(heard > 0, Told);
    qInfo() << change << "told after" << since.elapsed() << "ms";
    undo();
}

void tst_WorkstationsInStep::anOpenAccessGroupsPageShowsTheOtherWorkstationsUser()
{
    const QString table = QStringLiteral("details");
    const QString name = QStringLiteral("Ida");
    QVERIFY(program.openLoadedPage<client::AccessGroupsPage>(fixtures::Clerk, QStringLiteral("Access control"),
                                                             QStringLiteral("Access groups")));
    // Navigation may go on in later turns: the page is whichever is current then.
    QTest::qWait(20);
    // A cast across from the page interface to its widget; it gives null if the current page is
    // not a widget, which the next line checks.
    auto* widget = dynamic_cast<QWidget*>(program.mainWindow()->currentPage().get());
    QVERIFY(widget);
    // Waits for the first rows, so that the absence checked next means "not there" and not "not
    // loaded yet".
    QTRY_VERIFY_WITH_TIMEOUT(!shownNames(widget, table).isEmpty(), Patience);
    QVERIFY(!shownNames(widget, table).contains(name));

    storedUser(other->store(), name);
    QTRY_VERIFY_WITH_TIMEOUT(shownNames(widget, table).contains(name), Announced);
}

// What the operator looks at (the selected user and department, the scroll position) stays across the reload.
void tst_WorkstationsInStep::anOpenUsersPageShowsTheOtherWorkstationsChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("user created") << "user created";
    QTest::newRow("department added") << "department added";
    QTest::newRow("user put into a department") << "user put into a department";
    QTest::newRow("user renamed") << "user renamed";
    QTest::newRow("user removed") << "user removed";
}

void tst_WorkstationsInStep::anOpenUsersPageShowsTheOtherWorkstationsChange()
{
    QFETCH(QString, change);
    // The data rows share one database, so users of earlier rows are still stored. The tag gives
    // each row its own "Kept", "Lea" and "Yard" names, and lookups by name find the right ones.
    const QString tag = QString::number(qHash(change));
    const QString kept = QStringLiteral("Kept ") + tag;
    const QString named = QStringLiteral("Lea ") + tag;
    const QString yard = QStringLiteral("Yard ") + tag;
    const auto lea = storedUser(screens.store(), named);
    storedUser(screens.store(), kept);
    const auto department = storedDepartment(screens.store(), yard);
    // Enough rows to scroll, in one commit.
    auto fillers = std::make_shared<common::DataSet>();
    // Padding to two digits gives names from "00" to "39", which sort as text in the same order as
    // by number.
    for (int i = 0; i < 40; ++i) {
        auto user = std::static_pointer_cast<db::User>(screens.store().create(db::EntityType::User));
        user->setDisplayName(QStringLiteral("Filler %1 %2").arg(tag).arg(i, 2, 10, QLatin1Char('0')));
        fillers->addEntities({user}, common::DataSet::createdTag + db::User::typeName);
    }
    screens.store().persistDataSet(fillers);
    client::UsersAndDepartmentsPage* page = openUsersPage();
    QVERIFY(page);
    auto* members = page->findChild<QTableView*>(QStringLiteral("members"));
    auto* tree = page->findChild<QTreeView*>(QStringLiteral("departments"));
    QVERIFY(members && tree);
    QTRY_VERIFY_WITH_TIMEOUT(shownNames(page).contains(kept), Patience);
    // At this height the forty fillers and the other users do not fit, which gives the scroll bar
    // a range.
    page->resize(900, 400);
    // None of the changes touches this user or the department clicked next, so both selections can
    // be expected to survive each of them.
    fixtures::clickRow(members, fixtures::rowReading(members->model(), kept, 1));
    fixtures::clickRow(tree, fixtures::findRow(tree->model(), yard));
    // Scrolled off both ends, where a row more or less would move it.
    members->verticalScrollBar()->setValue(members->verticalScrollBar()->maximum() / 2);
    const int scrolled = members->verticalScrollBar()->value();
    // At 0 the final comparison would prove nothing, since a reload that jumped back to the top
    // would end at 0 as well.
    QVERIFY(scrolled > 0);

    backend::StoreEntityService& store = other->store();
    // Each branch makes its change through A's store and sets the condition by which B's page
    // shows it.
    std::function<bool()> shown;
    if (change == QLatin1String("user created")) {
        storedUser(store, QStringLiteral("Ivo ") + tag);
        shown = [&] { return shownNames(page).contains(QStringLiteral("Ivo ") + tag); };
    } else if (change == QLatin1String("department added")) {
        storedDepartment(store, QStringLiteral("Depot ") + tag);
        shown = [&] { return fixtures::findRow(tree->model(), QStringLiteral("Depot ") + tag).isValid(); };
    } else if (change == QLatin1String("user put into a department")) {
        auto set = std::make_shared<common::DataSet>();
        // The keys are given as user first, then department. Both were stored through B and are
        // found by A through the shared database.
        set->addRelations({common::RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), lea->getId(),
                                                    department->getId())},
                          common::DataSet::createdTag);
        store.persistDataSet(set);
        shown = [&] { return shownDepartment(page, named) == yard; };
    } else if (change == QLatin1String("user renamed")) {
        // A loads its own copy by id instead of saving lea, the object that came from B's store.
        auto user = std::static_pointer_cast<db::User>(
            store.getById(db::EntityType::User, lea->getId(), common::EntityQueryMethod::Current));
        user->setDisplayName(named + QStringLiteral(" renamed"));
        store.persist(db::EntityType::User, user);
        shown = [&] { return shownNames(page).contains(named + QStringLiteral(" renamed")); };
    } else {
        store.remove(db::EntityType::User,
                     store.getById(db::EntityType::User, lea->getId(), common::EntityQueryMethod::Current));
        shown = [&] { return !shownNames(page).contains(named); };
    }
    QTRY_VERIFY_WITH_TIMEOUT(shown(), Announced);
    // An exact comparison: the reload may neither drop the selection nor add a second row to it.
    QCOMPARE(selectedNames(members, 1), QStringList{kept});
    QCOMPARE(selectedNames(tree, 0), QStringList{yard});
    QCOMPARE(members->verticalScrollBar()->value(), scrolled);
}

// Nothing is read anew under an operator who edits; once the editing ends, what the other workstation saved
// shows, read once: the save's or the revert's own read takes it in.
void tst_WorkstationsInStep::anEditingOperatorSeesTheChangeOnlyOnceTheEditingEnds_data()
{
    QTest::addColumn<QString>("ending");
    // The value is the object name of the button that ends the editing. It also becomes part of
    // the user names, so the two rows do not find each other's users.
    QTest::newRow("saved") << "saveButton";
    QTest::newRow("reverted") << "revertButton";
}

void tst_WorkstationsInStep::anEditingOperatorSeesTheChangeOnlyOnceTheEditingEnds()
{
    QFETCH(QString, ending);
    const QString added = QStringLiteral("Max ") + ending;
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    // The users B heard of; earlier changes are told before these, in commit order.
    common::CallbackHolder holder;
    // Collects ids instead of counting calls, as notices about other users may arrive too; the
    // waits look for one particular id.
    QList<int> heard;
    QCOMPARE(failureOf(facade<common::IEntitySignalService>()->listenEntitiesPersisted(
                 common::Callback<QList<int>>::create(&holder, [&heard](const QList<int>& ids) { heard << ids; }),
                 db::EntityType::User, ConstantPredicate::All)),
             QString());
    // Told before the page listens: the page's first read has it, and nothing reads anew. Only the
    // order counts here (the main window's first load may hold the notice back on a slow machine);
    // the time it takes is the test of its own above.
    const int ned = storedUser(screens.store(), QStringLiteral("Ned ") + ending)->getId();
    QTRY_VERIFY_WITH_TIMEOUT(heard.contains(ned), Patience);
    client::UsersAndDepartmentsPage* page = openUsersPage();
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(shownNames(page).contains(QStringLiteral("Ned ") + ending), Patience);
    auto* bar = page->findChild<QWidget*>(QStringLiteral("editorComponent"));
    QVERIFY(bar);
    // Searches anew on each call, so a button that appears only once editing has begun is still
    // found. Until then it gives null, which the wait below tests before asking for visibility.
    const auto button = [bar](const QString& name) { return bar->findChild<QPushButton*>(name); };
    QVERIFY(button(QStringLiteral("editButton")));
    QTest::mouseClick(button(QStringLiteral("editButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(button(ending) && button(ending)->isVisible() && button(ending)->isEnabled(), Patience);
    // Every read anew of the page ends its revert.
    QSignalSpy reads(page->signalObject(), &common::details::IPageBaseMeta::revertFinished);

    // B hears of A's user as the page does; the page keeps what the operator edits.
    const int max = storedUser(other->store(), added)->getId();
    // Without proof that the notice reached B, an unchanged page would show nothing: the change
    // might merely be late.
    QTRY_VERIFY_WITH_TIMEOUT(heard.contains(max), Announced);
    // A reload would start within a turn of the event loop (no delay): a short while shows there is none.
    QTest::qWait(50);
    QVERIFY(!shownNames(page).contains(added));
    QCOMPARE(reads.count(), 0);
    // The button that ends the editing is still there, so the notice did not throw the operator
    // out of it.
    QVERIFY(button(ending)->isVisible());

    QTest::mouseClick(button(ending), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(shownNames(page).contains(added), Announced);
    // A second read would follow the first at once.
    QTest::qWait(200);
    // The count was 0 before the click, so 1 means that the read of the save or revert also
    // brought A's user and the notice held back caused no further one.
    QCOMPARE(reads.count(), 1);
}

void tst_WorkstationsInStep::aRightTakenOnTheOtherWorkstationIsRefusedOnTheNextCall()
{
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    const auto auth = sessionService<client::core::IAuthContext>();
    const common::CallerContext clerk = auth->getCallerContext();
    // Returns the failure text of a real backend call, empty on success. The caller context is
    // taken once, before the right changes, so a refusal comes from the check made on the call and
    // not from a new login.
    const auto read = [&clerk] {
        return failureOf(facade<common::IUsersAPIService>()->getDataForUsersAndDepartmentsPage(clerk, {}));
    };
    QCOMPARE(read(), QString());

    setLevelOnOther(usersPageKey(), Level::NoAccess);
    // Waits until B's own view of the level has changed; from then on the next call has to be
    // refused.
    QTRY_COMPARE_WITH_TIMEOUT(int(auth->getAccessLevel(common::Privilege::of<common::IUsersAndDepartmentsPage>())),
                              int(Level::NoAccess), Announced);
    QVERIFY2(!read().isEmpty(), "the removed right still served");

    // Restores the level in the shared database and shows that the same context is served again
    // without a new login.
    setLevelOnOther(usersPageKey(), Level::FullAccess);
    QTRY_COMPARE_WITH_TIMEOUT(int(auth->getAccessLevel(common::Privilege::of<common::IUsersAndDepartmentsPage>())),
                              int(Level::FullAccess), Announced);
    QCOMPARE(read(), QString());
}

// Creates the application object and runs the private slots in the order they are declared.
QTEST_MAIN(tst_WorkstationsInStep)
#include "tst_WorkstationsInStep.moc"
