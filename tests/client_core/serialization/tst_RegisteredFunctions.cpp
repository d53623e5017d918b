// The four functions a registry keeps per type, as the registries' users call
// them: named or as the next value, typed or through a variant.
#include "JsonTestSupport.h"

#include "qorb/serialization/DTOSerializers.h"

#include "sarvik/common/dto/LoginProvider.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/db/Categories.h"

#include <QtTest>

using namespace jsontest;
using qorb::serialization::DTOSerializers;
namespace common = sarvik::common;

namespace {

// Registry keys are matched as exact text, namespace included.
const std::string kTheme = "sarvik::common::XlsxExportTheme";
const std::string kCategories = "sarvik::db::Categories";

// The initializers follow the member order productName, backgroundColor, publisher, the same order
// as the keys in themeObject. The two constants must change together.
const common::XlsxExportTheme theme{QStringLiteral("P"), QStringLiteral("#fff"), QStringLiteral("Q")};
// Compared as exact text, so the spacing counts: a space after each colon, none after a comma.
const std::string themeObject = R"({"productName": "P","backgroundColor": "#fff","publisher": "Q"})";

} // namespace

// The third argument of each registered function is an optional name: a text names the value,
// nullopt means the next value in line. The tests go from the typed functions to those that work
// through a QVariant.
class RegisteredFunctionsTest : public QObject
{
    Q_OBJECT

private slots:
    void writesNamedUnnamedAndInArrays();
    void readsByNameWherever();
    void readsInPlace();
    void variantWriterTakesWhatTheVariantHolds();
    void variantReaderStoresOnlyAWholeValue();
    void entityEnumerationsAreText();
};

void RegisteredFunctionsTest::writesNamedUnnamedAndInArrays()
{
    const auto& write = DTOSerializers::serializers.at(kTheme);
    QCOMPARE(q(writeJson([&](JsonOutputArchive& ar) { write(ar, &theme, std::string("theme")); })),
             q("{\"theme\": " + themeObject + "}"));
    // An empty name is still a name: it is written as the key "", not replaced by a numbered one.
    QCOMPARE(q(writeJson([&](JsonOutputArchive& ar) { write(ar, &theme, std::string()); })),
             q("{\"\": " + themeObject + "}"));
    // Without a name the archive numbers the values itself, counting from value0 within the
    // object.
    QCOMPARE(q(writeJson([&](JsonOutputArchive& ar) {
                 write(ar, &theme, qorb::nullopt);
                 write(ar, &theme, qorb::nullopt);
             })),
             q("{\"value0\": " + themeObject + ",\"value1\": " + themeObject + "}"));
    // Inside an array a name is not written, and is not left for the next value.
    QCOMPARE(q(writeJson([&](JsonOutputArchive& ar) {
                 // The array is opened by hand: the name must be set before startNode() and the
                 // node turned into an array before anything is written into it.
                 ar.setNextName("list");
                 ar.startNode();
                 ar.makeArray();
                 write(ar, &theme, std::string("dropped"));
                 const sarvik::db::Categories food = sarvik::db::Categories::Food;
                 DTOSerializers::serializers.at(kCategories)(ar, &food, std::string("dropped too"));
                 ar.finishNode();
                 // Back in the outer object, the key value0 proves two things: neither dropped
                 // name was left pending, and the named list used up no number.
                 write(ar, &theme, qorb::nullopt);
             })),
             q("{\"list\": [" + themeObject + ",\"Food\"],\"value0\": " + themeObject + "}"));
}

void RegisteredFunctionsTest::readsByNameWherever()
{
    const auto& read = DTOSerializers::deserializers.at(kTheme);
    // "theme" stands between two other members, so finding it means passing over "a", and the next
    // read has "b" to continue with.
    const std::string document = R"({"a": 1, "theme": {"publisher": "Q"}, "b": {"productName": "B"}})";
    // A failing QCOMPARE returns from the lambda only; the test is still marked as failed.
    readJson(document, [&](JsonInputArchive& ar) {
        common::XlsxExportTheme first;
        read(ar, &first, std::string("theme"));
        QCOMPARE(first.publisher_, QStringLiteral("Q"));
        // An unnamed read continues after the member found.
        common::XlsxExportTheme next;
        // Having found "theme", the archive stands just behind it, so the next value is "b".
        read(ar, &next, qorb::nullopt);
        QCOMPARE(next.productName_, QStringLiteral("B"));
        // A name that is not in the document throws; the record is not quietly left at its
        // defaults.
        QCOMPARE(q(errorOf([&] { read(ar, &next, std::string("nope")); })),
                 QStringLiteral("JSON Parsing failed - provided NVP (nope) not found"));
        // The failed name is not left pending.
        read(ar, &next, std::string("theme"));
    });
    // A number where an object is expected is refused. Only the part of the message that names the
    // expected kind is compared.
    QVERIFY(QString::fromStdString(errorOf([&] {
                readJson(R"({"theme": 5})", [&](JsonInputArchive& ar) {
                    common::XlsxExportTheme t;
                    read(ar, &t, std::string("theme"));
                });
            })).contains(QLatin1String("IsObject")));
}

