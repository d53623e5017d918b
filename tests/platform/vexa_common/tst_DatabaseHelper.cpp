/*
 * Checks the saved list of database connections and the passwords that belong to it, with each run
 * of a test working on its own settings file and password file in a temporary folder. Saving puts
 * an entry at the front and makes it the chosen one, while an entry opened for one run only
 * overlays that list. Passwords take a separate way: they are handed in with an entry and come
 * back with it, but are stored outside the settings and tied to the server and user they were
 * typed for. The helper's settings and its entry for the run are shared state, so they must be set
 * up and cleared around every test. Tests that imitate a new program start open the settings file
 * again.
 */
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/SecretStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <unistd.h>

using namespace sarvik::common;

namespace {

// Builds an entry with as little as a test needs. Without a path the name stands in for it, so
// node(SQLite3, "A") has the path "A"; user, port and password are left for the test to fill in.
DatabaseNode node(DatabaseType type, const QString& name, const QString& path = QString())
{
    DatabaseNode n;
    n.type_ = type;
    n.name_ = name;
    n.path_ = path.isEmpty() ? name : path;
    return n;
}

// Renders the list in a form that is easy to compare: the number of the kind, the name, and a star
// for the chosen entry. A chosen SQLite entry B reads "0:B*", and a PostgreSQL entry A that is not
// chosen reads "1:A".
QStringList namesOf(const QList<DatabaseNode>& nodes)
{
    QStringList names;
    for (const DatabaseNode& n : nodes)
        names << QStringLiteral("%1:%2%3").arg(int(n.type_)).arg(n.name_, n.chosen_ ? QStringLiteral("*") : QString());
    return names;
}

} // namespace

class tst_DatabaseHelper : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, whereas init() and cleanup() run around every test and every row
    // of a table, so no row sees what another has saved.
    void initTestCase();
    void init();
    void cleanup();

    void emptyListOffersTheLocalDatabase();
    void persistKeepsNewestFirstWithOneChosen_data();
    void persistKeepsNewestFirstWithOneChosen();
    void deleteRemovesOnlyTheMatchingEntry();
    void addedEntryNeitherReplacesNorIsChosen();
    void anEntryOpenedForThisRunIsNeverSaved_data();
    void anEntryOpenedForThisRunIsNeverSaved();
    void passwordNeverReachesTheSettings();
    void passwordStaysWithItsTarget_data();
    void passwordStaysWithItsTarget();
    void passwordFileKeepsTargetsInUse_data();
    void passwordFileKeepsTargetsInUse();
    void pathRules_data();
    void pathRules();

private:
    // Holds the settings and password files of the current run; the folder is deleted with its
    // content when init() replaces it.
    std::unique_ptr<QTemporaryDir> dir;
    QString settingsFile;
};

void tst_DatabaseHelper::initTestCase()
{
    // Moves the standard locations to Qt's test folders, so the tests stay away from the user's
    // real data.
    QStandardPaths::setTestModeEnabled(true);
    // Has to come before the first password is saved, so that the tests do not depend on a keyring
    // service or leave entries in it.
    SecretStore::setKeyringEnabled(false);
}

void tst_DatabaseHelper::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // libpq's own variable for the place of the password file. It must be set before a test saves
    // a password, or the file in the user's home folder could be touched.
    qputenv("PGPASSFILE", dir->filePath(QStringLiteral("pgpass")).toLocal8Bit());
    settingsFile = dir->filePath(QStringLiteral("settings.ini"));
    // The helper works on this shared static object, so replacing it gives the test an empty list.
    DatabaseHelper::settings = std::make_shared<QSettings>(settingsFile, QSettings::IniFormat);
}

void tst_DatabaseHelper::cleanup()
{
    // The entry opened for a run lives in the process and not in the settings file, so a new file
    // alone would not get rid of it for the next test.
    DatabaseHelper::openForThisRun(std::nullopt);
    // QSettings writes pending changes when it is destroyed, so it is released here while the
    // temporary folder still exists.
    DatabaseHelper::settings.reset();
    qunsetenv("PGPASSFILE");
}

