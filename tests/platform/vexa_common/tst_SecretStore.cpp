/*
 * Checks where passwords and other secrets are kept, and that each comes back only for the target
 * or key it was filed under. With the keyring off, a PostgreSQL password goes to the password
 * file, or to memory if the file cannot take it; other database passwords stay in memory, and
 * secrets filed by key go to a file of their own. init() gives every row a new folder and points
 * the environment there. Memory is shared by the whole run, so tests that leave a password in it
 * forget it at the end.
 */
#include "sarvik/common/PgPassFile.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/common/dto/DatabaseNode.h"

#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

#include <functional>
#include <memory>

using namespace sarvik::common;

Q_DECLARE_METATYPE(sarvik::common::SecretStore::Place)

namespace {

// A missing file, or a folder in its place, reads as empty text, so callers can look for a
// password without first checking that there is a file.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Replaces the whole content, then sets the permissions. QVERIFY returns only from this helper:
// after a failure the test is marked as failed, but the caller runs on.
void writeAll(const QString& path, const QString& text, QFile::Permissions permissions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

// Qt reports the rights of the owner and those of the current user as separate flags. For a file
// of one's own both are set, so an exact comparison needs both.
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

// Host, port, database, user and type make up the target; the name is only a label. With an empty
// password the node serves to look up or forget what was stored for that target.
DatabaseNode postgres(const QString& password)
{
    DatabaseNode n;
    n.type_ = DatabaseType::PostgreSQL;
    n.name_ = QStringLiteral("Main");
    n.path_ = QStringLiteral("db.local");
    n.port_ = 5433;
    n.username_ = QStringLiteral("ops");
    n.databaseName_ = QStringLiteral("vexa");
    n.password_ = password;
    return n;
}

} // namespace

class tst_SecretStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void pgPassLines_data();
    void pgPassLines();
    void pgPassFieldsSurviveEscaping_data();
    void pgPassFieldsSurviveEscaping();
    void unwritablePasswordFileStaysUntouched();
    void placeOfAPassword_data();
    void placeOfAPassword();
    void aLineBreakCannotAddAPasswordLine();
    void passwordFileLineIsReadForItsTargetOnly_data();
    void passwordFileLineIsReadForItsTargetOnly();
    void passwordsFollowTheirTarget_data();
    void passwordsFollowTheirTarget();
    void secretsFiledByKey_data();
    void secretsFiledByKey();

private:
    // The destructor removes the folder with everything in it, so assigning a new one in init()
    // also clears away the files of the row before.
    std::unique_ptr<QTemporaryDir> dir;
    QString pgPass;
};

void tst_SecretStore::initTestCase()
{
    // With a keyring the places would depend on the machine the test runs on. Off for the whole
    // run, the expected places are fixed.
    SecretStore::setKeyringEnabled(false);
}

void tst_SecretStore::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Only the path is set and nothing is created, so a row starts without a password file unless
    // it writes one.
    pgPass = dir->filePath(QStringLiteral("pgpass"));
    qputenv("PGPASSFILE", pgPass.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir->filePath(QStringLiteral("config"))));
}

void tst_SecretStore::pgPassLines_data()
{
    QTest::addColumn<QString>("before"); // empty: no file
    QTest::addColumn<QString>("after");

    // The fields are host, port, database, user and password, split by colons. A colon or
    // backslash inside a field takes a backslash before it, so p:w\d becomes p\:w\\d in the file.
    const QString line = QStringLiteral("db.local:5433:vexa:ops:p\\:w\\\\d\n");
    QTest::newRow("new file") << QString() << line;
    // libpq uses the first line that matches. Behind the wildcard line ours would never be reached
    // and the user would get "wild", so it goes before all other entries, though after the leading
    // comment.
    QTest::newRow("other lines and comments stay; ours goes first")
        << QStringLiteral("# mine\n*:*:*:ops:wild\nother:5432:x:y:z\n")
        << QStringLiteral("# mine\n") + line + QStringLiteral("*:*:*:ops:wild\nother:5432:x:y:z\n");
    // The first four fields are the key. A line with the same key is replaced where it stands, so
    // no second one appears and the neighbours keep their order.
    QTest::newRow("same key replaced in place") << QStringLiteral("a:1:b:c:d\ndb.local:5433:vexa:ops:old\ne:2:f:g:h\n")
                                                << QStringLiteral("a:1:b:c:d\n") + line + QStringLiteral("e:2:f:g:h\n");
    QTest::newRow("other user is another line")
        << QStringLiteral("db.local:5433:vexa:admin:old\n") << line + QStringLiteral("db.local:5433:vexa:admin:old\n");
}

