#include "ApplicationFixture.h"
#include "ManualAnswers.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramHarness.h"
#include "ScreenClicks.h"
#include "StoreTestDatabase.h"
#include "TaskGate.h"

#include "app/SarvikApplication.h"
#include "dialogs/DialogBase.h"
#include "helpers/uihelper.h"
#include "login/RecentDatabasesItem.h"
#include "login/VexaLoginDialog.h"
#include "mainwindow/MainWindow.h"
#include "settings/controllereditor/ControllerEditorDialog.h"
#include "text/ModalMessageBox.h"
#include "ui/UIFactory.h"
#include "widgets/SmartToolBar.h"

#include "injection/InjectorHelper.h"
#include "session/IAuthContext.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/ForeignInjectorRegistry.h"
#include "sarvik/common/ILifecycleService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ui/IControllerEditorDialog.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/User.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/internal/NullLockFactory.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTimer>
#include <QtTest>

using ApplicationFixture::application;
using ApplicationFixture::messageIndex;
using ApplicationFixture::openPage;
using ApplicationFixture::shownButton;
using ApplicationFixture::storedLocks;

namespace {

std::shared_ptr<sarvik::common::ILifecycleService> realLifecycle;

// The backend's lifecycle, except that de-initialising it fails.
class FailingDeinitialization : public sarvik::common::ILifecycleService
{
public:
    std::shared_ptr<qorb::common::AsyncTask> initialize() override { return realLifecycle->initialize(); }
    std::shared_ptr<qorb::common::AsyncTask> authenticateSignalSockets() override
    {
        return realLifecycle->authenticateSignalSockets();
    }
    std::shared_ptr<qorb::common::AsyncTask> reconnect() override { return realLifecycle->reconnect(); }
    std::shared_ptr<qorb::common::AsyncTask> deinitialize() override
    {
        return sarvik::client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()->createTask(
            [](const std::shared_ptr<qorb::common::AsyncTask>&) { throw std::runtime_error("refused"); });
    }
};

QMessageBox* databaseErrorBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("databaseErrorBox") && widget->isVisible())
            return qobject_cast<QMessageBox*>(widget);
    }
    return nullptr;
}

bool showsConnectionSelector()
{
    auto* dialog = application()->loginDialog();
    return dialog->isVisible() && dialog->getMainStackedWidget()->currentIndex() == 1;
}

bool showsLoginPage()
{
    auto* dialog = application()->loginDialog();
    return dialog->isVisible() && dialog->getMainStackedWidget()->currentIndex() == 0;
}

// Chooses the database in the connection selector.
void choose(StoreTestDatabase& database)
{
    sarvik::common::DatabaseNode node = database.node(QStringLiteral("chosen"));
    node.chosen_ = true;
    sarvik::common::DatabaseHelper::persistDatabaseConnection(node);
    emit application()->loginDialog()->databaseSelected();
}

// Logs the chosen database's operator in, once the log-in page shows.
void logIn()
{
    QTRY_VERIFY_WITH_TIMEOUT(showsLoginPage(), 30000);
    application()->loginDialog()->getUsernameEdit()->setText(QStringLiteral("admin"));
    application()->loginDialog()->getPasswordEdit()->setText(QStringLiteral("Sesame-4711"));
    QTest::mouseClick(application()->loginDialog()->findChild<QPushButton*>(QStringLiteral("btnLogIn")),
                      Qt::LeftButton);
}

// Chooses the database in the connection selector and logs its operator in.
void logInTo(StoreTestDatabase& database)
{
    choose(database);
    logIn();
}

// The indexes of the messages that contain the text, in order.
QList<int> messageIndexes(const QString& text)
{
    QList<int> found;
    const QStringList all = ApplicationFixture::messages();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).contains(text))
            found << i;
    }
    return found;
}

