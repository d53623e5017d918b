// The device, firmware and terminal records: optional flags, nested images, string sets,
// target-keyed maps, lists of checkpoints, plain-text templates and bounded numbers.
#include "JsonTestSupport.h"

#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/FingerprintData.h"
#include "sarvik/common/dto/FingerprintDto.h"
#include "sarvik/common/dto/FirmwareInfo.h"
#include "sarvik/common/dto/LPRResult.h"
#include "sarvik/common/dto/PatrolTraversalData.h"
#include "sarvik/common/dto/TerminalFirmwareBundle.h"
#include "sarvik/common/dto/TerminalFirmwareInfo.h"
#include "sarvik/common/dto/TerminalHeartbeatResponse.h"

#include <QtTest>

using namespace jsontest;
namespace common = sarvik::common;

// The tests go through valueJson and readValueJson, which put the record under a single "value"
// member. Many targets are filled with stale values before a read, because a fresh object could
// not show whether the reader cleared or replaced anything.
class DeviceRecordsJsonTest : public QObject
{
    Q_OBJECT

private slots:
    void deleteDataIsPresentOnlyWithAValue_data();
    void deleteDataIsPresentOnlyWithAValue();
    void bundleHoldsTwoWholeImages();
    void capabilitiesCollapseRepeats();
    void checkpointListTakesTheArraysLength_data();
    void checkpointListTakesTheArraysLength();
    void fingerprintTemplateTextIsNotDecoded();
    void boundedNumbers_data();
    void boundedNumbers();
    void resourceFilesInTargetOrder();
    void fingerprintResultWithoutText();
};

namespace {

// The bytes 01 02 become "AQI=" in Base64, the text expected in every firmware literal here.
// deleteData_ is left empty, so a caller that wants the flag sets it afterwards.
common::TerminalFirmware image(const char* version)
{
    common::TerminalFirmware firmware;
    // The explicit length makes the array hold exactly these two bytes.
    firmware.data_ = QByteArray("\x01\x02", 2);
    firmware.length_ = 2;
    firmware.version_ = QString::fromLatin1(version);
    return firmware;
}

// Each checkpoint becomes id:name:limit, joined by blanks, so a whole list compares as one string.
// An empty name leaves two colons together, as in "9::0".
QString readerNames(const common::PatrolTraversalData& traversal)
{
    QStringList names;
    for (const auto& checkpoint : traversal.checkpointStates)
        names << QStringLiteral("%1:%2:%3")
                     .arg(checkpoint.readerId_)
                     .arg(checkpoint.readerName_)
                     .arg(checkpoint.timeLimit_);
    return names.join(QLatin1Char(' '));
}

} // namespace

void DeviceRecordsJsonTest::deleteDataIsPresentOnlyWithAValue_data()
{
    QTest::addColumn<int>("flag"); // -1: empty
    QTest::addColumn<QString>("json");

    // Empty and false are different states: empty leaves the key out, false writes it. A reader of
    // the document can tell "not given" from "no".
    QTest::newRow("empty") << -1 << R"({"value": {"data": "AQI=","length": 2,"version": "1.0"}})";
    QTest::newRow("false") << 0 << R"({"value": {"data": "AQI=","length": 2,"version": "1.0","deleteData": false}})";
    QTest::newRow("true") << 1 << R"({"value": {"data": "AQI=","length": 2,"version": "1.0","deleteData": true}})";
}

void DeviceRecordsJsonTest::deleteDataIsPresentOnlyWithAValue()
{
    QFETCH(int, flag);
    QFETCH(QString, json);

    common::TerminalFirmware firmware = image("1.0");
    // For -1 the optional is left alone. 0 sets it to false and 1 to true.
    if (flag >= 0)
        firmware.deleteData_ = flag == 1;
    QCOMPARE(q(valueJson(firmware)), json);

    // A document without the flag empties it, whatever the record held.
    common::TerminalFirmware back = image("0.9");
    // Starting with the flag set matters for the "empty" row, where the document has no such key
    // and the reader has to clear it by itself.
    back.deleteData_ = true;
    readValueJson(json.toStdString(), back);
    QVERIFY(back == firmware);
}

