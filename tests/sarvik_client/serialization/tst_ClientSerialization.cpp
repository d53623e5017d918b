// The stress-test parameters and the initial client data that only the
// program registers, and the core library's names it registers again.
#include "JsonTestSupport.h"
#include "RegistrySupport.h"

#include "serialization/CoreSerializerRegistrations.h"
#include "serialization/VariantJson.h"

#include "qorb/serialization/DTOSerializers.h"
#include "qorb/serialization/EnumSerializers.h"

#include "sarvik/common/dto/EventStressTestParameters.h"
#include "sarvik/common/dto/GuestStressTestParameters.h"
#include "sarvik/common/dto/InitialClientData.h"

#include <QtTest>

using namespace jsontest;
using qorb::serialization::DTOSerializers;
using qorb::serialization::EnumSerializers;
namespace common = sarvik::common;

namespace {

const std::string kEvent = "sarvik::common::EventStressTestParameters";
const std::string kGuest = "sarvik::common::GuestStressTestParameters";

common::EventStressTestParameters eventSample()
{
    common::EventStressTestParameters p;
    p.acuId_ = 12;
    p.eventTestMode_ = common::EventTestMode::OneShot;
    p.eventTestPushMode_ = common::EventTestPushMode::RerverseBurst;
    p.eventCount_ = 500;
    return p;
}

// {"value": <document>} read by the typed reader into a copy of start, and by
// the variant reader.
common::EventStressTestParameters readTypedEvent(const std::string& document, common::EventStressTestParameters start)
{
    readJson("{\"value\": " + document + "}",
             [&](JsonInputArchive& ar) { DTOSerializers::deserializers.at(kEvent)(ar, &start, std::string("value")); });
    return start;
}

common::EventStressTestParameters readVariantEvent(const std::string& document)
{
    QVariant variant;
    readVariant(kEvent, "{\"value\": " + document + "}", variant);
    return variant.value<common::EventStressTestParameters>();
}

} // namespace

class ClientSerializationTest : public QObject
{
    Q_OBJECT

private slots:
    void theProgramsNamesAreRegistered();
    void writesTheMembersInOrder();
    void reads_data();
    void reads();
    void refusesMalformedMembers_data();
    void refusesMalformedMembers();
    void variantsTravelInTheEnvelope_data();
    void variantsTravelInTheEnvelope();
};

void ClientSerializationTest::theProgramsNamesAreRegistered()
{
    for (const std::string& name : {kEvent, kGuest, std::string("sarvik::common::InitialClientData")})
        QVERIFY2(registeredIn<DTOSerializers>(name) && hasFourFunctions(name), name.c_str());
    for (const char* name : {"sarvik::common::EventTestMode", "sarvik::common::EventTestPushMode",
                             "sarvik::common::GuestStressTestUploadConfig"})
        QVERIFY2(registeredIn<EnumSerializers>(name) && hasFourFunctions(name), name);
    // Registering again (the program did so at start-up) keeps one entry a name.
    const size_t before = DTOSerializers::serializers.size();
    sarvik::client::core::serialization::CoreSerializerRegistrations::registerAll();
    QCOMPARE(DTOSerializers::serializers.size(), before);
}

void ClientSerializationTest::writesTheMembersInOrder()
{
    QCOMPARE(
        q(writeTyped(kEvent, QVariant::fromValue(eventSample()))),
        QStringLiteral(
            R"({"value": {"acuId": 12,"eventTestMode": "OneShot","eventTestPushMode": "RerverseBurst","eventCount": 500}})"));
    common::GuestStressTestParameters guest;
    guest.guestsToCreate_ = 3;
    guest.deleteGuets_ = true;
    QCOMPARE(
        q(writeTyped(kGuest, QVariant::fromValue(guest))),
        QStringLiteral(
            R"({"value": {"guestsToCreate": 3,"uploadConfig": "DontUpload","createCards": false,"deleteGuets": true}})"));
    common::EventStressTestParameters unnamed;
    unnamed.eventTestPushMode_ = common::EventTestPushMode(7);
    QVERIFY(writeTyped(kEvent, QVariant::fromValue(unnamed)).find(R"("eventTestPushMode": "")") != std::string::npos);
    QCOMPARE(
        q(writeVariant(kGuest, QStringLiteral("not parameters"))),
        QStringLiteral(
            R"({"value": {"guestsToCreate": 0,"uploadConfig": "DontUpload","createCards": false,"deleteGuets": false}})"));
    QCOMPARE(q(writeTyped("sarvik::common::InitialClientData", QVariant::fromValue(common::InitialClientData()))),
             QStringLiteral(R"({"value": {"latestSchemaXml": ""}})"));
}

