/*
 * Checks small data types for the rules their callers lean on: the text a lockable resource is
 * ordered by, what an import result counts as critical, when a caller's context is valid, who may
 * read a saved export, and the names the types are registered under. The tests build their own
 * objects and don't depend on each other's order. Where a rule has several cases, a data function
 * lists them as rows, so a new case is mostly a new row.
 */
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/DtoMetaTypes.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/ImportError.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/common/dto/ResourceLockType.h"

#include "sarvik/db/EntityType.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace sarvik::common;
using sarvik::db::EntityType;

class tst_Dtos : public QObject
{
    Q_OBJECT

private slots:
    void lockableResourceKeyText_data();
    void lockableResourceKeyText();
    void lockMapsOrderByKeyText();
    void importErrorQueries();
    void callerContextValidity_data();
    void callerContextValidity();
    void fileResultSave_data();
    void fileResultSave();
    void metaTypesUseQualifiedNames_data();
    void metaTypesUseQualifiedNames();
};

void tst_Dtos::lockableResourceKeyText_data()
{
    // A plain number rather than a named kind, so that a row can pass one outside the known 1 and
    // 2: 7 reads as Unknown instead of failing.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");

    QTest::newRow("entity") << 1 << 42 << QStringLiteral("Entity;User;42");
    QTest::newRow("whole type") << 2 << -1 << QStringLiteral("EntitySet;User;-1");
    QTest::newRow("other kind") << 7 << 0 << QStringLiteral("Unknown;User;0");
}

void tst_Dtos::lockableResourceKeyText()
{
    QFETCH(int, kind);
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE((LockableResource{kind, EntityType::User, id}.toString()), text);
}

void tst_Dtos::lockMapsOrderByKeyText()
{
    // Text order, not numeric order: "10" sorts before "9".
    QMap<LockableResource, ResourceLockType> locks;
    locks.insert({1, EntityType::User, 9}, ResourceLockType::Read);
    locks.insert({1, EntityType::User, 10}, ResourceLockType::Write);
    locks.insert({2, EntityType::ACU, -1}, ResourceLockType::Read);
    // The key equals that of the first insert, so its value goes from Read to Write and the map
    // stays at three entries.
    locks.insert({1, EntityType::User, 9}, ResourceLockType::Write);

    QStringList keys;
    for (const LockableResource& r : locks.keys())
        keys << r.toString();
    // Entity comes before EntitySet since ';' sorts before 'S'; 10 comes before 9 since the texts
    // first differ at '1' and '9'.
    QCOMPARE(keys, (QStringList{QStringLiteral("Entity;User;10"), QStringLiteral("Entity;User;9"),
                                QStringLiteral("EntitySet;ACU;-1")}));
    QCOMPARE(locks.value({1, EntityType::User, 9}), ResourceLockType::Write);
}

void tst_Dtos::importErrorQueries()
{
    ImportError result;
    QVERIFY(!result.hasCriticalError());
    QVERIFY(!result.findError(ImportExportErrorCodes::InvalidDate));

    // Unknown columns and identifiers the store lacks are warnings only.
    result.errors_ = {{0, 4, ImportExportErrorCodes::UnknownColumn, QStringLiteral("Shoe size")},
                      {2, 1, ImportExportErrorCodes::CreatorFoundNonexistantEntity, QStringLiteral("77")}};
    QVERIFY(!result.hasCriticalError());

    // Both new errors share a code: findError gives the place of the first, 3 and 1, findErrors
    // gives both in the order added. An invalid date is more than a warning, so the result turns
    // critical.
    result.errors_ << ImportErrorErrors{3, 1, ImportExportErrorCodes::InvalidDate, QStringLiteral("2024-13-01")}
                   << ImportErrorErrors{7, 2, ImportExportErrorCodes::InvalidDate, QStringLiteral("x")};
    QVERIFY(result.hasCriticalError());
    QCOMPARE(*result.findError(ImportExportErrorCodes::InvalidDate), qMakePair(3, 1));
    QCOMPARE(result.findErrors(ImportExportErrorCodes::InvalidDate), (QList<QPair<int, int>>{{3, 1}, {7, 2}}));
    QCOMPARE(result.getErrorsByCode(ImportExportErrorCodes::UnknownColumn).first().InvalidValue_,
             QStringLiteral("Shoe size"));
    QVERIFY(ImportError::notDetected != ImportError::doesNotMatch);
}