void RegisteredFunctionsTest::readsInPlace()
{
    // The target starts with P, #fff and Q, and the document holds the publisher alone. Members it
    // does not mention keep their values, so the reader must not reset the record first.
    common::XlsxExportTheme target = theme;
    readJson(R"({"value": {"publisher": "R"}})", [&](JsonInputArchive& ar) {
        DTOSerializers::deserializers.at(kTheme)(ar, &target, std::string("value"));
    });
    QCOMPARE(target.productName_, QStringLiteral("P"));
    QCOMPARE(target.publisher_, QStringLiteral("R"));
}

void RegisteredFunctionsTest::variantWriterTakesWhatTheVariantHolds()
{
    const auto& write = DTOSerializers::qserializers.at(kTheme);
    const auto written = [&](const QVariant& v) {
        return q(writeJson([&](JsonOutputArchive& ar) { write(ar, v, std::string("value")); }));
    };
    QCOMPARE(written(QVariant::fromValue(theme)), q("{\"value\": " + themeObject + "}"));
    // What a default-constructed record looks like when written.
    const QString fresh = QStringLiteral(R"({"value": {"productName": "","backgroundColor": "","publisher": ""}})");
    // An invalid variant, another record type and a string all end the same way: the writer
    // neither converts nor throws, but writes a default record.
    QCOMPARE(written(QVariant()), fresh);
    QCOMPARE(written(QVariant::fromValue(common::LoginProvider())), fresh);
    QCOMPARE(written(QStringLiteral("text")), fresh);
}

void RegisteredFunctionsTest::variantReaderStoresOnlyAWholeValue()
{
    const auto& read = DTOSerializers::qdeserializers.at(kTheme);
    // Starts with another type to show that the reader replaces the variant's type along with its
    // value.
    QVariant variant = QStringLiteral("was a string");
    readJson(R"({"value": {"publisher": "Q"}})",
             [&](JsonInputArchive& ar) { read(ar, variant, std::string("value")); });
    QCOMPARE(variant.userType(), qMetaTypeId<common::XlsxExportTheme>());
    QCOMPARE(variant.value<common::XlsxExportTheme>().publisher_, QStringLiteral("Q"));

    // The publisher in this document is readable and the product name is not. The variant must
    // still hold the int 7 afterwards, so a half-read record may not reach it.
    QVariant kept = 7;
    QVERIFY(QString::fromStdString(errorOf([&] {
                readJson(R"({"value": {"publisher": "Q", "productName": 3}})",
                         [&](JsonInputArchive& ar) { read(ar, kept, std::string("value")); });
            })).contains(QLatin1String("IsString")));
    QCOMPARE(kept, QVariant(7));
    // A missing name has to leave the variant alone as well.
    QCOMPARE(q(errorOf([&] {
                 readJson(R"({"other": {}})", [&](JsonInputArchive& ar) { read(ar, kept, std::string("value")); });
             })),
             QStringLiteral("JSON Parsing failed - provided NVP (value) not found"));
    QCOMPARE(kept, QVariant(7));
}

void RegisteredFunctionsTest::entityEnumerationsAreText()
{
    const sarvik::db::Categories food = sarvik::db::Categories::Food;
    QCOMPARE(q(writeJson([&](JsonOutputArchive& ar) {
                 DTOSerializers::serializers.at(kCategories)(ar, &food, std::string("c"));
             })),
             QStringLiteral(R"({"c": "Food"})"));
    // A variant of another type is written as the enumeration's default, here the text None; the
    // string x is not taken for a category name.
    QCOMPARE(q(writeJson([&](JsonOutputArchive& ar) {
                 DTOSerializers::qserializers.at(kCategories)(ar, QStringLiteral("x"), std::string("c"));
             })),
             QStringLiteral(R"({"c": "None"})"));
    QVariant variant;
    readJson(R"({"c": "Clothing"})", [&](JsonInputArchive& ar) {
        DTOSerializers::qdeserializers.at(kCategories)(ar, variant, std::string("c"));
    });
    QCOMPARE(variant, QVariant::fromValue(sarvik::db::Categories::Clothing));
    // Only text is accepted on reading: the number 2 is refused and not cast to an enumerator.
    QVERIFY(QString::fromStdString(errorOf([&] {
                readJson(R"({"c": 2})", [&](JsonInputArchive& ar) {
                    sarvik::db::Categories c{};
                    DTOSerializers::deserializers.at(kCategories)(ar, &c, std::string("c"));
                });
            })).contains(QLatin1String("IsString")));
}

QTEST_GUILESS_MAIN(RegisteredFunctionsTest)

#include "tst_RegisteredFunctions.moc"