// A controller with two doors of a reader each, stored as discovery and the
// editor store them; its id.
int storeController(const QString& name)
{
    using namespace sarvik;
    auto& store = *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->store();
    auto set = std::make_shared<common::DataSet>();
    const auto add = [&set](const std::shared_ptr<db::Entity>& entity) {
        set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
    };
    auto acu = std::static_pointer_cast<db::ACU>(store.create(db::EntityType::ACU));
    acu->setName(name);
    acu->setSerial(QStringLiteral("VX-0A01"));
    acu->setAcuType(db::ACUAcuType::Vx);
    acu->setDoorMode(db::ACUDoorMode::FourDoorsOneWay);
    add(acu);
    QSet<common::RelationWithKeys> links;
    for (int input = 1; input <= 2; ++input) {
        auto door = std::static_pointer_cast<db::Door>(store.create(db::EntityType::Door));
        door->setName(QStringLiteral("%1 - Door %2").arg(name).arg(input));
        door->setPrimaryRelayCode(input);
        auto reader = std::static_pointer_cast<db::Reader>(store.create(db::EntityType::Reader));
        reader->setKind(db::ReaderKind::CardReader);
        add(door);
        add(reader);
        links << common::RelationWithKeys(std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection::In),
                                          door->getId(), reader->getId())
              << common::RelationWithKeys(std::make_shared<db::ReaderACURelation>(input), reader->getId(),
                                          acu->getId());
    }
    set->addRelations(links, common::DataSet::createdTag);
    store.persistDataSet(set);
    for (const auto& stored : store.getAll(db::EntityType::ACU, common::EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::ACU>(stored)->getName() == name)
            return stored->getId();
    }
    return 0;
}

// A user, a zone and a department: the access map's grid then has a cell to
// edit, the departments' tree a name.
void storeEditables()
{
    using namespace sarvik;
    auto& store = *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->store();
    auto set = std::make_shared<common::DataSet>();
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("Ann"));
    auto zone = std::static_pointer_cast<db::AccessZone>(store.create(db::EntityType::AccessZone));
    zone->setName(QStringLiteral("Hall"));
    auto department = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
    department->setName(QStringLiteral("Lab"));
    set->addEntities({user}, common::DataSet::createdTag + db::User::typeName);
    set->addEntities({zone}, common::DataSet::createdTag + db::AccessZone::typeName);
    set->addEntities({department}, common::DataSet::createdTag + db::Department::typeName);
    store.persistDataSet(set);
}

// The in-place name editor of the tree's row, opened by a double click as
// the operator renames it; null when it does not open.
QLineEdit* nameEditorOf(QTreeView* tree, const QString& row)
{
    const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, row, 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return nullptr;
    tree->scrollTo(found.first());
    // What the window system sends for a double click: a click, then the double click in place of a second press.
    const QPoint at = tree->visualRect(found.first()).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QLineEdit* name = nullptr;
    (void)QTest::qWaitFor([&] { return (name = tree->viewport()->findChild<QLineEdit*>()) && name->isVisible(); },
                          30000);
    return name;
}

constexpr int Patience = 30000;

// The current connection at the start: a file that is no database.
void chooseADamagedDatabase()
{
    const QString path = QDir::home().filePath(QStringLiteral("damaged.db3"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(8192, 'x'));
    file.close();
    sarvik::common::DatabaseNode node;
    node.type_ = sarvik::common::DatabaseType::SQLite3;
    node.name_ = QStringLiteral("damaged");
    node.path_ = path;
    node.chosen_ = true;
    sarvik::common::DatabaseHelper::persistDatabaseConnection(node);
}

// Keeps the log-in window from being painted: filtering for the whole
// application, it goes before the window's own filters.
class NoPaint : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return watched == application()->loginDialog() && event->type() == QEvent::Paint;
    }
};

} // namespace