void tst_DatabaseHelper::emptyListOffersTheLocalDatabase()
{
    const QList<DatabaseNode> recent = DatabaseHelper::getRecentDatabaseConnections();
    QCOMPARE(recent.size(), 1);
    QCOMPARE(recent.first().name_, QStringLiteral("Local database"));
    QCOMPARE(recent.first().type_, DatabaseType::SQLite3);
    QCOMPARE(recent.first().connectionMode_, ConnectionMode::None);
    QVERIFY(recent.first().path_.endsWith(QStringLiteral("/Quessel Solutions/Vexa/database/vexa.sqlite")));
    // The expected start is asked from Qt at run time, because the data location depends on the
    // platform and on the test mode set above.
    QVERIFY(recent.first().path_.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                            + QLatin1Char('/')));
    // Offered, not chosen: the operator still picks it.
    QVERIFY(!DatabaseHelper::getCurrentDatabaseConnection());
}

void tst_DatabaseHelper::persistKeepsNewestFirstWithOneChosen_data()
{
    QTest::addColumn<QList<DatabaseNode>>("persisted");
    QTest::addColumn<QStringList>("expected");

    const DatabaseNode a = node(DatabaseType::SQLite3, QStringLiteral("A"));
    const DatabaseNode b = node(DatabaseType::SQLite3, QStringLiteral("B"));
    const DatabaseNode pgA = node(DatabaseType::PostgreSQL, QStringLiteral("A"), QStringLiteral("db.example"));
    // Same kind and name as the first entry but another path: saving it must replace that entry,
    // not add a second one.
    DatabaseNode movedA = a;
    movedA.path_ = QStringLiteral("/elsewhere/a.db3");

    QTest::newRow("one") << QList<DatabaseNode>{a} << QStringList{QStringLiteral("0:A*")};
    QTest::newRow("newest first") << QList<DatabaseNode>{a, b}
                                  << QStringList{QStringLiteral("0:B*"), QStringLiteral("0:A")};
    QTest::newRow("again moves to the front")
        << QList<DatabaseNode>{a, b, movedA} << QStringList{QStringLiteral("0:A*"), QStringLiteral("0:B")};
    // The kind is part of an entry's identity, so the two entries named A stand side by side.
    QTest::newRow("same name, other kind")
        << QList<DatabaseNode>{a, pgA} << QStringList{QStringLiteral("1:A*"), QStringLiteral("0:A")};
}

void tst_DatabaseHelper::persistKeepsNewestFirstWithOneChosen()
{
    QFETCH(QList<DatabaseNode>, persisted);
    QFETCH(QStringList, expected);

    for (const DatabaseNode& n : persisted)
        DatabaseHelper::persistDatabaseConnection(n);

    const QList<DatabaseNode> recent = DatabaseHelper::getRecentDatabaseConnections();
    // Exactly one star is expected, at the front: saving an entry takes the mark away from the one
    // chosen before.
    QCOMPARE(namesOf(recent), expected);
    // The replaced entry carries the newest fields.
    QCOMPARE(recent.first().path_, persisted.last().path_);
    const auto current = DatabaseHelper::getCurrentDatabaseConnection();
    QVERIFY(current);
    QCOMPARE(current->name_, persisted.last().name_);
    QCOMPARE(current->type_, persisted.last().type_);
}

void tst_DatabaseHelper::deleteRemovesOnlyTheMatchingEntry()
{
    // After these three saves the list reads B, PostgreSQL A, SQLite A, with B chosen. Deleting
    // the middle entry must match the kind as well as the name, and must leave the choice alone.
    DatabaseHelper::persistDatabaseConnection(node(DatabaseType::SQLite3, QStringLiteral("A")));
    DatabaseHelper::persistDatabaseConnection(node(DatabaseType::PostgreSQL, QStringLiteral("A")));
    DatabaseHelper::persistDatabaseConnection(node(DatabaseType::SQLite3, QStringLiteral("B")));

    DatabaseHelper::deleteDatabaseConnection(node(DatabaseType::PostgreSQL, QStringLiteral("A")));
    QCOMPARE(namesOf(DatabaseHelper::getRecentDatabaseConnections()),
             (QStringList{QStringLiteral("0:B*"), QStringLiteral("0:A")}));

    // Read back from the file, a shorter list shows only its own entries.
    DatabaseHelper::deleteDatabaseConnection(node(DatabaseType::SQLite3, QStringLiteral("B")));
    DatabaseHelper::settings = std::make_shared<QSettings>(settingsFile, QSettings::IniFormat);
    // B was the chosen entry. Deleting it does not promote A: the list has no star, and there is
    // no current connection until one is picked.
    QCOMPARE(namesOf(DatabaseHelper::getRecentDatabaseConnections()), QStringList{QStringLiteral("0:A")});
    QVERIFY(!DatabaseHelper::getCurrentDatabaseConnection());
}