void tst_Dtos::callerContextValidity_data()
{
    QTest::addColumn<int>("authenticated");
    QTest::addColumn<int>("validForSeconds"); // 0: invalid date-time
    QTest::addColumn<bool>("valid");

    QTest::newRow("authenticated, a day ahead") << 1 << 86400 << true;
    QTest::newRow("not authenticated") << 0 << 86400 << false;
    // validUntil is left unset, and a context without an end counts as not valid, rather than as
    // valid for ever.
    QTest::newRow("no end of validity") << 1 << 0 << false;
    QTest::newRow("expired") << 1 << -1 << false;
}

void tst_Dtos::callerContextValidity()
{
    QFETCH(int, authenticated);
    QFETCH(int, validForSeconds);
    QFETCH(bool, valid);

    CallerContext context;
    context.authenticated = authenticated;
    if (validForSeconds != 0)
        context.validUntil = QDateTime::currentDateTime().addSecs(validForSeconds);
    QCOMPARE(context.isValidNow(), valid);
}

void tst_Dtos::fileResultSave_data()
{
    QTest::addColumn<int>("existingMode"); // 0: no file there yet
    QTest::newRow("new file") << 0;
    QTest::newRow("replaces a file readable by all") << 0644;
    QTest::newRow("replaces a file writable by all") << 0666;
}

// Exports carry PINs and card numbers: the owner's only, whatever the umask.
void tst_Dtos::fileResultSave()
{
    QFETCH(int, existingMode);
    QTemporaryDir dir;
    FileResult file;
    // The 13 characters and the literal's closing zero byte make 14, so the comparison after the
    // save covers a zero byte too.
    file.data_ = QByteArray("PK\x03\x04 contents", 14);
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    // Under this mask a file created with the usual 0666 ends up as 0644, so the 0600 expected
    // below has to come from the save itself.
    const mode_t previousMask = ::umask(022);
    if (existingMode != 0) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("older export") > 0);
        old.close();
        // Set by hand because the mask would have cut 0666 down to 0644 when the old file was
        // created.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(existingMode)), 0);
    }

    const bool saved = file.saveFileResult(path);
    ::umask(previousMask);
    QVERIFY(saved);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), file.data_);
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask 07777 drops the file type bits and keeps the permissions along with the set-id and
    // sticky bits.
    QCOMPARE(info.st_mode & 07777, mode_t(0600));

    // With its folder missing, the save returns false rather than throwing.
    QVERIFY(!file.saveFileResult(dir.filePath(QStringLiteral("missing/folder/export.xlsx"))));
}

void tst_Dtos::metaTypesUseQualifiedNames_data()
{
    QTest::addColumn<QByteArray>("name");
    for (const char* name : {"sarvik::common::CallerContext", "sarvik::common::ACUDiscoveryResponse",
                             "sarvik::common::AutomatedReportTask", "sarvik::common::ACUUploadStatus",
                             "sarvik::common::DatabaseNode", "sarvik::common::WorktimeReportParams",
                             "sarvik::common::TutorialStep", "sarvik::common::ResourceLockType",
                             "sarvik::common::FingerprintData", "sarvik::common::FirmwareInfo",
                             "sarvik::common::TerminalFirmwareInfo", "sarvik::common::WorktimeMeta"})
        QTest::newRow(name) << QByteArray(name);
}

void tst_Dtos::metaTypesUseQualifiedNames()
{
    QFETCH(QByteArray, name);
    // Called again for each of the twelve rows, so that a row can run by itself; registering has
    // to bear the repetition.
    registerDtoMetaTypes();
    // Queued signals find argument types by these names.
    QVERIFY(QMetaType::type(name.constData()) != QMetaType::UnknownType);
}

QTEST_GUILESS_MAIN(tst_Dtos)
#include "tst_Dtos.moc"
