// The attendance report info fields travel by name through the enumeration
// serializer registries, alone and inside variants.
#include "models/AttendanceReportInfoFieldSerialization.h"

#include "qorb/serialization/EnumSerializers.h"
#include "sarvik/common/dto/AttendanceReportInfoField.h"

#include <cereal/archives/json.hpp>

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <sstream>

using Field = sarvik::common::AttendanceReportInfoField;
using qorb::serialization::EnumSerializers;
using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;
using sarvik::client::core::AttendanceReportInfoFieldSerialization;

namespace {

// All four registries are looked up by this text. It has to equal the type name registered with
// Qt, which initTestCase() checks.
const std::string key = "sarvik::common::AttendanceReportInfoField";
const EnumSerializers::NodeName member = std::string("field");

// The document {"field": <json>}.
std::string document(const QString& json)
{
    // The text is inserted as it stands, so callers add the quotes for a string themselves:
    // "month" in quotes gives a JSON string, a bare 13 gives a number.
    return QStringLiteral("{\"field\": %1}").arg(json).toStdString();
}

// What the writer put under "field", as JSON text.
template <typename Write>
QString written(Write write)
{
    // The archive lives in an inner block so that it is destroyed before the text is read. A
    // cereal JSON archive writes its closing brace in the destructor, and without it the document
    // would not parse.
    std::ostringstream out;
    {
        JsonOutputArchive ar(out, JsonOutputArchive::Options::NoIndent());
        write(ar);
    }
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(out.str()));
    // The fallback text keeps a missing or non-string value apart from an empty name, which is a
    // valid result for unknown values.
    return doc.object().value(QStringLiteral("field")).toString(QStringLiteral("<not a string>"));
}

QString writeValue(int value)
{
    // The cast lets the tests pass numbers that no enumerator has, such as 16 or -1.
    const Field field = static_cast<Field>(value);
    return written([&](JsonOutputArchive& ar) { EnumSerializers::serializers.at(key)(ar, &field, member); });
}

// Uses the registry for variants, whose functions take the QVariant itself instead of a pointer to
// the value.
QString writeVariant(const QVariant& variant)
{
    return written([&](JsonOutputArchive& ar) { EnumSerializers::qserializers.at(key)(ar, variant, member); });
}

} // namespace

// Names are the stored form, so renaming an enumerator's text would make existing documents
// unreadable. The tests therefore spell out the exact strings.
class tst_AttendanceReportInfoField : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesTheNameOfEachValue_data();
    void writesTheNameOfEachValue();
    void readsOnlyExactNames_data();
    void readsOnlyExactNames();
    void variantsAreWrittenByTheirValue_data();
    void variantsAreWrittenByTheirValue();
    void variantReaderSetsTheTypedValue();
    void nonStringValueFailsInTheArchive();
};

void tst_AttendanceReportInfoField::initTestCase()
{
    QCOMPARE(AttendanceReportInfoFieldSerialization::typeName(), key.c_str());
    const int id = qMetaTypeId<Field>();
    QCOMPARE(QByteArray(QMetaType::typeName(id)), QByteArray(key.c_str()));
    QCOMPARE(QMetaType::sizeOf(id), 4);
    QVERIFY(QMetaType::typeFlags(id) & QMetaType::IsEnumeration);
    // The other tests fetch their functions with at(), which throws if the key is missing, so
    // registration in all four maps is checked first.
    QVERIFY(EnumSerializers::serializers.count(key));
    QVERIFY(EnumSerializers::deserializers.count(key));
    QVERIFY(EnumSerializers::qserializers.count(key));
    QVERIFY(EnumSerializers::qdeserializers.count(key));
}

void tst_AttendanceReportInfoField::writesTheNameOfEachValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 0 << "Month";
    // The misspelled name is part of the stored format. The reading test shows that the corrected
    // spelling is not accepted in its place.
    QTest::newRow("stored misspelling kept") << 6 << "RegistartionNumber";
    QTest::newRow("worked hours") << 13 << "WorkedAssignedHours";
    QTest::newRow("last") << 15 << "HolidaysOnWorkday";
    // Values outside 0 to 15 are written as an empty string, not as a number and not as an error.
    QTest::newRow("past the last") << 16 << "";
    QTest::newRow("negative") << -1 << "";
}