// What the application does where the obvious course would lose the user's
// request or the program: each function runs in a program of its own.
class ApplicationFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ApplicationFixture::captureMessages();
        if (!ApplicationFixture::skipReason().isEmpty())
            QSKIP(qPrintable(ApplicationFixture::skipReason()));
    }

    // Without a current connection initialising reports a database error and
    // the connection selector returns; a close asked for while the chosen
    // database then initialises is carried out once that has finished.
    void noDatabaseThenCloseWhileInitializing()
    {
        QTRY_VERIFY(showsConnectionSelector());
        emit application()->loginDialog()->databaseSelected();

        QTRY_VERIFY(databaseErrorBox());
        QCOMPARE(databaseErrorBox()->text(),
                 QStringLiteral("Error during connecting to database: No database selected"));
        QTRY_VERIFY(showsConnectionSelector());
        databaseErrorBox()->close();

        StoreTestDatabase database;
        STORE_TEST_DATABASE(database);
        sarvik::common::DatabaseNode node = database.node(QStringLiteral("chosen"));
        node.chosen_ = true;
        sarvik::common::DatabaseHelper::persistDatabaseConnection(node);
        QMetaObject::invokeMethod(
            application(),
            [] {
                emit application()->loginDialog()->databaseSelected();
                emit application()->loginDialog()->closeRequested();
            },
            Qt::QueuedConnection);

        QCOMPARE(ApplicationFixture::runEventLoop(), 0);
        QVERIFY(messageIndex(QStringLiteral("LIFECYCLE: initializing exited"))
                < messageIndex(QStringLiteral("LIFECYCLE: closing entered")));
    }

    void aStartUpDatabaseErrorAnswersEveryRoad_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("return") << QStringLiteral("return");
        QTest::newRow("escape") << QStringLiteral("escape");
        QTest::newRow("reader") << QStringLiteral("reader");
    }

    // The start's database error over the log-in window takes the keys: Return
    // and Escape, where the focus is, answer its OK, as a screen reader's press
    // of it does; the log-in window stays open on the connections.
    void aStartUpDatabaseErrorAnswersEveryRoad()
    {
        QFETCH(QString, road);
        QTRY_VERIFY_WITH_TIMEOUT(databaseErrorBox(), Patience);
        const QPointer<QMessageBox> box = databaseErrorBox();
        QTRY_VERIFY(showsConnectionSelector());
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QVERIFY(ok);
        QTRY_COMPARE(QApplication::activeWindow(), box.data());
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == box);

        if (road == QLatin1String("reader")) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(ok);
            QVERIFY(face && face->actionInterface());
            face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            // Where the keys go; the box answers the press and is gone before the release.
            QTest::keyPress(static_cast<QWidget*>(nullptr),
                            road == QLatin1String("return") ? Qt::Key_Return : Qt::Key_Escape);
        }
        QTRY_VERIFY(!box);
        QVERIFY(showsConnectionSelector());
        QCOMPARE(messageIndex(QStringLiteral("LIFECYCLE: closing entered")), -1);
        QCOMPARE(messageIndex(QStringLiteral("refused: a modal window is open")), -1);
    }

    // A request to end (a signal, say) that comes before the lifecycle has
    // entered its first state is carried out once it has.
    void endRequestBeforeTheLifecycleStarts()
    {
        QCOMPARE(messageIndex(QStringLiteral("LIFECYCLE: ")), -1);
        application()->requestShutdown();

        QCOMPARE(ApplicationFixture::runEventLoop(), 0);
        QVERIFY(messageIndex(QStringLiteral("LIFECYCLE: closing entered")) >= 0);
    }

    // The backend starts after the log-in window's first paint: a database
    // chosen and a log-in pressed before it still log in.
    void logInBeforeTheFirstPaint()
    {
        NoPaint noPaint;
        application()->installEventFilter(&noPaint);
        QTRY_VERIFY(showsConnectionSelector());
        StoreTestDatabase database;
        STORE_TEST_DATABASE(database);
        logInTo(database);
        QTRY_VERIFY_WITH_TIMEOUT(application()->mainWindow(), 20000);
        // The first paint's work never ran, yet the backend checked and
        // loaded the operator's privileges.
        QCOMPARE(messageIndex(QStringLiteral("SSL Build version")), -1);
        const auto auth = sarvik::client::InjectorHelper::getInstance()->get<sarvik::client::core::IAuthContext>();
        QCOMPARE(int(auth->getAccessLevel(sarvik::common::Privilege::of<sarvik::common::IUsersAndDepartmentsPage>())),
                 int(sarvik::db::AdminPrivilegeAccessLevel::FullAccess));

        QMetaObject::invokeMethod(
            application(), [] { emit application()->mainWindow()->getMeta()->closeWindowRequested(); },
            Qt::QueuedConnection);
        QCOMPARE(ApplicationFixture::runEventLoop(), 0);
    }

    // A request to end that comes while a modal question waits on the main
    // window (a signal can) ends the question first: the window, its
    // parent, goes only once the question's loop has returned.
    void endRequestDuringAQuestion()
    {
        bool returned = false;
        const fixtures::ManualAnswers manualAsked(
            [&](QWidget* parent, const QString&, const QString&, const QString&, const QString&, const QString&) {
                QMessageBox question(QMessageBox::Question, QStringLiteral("Accessing the manual"),
                                     QStringLiteral("Open the manual?"), QMessageBox::Yes | QMessageBox::No, parent);
                QTimer::singleShot(0, application(), [] { application()->requestShutdown(); });
                question.exec();
                returned = true;
                return sarvik::client::MainWindow::ManualAnswer{false, true};
            });
        QTRY_VERIFY(showsConnectionSelector());
        StoreTestDatabase database;
        STORE_TEST_DATABASE(database);
        logInTo(database);

        QCOMPARE(ApplicationFixture::runEventLoop(), 0);
        QVERIFY(!manualAsked.asked.isEmpty() && returned);
        QVERIFY(messageIndex(QStringLiteral("LIFECYCLE: closing entered")) >= 0);
    }

    // A signal comes while the controller editor is open with a change: the
    // program ends in order as closing its window does, without the editor's
    // question (nobody is there to answer it), the log names the editor whose
    // changes went, and no editing lock outlives the program.
    void endRequestWithAChangedEditorOpen() { endRequestWithAChangedEditor(true); }
    void endRequestWithAFieldStillBeingTypedIn() { endRequestWithAChangedEditor(false); }

    // A signal comes while a screen of the main window edits, a field of it
    // still being typed in: the program ends without a question, the log
    // names once the screen whose changes went (a tab, not its page too),
    // and no lock outlives it.
    void endRequestWithUnsavedChanges_data()
    {
        QTest::addColumn<QString>("mainMenu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("renamed"); // a department renamed in the tree, its name still being typed
        QTest::addColumn<QString>("discarded");
        QTest::newRow("settings_tab") << "Settings"
                                      << "System settings"
                                      << "ipPoolFromEdit" << QString()
                                      << "the tab \"System defaults\" of the page \"System settings\"";
        // The map is a panel docked in its page, whose changes are the panel's.
        QTest::newRow("page_in_edit_mode")
            << "Access control"
            << "Access map" << QString() << QString() << "the panel of the page \"Access map\"";
        // The page's changes are what its store holds, not its edit mode: the name typed is the only one.
        QTest::newRow("department_name_being_typed") << "Users"
                                                     << "Users and departments" << QString() << "Lab"
                                                     << "the page \"Users and departments\"";
    }

    void endRequestWithUnsavedChanges()
    {
        QFETCH(QString, mainMenu);
        QFETCH(QString, item);
        QFETCH(QString, field);
        QFETCH(QString, renamed);
        QFETCH(QString, discarded);
        QTRY_VERIFY(showsConnectionSelector());
        StoreTestDatabase database;
        STORE_TEST_DATABASE(database);
        logInTo(database);
        QTRY_VERIFY_WITH_TIMEOUT(application()->mainWindow(), Patience);
        storeEditables();
        const fixtures::MessageBoxAnswers answers(QMessageBox::Cancel);

        sarvik::common::IPageBase* page = openPage(mainMenu, item);
        QVERIFY(page);
        QPushButton* edit = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (edit = shownButton(page->widget(), QStringLiteral("editButton"))) && edit->isEnabled(), Patience);
        QTest::mouseClick(edit, Qt::LeftButton);
        // Edit mode reloads what the lock now guards.
        QTRY_VERIFY_WITH_TIMEOUT(shownButton(page->widget(), QStringLiteral("saveButton")), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask(), Patience);
        if (!field.isEmpty() || !renamed.isEmpty()) {
            auto* typed = renamed.isEmpty()
                ? page->widget()->findChild<QLineEdit*>(field)
                : nameEditorOf(page->widget()->findChild<QTreeView*>(QStringLiteral("departments")), renamed);
            QVERIFY(typed);
            QApplication::setActiveWindow(page->widget()->window());
            typed->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(typed->hasFocus());
            typed->selectAll();
            QTest::keyClicks(typed, renamed.isEmpty() ? QStringLiteral("10.0.0.5") : QStringLiteral("Laboratory"));
        }
        application()->requestShutdown();

        QCOMPARE(ApplicationFixture::runEventLoop(60000), 0);
        QVERIFY2(answers.asked.isEmpty(), qPrintable(answers.titles().join(QLatin1Char(','))));
        QCOMPARE(
            ApplicationFixture::messages().filter(QStringLiteral("The program ends: the unsaved changes of ")),
            QStringList{QStringLiteral("The program ends: the unsaved changes of %1 are discarded.").arg(discarded)});
        QVERIFY(messageIndex(QStringLiteral("Backend de-initialised.")) >= 0);
        QCOMPARE(storedLocks(database), 0);
    }

    void endRequestWithANewRecordTypedIn_data()
    {
        QTest::addColumn<QString>("mainMenu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("toolBar");
        QTest::addColumn<QStringList>("typedFields");
        QTest::newRow("new_user_typed") << "Users"
                                        << "Users and departments"
                                        << "tableToolbarWrapper" << QStringList{"firstName", "lastName"};
        QTest::newRow("new_user_left_as_it_opened") << "Users"
                                                    << "Users and departments"
                                                    << "tableToolbarWrapper" << QStringList();
        QTest::newRow("new_access_group_typed") << "Access control"
                                                << "Access groups"
                                                << "listMenuWrapper" << QStringList{"accessGroupName"};
    }

    // A signal comes while a new record's dialog holds names typed and not saved, the last still being typed: no
    // flag tells of them, yet they are the dialog's changes, and the log names it once; a dialog left as it opened
    // is not named.
    void endRequestWithANewRecordTypedIn()
    {
        QFETCH(QString, mainMenu);
        QFETCH(QString, item);
        QFETCH(QString, toolBar);
        QFETCH(QStringList, typedFields);
        QTRY_VERIFY(showsConnectionSelector());
        StoreTestDatabase database;
        STORE_TEST_DATABASE(database);
        logInTo(database);
        QTRY_VERIFY_WITH_TIMEOUT(application()->mainWindow(), Patience);
        const fixtures::MessageBoxAnswers answers(QMessageBox::Cancel);
        sarvik::common::IPageBase* page = openPage(mainMenu, item);
        QVERIFY(page);
        auto* bar = fixtures::toolBarIn(page->widget(), toolBar);
        QToolButton* add = bar ? bar->getToolButton(sarvik::client::uihelper::Add) : nullptr;
        QVERIFY(add);
        QTRY_VERIFY_WITH_TIMEOUT(add->isVisible() && add->isEnabled(), Patience);

        QString title;
        inNextDialog<sarvik::client::DialogBase>(
            [&](sarvik::client::DialogBase& dialog) {
                title = dialog.windowTitle();
                for (const QString& field : typedFields) {
                    auto* edit = dialog.findChild<QLineEdit*>(field);
                    QVERIFY(edit);
                    edit->setFocus(Qt::OtherFocusReason);
                    QTest::keyClicks(edit, QStringLiteral("Held"));
                }
                application()->requestShutdown();
            },
            [](sarvik::client::DialogBase& dialog) {
                auto* box = dialog.findChild<QDialogButtonBox*>();
                QPushButton* save = box ? box->button(QDialogButtonBox::Save) : nullptr;
                return dialog.isInitialized() && save && save->isEnabled();
            });
        QTest::mouseClick(add, Qt::LeftButton);

        QCOMPARE(ApplicationFixture::runEventLoop(60000), 0);
        QVERIFY(!title.isEmpty());
        QVERIFY2(answers.asked.isEmpty(), qPrintable(answers.titles().join(QLatin1Char(','))));
        const QString named =
            QStringLiteral("The program ends: the unsaved changes of the dialog \"%1\" are discarded.").arg(title);
        QCOMPARE(ApplicationFixture::messages().filter(QStringLiteral("The program ends: the unsaved changes of ")),
                 typedFields.isEmpty() ? QStringList() : QStringList{named});
        QCOMPARE(storedLocks(database), 0);
    }

    // "--demo" opens the demonstration database, chosen after the saved
    // connections were read at start: the log-in page names it all the same.
    void aDatabaseChosenWhileTheLastOneClosesOpensAfterIt_data()
    {
        QTest::addColumn<bool>("endWhileItWaits");
        QTest::newRow("log_in") << false;
        QTest::newRow("end_while_it_waits") << true;
    }

    // Another database chosen while the last one's de-initialisation waits for
    // a running task opens once that has run: run later, it would close the
    // new one under its log-in. An end meanwhile does not wait for it.
    void aDatabaseChosenWhileTheLastOneClosesOpensAfterIt()
    {
        QFETCH(bool, endWhileItWaits);
        QTRY_VERIFY(showsConnectionSelector());
        StoreTestDatabase first;
        STORE_TEST_DATABASE(first);
        StoreTestDatabase second;
        STORE_TEST_DATABASE(second);
        choose(first);
        QTRY_VERIFY_WITH_TIMEOUT(showsLoginPage(), Patience);

        const auto gate = std::make_shared<fixtures::TaskGate>();
        const auto letGo = qScopeGuard([gate] { gate->open(); });
        sarvik::client::InjectorHelper::getInstance()
            ->get<qorb::common::AsyncTaskService>()
            ->createTask([gate](const std::shared_ptr<qorb::common::AsyncTask>&) { gate->pass(); })
            ->runUnmanaged();
        QTRY_COMPARE_WITH_TIMEOUT(gate->waiting(), 1, Patience);
        // The task's count was posted to the application before the task reached the gate: heard now, as the
        // application hears it, before the database is left.
        QCoreApplication::sendPostedEvents();
        emit application()->loginDialog()->goingToSelectDatabase();
        QTRY_VERIFY(showsConnectionSelector());
        choose(second);
        if (endWhileItWaits) {
            application()->requestShutdown();
            QCOMPARE(ApplicationFixture::runEventLoop(60000), 0);
            QVERIFY(messageIndex(QStringLiteral("The end goes on without waiting longer for the running tasks")) >= 0);
            QCOMPARE(messageIndexes(QStringLiteral("Backend initialised on")).size(), 1);
            QCOMPARE(messageIndexes(QStringLiteral("Backend de-initialised.")).size(), 1);
            return;
        }
        gate->open();

        logIn();
        QTRY_VERIFY_WITH_TIMEOUT(application()->mainWindow(), Patience);
        const QList<int> initialised = messageIndexes(QStringLiteral("Backend initialised on"));
        const QList<int> deinitialised = messageIndexes(QStringLiteral("Backend de-initialised."));
        QCOMPARE(initialised.size(), 2);
        QCOMPARE(deinitialised.size(), 1);
        QVERIFY(deinitialised.first() < initialised.last());
        QVERIFY(storeController(QStringLiteral("Main building")) > 0);

        QMetaObject::invokeMethod(
            application(), [] { application()->requestShutdown(); }, Qt::QueuedConnection);
        QCOMPARE(ApplicationFixture::runEventLoop(60000), 0);
        QCOMPARE(storedLocks(second), 0);
    }

    // The demonstration is opened for this run only: nothing is saved for the
    // next start, and the selector still offers the local database.
    void demoNamesItsDatabase()
    {
        QTRY_VERIFY_WITH_TIMEOUT(showsLoginPage(), 60000);
        QCOMPARE(application()->loginDialog()->getConnectionNameLabel()->text(), QStringLiteral("Database name: Demo"));
        QSettings saved(sarvik::common::DatabaseHelper::settings->fileName(), QSettings::IniFormat);
        QStringList savedNames;
        const int count = saved.beginReadArray(QStringLiteral("DatabaseConnections"));
        for (int i = 0; i < count; ++i) {
            saved.setArrayIndex(i);
            savedNames << saved.value(QStringLiteral("name")).toString()
                    + (saved.value(QStringLiteral("chosen")).toBool() ? QStringLiteral("*") : QString());
        }
        saved.endArray();
        QCOMPARE(savedNames, QStringList());

        QTest::mouseClick(application()->loginDialog()->getChangeButton(), Qt::LeftButton);
        QTRY_VERIFY(showsConnectionSelector());
        QListWidget* list = application()->loginDialog()->getRecentDatabasesList();
        QStringList listed;
        for (int row = 0; row < list->count(); ++row) {
            auto* entry = qobject_cast<sarvik::client::RecentDatabasesItem*>(list->itemWidget(list->item(row)));
            listed << (entry ? entry->getDatabaseNode().name_ : QString());
        }
        QCOMPARE(listed, (QStringList{QStringLiteral("Demo"), QStringLiteral("Local database")}));

        QMetaObject::invokeMethod(
            application(), [] { emit application()->loginDialog()->closeRequested(); }, Qt::QueuedConnection);
        QCOMPARE(ApplicationFixture::runEventLoop(), 0);
    }

    // The refused de-initialisation is done here, before the backend goes.
    void cleanupTestCase()
    {
        if (!realLifecycle)
            return;
        realLifecycle->deinitialize()->runSync(false);
        realLifecycle.reset();
    }

    // The backend's de-initialisation fails: the program closes all the same.
    void failedDeinitializationStillCloses()
    {
        QTRY_VERIFY_WITH_TIMEOUT(application()->loginDialog()->isVisible(), 30000);
        QMetaObject::invokeMethod(
            application(), [] { emit application()->loginDialog()->closeRequested(); }, Qt::QueuedConnection);

        QCOMPARE(ApplicationFixture::runEventLoop(), 0);
        QVERIFY(messageIndex(QStringLiteral("LIFECYCLE: closing entered")) >= 0);
    }

private:
    // The first log-in's offer of the manual, declined and not asked again.
    const fixtures::ManualAnswers manual;

    // finished: the change entered (Return) before the signal; otherwise its field still holds the focus.
    void endRequestWithAChangedEditor(bool finished)
    {
        QTRY_VERIFY(showsConnectionSelector());
        StoreTestDatabase database;
        STORE_TEST_DATABASE(database);
        logInTo(database);
        QTRY_VERIFY_WITH_TIMEOUT(application()->mainWindow(), 30000);
        const int id = storeController(QStringLiteral("Main building"));
        QVERIFY(id > 0);
        const fixtures::MessageBoxAnswers answers(QMessageBox::No);
        const auto locks = ProgramHarness::facade<sarvik::common::IResourceLockService>();
        bool edited = false;
        inNextDialog<sarvik::client::ControllerEditorDialog>([&](sarvik::client::ControllerEditorDialog& editor) {
            QTRY_VERIFY_WITH_TIMEOUT(
                ProgramHarness::resultOf(locks->getLocks(sarvik::db::EntityType::ACU)).contains(id), 15000);
            auto* name = editor.findChild<QLineEdit*>(QStringLiteral("controllerNameEdit"));
            QVERIFY(name);
            QApplication::setActiveWindow(&editor);
            name->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(name->hasFocus());
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Main hall"));
            if (finished)
                QTest::keyClick(name, Qt::Key_Enter);
            edited = true;
            application()->requestShutdown();
        });
        sarvik::client::UIFactory::openDialog<sarvik::common::IControllerEditorDialog>(
            application()->mainWindow()->widget(), {QMap<QString, QVariant>{{QStringLiteral("id"), id}}},
            [](sarvik::common::IControllerEditorDialog* editor) {
                editor->dialog()->setModal(true);
                editor->dialog()->exec();
            });

        QCOMPARE(ApplicationFixture::runEventLoop(60000), 0);
        QVERIFY(edited);
        QVERIFY2(!answers.titles().contains(QStringLiteral("Closing wizard")),
                 qPrintable(answers.titles().join(QLatin1Char(','))));
        QVERIFY(messageIndex(QStringLiteral("The program ends: the unsaved changes of the controller editor of "
                                            "\"Main building\" are discarded."))
                >= 0);
        QVERIFY(messageIndex(QStringLiteral("Backend de-initialised.")) >= 0);
        QCOMPARE(storedLocks(database), 0);
    }
};

