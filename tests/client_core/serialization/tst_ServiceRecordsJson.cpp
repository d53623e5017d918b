// The service-result, mail, file and outcome records: their spellings, the change
// notification's data set and id sets, and the file's contents and metadata.
#include "JsonTestSupport.h"

#include "serialization/DataSetJson.h"
#include "serialization/FieldSerializers.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/DataHandlingResult.h"
#include "sarvik/common/dto/FileResultBase.h"
#include "sarvik/common/dto/FilterEntityChanges.h"
#include "sarvik/common/dto/ImportErrorErrors.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/common/dto/TerminalInitializationData.h"
#include "sarvik/common/dto/WorktimeMeta.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace jsontest;
namespace common = sarvik::common;
namespace db = sarvik::db;

// Turns records into text with valueJson and back with readValueJson, both working on a document
// that holds the record under "value". Most tests preset the target with something the document
// must replace or leave alone, so that the result cannot come from a default. Qt Test pairs a slot
// with its rows by name, the rows being in the slot with _data added, so the two must be renamed
// together.
class ServiceRecordsJsonTest : public QObject
{
    Q_OBJECT

private slots:
    void invalidValueKeepsItsCapital_data();
    void invalidValueKeepsItsCapital();
    void changesWithoutDataSet();
    void changesCarryTheirDataSet();
    void deletedIdsAreSets();
    void relationChangeNames();
    void newMailSettingsInOrder();
    void secretsStayOutOfErrors_data();
    void secretsStayOutOfErrors();
    void fileContentsAndMetadata();
    void outcomeReadInPart();
};

// Column names and types must match the QFETCH lines of the test below. The first row has the key
// the reader knows; the other two spell it differently and therefore expect the preset "kept".
void ServiceRecordsJsonTest::invalidValueKeepsItsCapital_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("invalidValue");

    QTest::newRow("capital") << R"({"value": {"row": 2,"InvalidValue": "2024-13-01"}})"
                             << "2024-13-01";
    QTest::newRow("lower case is unknown") << R"({"value": {"row": 2,"invalidValue": "2024-13-01"}})"
                                           << "kept";
    QTest::newRow("with underscore is unknown") << R"({"value": {"row": 2,"InvalidValue_": "x"}})"
                                                << "kept";
}

// The preset "kept" tells a skipped key from one that was read as an empty text. That row_ becomes
// 2 in all three rows shows that an unknown member is passed over without stopping the read.
void ServiceRecordsJsonTest::invalidValueKeepsItsCapital()
{
    QFETCH(QString, json);
    QFETCH(QString, invalidValue);

    common::ImportErrorErrors error;
    error.InvalidValue_ = QStringLiteral("kept");
    readValueJson(json.toStdString(), error);
    QCOMPARE(error.row_, 2);
    QCOMPARE(error.InvalidValue_, invalidValue);
}

// An empty data set pointer is still written, as a frame with the id 0, and empty maps are written
// as {}. The start and the end of the text are checked apart, which leaves the members between
// them open.
void ServiceRecordsJsonTest::changesWithoutDataSet()
{
    common::FilterEntityChanges changes;
    const std::string json = valueJson(changes);
    QVERIFY2(q(json).startsWith(QStringLiteral(R"({"value": {"dataset": {"polymorphic_id": 0},"deletedEntities": {})")),
             json.c_str());
    QVERIFY2(q(json).endsWith(QStringLiteral(R"(,"relationChanges": {}}})")), json.c_str());

    // A real data set goes in first, so the null pointer found after the read was put there by the
    // id 0 in the document.
    changes.dataset_ = std::make_shared<common::DataSet>();
    readValueJson(json, changes);
    QVERIFY(!changes.dataset_);
}