void tst_DatabaseHelper::addedEntryNeitherReplacesNorIsChosen()
{
    DatabaseHelper::persistDatabaseConnection(
        node(DatabaseType::SQLite3, QStringLiteral("Old"), QStringLiteral("/a/old.db3")));
    DatabaseHelper::persistDatabaseConnection(
        node(DatabaseType::SQLite3, QStringLiteral("Copy"), QStringLiteral("/a/copy.db3")));
    // Behind the chosen one, under a name of its own, the choice unchanged.
    const DatabaseNode added = DatabaseHelper::addDatabaseConnection(
        node(DatabaseType::SQLite3, QStringLiteral("Copy"), QStringLiteral("/a/restored.db3")));
    // A SQLite entry named Copy exists already, so the new one is renamed instead of replacing it.
    // The returned entry carries the final name, which the caller needs to find it again.
    QCOMPARE(added.name_, QStringLiteral("Copy (2)"));
    // This one keeps its name, because the existing entries called Copy are of another kind.
    DatabaseHelper::addDatabaseConnection(
        node(DatabaseType::PostgreSQL, QStringLiteral("Copy"), QStringLiteral("db.example")));
    const QList<DatabaseNode> saved = DatabaseHelper::getRecentDatabaseConnections();
    // Each added entry goes directly behind the chosen one, so the PostgreSQL entry, added last,
    // stands before "Copy (2)".
    QCOMPARE(namesOf(saved),
             (QStringList{QStringLiteral("0:Copy*"), QStringLiteral("1:Copy"), QStringLiteral("0:Copy (2)"),
                          QStringLiteral("0:Old")}));
    QCOMPARE(saved.at(0).path_, QStringLiteral("/a/copy.db3"));
    QCOMPARE(saved.at(2).path_, QStringLiteral("/a/restored.db3"));
    QCOMPARE(DatabaseHelper::getCurrentDatabaseConnection()->path_, QStringLiteral("/a/copy.db3"));
}

void tst_DatabaseHelper::anEntryOpenedForThisRunIsNeverSaved_data()
{
    QTest::addColumn<QStringList>("savedBefore");
    QTest::addColumn<QString>("chosenInTheRun"); // empty: none
    QTest::addColumn<QStringList>("listedInTheRun");
    QTest::addColumn<QStringList>("listedAtTheNextStart");

    const QString demo = QStringLiteral("0:Demo*");
    const QString local = QStringLiteral("0:Local database");
    // With nothing saved, the offered local database stays in the list behind the demonstration,
    // and at the next start it is again offered without being chosen.
    QTest::newRow("fresh settings") << QStringList() << QString() << QStringList{demo, local} << QStringList{local};
    // During the run the star moves to the demonstration and A loses it; at the next start A has
    // it back, so the saved choice was never changed.
    QTest::newRow("a saved choice") << QStringList{QStringLiteral("A")} << QString()
                                    << QStringList{demo, QStringLiteral("0:A")} << QStringList{QStringLiteral("0:A*")};
    // Picking the demonstration itself goes through the normal saving call, and even then it must
    // not reach the file.
    QTest::newRow("chosen again in the run")
        << QStringList{QStringLiteral("A")} << QStringLiteral("Demo") << QStringList{demo, QStringLiteral("0:A")}
        << QStringList{QStringLiteral("0:A*")};
    // Choosing a different entry ends the overlay: the demonstration leaves the list at once, and
    // B is saved as the new choice in place of A.
    QTest::newRow("another chosen in the run") << QStringList{QStringLiteral("A")} << QStringLiteral("B")
                                               << QStringList{QStringLiteral("0:B*"), QStringLiteral("0:A")}
                                               << QStringList{QStringLiteral("0:B*"), QStringLiteral("0:A")};
}