void tst_SecretStore::pgPassLines()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    // The file starts out readable by everybody, so the permission check below shows that storing
    // narrows the rights of an existing file too.
    if (!before.isEmpty())
        writeAll(pgPass, before, ownerOnly | QFile::ReadGroup | QFile::ReadOther);

    QCOMPARE(SecretStore::storeDatabasePassword(postgres(QStringLiteral("p:w\\d"))), SecretStore::Place::PgPassFile);
    QCOMPARE(readAll(pgPass), after);
    // libpq ignores a password file that others can read.
    QCOMPARE(QFile::permissions(pgPass), ownerOnly);
}

void tst_SecretStore::pgPassFieldsSurviveEscaping_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << QStringLiteral("secret");
    QTest::newRow("colons") << QStringLiteral("a:b::c");
    QTest::newRow("backslashes") << QStringLiteral("a\\b\\\\");
    // Unescaped, the last backslash would join with the colon after it and run this field into the
    // next.
    QTest::newRow("trailing backslash") << QStringLiteral("end\\");
    QTest::newRow("empty") << QString();
    // The escaped form must hold no real line break and still give the same text back, since a raw
    // one would start a new line with its own wildcard entry.
    QTest::newRow("line breaks") << QStringLiteral("a\nb\r\n*:*:*:*:c");
}

void tst_SecretStore::pgPassFieldsSurviveEscaping()
{
    QFETCH(QString, field);
    // The field stands both in the middle and at the end, because a separator follows it in one
    // place only. The host has a colon too, so a missed escape would give more than five parts.
    const QString line = QStringList{PgPassFile::escape(QStringLiteral("h:1")), QStringLiteral("5432"),
                                     PgPassFile::escape(field), QStringLiteral("u"), PgPassFile::escape(field)}
                             .join(QLatin1Char(':'));
    QVERIFY(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
    QCOMPARE(PgPassFile::splitLine(line),
             (QStringList{QStringLiteral("h:1"), QStringLiteral("5432"), field, QStringLiteral("u"), field}));
}

void tst_SecretStore::unwritablePasswordFileStaysUntouched()
{
    // A folder where the file should be cannot be replaced by a file.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("pgpass")));
    // The five values go in the order of the file's fields. The failure is reported through the
    // result, and the folder in the way is left alone.
    QVERIFY(!PgPassFile(pgPass).store(
        {QStringLiteral("h"), QStringLiteral("1"), QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("p")}));
    QVERIFY(QFileInfo(pgPass).isDir());
}

void tst_SecretStore::placeOfAPassword_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("pgPassUsable");
    QTest::addColumn<SecretStore::Place>("place");
    QTest::addColumn<bool>("inFile");

    const int pg = int(DatabaseType::PostgreSQL);
    QTest::newRow("PostgreSQL") << pg << QStringLiteral("pw") << true << SecretStore::Place::PgPassFile << true;
    // The folder made in place of the file blocks writing, so the password falls back to memory
    // and lasts no longer than the process.
    QTest::newRow("PostgreSQL, no usable file")
        << pg << QStringLiteral("pw") << false << SecretStore::Place::Memory << false;
    QTest::newRow("other kind") << int(DatabaseType::Server) << QStringLiteral("pw") << true
                                << SecretStore::Place::Memory << false;
    // An empty password is not stored at all, so no line with an empty last field appears in the
    // file.
    QTest::newRow("empty password") << pg << QString() << true << SecretStore::Place::Nowhere << false;
}

