// Every type in the serializer registries: its entries, and a sample value
// through its typed and variant functions and through the variant envelope.
// The rows come from the registries, so a type registered later joins by
// itself and fails until it has a sample.
#include "JsonTestSupport.h"
#include "RegistrySupport.h"
#include "SampleValues.h"

#include "serialization/CoreSerializerRegistrations.h"
#include "serialization/VariantJson.h"

#include "qorb/serialization/DTOSerializers.h"
#include "qorb/serialization/EnumSerializers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace jsontest;
using qorb::serialization::DTOSerializers;
using qorb::serialization::EnumSerializers;
using sarvik::client::core::serialization::CoreSerializerRegistrations;

class RegistryRoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void everyListedNameHasItsFourEntries();
    void typedFunctionsRoundTrip_data();
    void typedFunctionsRoundTrip();
    void envelopeRoundTrips_data();
    void envelopeRoundTrips();
    void registeringAgainReplacesInPlace();
};

void RegistryRoundTripTest::everyListedNameHasItsFourEntries()
{
    for (const std::string& name : CoreSerializerRegistrations::typeNames()) {
        const bool isEnum = registeredIn<EnumSerializers>(name);
        const bool isDto = registeredIn<DTOSerializers>(name);
        QVERIFY2(isEnum != isDto, name.c_str());
        QVERIFY2(isEnum == expectsEnumRegistry(name), name.c_str());
        QVERIFY2(hasFourFunctions(name), name.c_str());
    }
    // The entity model's enumerations travel with the records, not with the
    // services' enumerations.
    QVERIFY(registeredIn<DTOSerializers>("sarvik::db::Categories"));
    QVERIFY(!registeredIn<EnumSerializers>("sarvik::db::Categories"));
    QVERIFY(!registeredIn<DTOSerializers>("Categories"));
    QVERIFY(!registeredIn<DTOSerializers>("class sarvik::db::Categories"));
}

void RegistryRoundTripTest::typedFunctionsRoundTrip_data()
{
    QTest::addColumn<QString>("typeName");
    for (const std::string& name : registeredNames())
        QTest::newRow(name.c_str()) << QString::fromStdString(name);
}

void RegistryRoundTripTest::typedFunctionsRoundTrip()
{
    QFETCH(QString, typeName);
    const std::string name = typeName.toStdString();
    const Sample sample = sampleFor(name);
    QVERIFY2(sample.value.isValid(), "no sample: add one to SampleValues.cpp or EntityValueSamples.cpp");

    const std::string written = writeTyped(name, sample.value);
    QVariant back = defaultVariant(name);
    QCOMPARE(back.userType(), sample.value.userType());
    readTyped(name, written, back);
    QVERIFY2(sample.equal(sample.value, back), written.c_str());
    QCOMPARE(q(writeTyped(name, back)), q(written));

    // The variant functions write the same and read it back equal.
    QCOMPARE(q(writeVariant(name, sample.value)), q(written));
    QVariant viaVariant;
    readVariant(name, written, viaVariant);
    QCOMPARE(viaVariant.userType(), sample.value.userType());
    QVERIFY2(sample.equal(sample.value, viaVariant), written.c_str());

    // A sample that leaves a member out could not show it lost.
    QCOMPARE(missingMembers(name, written), QStringList());
    // Every enumeration, the entity model's included, travels as its text.
    if (QMetaType::typeFlags(sample.value.userType()) & QMetaType::IsEnumeration) {
        const QJsonValue value = QJsonDocument::fromJson(QByteArray::fromStdString(written)).object().value("value");
        QVERIFY2(value.isString() && !value.toString().isEmpty(), written.c_str());
    }
}

void RegistryRoundTripTest::envelopeRoundTrips_data()
{
    typedFunctionsRoundTrip_data();
}

void RegistryRoundTripTest::envelopeRoundTrips()
{
    QFETCH(QString, typeName);
    const std::string name = typeName.toStdString();
    const Sample sample = sampleFor(name);
    QVERIFY2(sample.value.isValid(), "no sample: add one to SampleValues.cpp or EntityValueSamples.cpp");

    // The envelope names the variant's type as Qt knows it (a nested type of
    // the entity model as A_B).
    const std::string type = sample.value.typeName();
    const std::string written = valueJson(sample.value);
    QVERIFY2(written.rfind("{\"value\": {\"type\": \"" + type + "\",\"value\": ", 0) == 0, written.c_str());
    QVariant back;
    readValueJson(written, back);
    QCOMPARE(back.userType(), sample.value.userType());
    QVERIFY2(sample.equal(sample.value, back), written.c_str());

    // A null envelope gives a variant of the type, not an empty user type.
    QVariant nullBack = 5;
    readValueJson("{\"value\": {\"type\": \"" + type + "\",\"null\": true}}", nullBack);
    QCOMPARE(nullBack.userType(), sample.value.userType());
}

void RegistryRoundTripTest::registeringAgainReplacesInPlace()
{
    const auto sizes = [] {
        return QList<size_t>{DTOSerializers::serializers.size(),  DTOSerializers::deserializers.size(),
                             DTOSerializers::qserializers.size(), DTOSerializers::qdeserializers.size(),
                             EnumSerializers::serializers.size(), EnumSerializers::qdeserializers.size()};
    };
    const auto before = sizes();
    const std::string name = "sarvik::common::XlsxExportTheme";
    const QVariant sample = sampleFor(name).value;
    const std::string written = writeTyped(name, sample);
    DTOSerializers::serializers[name] = nullptr;
    CoreSerializerRegistrations::registerAll();
    QCOMPARE(sizes(), before);
    QCOMPARE(q(writeTyped(name, sample)), q(written));
}

QTEST_GUILESS_MAIN(RegistryRoundTripTest)

#include "tst_RegistryRoundTrip.moc"