void DeviceRecordsJsonTest::bundleHoldsTwoWholeImages()
{
    common::TerminalFirmwareBundle bundle{image("2.0"), image("2.1")};
    // Only the extension gets a flag, so the expected text shows that each image decides on its
    // own whether to write the key.
    bundle.extension_.deleteData_ = false;
    const std::string json = valueJson(bundle);
    QCOMPARE(q(json),
             QStringLiteral(R"({"value": {"application": {"data": "AQI=","length": 2,"version": "2.0"},)"
                            R"("extension": {"data": "AQI=","length": 2,"version": "2.1",)"
                            R"("deleteData": false}}})"));
    common::TerminalFirmwareBundle back;
    // The document has no flag for the application image, so the comparison holds only if clearing
    // also reaches records nested in another one.
    back.application_.deleteData_ = true;
    readValueJson(json, back);
    QVERIFY(back == bundle);
}

void DeviceRecordsJsonTest::capabilitiesCollapseRepeats()
{
    common::TerminalFirmwareInfo info;
    // The old entry must be gone after the read: the array replaces the set and is not merged into
    // it.
    info.capabilities_ = {QStringLiteral("old")};
    readValueJson(R"({"value": {"capabilities": ["face", "card", "face"]}})", info);
    QCOMPARE(info.capabilities_, (QSet<QString>{QStringLiteral("face"), QStringLiteral("card")}));
    // Written back as an array of the two, in whichever order the set holds them.
    const std::string json = valueJson(info);
    // Counting each name avoids relying on the order of a QSet, which is not defined.
    QCOMPARE(q(json).count(QStringLiteral("\"face\"")), 1);
    QCOMPARE(q(json).count(QStringLiteral("\"card\"")), 1);
}

void DeviceRecordsJsonTest::checkpointListTakesTheArraysLength_data()
{
    QTest::addColumn<QString>("checkpoints");
    QTest::addColumn<QString>("expected");

    // Expected texts assume the three starting checkpoints 1:Gate:60, 2:Gate:60 and 3:Gate:60
    // built by the test.
    QTest::newRow("empty array empties the list") << "[]"
                                                  << "";
    // Kept elements are overwritten member by member; the third is dropped.
    QTest::newRow("two into three") << R"([{"readerId": 7}, {"readerName": "Hall"}])"
                                    << "7:Gate:60 2:Hall:60";
    // The first three empty objects change nothing. The fourth element is new, so apart from the
    // given id it has defaults: no name and a limit of 0.
    QTest::newRow("four into three") << R"([{}, {}, {}, {"readerId": 9}])"
                                     << "1:Gate:60 2:Gate:60 3:Gate:60 9::0";
}

void DeviceRecordsJsonTest::checkpointListTakesTheArraysLength()
{
    QFETCH(QString, checkpoints);
    QFETCH(QString, expected);

    common::PatrolTraversalData traversal;
    // Distinct ids and nonzero limits make it visible which elements were kept and which were
    // created during the read.
    for (int reader = 1; reader <= 3; ++reader) {
        common::PatrolCheckpointData checkpoint;
        checkpoint.readerId_ = reader;
        checkpoint.readerName_ = QStringLiteral("Gate");
        checkpoint.timeLimit_ = 60;
        traversal.checkpointStates << checkpoint;
    }
    readValueJson(R"({"value": {"routeId": 4, "checkpointStates": )" + checkpoints.toStdString() + "}}", traversal);
    QCOMPARE(readerNames(traversal), expected);
    // The route id stands before the list in the document and must survive whatever happens to the
    // list.
    QCOMPARE(traversal.routeId_, 4);
}

// The template member is a string, so it is stored exactly as it came. Decoding it would give the
// bytes 00 01 02 03 and change what is written back.
void DeviceRecordsJsonTest::fingerprintTemplateTextIsNotDecoded()
{
    common::FingerprintDto stored;
    readValueJson(R"({"value": {"id": 3, "data": "AAECAw=="}})", stored);
    QCOMPARE(stored.data_, QStringLiteral("AAECAw=="));
    // Members missing from the document keep their defaults and are still written, here as zeros.
    QCOMPARE(q(valueJson(stored)),
             QStringLiteral(R"({"value": {"id": 3,"userId": 0,"number": 0,"fingerIndex": 0,"data": "AAECAw=="}})"));
}

