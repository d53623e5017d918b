// The members of the device, terminal, service-result, plug-in, login, mail, file and
// outcome records: written once each, under their exact keys, in their fixed order, and
// read back whatever order a document gives them.
#include "JsonTestSupport.h"
#include "SampleValues.h"

#include "serialization/DataSetJson.h"
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/ACUUploadStatus.h"
#include "sarvik/common/dto/AutomatedReportTask.h"
#include "sarvik/common/dto/DataHandlingResult.h"
#include "sarvik/common/dto/FileResultBase.h"
#include "sarvik/common/dto/FilterEntityChanges.h"
#include "sarvik/common/dto/FingerprintData.h"
#include "sarvik/common/dto/FingerprintDto.h"
#include "sarvik/common/dto/FirmwareInfo.h"
#include "sarvik/common/dto/ImportErrorErrors.h"
#include "sarvik/common/dto/LPRResult.h"
#include "sarvik/common/dto/LPRStatus.h"
#include "sarvik/common/dto/LoadedPlugin.h"
#include "sarvik/common/dto/PatrolTraversalData.h"
#include "sarvik/common/dto/PrivilegeSet.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/common/dto/TerminalFirmwareBundle.h"
#include "sarvik/common/dto/TerminalFirmwareCatalog.h"
#include "sarvik/common/dto/TerminalFirmwareInfo.h"
#include "sarvik/common/dto/TerminalFirmwareSlice.h"
#include "sarvik/common/dto/TerminalHeartbeatResponse.h"
#include "sarvik/common/dto/TerminalInitializationData.h"
#include "sarvik/common/dto/WorktimeMeta.h"

#include <QtTest>

using namespace jsontest;
namespace common = sarvik::common;

// Qt Test calls each test once per row of the function with the same name plus _data. Both tests
// draw on the one table in rows(), so a record added there joins the key check and the reversed
// read together.
class RecordMembersJsonTest : public QObject
{
    Q_OBJECT

private slots:
    void keysInOrder_data();
    void keysInOrder();
    void reversedDocumentReadsTheSame_data();
    void reversedDocumentReadsTheSame();
};