int main(int argc, char* argv[])
{
    ApplicationFixture::Setup setup;
    const bool failingDeinitialization = argc > 1 && qstrcmp(argv[1], "failedDeinitializationStillCloses") == 0;
    setup.withDatabase = failingDeinitialization;
    if (argc > 1 && qstrcmp(argv[1], "demoNamesItsDatabase") == 0)
        setup.arguments << QStringLiteral("--demo");
    if (argc > 1 && QByteArray(argv[1]).startsWith("aStartUpDatabaseErrorAnswersEveryRoad"))
        setup.beforeApplication = chooseADamagedDatabase;
    if (failingDeinitialization) {
        setup.beforeApplication = [] {
            realLifecycle = sarvik::client::InjectorHelper::getInstance()
                                ->get<sarvik::common::ILifecycleService, sarvik::common::svctag::ServiceProxy>();
            sauce::InjectorBuilder builder;
            builder.apply([](sauce::Binder& binder) {
                binder.bind<sarvik::common::ILifecycleService>()
                    .named<sarvik::common::svctag::ServiceProxy>()
                    .in<sauce::SingletonScope>()
                    .to<FailingDeinitialization()>();
            });
            sarvik::common::ForeignInjectorRegistry::registerForeignInjector(
                typeid(sarvik::common::ILifecycleService),
                builder.build(std::make_unique<sauce::internal::NullLockFactory>()));
        };
    }
    return ApplicationFixture::run(argc, argv, setup, [&] {
        ApplicationFaultsTest test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_ApplicationFaults.moc"