void tst_SecretStore::placeOfAPassword()
{
    QFETCH(int, type);
    QFETCH(QString, password);
    QFETCH(bool, pgPassUsable);
    QFETCH(SecretStore::Place, place);
    QFETCH(bool, inFile);

    if (!pgPassUsable)
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("pgpass")));
    DatabaseNode n = postgres(password);
    n.type_ = DatabaseType(type);
    n.name_ = QString::fromLatin1(QTest::currentDataTag());

    QCOMPARE(SecretStore::storeDatabasePassword(n), place);
    // The colon before and the line break after make this match a whole last field, not a part of
    // another one. A folder reads as empty text, which gives the expected false.
    QCOMPARE(readAll(pgPass).contains(QStringLiteral(":pw\n")), inFile);
    QCOMPARE(SecretStore::databasePassword(n), password);
    SecretStore::forgetDatabasePassword(n);
    // The node still carries its own password here, so the empty answer shows that the lookup goes
    // by what is stored and not by the node passed in.
    QCOMPARE(SecretStore::databasePassword(n), QString());
}

// libpq reads a password file line by line and knows no escape for a line
// break: such a password stays in memory.
void tst_SecretStore::aLineBreakCannotAddAPasswordLine()
{
    // Written as it is, the second line would be an entry that matches any host, port, database
    // and user.
    const QString password = QStringLiteral("pw\n*:*:*:*:planted");
    QCOMPARE(SecretStore::storeDatabasePassword(postgres(password)), SecretStore::Place::Memory);
    QVERIFY(!readAll(pgPass).contains(QStringLiteral("planted")));
    QCOMPARE(SecretStore::databasePassword(postgres(QString())), password);
    // Passwords in memory outlive the row, and later tests look up this same target, so it has to
    // be cleared.
    SecretStore::forgetDatabasePassword(postgres(QString()));
}

void tst_SecretStore::passwordFileLineIsReadForItsTargetOnly_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("password");
    // The comment and the line of another host are passed over, and the escaped p\:w comes back as
    // p:w.
    QTest::newRow("its own line") << QStringLiteral("# x\nother:5433:vexa:ops:no\ndb.local:5433:vexa:ops:p\\:w\n")
                                  << QStringLiteral("p:w");
    // libpq may take it, but nobody filed it for this target.
    QTest::newRow("a wildcard line") << QStringLiteral("*:*:*:ops:wild\n") << QString();
    // The node uses port 5433, so a line that differs only in the port does not count.
    QTest::newRow("another port") << QStringLiteral("db.local:5432:vexa:ops:no\n") << QString();
}

// A later run finds a password the file keeps, as an earlier run filed it.
void tst_SecretStore::passwordFileLineIsReadForItsTargetOnly()
{
    QFETCH(QString, file);
    QFETCH(QString, password);
    writeAll(pgPass, file, ownerOnly);
    // Nothing is stored first, so the answer can come only from the file just written.
    QCOMPARE(SecretStore::databasePassword(postgres(QString())), password);
}