namespace {

// One record type under test. The function pointers hide the C++ type behind a common signature,
// so that records of unrelated types fit into one list.
struct Row
{
    // Serves three ends: the key into samples(), the name of the test row, and the text by which a
    // record is singled out in the reversed read.
    const char* type;
    // Every key in the order it is written, with its exact case, as in "InvalidValue".
    QStringList keys;
    std::string (*write)(const std::string& type);
    // Reads the members in the reverse of their written order and tells whether the
    // record equals its sample.
    bool (*readReversed)(const std::string& type);
};

// Gives the typed record inside the sample's variant without copying it. The cast is unchecked: T
// must be exactly the type the variant holds for this name, or the memory is read as the wrong
// type. The reference points into the sample, so it is good only as long as the sample stands.
template <class T>
const T& sampleOf(const std::string& type)
{
    return *static_cast<const T*>(samples().at(type).value.constData());
}

// Has the signature of Row::write, so its instance for T can be stored there. The name selects the
// sample, while T selects how it is written.
template <class T>
std::string writeSample(const std::string& type)
{
    return valueJson(sampleOf<T>(type));
}

// Reads into a default-constructed record, so a member that the reader misses keeps its default
// and differs from the sample, provided the sample holds something other than the default there.
template <class T>
bool readReversed(const std::string& type)
{
    T back;
    readValueJson(reversed(writeSample<T>(type)), back);
    const Sample& sample = samples().at(type);
    // The sample brings its own comparison, which takes both sides as variants; the record read is
    // wrapped for it.
    return sample.equal(sample.value, QVariant::fromValue(back));
}

// Binds both function pointers to T, which has to be spelled out since no argument carries it. The
// string must name the same type as T, because sampleOf trusts the pair: row<common::LPRStatus>
// goes with "sarvik::common::LPRStatus" and no other name.
template <class T>
Row row(const char* type, const QStringList& keys)
{
    return {type, keys, &writeSample<T>, &readReversed<T>};
}

// Built on the first call and constant afterwards, so the indexes handed out by addRows() and the
// references taken by the tests stay valid for the whole run. A new row needs an entry in
// samples() under the same name, and its keys in written order.
const QList<Row>& rows()
{
    static const QList<Row> table{
        row<common::AutomatedReportTask>("sarvik::common::AutomatedReportTask", {"name", "description"}),
        row<common::ACUUploadStatus>("sarvik::common::ACUUploadStatus",
                                     {"message", "isEnded", "hasFailure", "warnings"}),
        row<common::FingerprintData>("sarvik::common::FingerprintData", {"result", "data", "userId", "fingerNum"}),
        row<common::FingerprintDto>("sarvik::common::FingerprintDto",
                                    {"id", "userId", "number", "fingerIndex", "data"}),
        row<common::FirmwareInfo>("sarvik::common::FirmwareInfo",
                                  {"acuType", "majorHwVer", "version", "resourceFiles", "capabilities"}),
        row<common::LPRResult>("sarvik::common::LPRResult",
                               {"lprId", "lprChannel", "licensePlate", "filename", "timestamp", "sequence"}),
        row<common::LPRStatus>("sarvik::common::LPRStatus", {"isControlSocketOk", "isDataSocketOk"}),
        row<common::PatrolCheckpointData>("sarvik::common::PatrolCheckpointData",
                                          {"timestamp", "readerId", "readerName", "state", "timeLimit", "timeItTook"}),
        row<common::PatrolTraversalData>("sarvik::common::PatrolTraversalData",
                                         {"traversalId", "routeId", "checkpointStates"}),
        row<common::TerminalFirmware>("sarvik::common::TerminalFirmware", {"data", "length", "version", "deleteData"}),
        row<common::TerminalFirmwareBundle>("sarvik::common::TerminalFirmwareBundle", {"application", "extension"}),
        row<common::TerminalFirmwareCatalog>(
            "sarvik::common::TerminalFirmwareCatalog",
            {"version", "terminalChecksumList", "terminalLength", "extensionChecksumList", "extensionLength"}),
        row<common::TerminalFirmwareInfo>("sarvik::common::TerminalFirmwareInfo",
                                          {"terminalType", "majorHwVer", "version", "resourceFiles", "capabilities"}),
        row<common::TerminalFirmwareSlice>("sarvik::common::TerminalFirmwareSlice", {"sliceIndex", "sliceData"}),
        row<common::TerminalHeartbeatResponse>("sarvik::common::TerminalHeartbeatResponse",
                                               {"getStatus", "getLog", "updateFirmware", "rebootDevice",
                                                "resetDatabase", "systemPasswordChanged", "resetAndUpload", "lastEvent",
                                                "lastEventMetaData", "date"}),
        row<common::TerminalInitializationData>("sarvik::common::TerminalInitializationData",
                                                {"passwordHash", "time", "authToken"}),
        row<common::FilterEntityChanges>("sarvik::common::FilterEntityChanges",
                                         {"dataset", "deletedEntities", "relationChanges"}),
        row<common::ImportErrorErrors>("sarvik::common::ImportErrorErrors", {"row", "column", "code", "InvalidValue"}),
        row<common::LoadedPlugin>("sarvik::common::LoadedPlugin",
                                  {"id", "name", "version", "buildNumber", "description", "tranContext"}),
        row<common::PrivilegeSet>("sarvik::common::PrivilegeSet", {"hasAllPrivileges", "levels", "departments"}),
        row<common::SMTPConnection>(
            "sarvik::common::SMTPConnection",
            {"host", "port", "encryptionType", "sslTolerance", "username", "password", "senderAddress", "senderName"}),
        row<common::FileResultBase>("sarvik::common::FileResultBase", {"name", "language", "data", "metaData"}),
        row<common::DataHandlingResult>("sarvik::common::DataHandlingResult",
                                        {"userCount", "guestCount", "eventCount", "uploadLogCount",
                                         "worktimeCacheEntryCount", "automatedReportLogCount", "emailLogCount",
                                         "vehicleCount", "vehicleHistoryCount"}),
        row<common::WorktimeMeta>("sarvik::common::WorktimeMeta", {"successful", "errorMessage", "pipelineStep"}),
    };
    return table;
}

// The column carries an index instead of the Row, which would have to be declared as a metatype to
// travel through QFETCH. The row takes the type's name, so a failure says which record broke.
void addRows()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < rows().size(); ++i)
        QTest::newRow(rows().at(i).type) << i;
}

} // namespace

void RecordMembersJsonTest::keysInOrder_data()
{
    addRows();
}

void RecordMembersJsonTest::keysInOrder()
{
    QFETCH(int, index);
    const Row& r = rows().at(index);
    // Lists are compared by length, order and case, so a missing, added, repeated or renamed key
    // fails, and so does a swap: LPRStatus with "isDataSocketOk" first would not pass.
    QCOMPARE(keysOf(r.write(r.type)), r.keys);
}

void RecordMembersJsonTest::reversedDocumentReadsTheSame_data()
{
    addRows();
}

// Shows that reading goes by key and not by position. The row for FilterEntityChanges returns
// before any read, so its members are covered here by keysInOrder() alone.
void RecordMembersJsonTest::reversedDocumentReadsTheSame()
{
    QFETCH(int, index);
    const Row& r = rows().at(index);
    // Pointer and class numbers count in document order: a reference must follow what it names.
    if (QByteArray(r.type) == "sarvik::common::FilterEntityChanges")
        return;
    // For LPRStatus, for example, the document now gives "isDataSocketOk" before
    // "isControlSocketOk", and each flag must still land in its own member.
    QVERIFY(r.readReversed(r.type));
}

QTEST_GUILESS_MAIN(RecordMembersJsonTest)
#include "tst_RecordMembersJson.moc"