// Round trip of a change that owns a data set with one user. The id in the frame is no longer 0,
// and the text is compared just up to there, since what follows depends on the data set's own
// contents.
void ServiceRecordsJsonTest::changesCarryTheirDataSet()
{
    common::FilterEntityChanges changes;
    changes.dataset_ = std::make_shared<common::DataSet>();
    auto user = std::make_shared<db::User>(true, nullptr, 7);
    user->setDisplayName(QStringLiteral("Anna"));
    changes.dataset_->addEntities({user});
    changes.deletedEntities_[db::EntityType::User] = {3};
    const std::string json = valueJson(changes);
    QVERIFY2(q(json).startsWith(QStringLiteral(R"({"value": {"dataset": {"polymorphic_id": 1073741824,)")),
             json.c_str());

    common::FilterEntityChanges back;
    readValueJson(json, back);
    QVERIFY(back.dataset_);
    // The data set read back is a new object, so it is matched by its token and by the user found
    // in it, not by its pointer.
    QCOMPARE(back.dataset_->getToken(), changes.dataset_->getToken());
    const auto users = back.dataset_->getEntitiesOfType<db::User>();
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.first()->getDisplayName(), QStringLiteral("Anna"));
    QVERIFY(back.deletedEntities_ == changes.deletedEntities_);
}

// Reading replaces the map: the Department entry set beforehand is gone. The repeated 5 in [5, 5,
// 3] collapses to {3, 5}, and Card keeps its key although its list is empty. The last check uses
// 4294967296, which is 2 to the power of 32 and would become 0 if it were cut to 32 bits; it has
// to throw instead.
void ServiceRecordsJsonTest::deletedIdsAreSets()
{
    common::FilterEntityChanges changes;
    changes.deletedEntities_[db::EntityType::Department] = {1};
    readValueJson(R"({"value": {"deletedEntities": {"User": [5, 5, 3], "Card": []}}})", changes);
    const QMap<db::EntityType, QSet<int>> expected{{db::EntityType::User, {3, 5}}, {db::EntityType::Card, {}}};
    QVERIFY(changes.deletedEntities_ == expected);

    // One member per type, the smaller type first; the ids in either order.
    const QString json = q(valueJson(changes));
    QVERIFY2(json.indexOf(QStringLiteral("\"Card\": []")) < json.indexOf(QStringLiteral("\"User\": [")),
             qPrintable(json));
    // QSet has no fixed iteration order, so both orders of 3 and 5 are right.
    QVERIFY(json.contains(QStringLiteral("\"User\": [3,5]")) || json.contains(QStringLiteral("\"User\": [5,3]")));

    // An id beyond 32 bits is no id.
    QVERIFY_EXCEPTION_THROWN(readValueJson(R"({"value": {"deletedEntities": {"User": [4294967296]}}})", changes),
                             cereal::Exception);
}

// Unlinked is put into the map first, yet Linked is written first, because the map orders its keys
// by value. Linked also shows that a change without relations keeps its key, with an empty list.
// The final comparison is by content, as the read makes its own relation object.
void ServiceRecordsJsonTest::relationChangeNames()
{
    const common::RelationWithKeys moved(std::make_shared<db::DepartmentUserRelation>(QDate(2024, 3, 1), QDate()), 7,
                                         3);
    common::FilterEntityChanges changes;
    changes.relationChanges_ = {{common::RelationChange::Unlinked, {moved}}, {common::RelationChange::Linked, {}}};
    const std::string json = valueJson(changes);
    QVERIFY2(q(json).contains(QStringLiteral(R"("relationChanges": {"Linked": [],"Unlinked": [{"rel": )")),
             json.c_str());
    common::FilterEntityChanges back;
    readValueJson(json, back);
    QVERIFY(back.relationChanges_ == changes.relationChanges_);

    // A name that holds no change's text gives the value 0.
    readValueJson(R"({"value": {"relationChanges": {"Moved": []}}})", back);
    // back still held Linked and Unlinked from the read before; a single key shows that the map
    // was replaced and not added to.
    QCOMPARE(back.relationChanges_.keys(), QList<common::RelationChange>{common::RelationChange(0)});
}

// The whole text of a default record is compared, so a renamed, moved or added member, or another
// default, fails here. Both enumerations are written as their names, while the port is a number.
void ServiceRecordsJsonTest::newMailSettingsInOrder()
{
    QCOMPARE(q(valueJson(common::SMTPConnection())),
             QStringLiteral(R"({"value": {"host": "","port": 0,"encryptionType": "Unencrypted",)"
                            R"("sslTolerance": "Strict","username": "","password": "","senderAddress": "",)"
                            R"("senderName": ""}})"));
}

