// The envelope a QVariant travels in: {"type", "value"} or {"type", "null"}.
#include "JsonTestSupport.h"

#include "serialization/VariantJson.h"

#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/db/Categories.h"
#include "sarvik/db/TimeWithUnit_Unit.h"
#include "sarvik/db/UserGender.h"

#include <QtTest>

using namespace jsontest;

namespace {

// Puts the envelope under "value", where readValueJson expects it. The variant is taken by value
// and returned, so a caller can pass in a known content and see whether the read replaced it.
QVariant readEnvelope(const std::string& envelope, QVariant variant = QVariant())
{
    readValueJson("{\"value\": " + envelope + "}", variant);
    return variant;
}

// The text {"value": with its following space has 10 characters, and the closing brace is 1 more,
// so 11 are taken off. From {"value": 5}, which has 12, one character is left: 5. This depends on
// the writer putting exactly one space after the colon.
std::string envelopeOf(const QVariant& variant)
{
    std::string json = valueJson(variant);
    return json.substr(10, json.size() - 11); // inside {"value": ...}
}

} // namespace

// Covers the envelope in both directions: exact texts when writing, round trips, envelopes that
// leave the variant untouched, and those that throw. Qt Test runs the slots in the order they are
// declared here, and the first test depends on that.
class VariantEnvelopeTest : public QObject
{
    Q_OBJECT

private slots:
    // Makes the type known to Qt by name although the envelope has no support for it. Without this
    // its name would count as unknown, which leaves the variant alone, and the refusal rows would
    // not get their error.
    void initTestCase() { qRegisterMetaType<sarvik::common::CallerContext>(); }
    // Stays ahead of the other tests, since a type used in C++ code can get registered with Qt as
    // a side effect, which would hide a missing registration.
    void readsRegisteredTypesBeforeAnyOtherUse_data();
    void readsRegisteredTypesBeforeAnyOtherUse();
    void writes_data();
    void writes();
    void readsBack_data();
    void readsBack();
    void leavesTheVariantAlone_data();
    void leavesTheVariantAlone();
    void refusesWhatItCannotCarry_data();
    void refusesWhatItCannotCarry();
    void nullOfAUserTypeKeepsTheType();
    void entityEnumerationsTravelAsText();
};

// The types are given as plain text on purpose: naming them as C++ types here could register them.
void VariantEnvelopeTest::readsRegisteredTypesBeforeAnyOtherUse_data()
{
    QTest::addColumn<QString>("typeName");
    // Types this test uses nowhere else: their metatypes come from their registration alone.
    QTest::newRow("record") << "sarvik::common::LoginProvider";
    QTest::newRow("entity value") << "sarvik::db::PageShortcuts::Items";
}

// An empty object is enough, as its members are all absent. If Qt did not know the name, the
// variant would stay invalid and have no type name to compare.
void VariantEnvelopeTest::readsRegisteredTypesBeforeAnyOtherUse()
{
    QFETCH(QString, typeName);
    const QVariant read = readEnvelope(R"({"type": ")" + typeName.toStdString() + R"(", "value": {}})");
    QCOMPARE(QString::fromLatin1(read.typeName()), typeName);
}

