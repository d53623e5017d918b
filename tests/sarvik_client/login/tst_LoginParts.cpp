// The log-in window's parts that need no backend: the recent connection rows,
// the SQLite stage of the connection wizard, and the typed time-of-day pattern.
#include "MessageBoxAnswers.h"

#include "accesscontrol/TimeRangeWidget.h"
#include "app/ClientConstants.h"
#include "login/DatabaseSQLiteStage.h"
#include "login/RecentDatabasesItem.h"

#include "text/ModalMessageBox.h"
#include "session/IFileDialogHandler.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManager.h"
#include "sarvik/common/DatabaseHelper.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace sarvik;
using client::ModalMessageBox;
using client::RecentDatabasesItem;
using common::DatabaseNode;
using common::DatabaseType;

namespace {

// Answers every file question with the name it holds.
class FileDialogAnswers : public client::core::IFileDialogHandler
{
public:
    QString getSaveFileName(common::FileResult::FileType, QString) override { return answer; }
    QString getSaveFileName(common::FileResult::FileType, QWidget*, const QString&) override { return answer; }
    // The overloads that take a filter also record it, so a test can check which file types were
    // offered.
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString& filter, QString*,
                            QFileDialog::Options) override
    {
        filters.append(filter);
        return answer;
    }
    QString getSaveFileName(QWidget*, QString, QString) override { return answer; }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString& filter, QString*,
                            QFileDialog::Options) override
    {
        filters.append(filter);
        return answer;
    }
    QString getExistingDirectory(QWidget*, const QString&, const QString&, QFileDialog::Options) override
    {
        return answer;
    }
    QImage loadImageFromFilesystem(QWidget*, QString&) override { return {}; }

    // Stays null unless a test sets it, which stands for a cancelled dialog.
    QString answer;
    QStringList filters;
};

// Fills in the server fields for files too, so a row that used the wrong ones for its kind would
// show "porvane" or "access".
DatabaseNode entry(DatabaseType type, const QString& path)
{
    DatabaseNode node;
    node.type_ = type;
    node.name_ = QStringLiteral("Site");
    node.path_ = path;
    node.username_ = QStringLiteral("porvane");
    node.databaseName_ = QStringLiteral("access");
    node.extra1_ = 7;
    return node;
}

QStringList texts(const QList<QAction*>& actions)
{
    QStringList result;
    for (QAction* action : actions)
        result.append(action->text());
    return result;
}

// A folder that holds "existing.db3" and the plain file "plain.txt", below
// which no folder can be written, not even by the superuser; and the task
// service a stage runs on.
struct StageFolder
{
    // Opening for writing is what creates both files, and they are left empty. A constructor
    // cannot make a test fail, so it sets ready, which the test verifies first.
    StageFolder()
    {
        QFile existing(folder.filePath(QStringLiteral("existing.db3")));
        QFile plain(folder.filePath(QStringLiteral("plain.txt")));
        ready = folder.isValid() && existing.open(QIODevice::WriteOnly) && plain.open(QIODevice::WriteOnly);
    }

    QTemporaryDir folder;
    bool ready = false;
    // Declared before the manager, which is constructed from it.
    std::shared_ptr<qorb::common::AsyncTaskService> service = std::make_shared<qorb::common::AsyncTaskService>();
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> manager{service};
};

} // namespace

// The parts are built directly, without a log-in window, and found by the object names of their
// child widgets. Message boxes are answered by the boxes member, which reads the current value of
// answer, and file dialogs by FileDialogAnswers, so no test waits for a person.
class tst_LoginParts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowDescribesItsEntry_data();
    void rowDescribesItsEntry();
    void removalAsksFirstUnlessFromTheMenu();
    void defaultDatabaseBeforeAndAfterItsFile();
    void newSqliteFile_data();
    void newSqliteFile();
    void typedSqlitePath_data();
    void typedSqlitePath();
    void timeOfDay_data();
    void timeOfDay();

private:
    QTemporaryDir home;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    // Reads answer when a box is asked, not when the fixture is built, so a test can change its
    // reply between two clicks.
    fixtures::MessageBoxAnswers boxes{[this](const ModalMessageBox::Request&) { return answer; }};
};

void tst_LoginParts::initTestCase()
{
    QVERIFY(home.isValid());
    // Moves the default database into the temporary folder; it has to happen before the default
    // connection is first asked for.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    // Lets signal spies record the nodes that the row's signals carry.
    qRegisterMetaType<DatabaseNode>();
}