void tst_SecretStore::passwordsFollowTheirTarget_data()
{
    QTest::addColumn<DatabaseNode>("other");
    QTest::addColumn<bool>("shares");
    DatabaseNode n = postgres(QString());
    // The name and the time of last use are not part of the target, so a renamed connection still
    // finds its password.
    n.name_ = QStringLiteral("Renamed");
    n.lastUsed_ = QDateTime::currentDateTimeUtc();
    QTest::newRow("same target, other name") << n << true;
    n = postgres(QString());
    n.path_ = QStringLiteral("elsewhere.local");
    QTest::newRow("other host") << n << false;
    n = postgres(QString());
    n.port_ = 5432;
    QTest::newRow("other port") << n << false;
    n = postgres(QString());
    n.databaseName_ = QStringLiteral("other");
    QTest::newRow("other database") << n << false;
    n = postgres(QString());
    n.username_ = QStringLiteral("other");
    QTest::newRow("other user") << n << false;
    n = postgres(QString());
    // The kind counts as well: with equal host, port, database and user, another type of database
    // gets nothing.
    n.type_ = DatabaseType::Server;
    QTest::newRow("other kind") << n << false;
}

void tst_SecretStore::passwordsFollowTheirTarget()
{
    QFETCH(DatabaseNode, other);
    QFETCH(bool, shares);
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("pgpass"))); // memory only
    QCOMPARE(SecretStore::storeDatabasePassword(postgres(QStringLiteral("main-secret"))), SecretStore::Place::Memory);
    QCOMPARE(SecretStore::databasePassword(other), shares ? QStringLiteral("main-secret") : QString());
    // The node passed here has no password: the target alone decides what is forgotten. Afterwards
    // the renamed connection finds nothing either.
    SecretStore::forgetDatabasePassword(postgres(QString()));
    QCOMPARE(SecretStore::databasePassword(other), QString());
}

void tst_SecretStore::secretsFiledByKey_data()
{
    QTest::addColumn<bool>("onWorker");
    QTest::newRow("main thread") << false;
    QTest::newRow("worker") << true;
}

// Without a keyring, from any thread: the owner-only file, read back by key.
void tst_SecretStore::secretsFiledByKey()
{
    QFETCH(bool, onWorker);
    const QString key = SecretStore::keyFor(QStringLiteral("smtp"), {QStringLiteral("a/b"), QStringLiteral("c")});
    // Joined by a plain slash, both lists of parts would read a/b/c. The keys must differ, or one
    // secret would overwrite the other.
    const QString neighbour = SecretStore::keyFor(QStringLiteral("smtp"), {QStringLiteral("a"), QStringLiteral("b/c")});
    QVERIFY(key != neighbour);
    // Runs the work here or on a new thread and waits for it, up to ten seconds. The lambdas below
    // write to locals by reference, so these may be read only after the wait. The caller owns the
    // thread made by QThread::create, hence the unique_ptr.
    const auto onThread = [onWorker](const std::function<void()>& work) {
        if (!onWorker)
            return work();
        std::unique_ptr<QThread> thread(QThread::create(work));
        thread->start();
        QVERIFY(thread->wait(10000));
    };

    SecretStore::Place place = SecretStore::Place::Nowhere;
    onThread([&] { place = SecretStore::storeSecret(key, QStringLiteral("mail-secret")); });
    QCOMPARE(place, SecretStore::Place::File);
    const QString path = SecretStore::secretsFilePath();
    // Shows that the path follows XDG_CONFIG_HOME into the temporary folder.
    QVERIFY2(path.startsWith(dir->path()), qPrintable(path));
    // In QFile's flags each hex digit is one class of users, with the group and all others in the
    // last two. The mask 0x0077 picks these, and none of their rights may be set.
    QCOMPARE(QFile::permissions(path) & 0x0077, QFile::Permissions());
    QString read;
    onThread([&] { read = SecretStore::secret(key); });
    QCOMPARE(read, QStringLiteral("mail-secret"));
    QCOMPARE(SecretStore::secret(neighbour), QString());

    onThread([&] { SecretStore::forgetSecret(key); });
    QCOMPARE(SecretStore::secret(key), QString());
    // Forgetting has to remove the text from the file too, not only make the key unknown.
    QVERIFY(!readAll(path).contains(QStringLiteral("mail-secret")));
}

QTEST_GUILESS_MAIN(tst_SecretStore)
#include "tst_SecretStore.moc"