// Whether the variant is null decides between "null" and "value". List elements and map values
// carry envelopes of their own, so their types survive too.
void VariantEnvelopeTest::writes_data()
{
    QTest::addColumn<QVariant>("variant");
    QTest::addColumn<QString>("envelope");

    QTest::newRow("invalid") << QVariant() << R"({"type": "","null": true})";
    QTest::newRow("null string") << QVariant(QString()) << R"({"type": "QString","null": true})";
    QTest::newRow("empty string") << QVariant(QStringLiteral("")) << R"({"type": "QString","value": ""})";
    QTest::newRow("zero") << QVariant(0) << R"({"type": "int","value": 0})";
    QTest::newRow("list")
        << QVariant(QVariantList{1, QStringLiteral("a")})
        << R"({"type": "QVariantList","value": [{"type": "int","value": 1},{"type": "QString","value": "a"}]})";
    QTest::newRow("map in key order")
        << QVariant(QVariantMap{{QStringLiteral("b"), true}, {QStringLiteral("a"), 1.5}})
        << R"({"type": "QVariantMap","value": {"a": {"type": "double","value": 1.5},"b": {"type": "bool","value": true}}})";
    QTest::newRow("null date") << QVariant(QDate()) << R"({"type": "QDate","null": true})";
    // A null needs just the name of its type, so it can be written even for a type whose values
    // are refused.
    QTest::newRow("null of an unsupported type") << QVariant(QVariant::Url) << R"({"type": "QUrl","null": true})";
    // The 45 milliseconds are padded to three digits, .045, and Z marks UTC.
    QTest::newRow("UTC date-time") << QVariant(QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9, 45), Qt::UTC))
                                   << R"({"type": "QDateTime","value": "2021-03-05T14:07:09.045Z"})";
    QTest::newRow("bytes") << QVariant(QByteArray("ab")) << R"({"type": "QByteArray","value": "YWI="})";
    QTest::newRow("record")
        << QVariant::fromValue(sarvik::common::XlsxExportTheme{QStringLiteral("P"), {}, {}})
        << R"({"type": "sarvik::common::XlsxExportTheme","value": {"productName": "P","backgroundColor": "","publisher": ""}})";
    QTest::newRow("entity enumeration in the records' registry")
        << QVariant::fromValue(sarvik::db::Categories::Food) << R"({"type": "sarvik::db::Categories","value": "Food"})";
    // Registered as TimeWithUnit::Unit, known to Qt under the model's name.
    QTest::newRow("nested entity enumeration in the records' registry")
        << QVariant::fromValue(sarvik::db::TimeWithUnit_Unit::Hour)
        << R"({"type": "sarvik::db::TimeWithUnit_Unit","value": "Hour"})";
}

void VariantEnvelopeTest::writes()
{
    QFETCH(QVariant, variant);
    QFETCH(QString, envelope);
    QCOMPARE(q(envelopeOf(variant)), envelope);
}

// The rows favour values that are easily lost on the way: nulls, numbers at the edge of their
// type, containers inside containers and a date-time with an offset.
void VariantEnvelopeTest::readsBack_data()
{
    QTest::addColumn<QVariant>("variant");

    QTest::newRow("invalid") << QVariant();
    QTest::newRow("null string") << QVariant(QString());
    QTest::newRow("uint") << QVariant(4294967295u);
    // This is 2 to the power of 53 plus 1, negated. A double cannot hold it, so a detour through
    // floating point would change the last digit.
    QTest::newRow("long long") << QVariant(Q_INT64_C(-9007199254740993));
    // The largest unsigned 64-bit number; a signed reader could not take it.
    QTest::newRow("unsigned long long") << QVariant(Q_UINT64_C(18446744073709551615));
    QTest::newRow("string list") << QVariant(QStringList{QStringLiteral("x"), QString::fromUtf8("é")});
    QTest::newRow("nested") << QVariant(
        QVariantMap{{QStringLiteral("l"), QVariantList{QVariantMap{{QStringLiteral("t"), QTime(1, 2, 3, 4)}}}}});
    QTest::newRow("uuid") << QVariant(QUuid::fromString(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}")));
    QTest::newRow("null time") << QVariant(QTime());
    // The offset of 7200 seconds is +02:00; without it 02:30 would not fix a point in time.
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 10, 27), QTime(2, 30), Qt::OffsetFromUTC, 7200));
    QTest::newRow("null of an unsupported type") << QVariant(QVariant::Url);
    QTest::newRow("nested entity enumeration") << QVariant::fromValue(sarvik::db::TimeWithUnit_Unit::Month);
}

// The read starts from the text "before", so invalid and null variants have to replace it
// actively. Type and null state are compared separately because QVariant's own comparison finds a
// null and an empty string equal.
void VariantEnvelopeTest::readsBack()
{
    QFETCH(QVariant, variant);
    const QVariant back = readEnvelope(envelopeOf(variant), QStringLiteral("before"));
    QCOMPARE(back.userType(), variant.userType());
    QCOMPARE(back.isNull(), variant.isNull());
    QCOMPARE(back, variant);
}

// The reader goes through the envelope in order: it wants the type first and "value" or "null"
// right after it. The rows break that order or name a type Qt cannot resolve; none of them is an
// error.
void VariantEnvelopeTest::leavesTheVariantAlone_data()
{
    QTest::addColumn<QString>("envelope");
    QTest::newRow("type alone") << R"({"type": "int"})";
    QTest::newRow("another member after the type") << R"({"type": "int", "other": 1, "value": 2})";
    QTest::newRow("value before the type") << R"({"value": 2, "type": "int"})";
    QTest::newRow("a type Qt does not know") << R"({"type": "no::Such", "value": 2})";
}