void tst_LoginParts::rowDescribesItsEntry_data()
{
    QTest::addColumn<DatabaseNode>("node");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("menu");
    const QStringList both{QStringLiteral("Open file location"), QStringLiteral("Remove from list")};
    const QStringList removeOnly{QStringLiteral("Remove from list")};
    QTest::newRow("file") << entry(DatabaseType::SQLite3, QStringLiteral("/srv/data/site.db3"))
                          << QStringLiteral("site.db3") << both;
    // Only slashes separate folders here, so a path with backslashes is shown whole instead of as
    // "site.db3".
    QTest::newRow("file path without slashes") << entry(DatabaseType::SQLite3, QStringLiteral("C:\\data\\site.db3"))
                                               << QStringLiteral("C:\\data\\site.db3") << both;
    // Nothing follows the last slash, so the file name, and with it the description, is empty.
    QTest::newRow("folder path") << entry(DatabaseType::SQLite3, QStringLiteral("/srv/data/")) << QString() << both;
    QTest::newRow("server") << entry(DatabaseType::PostgreSQL, QStringLiteral("db.example.org"))
                            << QStringLiteral("porvane@db.example.org/access") << removeOnly;
    // For this kind the row sets no description, and the label keeps the text it was created with.
    QTest::newRow("empty kind") << entry(DatabaseType::Empty, QStringLiteral("/nowhere")) << QStringLiteral("TextLabel")
                                << removeOnly;
}

void tst_LoginParts::rowDescribesItsEntry()
{
    QFETCH(DatabaseNode, node);
    QFETCH(QString, description);
    QFETCH(QStringList, menu);
    RecentDatabasesItem row;
    row.setDatabaseNode(node);

    QCOMPARE(row.findChild<QLabel*>(QStringLiteral("connectionLabel"))->text(), description);
    const bool shown = node.type_ != DatabaseType::Empty;
    QCOMPARE(row.toolTip(), shown ? node.path_ : QString());
    // The icon is looked up by name, and a row of the empty kind must have none.
    QCOMPARE(row.findChild<QLabel*>(QStringLiteral("kindIcon")) != nullptr, shown);
    QCOMPARE(texts(row.contextActions()), menu);

    QSignalSpy connectMe(&row, &RecentDatabasesItem::connectMe);
    QSignalSpy shell(&row, &RecentDatabasesItem::showInShell);
    QTest::mouseClick(row.findChild<QPushButton*>(QStringLiteral("selectDbItemButton")), Qt::LeftButton);
    QCOMPARE(connectMe.count(), 1);
    // The signal hands over the complete node, so its receiver needs no lookup by name.
    QCOMPARE(connectMe.first().first().value<DatabaseNode>(), node);
    for (QAction* action : row.contextActions()) {
        if (action->text() == QLatin1String("Open file location"))
            action->trigger();
    }
    // A menu of two entries has one that opens the location, giving 2 - 1 = 1 signal; a menu with
    // removal alone gives 1 - 1 = 0.
    QCOMPARE(shell.count(), menu.size() - 1);
}

void tst_LoginParts::defaultDatabaseBeforeAndAfterItsFile()
{
    const DatabaseNode local = common::DatabaseHelper::defaultDatabaseConnection();
    // The test creates this file further down, so the path must lie in the temporary home and not
    // in the user's own data.
    QVERIFY(local.path_.startsWith(home.path()));
    {
        RecentDatabasesItem row;
        row.setDatabaseNode(local);
        QVERIFY(RecentDatabasesItem::isUncreatedDefault(local));
        QCOMPARE(row.accessibleText(), QStringLiteral("Local database, vexa.sqlite (will be created)"));
        QCOMPARE(row.findChild<QPushButton*>(QStringLiteral("selectDbItemButton"))->accessibleName(),
                 QStringLiteral("Connect to Local database"));
    }
    // An empty file is enough: whether the default counts as created depends on the file being
    // there, not on its content.
    QVERIFY(QDir().mkpath(QFileInfo(local.path_).path()));
    QFile file(local.path_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A new row, since the first one described the state before the file existed.
    RecentDatabasesItem row;
    row.setDatabaseNode(local);
    QVERIFY(!RecentDatabasesItem::isUncreatedDefault(local));
    QCOMPARE(row.accessibleText(), QStringLiteral("Local database, vexa.sqlite"));
    // Another file that is missing is not one that will be created.
    QVERIFY(!RecentDatabasesItem::isUncreatedDefault(entry(DatabaseType::SQLite3, home.filePath("gone.db3"))));
}

void tst_LoginParts::removalAsksFirstUnlessFromTheMenu()
{
    RecentDatabasesItem row;
    row.setDatabaseNode(entry(DatabaseType::SQLite3, QStringLiteral("/srv/site.db3")));
    QSignalSpy deleteMe(&row, &RecentDatabasesItem::deleteMe);
    auto* remove = row.findChild<QPushButton*>(QStringLiteral("removeDbItemButton"));

    boxes.asked.clear();
    answer = QMessageBox::No;
    // Answered with No: the question appears, but no signal follows.
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.first().text, QStringLiteral("Are you sure you want to remove this item?"));
    QCOMPARE(deleteMe.count(), 0);
    answer = QMessageBox::Yes;
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(deleteMe.count(), 1);
    // The menu's last entry is the removal. It signals at once, and the number of asked boxes
    // stays at two.
    row.contextActions().constLast()->trigger();
    QCOMPARE(deleteMe.count(), 2);
    QCOMPARE(boxes.asked.size(), 2);
}