void ClientSerializationTest::reads_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("acuId");
    QTest::addColumn<int>("typedMode");
    QTest::addColumn<int>("variantMode");
    QTest::addColumn<int>("eventCount");

    // Typed reads start from the sample (12, OneShot, ..., 500).
    QTest::newRow("one member") << R"({"eventCount": 7})" << 12 << 2 << 0 << 7;
    QTest::newRow("reverse order and an unknown member")
        << R"({"eventCount": 9, "x": [1], "eventTestPushMode": "Burst", "eventTestMode": "Continous", "acuId": 4})" << 4
        << 1 << 1 << 9;
    QTest::newRow("the English spelling is no name") << R"({"eventTestMode": "Continuous"})" << 12 << 2 << 0 << 500;
    QTest::newRow("keys are case-sensitive") << R"({"AcuId": 4, "eventtestmode": "Off"})" << 12 << 2 << 0 << 500;
}

void ClientSerializationTest::reads()
{
    QFETCH(QString, document);
    QFETCH(int, acuId);
    QFETCH(int, typedMode);
    QFETCH(int, variantMode);
    QFETCH(int, eventCount);
    const auto typed = readTypedEvent(document.toStdString(), eventSample());
    QCOMPARE(typed.acuId_, acuId);
    QCOMPARE(int(typed.eventTestMode_), typedMode);
    QCOMPARE(typed.eventCount_, eventCount);
    const auto fromVariant = readVariantEvent(document.toStdString());
    QCOMPARE(int(fromVariant.eventTestMode_), variantMode);
    QCOMPARE(fromVariant.acuId_, acuId == 12 ? 0 : acuId);
}

void ClientSerializationTest::refusesMalformedMembers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("error");
    const QString event = QString::fromStdString(kEvent);
    const QString guest = QString::fromStdString(kGuest);
    QTest::newRow("a mode given as a number") << event << R"({"eventTestMode": 1})"
                                              << "IsString()";
    QTest::newRow("a flag given as a number") << guest << R"({"createCards": 1})"
                                              << "IsBool()";
    QTest::newRow("an id beyond 32 bits") << event << R"({"acuId": 3000000000})"
                                          << "kIntFlag";
    QTest::newRow("an id with a fraction") << event << R"({"acuId": 1.5})"
                                           << "kIntFlag";
    QTest::newRow("parameters given as text") << guest << R"("x")"
                                              << "IsObject()";
}

void ClientSerializationTest::refusesMalformedMembers()
{
    QFETCH(QString, name);
    QFETCH(QString, document);
    QFETCH(QString, error);
    QVariant variant = 1;
    const std::string what =
        errorOf([&] { readVariant(name.toStdString(), "{\"value\": " + document.toStdString() + "}", variant); });
    QVERIFY2(QString::fromStdString(what).endsWith(error), what.c_str());
    QCOMPARE(variant, QVariant(1));
}

void ClientSerializationTest::variantsTravelInTheEnvelope_data()
{
    QTest::addColumn<QVariant>("value");
    common::GuestStressTestParameters guest;
    guest.guestsToCreate_ = 100;
    guest.uploadConfig_ = common::GuestStressTestUploadConfig::UploadBySteps;
    guest.createCards_ = true;
    QTest::newRow("event test") << QVariant::fromValue(eventSample());
    QTest::newRow("guest test") << QVariant::fromValue(guest);
    QTest::newRow("initial data") << QVariant::fromValue(common::InitialClientData{QStringLiteral("<schema/>")});
    QTest::newRow("push mode") << QVariant::fromValue(common::EventTestPushMode::Burst);
    QTest::newRow("upload config") << QVariant::fromValue(common::GuestStressTestUploadConfig::UploadWhenFinished);
}

void ClientSerializationTest::variantsTravelInTheEnvelope()
{
    QFETCH(QVariant, value);
    const std::string json = valueJson(value);
    QVERIFY2(json.find(std::string("\"type\": \"") + value.typeName() + "\",\"value\": ") != std::string::npos,
             json.c_str());
    QVariant back;
    readValueJson(json, back);
    QCOMPARE(back.userType(), value.userType());
    QCOMPARE(q(valueJson(back)), q(json));
}

QTEST_GUILESS_MAIN(ClientSerializationTest)

#include "tst_ClientSerialization.moc"
