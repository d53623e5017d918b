// The database page as the operator meets it: opened from Settings >
// Database in the real main window over the in-process backend, showing the
// connection in use, backing it up into a file and restoring the backup
// into a new database that joins the saved connections; an operator with
// read access sees the actions off and the facade refuses them.
#include "MessageBoxAnswers.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "settings/TempDatabasePage.h"

#include "text/ModalMessageBox.h"
#include "ui/UIFactory.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/server/private/PostgresTools.h"
#include "sarvik/common/AsyncTaskService.h"
#include "sarvik/common/DatabaseConnectionData.h"
#include "sarvik/common/DatabaseConnectionStore.h"
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/IDatabaseControlService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDatabasePage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace sarvik;
using client::ModalMessageBox;
using common::DatabaseNode;
using common::DatabaseType;
using ProgramHarness::facade;
using ProgramHarness::failureOf;

namespace {

const QString& Operator = fixtures::Clerk;
const QString Reader = QStringLiteral("reader");
constexpr int Patience = 30000;

QString pageKey()
{
    return common::Privilege::of<common::IDatabasePage>().getKey();
}

bool postgres()
{
    return qEnvironmentVariable("VEXA_TEST_STORE") == QLatin1String("postgres");
}

qint64 countOf(const common::DatabaseConnectionData& data, const QString& table)
{
    const QString name = QStringLiteral("page-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    qint64 count = -1;
    {
        QSqlDatabase db = common::DatabaseConnectionStore::open(data, name);
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && query.next())
            count = query.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

QList<qint64> countsOf(const common::DatabaseConnectionData& data)
{
    return {countOf(data, QStringLiteral("e_administrator")), countOf(data, QStringLiteral("e_admin_group")),
            countOf(data, QStringLiteral("e_admin_privilege"))};
}

} // namespace

class tst_DatabasePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void showsTheConnectionInUse();
    void backsUpAndRestoresIntoANewConnection();
    void refusedRestoreIsTold();
    void readerHasTheActionsOff();
    void withoutTheToolsPostgresActionsAreOff();
    void facadeChecksTheLevel_data();
    void facadeChecksTheLevel();

private:
    // The program's row, with the file dialogs answered by the test.
    void answerFileDialogs()
    {
        client::UIFactory::pageBindings[typeid(common::IDatabasePage)] = [this](const qorb::any& pack) {
            const auto& [args] = qorb::any_cast<std::tuple<QMap<QString, QVariant>>>(pack);
            return static_cast<common::IPageBase*>(new client::TempDatabasePage(
                screens.bundle(), screens.tasks(), facade<common::IDatabaseControlService>(), fileDialogs, args));
        };
    }
    client::TempDatabasePage* openPage(const QString& name = Operator)
    {
        return program.openLoadedPage<client::TempDatabasePage>(name, QStringLiteral("Settings"),
                                                                QStringLiteral("Database"));
    }
    // The page's messages under the title, as told.
    QList<ModalMessageBox::Request> told(const QString& title) const
    {
        QList<ModalMessageBox::Request> found;
        for (const auto& message : messages.asked) {
            if (message.title == title)
                found << message;
        }
        return found;
    }
    common::DatabaseConnectionData inUseData() const
    {
        auto data = common::DatabaseConnectionData::fromNode(inUse);
        return data;
    }

    fixtures::ScreenFixture screens{{{pageKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // The case's answer where Yes is offered.
    fixtures::MessageBoxAnswers messages{[this](const ModalMessageBox::Request& request) {
        return request.buttons.testFlag(QMessageBox::Yes) ? answer : QMessageBox::Ok;
    }};
    QTemporaryDir files;
    std::shared_ptr<fixtures::FileDialogAnswers> fileDialogs = std::make_shared<fixtures::FileDialogAnswers>();
    client::UIFactory::PageCreator programRow;
    DatabaseNode inUse;
    QStringList madeDatabases;
};

void tst_DatabasePage::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return; // skipped: no database for this run
    programRow = client::UIFactory::pageBindings[typeid(common::IDatabasePage)];
    screens.addOperator(Reader, {{pageKey(), int(db::AdminPrivilegeAccessLevel::ReadAccess)}});
    inUse = ProgramHarness::resultOf(facade<common::IDatabaseControlService>()->getDatabaseConnection());
}

void tst_DatabasePage::cleanupTestCase()
{
    program.stop();
    for (const QString& name : madeDatabases) {
        const QString connection = QStringLiteral("page-test-drop");
        {
            QSqlDatabase db = common::DatabaseConnectionStore::open(inUseData(), connection);
            QSqlQuery(db).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        }
        QSqlDatabase::removeDatabase(connection);
    }
}

void tst_DatabasePage::init()
{
    messages.asked.clear();
    answer = QMessageBox::Yes;
    fileDialogs->answers.clear();
}

void tst_DatabasePage::cleanup()
{
    program.closeMainWindow();
    client::UIFactory::pageBindings[typeid(common::IDatabasePage)] = programRow;
}

void tst_DatabasePage::showsTheConnectionInUse()
{
    auto* page = openPage();
    QVERIFY(page);
    SCREEN_CHILD(QLabel, type, page, "dbtypeLabel");
    SCREEN_CHILD(QLabel, database, page, "dbLabel");
    SCREEN_CHILD(QLabel, name, page, "connnameLabel");
    QCOMPARE(name->text(), inUse.name_);
    const auto shown = [page](const char* objectName) {
        const auto* widget = page->findChild<QWidget*>(QLatin1String(objectName));
        return widget && !widget->isHidden();
    };
    if (postgres()) {
        QCOMPARE(type->text(), QStringLiteral("PostgreSQL"));
        QCOMPARE(database->text(), QStringLiteral("%1 (on server: %2)").arg(inUse.databaseName_, inUse.path_));
    } else {
        QCOMPARE(type->text(), QStringLiteral("SQLite"));
        QCOMPARE(database->text(), inUse.path_);
    }
    QCOMPARE(shown("backupSQLiteLocal"), !postgres());
    QCOMPARE(shown("restoreSQLiteLocal"), !postgres());
    QCOMPARE(shown("backupPostgre"), postgres());
    QCOMPARE(shown("restorePostgre"), postgres());
    QCOMPARE(shown("newDatabaseEdit"), postgres());
    SCREEN_CHILD(QLabel, steps, page, "backupSQLiteLocal");
    QVERIFY(steps->text().contains(QStringLiteral("Copy the file (with '.db3' extension) to your backup directory.")));

    // Full access and the tools at hand: both actions on, no reason shown.
    SCREEN_CHILD(QPushButton, backup, page, "backupButton");
    SCREEN_CHILD(QPushButton, restore, page, "restoreButton");
    QTRY_VERIFY_WITH_TIMEOUT(backup->isEnabled() && restore->isEnabled(), Patience);
    QVERIFY(!shown("toolsReasonLabel"));
    QVERIFY(page->findChildren<client::SmartToolBar*>().isEmpty());
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("database_page"));
}

void tst_DatabasePage::backsUpAndRestoresIntoANewConnection()
{
    common::DatabaseHelper::persistDatabaseConnection(inUse);
    const auto before = countsOf(inUseData());
    QVERIFY2(!before.contains(-1) && !before.contains(0), "the counted tables hold rows");
    answerFileDialogs();
    auto* page = openPage();
    QVERIFY(page);
    SCREEN_CHILD(QPushButton, backup, page, "backupButton");
    SCREEN_CHILD(QPushButton, restore, page, "restoreButton");
    QTRY_VERIFY_WITH_TIMEOUT(backup->isEnabled(), Patience);

    const QString target = files.filePath(QStringLiteral("page.backup"));
    fileDialogs->answers = QStringList{target};
    QTest::mouseClick(backup, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(told(QStringLiteral("Backup")).size(), 1, Patience);
    QCOMPARE(told(QStringLiteral("Backup")).first().text,
             QStringLiteral("The database was backed up to %1.").arg(target));
    QVERIFY(QFileInfo(target).size() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(restore->isEnabled(), Patience);

    const QString name = QStringLiteral("page_restored_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    if (postgres()) {
        SCREEN_CHILD(QLineEdit, newName, page, "newDatabaseEdit");
        QTest::keyClicks(newName, name);
        madeDatabases << name;
    }
    // Asked first; No restores nothing.
    answer = QMessageBox::No;
    fileDialogs->answers = QStringList{target};
    const int saved = common::DatabaseHelper::getRecentDatabaseConnections().size();
    QTest::mouseClick(restore, Qt::LeftButton);
    QCOMPARE(told(QStringLiteral("Restore")).size(), 1);
    QCOMPARE(told(QStringLiteral("Restore")).first().icon, QMessageBox::Question);
    QTest::qWait(100);
    QCOMPARE(common::DatabaseHelper::getRecentDatabaseConnections().size(), saved);

    answer = QMessageBox::Yes;
    fileDialogs->answers = QStringList{target};
    QTest::mouseClick(restore, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(told(QStringLiteral("Restore")).size(), 3, Patience);
    const auto done = told(QStringLiteral("Restore")).last();
    QCOMPARE(done.icon, QMessageBox::Information);

    // A new saved connection, not chosen; the one in use stays chosen and unchanged.
    const auto connections = common::DatabaseHelper::getRecentDatabaseConnections();
    QCOMPARE(connections.size(), saved + 1);
    const auto made = std::find_if(connections.cbegin(), connections.cend(),
                                   [&](const DatabaseNode& node) { return !node.hasSameTarget(inUse); });
    QVERIFY(made != connections.cend());
    QVERIFY(!made->chosen_);
    QVERIFY2(done.text.contains(made->name_), qPrintable(done.text));
    if (postgres())
        QCOMPARE(made->databaseName_, name);
    else
        QVERIFY(QFileInfo(made->path_).isFile());
    QVERIFY(common::DatabaseHelper::getCurrentDatabaseConnection()->hasSameTarget(inUse));
    QCOMPARE(countsOf(inUseData()), before);
    QCOMPARE(ProgramHarness::resultOf(facade<common::IDatabaseControlService>()->getDatabaseConnection()), inUse);

    // The backend opens the new connection, which holds what the original held.
    DatabaseNode chosen = *made;
    chosen.password_ = inUse.password_;
    backend::DatabaseControlCoreService opener(std::make_shared<qorb::common::AsyncTaskService>());
    QCOMPARE(failureOf(opener.setDatabaseConnection(chosen)), QString());
    QCOMPARE(countsOf(common::DatabaseConnectionData::fromNode(chosen)), before);
}

void tst_DatabasePage::refusedRestoreIsTold()
{
    answerFileDialogs();
    auto* page = openPage();
    QVERIFY(page);
    SCREEN_CHILD(QPushButton, restore, page, "restoreButton");
    QTRY_VERIFY_WITH_TIMEOUT(restore->isEnabled(), Patience);
    if (postgres()) {
        SCREEN_CHILD(QLineEdit, newName, page, "newDatabaseEdit");
        QTest::keyClicks(newName, QStringLiteral("never_made"));
    }
    const QString junk = files.filePath(QStringLiteral("notes.backup"));
    {
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("these are notes, not a database\n");
    }
    const int saved = common::DatabaseHelper::getRecentDatabaseConnections().size();
    fileDialogs->answers = QStringList{junk};
    QTest::mouseClick(restore, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(told(QStringLiteral("Restore")).size(), 2, Patience);
    const auto refusal = told(QStringLiteral("Restore")).last();
    QCOMPARE(refusal.icon, QMessageBox::Warning);
    QVERIFY2(refusal.text.startsWith(QStringLiteral("The backup could not be restored.\n")), qPrintable(refusal.text));
    QVERIFY2(refusal.text.contains(postgres() ? QStringLiteral("pg_restore failed") : QStringLiteral("not a database")),
             qPrintable(refusal.text));
    QCOMPARE(common::DatabaseHelper::getRecentDatabaseConnections().size(), saved);
    QTRY_VERIFY_WITH_TIMEOUT(restore->isEnabled(), Patience);
}

void tst_DatabasePage::readerHasTheActionsOff()
{
    auto* page = openPage(Reader);
    QVERIFY(page);
    SCREEN_CHILD(QPushButton, backup, page, "backupButton");
    SCREEN_CHILD(QPushButton, restore, page, "restoreButton");
    SCREEN_CHILD(QLabel, reason, page, "toolsReasonLabel");
    SCREEN_CHILD(QLabel, name, page, "connnameLabel");
    QCOMPARE(name->text(), inUse.name_);
    QTRY_COMPARE_WITH_TIMEOUT(reason->text(),
                              QStringLiteral("Backup and restore need full access to the database page."), Patience);
    QVERIFY(!reason->isHidden());
    QVERIFY(!backup->isEnabled());
    QVERIFY(!restore->isEnabled());
}

void tst_DatabasePage::withoutTheToolsPostgresActionsAreOff()
{
    backend::PostgresTools::setSearchFoldersForTesting(QStringList{files.filePath(QStringLiteral("no-tools"))});
    const auto restoreTools = qScopeGuard([] { backend::PostgresTools::setSearchFoldersForTesting(std::nullopt); });
    auto* page = openPage();
    QVERIFY(page);
    SCREEN_CHILD(QPushButton, backup, page, "backupButton");
    SCREEN_CHILD(QPushButton, restore, page, "restoreButton");
    SCREEN_CHILD(QLabel, reason, page, "toolsReasonLabel");
    if (postgres()) {
        QTRY_COMPARE_WITH_TIMEOUT(
            reason->text(), QStringLiteral("The PostgreSQL client tools (pg_dump, pg_restore) are not installed."),
            Patience);
        QVERIFY(!reason->isHidden());
        QVERIFY(!backup->isEnabled());
        QVERIFY(!restore->isEnabled());
    } else {
        // SQLite needs no tools of its own.
        QTRY_VERIFY_WITH_TIMEOUT(backup->isEnabled() && restore->isEnabled(), Patience);
        QVERIFY(reason->isHidden());
    }
}

void tst_DatabasePage::facadeChecksTheLevel_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("reader reads the connection") << Reader << "connection" << true;
    QTest::newRow("reader reads the tools' state") << Reader << "tools" << true;
    QTest::newRow("reader backs up") << Reader << "backup" << false;
    QTest::newRow("reader restores") << Reader << "restore" << false;
    QTest::newRow("full access backs up") << Operator << "backup" << true;
}

void tst_DatabasePage::facadeChecksTheLevel()
{
    QFETCH(QString, operatorName);
    QFETCH(QString, call);
    QFETCH(bool, allowed);
    // As after his log-in, the facades check this operator.
    const auto session = fixtures::ScreenFixture::openSession(operatorName);
    const auto context = session->getCallerContext();
    const auto control = facade<common::IDatabaseControlService>();
    const QString target = files.filePath(QStringLiteral("by-%1.backup").arg(operatorName));
    QFile::remove(target);
    DatabaseNode wanted;
    wanted.databaseName_ = QStringLiteral("by_reader");
    std::shared_ptr<qorb::common::AsyncTask> task;
    if (call == QLatin1String("connection"))
        task = control->getDatabaseConnection();
    else if (call == QLatin1String("tools"))
        task = control->getBackupUnavailableReason();
    else if (call == QLatin1String("backup"))
        task = control->backupDatabase(target, context);
    else
        task = control->restoreDatabaseCopy(files.filePath(QStringLiteral("page.backup")), wanted, context);
    const QString failure = failureOf(task);
    if (allowed) {
        QCOMPARE(failure, QString());
    } else {
        QCOMPARE(failure, QStringLiteral("-1: Access denied"));
        QVERIFY(!QFileInfo::exists(target));
    }
    QCOMPARE(QFileInfo::exists(target), allowed && call == QLatin1String("backup"));
}

QTEST_MAIN(tst_DatabasePage)
#include "tst_DatabasePage.moc"
