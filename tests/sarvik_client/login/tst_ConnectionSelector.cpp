// The connection selector's saved connections through the log-in window: a
// saved server's password goes to its own account only, libpq's password file
// (the test's own ~/.pgpass) keeps no line that no saved connection uses, and
// a file that is no database is neither saved nor chosen.
#include "LogCapture.h"
#include "LoginSite.h"
#include "LoginWindowProbe.h"
#include "MessageBoxAnswers.h"

#include "login/DatabasePostgreSQLStage.h"
#include "login/DatabaseSQLiteStage.h"
#include "login/DatabaseTypeStage.h"
#include "text/ModalMessageBox.h"
#include "ui_VexaLoginDialog.h"
#include "wizard/WizardDialogBase.h"

#include "sarvik/common/DatabaseHelper.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using namespace sarvik;
using client::ModalMessageBox;
using common::DatabaseHelper;
using common::DatabaseNode;
using common::DatabaseType;

namespace {

const QString SavedPassword = QStringLiteral("Saved-Secret-7");
const QString TypedAgain = QStringLiteral("Typed-Again-8");
// Compared as the beginning of a box text, so the box may say more after it.
const QString AskedAgain = QStringLiteral("The password must be typed again for another server or user name.");
// A connection test or a refusal on a loaded machine.
constexpr int Patience = 20000;

// Every node made here is named "office", the name by which selectServer finds its row; a second
// connection must be renamed before it is saved. For a server, path_ holds the host.
DatabaseNode server(const QString& host, int port, const QString& user, const QString& database)
{
    DatabaseNode node;
    node.type_ = DatabaseType::PostgreSQL;
    node.connectionMode_ = common::ConnectionMode::None;
    node.name_ = QStringLiteral("office");
    node.path_ = host;
    node.port_ = port;
    node.username_ = user;
    node.databaseName_ = database;
    node.password_ = SavedPassword;
    return node;
}

// Follows the home directory in force when it is called, which initTestCase checks to be the
// site's temporary one.
QString pgPassPath()
{
    return QDir::homePath() + QStringLiteral("/.pgpass");
}

// A missing file reads as empty, so tests can compare the content without asking first whether it
// exists.
QString readPgPass()
{
    QFile file(pgPassPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writePgPass(const QString& text)
{
    QFile file(pgPassPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    // libpq ignores a password file that the group or others may access, so the file is given the
    // owner's rights alone.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
}

// One line in libpq's order of host, port, database, user and password, such as
// "pg.example.org:5434:gates:clerk:Saved-Secret-7". It takes SavedPassword and not the node's own
// password.
QString lineOf(const DatabaseNode& node)
{
    return QStringLiteral("%1:%2:%3:%4:%5\n")
        .arg(node.path_)
        .arg(node.port_)
        .arg(node.databaseName_, node.username_, SavedPassword);
}

// Replaces the text of the field as the operator does.
void retype(QWidget* field, const QString& text)
{
    // Real key events rather than setText, so one helper serves line edits and the port's spin box
    // alike, and the widgets react as they do to typing.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Reads the rows' accessible texts, in the order of the list.
QStringList shownRows(QListWidget* list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->data(Qt::AccessibleTextRole).toString();
    return rows;
}

} // namespace

// Each test starts from empty settings and a fresh log-in window. selectServer saves a connection
// and clicks its row, which leads to the wizard's server stage; the tests then retype a field,
// press the finish button and compare the outcome in three places: the databaseSelected signal,
// the stored current connection and the password file.
class tst_ConnectionSelector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void anotherAccountAsksForThePassword_data();
    void anotherAccountAsksForThePassword();
    void anotherPortKeepsThePasswordAndItsLineMoves();
    void aFileThatIsNoDatabaseIsNeitherSavedNorChosen();

private:
    // Opens the saved server's row in the wizard, shown as the operator sees it.
    client::DatabasePostgreSQLStage* selectServer(const DatabaseNode& saved);
    QPushButton* connectButton() const;
    QStringList boxTexts() const;

    LoginSite site;
    // Each window is given the address of this member, so it is declared before the window and
    // outlives it.
    QLocale::Language language = QLocale::English;
    std::unique_ptr<LoginWindowProbe> window;
    fixtures::MessageBoxAnswers boxes;
};

void tst_ConnectionSelector::initTestCase()
{
    QVERIFY(site.home.isValid());
    if (const QString missing = site.open(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    // A guard for the person running the tests: init deletes the password file, so the path must
    // lie inside the temporary home before any test runs.
    QVERIFY2(pgPassPath().startsWith(site.home.path()), qPrintable(pgPassPath()));
}

void tst_ConnectionSelector::cleanupTestCase()
{
    // The window goes first, while the site it works on is still open.
    window.reset();
    QVERIFY(site.close());
}

void tst_ConnectionSelector::init()
{
    // A new user's settings: nothing saved, nothing chosen.
    for (const DatabaseNode& saved : DatabaseHelper::getRecentDatabaseConnections())
        DatabaseHelper::deleteDatabaseConnection(saved);
    // Removed after the connections, whose deletion works on the same file.
    QFile::remove(pgPassPath());
    boxes.asked.clear();
    // Created only after the settings are emptied, so that it starts as it would for a new user.
    window = std::make_unique<LoginWindowProbe>(&language);
    window->switchToDatabaseSelector();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void tst_ConnectionSelector::cleanup()
{
    window.reset();
}

// Gives null when the list shows no row of that name; callers must check this before they use the
// stage.
client::DatabasePostgreSQLStage* tst_ConnectionSelector::selectServer(const DatabaseNode& saved)
{
    DatabaseHelper::persistDatabaseConnection(saved);
    // Called again after saving, so that the list shows the new connection.
    window->switchToDatabaseSelector();
    QListWidget* list = window->form()->recentDatabasesList;
    const int row = window->recentRowNamed(saved.name_);
    if (row < 0)
        return nullptr;
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    return window->findChild<client::DatabasePostgreSQLStage*>();
}

QPushButton* tst_ConnectionSelector::connectButton() const
{
    return window->connectionWizard->findChild<QPushButton*>(QStringLiteral("finishButton"));
}

// Comparing these texts with an empty list prints the unexpected ones when a test fails, which a
// bare count would not.
QStringList tst_ConnectionSelector::boxTexts() const
{
    QStringList texts;
    for (const auto& box : boxes.asked)
        texts << box.text;
    return texts;
}

void tst_ConnectionSelector::anotherAccountAsksForThePassword_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asks");
    // Names under .invalid are reserved and never resolve, so no real host is meant.
    QTest::newRow("another host") << QStringLiteral("lineEdit") << QStringLiteral("pg.elsewhere.invalid") << true;
    QTest::newRow("another user") << QStringLiteral("lineEdit_2") << QStringLiteral("intruder") << true;
    // The resolver reads a host name in any case.
    QTest::newRow("the host in capitals") << QStringLiteral("lineEdit") << QStringLiteral("PG.EXAMPLE.ORG") << false;
}

// Nothing is sent anywhere here: what a connection would be opened with is
// read from the stage, which builds it for the connection test.
void tst_ConnectionSelector::anotherAccountAsksForThePassword()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, asks);
    const DatabaseNode saved =
        server(QStringLiteral("pg.example.org"), 5434, QStringLiteral("clerk"), QStringLiteral("gates"));
    auto* stage = selectServer(saved);
    QVERIFY(stage);
    QCOMPARE(stage->getPassword(), SavedPassword);
    const QString pgPassBefore = readPgPass();
    // Saving wrote exactly one line, for this connection; the refusal below must leave the file
    // like this.
    QCOMPARE(pgPassBefore, lineOf(saved));

    retype(stage->findChild<QLineEdit*>(field), typed);
    // Changing the host or the user empties the password in the data to connect with, before any
    // button is pressed.
    QCOMPARE(stage->getConnectionData().password_, asks ? QString() : SavedPassword);
    // The row with the host in capitals ends here: it keeps its password, and pressing the button
    // would try a real connection.
    if (!asks)
        return;
    QSignalSpy selected(window.get(), &client::AbstractLoginDialog::databaseSelected);
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    QTRY_COMPARE(boxes.asked.size(), 1);
    QVERIFY2(boxes.asked.first().text.startsWith(AskedAgain), qPrintable(boxes.asked.first().text));
    // The refused attempt must leave no trace: nothing is chosen, and the stored connection still
    // has its old host, user and password.
    QCOMPARE(selected.count(), 0);
    const DatabaseNode kept = *DatabaseHelper::getCurrentDatabaseConnection();
    QCOMPARE(kept.path_, saved.path_);
    QCOMPARE(kept.username_, saved.username_);
    QCOMPARE(kept.password_, SavedPassword);
    QCOMPARE(readPgPass(), pgPassBefore);

    // Typed again, it is the one the connection is made with.
    QTest::keyClicks(stage->findChild<QLineEdit*>(QStringLiteral("lineEdit_3")), TypedAgain);
    QCOMPARE(stage->getConnectionData().password_, TypedAgain);
    QVERIFY(!stage->hasValidationErrors());
}

// The saved connection names a port where no server listens; moved to the
// test server's, it keeps its password, which the connection test takes there.
void tst_ConnectionSelector::anotherPortKeepsThePasswordAndItsLineMoves()
{
    const QString host = qEnvironmentVariable("PORVANE_TEST_PG_HOST");
    const int port = qEnvironmentVariableIntValue("PORVANE_TEST_PG_PORT");
    // A connection that succeeds needs a real server, so the test is skipped without one.
    if (host.isEmpty())
        QSKIP("PostgreSQL NOT TESTED: no test server");
    const QString user = qEnvironmentVariable("PORVANE_TEST_PG_USER");
    const QString database = qEnvironmentVariable("PORVANE_TEST_PG_DATABASE");
    // A comment and a line for a foreign server, neither belonging to a saved connection; both
    // must survive each rewrite of the file.
    const QString others = QStringLiteral("# the operator's own\nother.example:5432:*:ops:theirs\n");
    writePgPass(others);
    // Has the same target as the connection under test but another name, so two saved connections
    // share one password line.
    DatabaseNode sharing = server(host, port + 1, user, database);
    sharing.name_ = QStringLiteral("sharing");
    DatabaseHelper::persistDatabaseConnection(sharing);
    const DatabaseNode saved = server(host, port + 1, user, database);
    auto* stage = selectServer(saved);
    QVERIFY(stage);
    // One line serves both connections. It stands before the first foreign entry and after the
    // leading comment.
    QCOMPARE(readPgPass(),
             QStringLiteral("# the operator's own\n") + lineOf(saved)
                 + QStringLiteral("other.example:5432:*:ops:theirs\n"));

    retype(stage->findChild<QSpinBox*>(QStringLiteral("spinBox")), QString::number(port));
    // A changed port, unlike a changed host or user, does not ask for the password again.
    QCOMPARE(stage->getConnectionData().password_, SavedPassword);
    QSignalSpy selected(window.get(), &client::AbstractLoginDialog::databaseSelected);
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(selected.count(), 1, Patience);
    QCOMPARE(boxTexts(), QStringList());
    // Serves to build the expected line. With a test server on port 5432, saved has 5433 and moved
    // has 5432, and the file then holds both lines, the moved one first.
    DatabaseNode moved = saved;
    moved.port_ = port;
    QCOMPARE(DatabaseHelper::getCurrentDatabaseConnection()->password_, SavedPassword);
    // The old target's line stays while "sharing" uses it.
    QCOMPARE(readPgPass(),
             QStringLiteral("# the operator's own\n") + lineOf(moved) + lineOf(saved)
                 + QStringLiteral("other.example:5432:*:ops:theirs\n"));

    // Takes away the last user of the old port, so its line must go while the foreign ones stay.
    DatabaseHelper::deleteDatabaseConnection(sharing);
    QCOMPARE(readPgPass(),
             QStringLiteral("# the operator's own\n") + lineOf(moved)
                 + QStringLiteral("other.example:5432:*:ops:theirs\n"));
}

void tst_ConnectionSelector::aFileThatIsNoDatabaseIsNeitherSavedNorChosen()
{
    QListWidget* list = window->form()->recentDatabasesList;
    const QStringList fresh = shownRows(list);
    // With nothing saved the list still offers the default local database.
    QCOMPARE(fresh, QStringList{QStringLiteral("Local database, vexa.sqlite (will be created)")});
    const QString junk = site.home.filePath(QStringLiteral("junk.db3"));
    {
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray bytes(8192, '\0');
        // Fills the 8192 bytes as 2048 random 32-bit numbers. The enclosing block closes the file,
        // so its content is on disk before the wizard reads it.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        file.write(bytes);
    }
    // Must exist before the attempt to catch what it logs.
    const LogCapture log;
    QSignalSpy selected(window.get(), &client::AbstractLoginDialog::databaseSelected);

    retype(window->databaseTypeStage->findChild<QLineEdit*>(QStringLiteral("lineEdit")), QStringLiteral("Junk"));
    QTest::mouseClick(window->connectionWizard->findChild<QPushButton*>(QStringLiteral("nextButton")), Qt::LeftButton);
    // The path field belongs to the wizard's second stage, so typing waits until that stage is
    // reached.
    QTRY_COMPARE(window->connectionWizard->getCurrentStageIndex(), 1);
    retype(window->sqliteStage->findChild<QLineEdit*>(QStringLiteral("lineEdit")), junk);
    QTest::mouseClick(connectButton(), Qt::LeftButton);

    const QString refusal = QStringLiteral("The file %1 is not a database.").arg(junk);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.asked.size(), 1, Patience);
    QVERIFY2(boxes.asked.first().text.startsWith(refusal), qPrintable(boxes.asked.first().text));
    QCOMPARE(selected.count(), 0);
    QVERIFY(!DatabaseHelper::getCurrentDatabaseConnection());
    // The refusal is logged once, not again by each layer that passes it on.
    QCOMPARE(log.containing(QStringLiteral("is not a database")).size(), 1);
    window->switchToDatabaseSelector();
    // The refused file has added no row to the list.
    QCOMPARE(shownRows(list), fresh);

    // The next start opens the selector as at the first, with nothing to refuse.
    window = std::make_unique<LoginWindowProbe>(&language);
    window->switchToDatabaseSelector();
    QCOMPARE(shownRows(window->form()->recentDatabasesList), fresh);
    QVERIFY(!DatabaseHelper::getCurrentDatabaseConnection());
}

QTEST_MAIN(tst_ConnectionSelector)
#include "tst_ConnectionSelector.moc"