// In these rows the secret stands before the place where reading fails: a port given as text, a
// document that ends inside a key, and a time given as the number 5. The mail column picks the
// record type to read into.
void ServiceRecordsJsonTest::secretsStayOutOfErrors_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("mail");

    QTest::newRow("mail password") << R"({"value": {"password": "s3cret-Pw","port": "587"}})" << true;
    QTest::newRow("mail password, truncated") << R"({"value": {"password": "s3cret-Pw","port)" << true;
    QTest::newRow("terminal hash and token")
        << R"({"value": {"passwordHash": "s3cret-Pw","authToken": "s3cret-Pw","time": 5}})" << false;
}

void ServiceRecordsJsonTest::secretsStayOutOfErrors()
{
    QFETCH(QString, json);
    QFETCH(bool, mail);

    // Failures are reported and logged by their callers: their texts never quote a value.
    try {
        if (mail) {
            common::SMTPConnection connection;
            readValueJson(json.toStdString(), connection);
        } else {
            common::TerminalInitializationData data;
            readValueJson(json.toStdString(), data);
        }
        // Reached when the read did not throw, which would leave no error text to check.
        QFAIL("a broken document must not load");
    } catch (const std::exception& e) {
        // Looking for "s3cret" and not for the whole "s3cret-Pw" also finds an excerpt that was
        // cut short.
        QVERIFY2(!QString::fromUtf8(e.what()).contains(QLatin1String("s3cret")), e.what());
    }
}

// Null and empty contents are different states and both must survive: null bytes travel as
// "<NULL>", empty ones as "".
void ServiceRecordsJsonTest::fileContentsAndMetadata()
{
    common::FileResultBase file;
    file.name_ = QStringLiteral("export.xlsx");
    QVERIFY(q(valueJson(file)).contains(QStringLiteral(R"("data": "<NULL>","metaData": {})")));

    // QByteArray("") is empty but not null, unlike the default QByteArray() written above.
    file.data_ = QByteArray("");
    file.metaData_ = {{QStringLiteral("sheets"), 2}, {QStringLiteral("author"), QStringLiteral("Anna")}};
    const std::string json = valueJson(file);
    QVERIFY2(q(json).contains(QStringLiteral(R"("data": "","metaData": {"author": {"type": "QString",)")),
             json.c_str());
    QVERIFY2(q(json).contains(QStringLiteral(R"(,"sheets": {"type": "int",)")), json.c_str());

    common::FileResultBase back;
    // The "stale" entry must be gone after the read, or the comparison of the whole record below
    // fails.
    back.metaData_ = {{QStringLiteral("stale"), true}};
    readValueJson(json, back);
    QVERIFY(!back.data_.isNull() && back.data_.isEmpty());
    QVERIFY(back == file);

    // data_ is empty but not null at this point, so the marker has to turn it back into null.
    readValueJson(valueJson(common::FileResultBase()), back);
    QVERIFY(back.data_.isNull());
}

// The counts are checked as one text, in order and all 0. The second half reads a document with
// one of three members; the two absent texts stay as the fresh record had them.
void ServiceRecordsJsonTest::outcomeReadInPart()
{
    QCOMPARE(q(valueJson(common::DataHandlingResult())),
             QStringLiteral(R"({"value": {"userCount": 0,"guestCount": 0,"eventCount": 0,"uploadLogCount": 0,)"
                            R"("worktimeCacheEntryCount": 0,"automatedReportLogCount": 0,"emailLogCount": 0,)"
                            R"("vehicleCount": 0,"vehicleHistoryCount": 0}})"));
    common::WorktimeMeta meta;
    readValueJson(R"({"value": {"successful": true}})", meta);
    // The extra parentheses keep the preprocessor from taking the commas inside the braces for
    // separators of macro arguments.
    QVERIFY(meta == (common::WorktimeMeta{true, QString(), QString()}));
}

// Runs the class with a QCoreApplication, so no display is needed. The .moc include must follow
// the class, because the class is declared in a .cpp file.
QTEST_GUILESS_MAIN(ServiceRecordsJsonTest)
#include "tst_ServiceRecordsJson.moc"