// The demonstration is opened for one run: the next start finds the saved
// choice, and the pre-listed local database, as they were.
void tst_DatabaseHelper::anEntryOpenedForThisRunIsNeverSaved()
{
    QFETCH(QStringList, savedBefore);
    QFETCH(QString, chosenInTheRun);
    QFETCH(QStringList, listedInTheRun);
    QFETCH(QStringList, listedAtTheNextStart);
    for (const QString& name : savedBefore)
        DatabaseHelper::persistDatabaseConnection(node(DatabaseType::SQLite3, name));
    DatabaseNode demo = node(DatabaseType::SQLite3, QStringLiteral("Demo"), QStringLiteral("/data/demo/demo.db3"));
    DatabaseHelper::openForThisRun(demo);
    QCOMPARE(DatabaseHelper::getCurrentDatabaseConnection()->path_, demo.path_);
    if (!chosenInTheRun.isEmpty()) {
        // When the demonstration is chosen again the same entry is used, path included; otherwise
        // a new entry is built from the name alone.
        DatabaseNode chosen = chosenInTheRun == demo.name_ ? demo : node(DatabaseType::SQLite3, chosenInTheRun);
        // A changed time of last use makes this entry differ from the one that was opened, so
        // recognising the demonstration must not depend on that field.
        chosen.lastUsed_ = QDateTime::currentDateTime();
        DatabaseHelper::persistDatabaseConnection(chosen);
    }
    QCOMPARE(namesOf(DatabaseHelper::getRecentDatabaseConnections()), listedInTheRun);
    // Takes the name out of the expected text: "0:Demo*" loses its first two characters and the
    // star and becomes "Demo".
    QCOMPARE(DatabaseHelper::getCurrentDatabaseConnection()->name_, listedInTheRun.first().mid(2).chopped(1));

    // Imitates a new start of the program: the entry for the run is dropped, and the list is read
    // through a new settings object on the same file.
    DatabaseHelper::openForThisRun(std::nullopt);
    DatabaseHelper::settings = std::make_shared<QSettings>(settingsFile, QSettings::IniFormat);
    QCOMPARE(namesOf(DatabaseHelper::getRecentDatabaseConnections()), listedAtTheNextStart);
    QFile file(settingsFile);
    // The file may be missing if nothing was ever saved; if it exists, the path of the
    // demonstration must not be found in it.
    QVERIFY(!file.exists() || (file.open(QIODevice::ReadOnly) && !file.readAll().contains("demo.db3")));
}

