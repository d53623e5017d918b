#include "sarvik/common/PgPassFile.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/common/dto/DatabaseNode.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sarvik::common;

Q_DECLARE_METATYPE(sarvik::common::SecretStore::Place)

namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeAll(const QString& path, const QString& text, QFile::Permissions permissions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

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

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString pgPass;
};

void tst_SecretStore::initTestCase()
{
    SecretStore::setKeyringEnabled(false);
}

void tst_SecretStore::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    pgPass = dir->filePath(QStringLiteral("pgpass"));
    qputenv("PGPASSFILE", pgPass.toLocal8Bit());
}

void tst_SecretStore::pgPassLines_data()
{
    QTest::addColumn<QString>("before"); // empty: no file
    QTest::addColumn<QString>("after");

    const QString line = QStringLiteral("db.local:5433:vexa:ops:p\\:w\\\\d\n");
    QTest::newRow("new file") << QString() << line;
    QTest::newRow("other lines and comments stay; ours goes first")
        << QStringLiteral("# mine\n*:*:*:ops:wild\nother:5432:x:y:z\n")
        << QStringLiteral("# mine\n") + line + QStringLiteral("*:*:*:ops:wild\nother:5432:x:y:z\n");
    QTest::newRow("same key replaced in place")
        << QStringLiteral("a:1:b:c:d\ndb.local:5433:vexa:ops:old\ne:2:f:g:h\n")
        << QStringLiteral("a:1:b:c:d\n") + line + QStringLiteral("e:2:f:g:h\n");
    QTest::newRow("other user is another line")
        << QStringLiteral("db.local:5433:vexa:admin:old\n") << line + QStringLiteral("db.local:5433:vexa:admin:old\n");
}

void tst_SecretStore::pgPassLines()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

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
    QTest::newRow("trailing backslash") << QStringLiteral("end\\");
    QTest::newRow("empty") << QString();
}

void tst_SecretStore::pgPassFieldsSurviveEscaping()
{
    QFETCH(QString, field);
    const QString line = QStringList{PgPassFile::escape(QStringLiteral("h:1")), QStringLiteral("5432"),
                                     PgPassFile::escape(field), QStringLiteral("u"), PgPassFile::escape(field)}
                             .join(QLatin1Char(':'));
    QCOMPARE(PgPassFile::splitLine(line), (QStringList{QStringLiteral("h:1"), QStringLiteral("5432"), field,
                                                       QStringLiteral("u"), field}));
}

void tst_SecretStore::unwritablePasswordFileStaysUntouched()
{
    // A folder where the file should be cannot be replaced by a file.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("pgpass")));
    QVERIFY(!PgPassFile(pgPass).store({QStringLiteral("h"), QStringLiteral("1"), QStringLiteral("d"),
                                       QStringLiteral("u"), QStringLiteral("p")}));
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
    QTest::newRow("PostgreSQL, no usable file") << pg << QStringLiteral("pw") << false << SecretStore::Place::Memory
                                                << false;
    QTest::newRow("other kind") << int(DatabaseType::Server) << QStringLiteral("pw") << true
                                << SecretStore::Place::Memory << false;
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
    QCOMPARE(readAll(pgPass).contains(QStringLiteral(":pw\n")), inFile);
    QCOMPARE(SecretStore::databasePassword(n), password);
    SecretStore::forgetDatabasePassword(n);
    QCOMPARE(SecretStore::databasePassword(n), QString());
}

QTEST_GUILESS_MAIN(tst_SecretStore)
#include "tst_SecretStore.moc"