void VariantEnvelopeTest::leavesTheVariantAlone()
{
    QFETCH(QString, envelope);
    QCOMPARE(readEnvelope(envelope.toStdString(), QStringLiteral("kept")), QVariant(QStringLiteral("kept")));
}

// Here the type is known but the value cannot be taken, or there is no type at all. The error
// column holds a part of the expected text: kIntFlag comes from RapidJSON's check that a number is
// an int, and 2147483648 is one more than an int can hold.
void VariantEnvelopeTest::refusesWhatItCannotCarry_data()
{
    QTest::addColumn<QString>("envelope");
    QTest::addColumn<QString>("error");
    QTest::newRow("an int given as text") << R"({"type": "int", "value": "5"})"
                                          << "kIntFlag";
    QTest::newRow("an int beyond 32 bits") << R"({"type": "int", "value": 2147483648})"
                                           << "kIntFlag";
    QTest::newRow("float") << R"({"type": "float", "value": 1})"
                           << "Tried to deserialize QVariant with not supported type: float";
    QTest::newRow("a Qt type it does not carry") << R"({"type": "QJsonValue", "value": 1})"
                                                 << "Tried to deserialize QVariant with not supported type: QJsonValue";
    QTest::newRow("a user type nothing serves")
        << R"({"type": "sarvik::common::CallerContext", "value": {}})"
        << "Tried to deserialize QVariant with not supported type: sarvik::common::CallerContext";
    QTest::newRow("no type") << R"({"value": 1})"
                             << "JSON Parsing failed - provided NVP (type) not found";
}

// Reading and writing are checked side by side, as each direction has its own wording for an
// unsupported type. The writing checks do not depend on the row and run again with each one.
void VariantEnvelopeTest::refusesWhatItCannotCarry()
{
    QFETCH(QString, envelope);
    QFETCH(QString, error);
    QVariant variant = QStringLiteral("kept");
    QCOMPARE(q(errorOf([&] { variant = readEnvelope(envelope.toStdString(), variant); })).contains(error), true);
    QCOMPARE(variant, QVariant(QStringLiteral("kept")));

    // Writing refuses the same with its own text, never a bad_function_call.
    QCOMPARE(q(errorOf([] { envelopeOf(QVariant(QPointF(1, 2))); })),
             QStringLiteral("Tried to serialize QVariant with not supported type: QPointF"));
    QCOMPARE(q(errorOf([] { envelopeOf(QVariant::fromValue(sarvik::common::CallerContext())); })),
             QStringLiteral("Tried to serialize QVariant with not supported type: sarvik::common::CallerContext"));
}

// A null of a record type gives a variant that has this type and holds a default record.
void VariantEnvelopeTest::nullOfAUserTypeKeepsTheType()
{
    const QVariant back = readEnvelope(R"({"type": "sarvik::common::XlsxExportTheme", "null": true})");
    QCOMPARE(back.userType(), qMetaTypeId<sarvik::common::XlsxExportTheme>());
    QCOMPARE(back.value<sarvik::common::XlsxExportTheme>(), sarvik::common::XlsxExportTheme());
    // With "null", an unknown type name does replace the variant: the 5 becomes an invalid
    // variant. With "value", the same name leaves it alone.
    QVERIFY(!readEnvelope(R"({"type": "no::Such", "null": true})", 5).isValid());
}

// The expected text is taken from the model's own toString, so a renamed text does not break this
// test. Reading must give the enumeration again and not a string.
void VariantEnvelopeTest::entityEnumerationsTravelAsText()
{
    const QVariant gender = QVariant::fromValue(sarvik::db::UserGender(2));
    const std::string envelope = envelopeOf(gender);
    QCOMPARE(q(envelope),
             QStringLiteral(R"({"type": "sarvik::db::UserGender","value": "%1"})")
                 .arg(sarvik::db::toString(sarvik::db::UserGender(2))));
    QCOMPARE(readEnvelope(envelope), gender);
}

// A QCoreApplication is enough for variants and metatypes, so the test runs without a display.
QTEST_GUILESS_MAIN(VariantEnvelopeTest)

#include "tst_VariantEnvelope.moc"