void tst_DatabaseHelper::passwordNeverReachesTheSettings()
{
    // The colon separates fields in libpq's password file and the backslash escapes them, so this
    // password comes back whole only if both are treated properly on writing and reading.
    const QString password = QStringLiteral("s3cret:pass\\word");
    // sync() brings pending changes to the file first, since otherwise an older state would be
    // searched. A file that cannot be opened gives an empty text.
    const auto settingsText = [&] {
        DatabaseHelper::settings->sync();
        QFile file(settingsFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    DatabaseNode pg = node(DatabaseType::PostgreSQL, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
    pg.port_ = 5432;
    pg.username_ = QStringLiteral("vexa");
    pg.databaseName_ = QStringLiteral("vexa");
    pg.password_ = password;

    DatabaseHelper::persistDatabaseConnection(pg);
    // Guards the next check, because an empty text would pass it without proving anything.
    QVERIFY(!settingsText().isEmpty());
    // Looks for the part before the colon only, so an escaped form of the password would be found
    // as well.
    QVERIFY(!settingsText().contains(QStringLiteral("s3cret")));

    // Read back for this process, so the wizard can show it.
    QCOMPARE(DatabaseHelper::getCurrentDatabaseConnection()->password_, password);
    QCOMPARE(DatabaseHelper::getRecentDatabaseConnections().first().password_, password);

    // Saving again without the password keeps the stored one.
    pg.password_.clear();
    DatabaseHelper::persistDatabaseConnection(pg);
    QCOMPARE(DatabaseHelper::getCurrentDatabaseConnection()->password_, password);

    DatabaseHelper::deleteDatabaseConnection(pg);
    // Deleting must not leave the password behind in the file either.
    QVERIFY(!settingsText().contains(QStringLiteral("s3cret")));
}

void tst_DatabaseHelper::passwordStaysWithItsTarget_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("kept");
    // Another kind is another entry: the first one, untouched, keeps its own.
    QTest::addColumn<bool>("keptByTheFirst");
    // The first flag tells whether the edited entry still gets the password, the second whether
    // the original target does when it is saved again afterwards.
    QTest::newRow("nothing but the last use") << QStringLiteral("lastUsed") << true << true;
    QTest::newRow("host") << QStringLiteral("path") << false << false;
    QTest::newRow("port") << QStringLiteral("port") << true << true;
    QTest::newRow("database") << QStringLiteral("databaseName") << true << true;
    QTest::newRow("user") << QStringLiteral("username") << false << false;
    // Another kind makes a second entry and does not replace the first. The new one starts without
    // a password, and the first still has its own.
    QTest::newRow("kind") << QStringLiteral("type") << false << true;
}

// Editing "Main" and saving without typing the password again keeps it for
// the same user on the same server, on another port or database; another
// server or user must not get it, nor may it stay for a return.
void tst_DatabaseHelper::passwordStaysWithItsTarget()
{
    QFETCH(QString, field);
    QFETCH(bool, kept);
    QFETCH(bool, keptByTheFirst);
    const QString password = QStringLiteral("host-a-secret");
    DatabaseNode before = node(DatabaseType::PostgreSQL, QStringLiteral("Main"), QStringLiteral("a.example"));
    before.port_ = 5432;
    before.username_ = QStringLiteral("vexa");
    before.databaseName_ = QStringLiteral("vexa");
    before.password_ = password;
    DatabaseHelper::persistDatabaseConnection(before);

    DatabaseNode after = before;
    after.password_.clear();
    // Maps the field named in the row to the one edit it stands for. The lambdas change the local
    // copy by reference, so exactly one field differs from the saved entry.
    const QMap<QString, std::function<void()>> edits{
        {QStringLiteral("lastUsed"), [&] { after.lastUsed_ = QDateTime::currentDateTimeUtc(); }},
        {QStringLiteral("path"), [&] { after.path_ = QStringLiteral("b.example"); }},
        {QStringLiteral("port"), [&] { after.port_ = 5433; }},
        {QStringLiteral("databaseName"), [&] { after.databaseName_ = QStringLiteral("other"); }},
        {QStringLiteral("username"), [&] { after.username_ = QStringLiteral("other"); }},
        {QStringLiteral("type"), [&] { after.type_ = DatabaseType::Server; }},
    };
    // A field name missing from the map would give an empty function, and calling that throws, so
    // a new row needs its edit in the map.
    edits.value(field)();
    DatabaseHelper::persistDatabaseConnection(after);
    QCOMPARE(DatabaseHelper::getCurrentDatabaseConnection()->password_, kept ? password : QString());
    // Asks the store directly too, so a password that is only left out of the returned entry but
    // still kept for this target would be noticed.
    QCOMPARE(SecretStore::databasePassword(after), kept ? password : QString());

    // Back to the first target: its password was forgotten with another account.
    before.password_.clear();
    // Saves the original target again without a password. In the host and user rows the edited
    // entry had replaced it, so nothing may come back; in the port and database rows the password
    // is still there.
    DatabaseHelper::persistDatabaseConnection(before);
    QCOMPARE(DatabaseHelper::getCurrentDatabaseConnection()->password_, keptByTheFirst ? password : QString());
}

void tst_DatabaseHelper::passwordFileKeepsTargetsInUse_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QStringList>("lines"); // ours, after the others' comment
    // The fields of a line are host, port, database, user and password, separated by colons.
    const QString old = QStringLiteral("a.example:5432:vexa:vexa:main-secret");
    const QString otherPort = QStringLiteral("a.example:5433:vexa:vexa:main-secret");
    QTest::newRow("another host") << QStringLiteral("host") << false << QStringList();
    // A second saved entry still opens the old host, so its line stays although the edited entry
    // has moved away. The new host gets no line, because no password was typed for it.
    QTest::newRow("another host, the old target shared") << QStringLiteral("host") << true << QStringList{old};
    // The same user on the same server keeps the password, so the old line is replaced by one with
    // the new port.
    QTest::newRow("another port") << QStringLiteral("port") << false << QStringList{otherPort};
    QTest::newRow("deleted") << QStringLiteral("delete") << false << QStringList();
    QTest::newRow("deleted, the target shared") << QStringLiteral("delete") << true << QStringList{old};
}

// libpq's password file keeps a line while a saved entry opens its target;
// the lines the program did not write stay as they are.
void tst_DatabaseHelper::passwordFileKeepsTargetsInUse()
{
    QFETCH(QString, change);
    QFETCH(bool, shared);
    QFETCH(QStringList, lines);
    const QString path = dir->filePath(QStringLiteral("pgpass"));
    // libpq takes the first line that matches, and the first of these matches the user vexa on
    // every server. The program's own line therefore has to stand before them, or it would never
    // be used.
    const QString theirs = QStringLiteral("*:*:*:vexa:theirs\nb.example:5432:vexa:vexa:theirs-too\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("# not ours\n" + theirs.toUtf8());
        // On Unix libpq ignores a password file that others may read, so the file starts with
        // access for its owner only.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }
    DatabaseNode main = node(DatabaseType::PostgreSQL, QStringLiteral("Main"), QStringLiteral("a.example"));
    main.port_ = 5432;
    main.username_ = QStringLiteral("vexa");
    main.databaseName_ = QStringLiteral("vexa");
    main.password_ = QStringLiteral("main-secret");
    DatabaseHelper::persistDatabaseConnection(main);
    if (shared) {
        // The copy differs in name only, so two entries share one target and one line in the file.
        DatabaseNode copy = main;
        copy.name_ = QStringLiteral("Copy");
        DatabaseHelper::persistDatabaseConnection(copy);
    }

    // From here on the entry comes without its password, as when a user edits or deletes it
    // without typing the password again.
    main.password_.clear();
    if (change == QLatin1String("delete")) {
        DatabaseHelper::deleteDatabaseConnection(main);
    } else {
        if (change == QLatin1String("host"))
            main.path_ = QStringLiteral("c.example");
        else
            main.port_ = 5433;
        DatabaseHelper::persistDatabaseConnection(main);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An empty list gives no text at all, not even a line break, since the whole file is compared
    // and a blank line would count.
    const QString ours = lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("# not ours\n") + ours + theirs);
}

void tst_DatabaseHelper::pathRules_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("correct");

    const QString program = QCoreApplication::applicationDirPath();
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blank") << QStringLiteral("  ") << false;
    QTest::newRow("program folder") << program + QStringLiteral("/vexa.db3") << false;
    QTest::newRow("below program folder") << program + QStringLiteral("/data/new/vexa.db3") << false;
    // Leaves the program folder and comes back into it by name, so the path has to be resolved
    // before it is compared with that folder.
    QTest::newRow("program folder through ..")
        << program + QStringLiteral("/../") + QFileInfo(program).fileName() + QStringLiteral("/vexa.db3") << false;
    // The table is filled before init() creates the folder for the row, so the rows carry a
    // placeholder that the test replaces. This folder does not exist yet, which is fine as long as
    // it could be created.
    QTest::newRow("creatable folder") << QStringLiteral("%TMP%/new/nested/vexa.db3") << true;
    QTest::newRow("existing folder") << QStringLiteral("%TMP%/vexa.db3") << true;
    QTest::newRow("folder, not a file") << QStringLiteral("%TMP%") << false;
    // A plain file stands where a folder is needed, so the missing folder can never be created.
    QTest::newRow("below a plain file") << QStringLiteral("%TMP%/plain.txt/vexa.db3") << false;
    QTest::newRow("unwritable folder") << QStringLiteral("%TMP%/locked/vexa.db3") << false;
}

void tst_DatabaseHelper::pathRules()
{
    QFETCH(QString, path);
    QFETCH(bool, correct);

    QFile plain(dir->filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("locked")));
    // The owner may read and enter the folder but not write to it. It can still be removed
    // afterwards, since that needs write permission only on the folder above it.
    QVERIFY(QFile::setPermissions(dir->filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner));
    // The superuser may write regardless of the permission bits, so under that account the row
    // could not show a refusal.
    if (QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("unwritable folder") && geteuid() == 0)
        QSKIP("Permissions do not bind the superuser");

    path.replace(QStringLiteral("%TMP%"), dir->path());
    QCOMPARE(DatabaseHelper::isPathCorrect(path), correct);
    // The check creates nothing.
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("new"))));
}

// Provides an application object without any graphical part; applicationDirPath(), which the path
// rows use, needs one.
QTEST_GUILESS_MAIN(tst_DatabaseHelper)
#include "tst_DatabaseHelper.moc"