void tst_LoginParts::newSqliteFile_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expectedPath");
    QTest::addColumn<QString>("boxTitle");
    QTest::addColumn<QString>("boxText"); // "@" stands for the temporary folder
    QTest::newRow("suffix added") << "site"
                                  << "site.db3" << QString() << QString();
    QTest::newRow("suffix kept") << "kept.db3"
                                 << "kept.db3" << QString() << QString();
    // The suffix is compared with regard to case, so ".DB3" does not count and "upper.DB3" becomes
    // "upper.DB3.db3".
    QTest::newRow("upper-case suffix is another") << "upper.DB3"
                                                  << "upper.DB3.db3" << QString() << QString();
    QTest::newRow("file exists") << "existing.db3" << QString() << QStringLiteral("File already exists")
                                 << QStringLiteral("This file already exists, please try again.");
    // "@program" is a mark that the test replaces with a path beside the test executable; it is
    // unrelated to the "@" in the box texts.
    QTest::newRow("in the program's folder")
        << "@program" << QString() << QStringLiteral("Database path error")
        << QStringLiteral("The database cannot be in the same directory or in a subdirectory relative to the "
                          "executable");
    QTest::newRow("below a plain file") << "plain.txt/site.db3" << QString() << QStringLiteral("Database path error")
                                        << QStringLiteral("The folder @/plain.txt cannot be written: Not a directory.");
    // The null string, unlike an empty one, tells the test to leave the dialog's answer unset.
    QTest::newRow("cancelled") << QString() << QString() << QString() << QString();
}