void tst_AttendanceReportInfoField::writesTheNameOfEachValue()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(writeValue(value), text);
}

void tst_AttendanceReportInfoField::readsOnlyExactNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // This is the numeric value of Field::JobTitle, which the test puts in the field before
    // reading. It differs from the values of the names that match, so an unchanged field can be
    // recognised.
    const int untouched = 5;
    QTest::newRow("exact") << "WorkedAssignedHours" << 13;
    QTest::newRow("first") << "Month" << 0;
    QTest::newRow("other case") << "month" << untouched;
    QTest::newRow("corrected spelling") << "RegistrationNumber" << untouched;
    QTest::newRow("empty") << "" << untouched;
}

void tst_AttendanceReportInfoField::readsOnlyExactNames()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    std::istringstream in(document('"' + text + '"'));
    JsonInputArchive ar(in);
    Field field = Field::JobTitle;
    EnumSerializers::deserializers.at(key)(ar, &field, member);
    // An unknown name raises no error and leaves the field as it was, so the caller's starting
    // value acts as the default.
    QCOMPARE(static_cast<int>(field), expected);
}

void tst_AttendanceReportInfoField::variantsAreWrittenByTheirValue_data()
{
    QTest::addColumn<QVariant>("variant");
    QTest::addColumn<QString>("text");
    QTest::newRow("typed") << QVariant::fromValue(Field::TaxNumber) << "TaxNumber";
    QTest::newRow("integer converts") << QVariant(7) << "Location";
    // A date cannot be converted to the enumeration, so the conversion gives the value 0, which is
    // Month. In the output this looks the same as a real Month, and an empty variant behaves
    // alike.
    QTest::newRow("unrelated type") << QVariant(QDate(2024, 1, 1)) << "Month";
    QTest::newRow("empty variant") << QVariant() << "Month";
}

void tst_AttendanceReportInfoField::variantsAreWrittenByTheirValue()
{
    QFETCH(QVariant, variant);
    QFETCH(QString, text);
    QCOMPARE(writeVariant(variant), text);
}

void tst_AttendanceReportInfoField::variantReaderSetsTheTypedValue()
{
    // The variant is taken by value, so the reader changes the lambda's own copy, which is then
    // returned.
    const auto read = [](const QString& text, QVariant variant) {
        std::istringstream in(document('"' + text + '"'));
        JsonInputArchive ar(in);
        EnumSerializers::qdeserializers.at(key)(ar, variant, member);
        return variant;
    };
    const QVariant known = read(QStringLiteral("EndBalance"), QVariant());
    QCOMPARE(known.userType(), qMetaTypeId<Field>());
    QCOMPARE(known.value<Field>(), Field::EndBalance);
    // Nothing to match: the variant holds the value 0, whatever it held.
    const QVariant unknown = read(QStringLiteral("Nothing"), QVariant(42));
    // Unlike the plain reader, which leaves its target alone, this one replaces the old integer 42
    // with a typed value.
    QCOMPARE(unknown.userType(), qMetaTypeId<Field>());
    QCOMPARE(unknown.value<Field>(), Field::Month);
}

void tst_AttendanceReportInfoField::nonStringValueFailsInTheArchive()
{
    // The number 13 is the value of WorkedAssignedHours, but the reader asks for a string. The
    // archive throws, and the field keeps its value.
    std::istringstream in(document(QStringLiteral("13")));
    JsonInputArchive ar(in);
    Field field = Field::Month;
    QVERIFY_EXCEPTION_THROWN(EnumSerializers::deserializers.at(key)(ar, &field, member), cereal::Exception);
    QCOMPARE(field, Field::Month);
}

// No widgets are used, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(tst_AttendanceReportInfoField)
#include "tst_AttendanceReportInfoField.moc"