void DeviceRecordsJsonTest::boundedNumbers_data()
{
    // The member name in the row also selects the record: text containing "sequence" is read into
    // an LPRResult, anything else into a TerminalHeartbeatResponse.
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("loads");

    QTest::newRow("sequence at its top") << R"({"sequence": 65535})" << true;
    // A number beyond 16 bits fails rather than becoming another sequence number.
    QTest::newRow("sequence beyond 16 bits") << R"({"sequence": 65536})" << false;
    QTest::newRow("negative sequence") << R"({"sequence": -1})" << false;
    // 4294967295 is 2^32 - 1. It would not fit a signed 32-bit number, so this row also shows that
    // the member is read as unsigned.
    QTest::newRow("last event at its top") << R"({"lastEvent": 4294967295})" << true;
    QTest::newRow("last event beyond 32 bits") << R"({"lastEvent": 4294967296})" << false;
    QTest::newRow("negative last event") << R"({"lastEventMetaData": -1})" << false;
}

void DeviceRecordsJsonTest::boundedNumbers()
{
    QFETCH(QString, json);
    QFETCH(bool, loads);

    const std::string document = "{\"value\": " + json.toStdString() + "}";
    // A row that should fail but loads is stopped at the comparison with the top value or at the
    // check of loads. A row that should load but throws ends in the handler, which reports the
    // message.
    try {
        if (json.contains(QLatin1String("sequence"))) {
            common::LPRResult result;
            readValueJson(document, result);
            // The fixed value suffices because the one sequence row that may load carries 65535.
            // The same holds for 4294967295 in the other branch.
            QCOMPARE(result.sequence_, quint16(65535));
        } else {
            common::TerminalHeartbeatResponse response;
            readValueJson(document, response);
            QCOMPARE(response.lastEvent_, 4294967295u);
        }
        QVERIFY(loads);
    } catch (const cereal::Exception& e) {
        QVERIFY2(!loads, e.what());
    }
}

void DeviceRecordsJsonTest::resourceFilesInTargetOrder()
{
    common::FirmwareInfo controller;
    // The entries are given in the reverse of the expected order, so the order in the text must
    // come from the targets and not from insertion.
    controller.resourceFiles_ = {{common::FirmwareTarget::CoCPU, QStringLiteral("co.bin")},
                                 {common::FirmwareTarget::MainCPU, QStringLiteral("main.bin")}};
    QVERIFY(q(valueJson(controller))
                .contains(QStringLiteral(R"("resourceFiles": {"MainCPU": "main.bin","CoCPU": "co.bin"})")));
    common::TerminalFirmwareInfo terminal;
    // An empty map is written as an empty object, unlike an empty optional, whose key is left out.
    QVERIFY(q(valueJson(terminal)).contains(QStringLiteral(R"("resourceFiles": {})")));
    terminal.resourceFiles_ = {{common::TerminalFirmwareTarget::Extension, QStringLiteral("e")},
                               {common::TerminalFirmwareTarget::Application, QStringLiteral("a")}};
    const std::string json = valueJson(terminal);
    QVERIFY(q(json).contains(QStringLiteral(R"("resourceFiles": {"Application": "a","Extension": "e"})")));
    common::TerminalFirmwareInfo back;
    // The stale entry uses a target that the document also names, so its text has to become "e"
    // for the records to compare equal.
    back.resourceFiles_ = {{common::TerminalFirmwareTarget::Extension, QStringLiteral("stale")}};
    readValueJson(json, back);
    QVERIFY(back == terminal);
}

void DeviceRecordsJsonTest::fingerprintResultWithoutText()
{
    // A new template has no result yet: the value 0, which has no text.
    const common::FingerprintData fresh;
    // Both special forms occur at once: the result without a text is written as an empty string,
    // and the null byte array as the marker <NULL>.
    const std::string json = valueJson(fresh);
    QVERIFY(q(json).startsWith(QStringLiteral(R"({"value": {"result": "","data": "<NULL>")")));
    common::FingerprintData back;
    // The document writes the user id although it is 0, and reading it must overwrite this 5. The
    // empty result text must also be accepted on the way back.
    back.userId_ = 5;
    readValueJson(json, back);
    QVERIFY(back == fresh);
}

QTEST_GUILESS_MAIN(DeviceRecordsJsonTest)
#include "tst_DeviceRecordsJson.moc"