void tst_LoginParts::newSqliteFile()
{
    QFETCH(QString, chosen);
    QFETCH(QString, expectedPath);
    QFETCH(QString, boxTitle);
    StageFolder setting;
    QVERIFY(setting.ready);
    const QTemporaryDir& folder = setting.folder;
    QLabel label;
    const auto files = std::make_shared<FileDialogAnswers>();
    if (chosen == QLatin1String("@program"))
        files->answer = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("inside.db3"));
    else if (!chosen.isNull())
        files->answer = folder.filePath(chosen);
    // The stage writes its message into the label, so the label is declared first and outlives it.
    client::DatabaseSQLiteStage stage(setting.service, files, &setting.manager, &label);
    boxes.asked.clear();
    answer = QMessageBox::Ok;

    // With this umask a file created in the ordinary way would be readable by everyone, so the
    // check of the permissions below means something. The old value is restored right after the
    // click, before a failing comparison can leave the function.
    const mode_t umaskBefore = ::umask(022);
    QTest::mouseClick(stage.findChild<QPushButton*>(QStringLiteral("createNewButton")), Qt::LeftButton);
    ::umask(umaskBefore);

    const QString path = expectedPath.isEmpty() ? QString() : folder.filePath(expectedPath);
    QCOMPARE(stage.getDatabasePath(), path);
    if (!path.isEmpty()) {
        QVERIFY(QFileInfo(path).isFile());
        // Only an empty file is made here; no database content is written at this point.
        QCOMPARE(QFileInfo(path).size(), 0);
        // The database is the operator's alone, whatever the umask.
        QCOMPARE(QFileInfo(path).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    QCOMPARE(boxes.asked.isEmpty() ? QString() : boxes.asked.first().title, boxTitle);
    QFETCH(QString, boxText);
    // Fills the folder's path in for "@", as it is known only while the test runs.
    QCOMPARE(boxes.asked.isEmpty() ? QString() : boxes.asked.first().text,
             boxText.replace(QLatin1Char('@'), folder.path()));
    // When no dialog filter was recorded the default equals the expected text, so this compares
    // just the filters that were really passed.
    QCOMPARE(files->filters.value(0, QStringLiteral("Database Files (*.db3)")),
             QStringLiteral("Database Files (*.db3)"));
    // The stage is validated after a choice, never after a refused name.
    const QString shown = label.text();
    // A cancelled choice leaves no path and is reported as such; an accepted one leaves the label
    // empty.
    if (boxTitle.isEmpty())
        QCOMPARE(shown, path.isEmpty() ? QStringLiteral("No database file selected") : QString());
    else
        QCOMPARE(shown, QString());
}

// A path typed into the field is taken as one the file dialog chose: an
// existing file, or a new one in a folder that exists; opening creates it.
void tst_LoginParts::typedSqlitePath_data()
{
    QTest::addColumn<QString>("typed"); // "@" stands for the temporary folder
    QTest::addColumn<QString>("message");
    QTest::newRow("existing file") << "@/existing.db3" << QString();
    QTest::newRow("new file") << "@/new.db3" << QString();
    // A typed name is taken as it stands: "site" gets no suffix, whereas the same name from the
    // file dialog becomes "site.db3".
    QTest::newRow("new file without suffix") << "@/site" << QString();
    QTest::newRow("empty") << "" << QStringLiteral("No database file selected");
    // Spaces alone count as no path for the message, although the stage's data still holds them.
    QTest::newRow("blank") << "   " << QStringLiteral("No database file selected");
    QTest::newRow("missing folder") << "@/none/new.db3" << QStringLiteral("The folder @/none does not exist.");
    QTest::newRow("a folder") << "@" << QStringLiteral("@ is a folder, not a database file.");
    QTest::newRow("relative") << "new.db3" << QStringLiteral("The database path new.db3 is not absolute.");
    QTest::newRow("in the program's folder")
        << "@program"
        << QStringLiteral("The database cannot be in the same directory or in a subdirectory relative to the "
                          "executable");
    // The parent exists but is a file, so the message differs from the one for a missing folder.
    QTest::newRow("below a plain file") << "@/plain.txt/new.db3"
                                        << QStringLiteral("The folder @/plain.txt cannot be written: Not a directory.");
}

void tst_LoginParts::typedSqlitePath()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    StageFolder setting;
    QVERIFY(setting.ready);
    const QTemporaryDir& folder = setting.folder;
    // Tested before the general case, because "@program" begins with "@" as well.
    if (typed == QLatin1String("@program"))
        typed = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("inside.db3"));
    else if (typed.startsWith(QLatin1Char('@')))
        typed = folder.path() + typed.mid(1);
    QLabel label;
    client::DatabaseSQLiteStage stage(setting.service, std::make_shared<FileDialogAnswers>(), &setting.manager, &label);
    auto* field = stage.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    QTest::keyClicks(field, typed);
    boxes.asked.clear();

    // Has to come before the label is read, since it is the validation that writes the message
    // there.
    QCOMPARE(stage.hasValidationErrors(), !message.isEmpty());
    QCOMPARE(label.text(), message.replace(QLatin1Char('@'), folder.path()));
    // The path is handed on exactly as typed, even when it was refused.
    QCOMPARE(stage.getConnectionData().path_, typed);
    // Errors in a typed path appear in the label alone, while those of the file dialog's choice
    // open a box.
    QVERIFY(boxes.asked.isEmpty());
}

void tst_LoginParts::timeOfDay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    // One or two digits are taken for the hour, and trailing spaces are allowed.
    for (const char* time : {"7:05", "07:05", "0:00", "00:00", "19:45", "23:59", "23:59   "})
        QTest::newRow(time) << QString::fromLatin1(time) << true;
    // Each text breaks one rule: an hour above 23, a single minute digit, minutes above 59, a
    // third hour digit, added seconds, a wrong separator, a leading space, a trailing tab or line
    // break, or no text at all.
    for (const char* time :
         {"24:00", "7:5", "07:60", "123:00", "07:05:00", "07.05", " 07:05", "07:05\t", "07:05\n", ""})
        QTest::newRow(qPrintable(QStringLiteral("not '%1'").arg(QString::fromLatin1(time))))
            << QString::fromLatin1(time) << false;
}

void tst_LoginParts::timeOfDay()
{
    QFETCH(QString, text);
    QFETCH(bool, matches);
    // The whole text must match, which is why "07:05:00" fails although it begins with a valid
    // time.
    QCOMPARE(client::timeOfDayRegExp.exactMatch(text), matches);
    // The time-range rows of the profile editors read typed times so.
    QCOMPARE(client::TimeRangeWidget::isTimeText(text), matches);
}

QTEST_MAIN(tst_LoginParts)
#include "tst_LoginParts.moc"
