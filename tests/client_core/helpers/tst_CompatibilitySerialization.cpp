// The door-function compatibility enumerations travel by their texts through
// the enumeration serializer registries, alone and inside variants.
#include "helpers/CompatibilityFunctionSerialization.h"
#include "helpers/CompatibilityModeSerialization.h"
#include "helpers/IncompatibilityCodeSerialization.h"

#include "qorb/TypeName.h"
#include "qorb/serialization/EnumSerializers.h"
#include "qorb/serialization/EnumTextSerializer.h"
#include "sarvik/common/dto/CompatibilityFunction.h"
#include "sarvik/common/dto/CompatibilityMode.h"
#include "sarvik/common/dto/IncompatibilityCode.h"

#include <cereal/archives/json.hpp>

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <sstream>

using qorb::serialization::EnumSerializers;
using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;
namespace common = sarvik::common;
namespace core = sarvik::client::core;

namespace {

// The node name handed to every serializer. It must match the "value" that written looks up and
// that document puts into its JSON.
const EnumSerializers::NodeName member = std::string("value");
// The keys serve twice: as the names looked up in the registries and as the way withTyped picks
// the C++ type.
const QString functionKey = QStringLiteral("sarvik::common::CompatibilityFunction");
const QString modeKey = QStringLiteral("sarvik::common::CompatibilityMode");
const QString codeKey = QStringLiteral("sarvik::common::IncompatibilityCode");

// Runs f with a typed value of the enumeration registered under the key.
template <typename F>
void withTyped(const QString& key, int value, F f)
{
    if (key == functionKey) {
        auto typed = static_cast<common::CompatibilityFunction>(value);
        f(typed);
    } else if (key == modeKey) {
        auto typed = static_cast<common::CompatibilityMode>(value);
        f(typed);
    } else {
        auto typed = static_cast<common::IncompatibilityCode>(value);
        f(typed);
    }
}

// Runs the writer on a fresh archive and returns the text stored under "value".
template <typename Write>
QString written(Write write)
{
    std::ostringstream out;
    {
        // The archive sits in its own block because a cereal JSON archive closes the document in
        // its destructor. Reading the stream any earlier would give incomplete JSON that does not
        // parse.
        JsonOutputArchive ar(out, JsonOutputArchive::Options::NoIndent());
        write(ar);
    }
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(out.str()));
    // The fallback keeps a missing or non-text node apart from an empty text, which is a valid
    // result for values outside an enumeration.
    return doc.object().value(QStringLiteral("value")).toString(QStringLiteral("<not a string>"));
}

QString writeValue(const QString& key, int value)
{
    QString text;
    // The serializer gets only an address, so the object behind it must be of the type registered
    // under the key. withTyped keeps the two together.
    withTyped(key, value, [&](const auto& typed) {
        text = written(
            [&](JsonOutputArchive& ar) { EnumSerializers::serializers.at(key.toStdString())(ar, &typed, member); });
    });
    return text;
}

// Needs no typed value: the registered function receives the variant itself and has to get the
// enumeration out of it.
QString writeVariant(const QString& key, const QVariant& variant)
{
    return written(
        [&](JsonOutputArchive& ar) { EnumSerializers::qserializers.at(key.toStdString())(ar, variant, member); });
}

std::istringstream document(const QString& text)
{
    // The text goes into the JSON unescaped, so callers must not pass quotes or backslashes.
    return std::istringstream(QStringLiteral("{\"value\": \"%1\"}").arg(text).toStdString());
}

// The value read into a target that held `start`.
int readValue(const QString& key, const QString& text, int start)
{
    int result = 0;
    // The lambda takes its value by copy, since the reader writes into it. The result is copied
    // out before that local goes away.
    withTyped(key, start, [&](auto typed) {
        auto in = document(text);
        JsonInputArchive ar(in);
        EnumSerializers::deserializers.at(key.toStdString())(ar, &typed, member);
        result = static_cast<int>(typed);
    });
    return result;
}

// The variant is passed by value, changed by the reader and returned, so the caller's argument
// shows what it held before.
QVariant readVariant(const QString& key, const QString& text, QVariant variant)
{
    auto in = document(text);
    JsonInputArchive ar(in);
    EnumSerializers::qdeserializers.at(key.toStdString())(ar, variant, member);
    return variant;
}

} // namespace

// The tests count on registrations made before they run; only the last one registers anything
// itself.
class CompatibilitySerializationTest : public QObject
{
    Q_OBJECT

private slots:
    void registeredUnderStableNames_data();
    void registeredUnderStableNames();
    void writesTexts_data();
    void writesTexts();
    void readsOnlyExactTexts_data();
    void readsOnlyExactTexts();
    void variantsAreWrittenByTheirValue_data();
    void variantsAreWrittenByTheirValue();
    void variantReaderStoresTheTypedValue();
    void registeringAgainKeepsOneWorkingEntry();
};

void CompatibilitySerializationTest::registeredUnderStableNames_data()
{
    // "typeName" is the name given by the helper and "derived" the one qorb computes from the C++
    // type. Both are compared with the fixed key, so renaming a type or moving its namespace shows
    // up here.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("derived");
    QTest::addColumn<int>("metaType");
    QTest::newRow("function") << functionKey << core::CompatibilityFunctionSerialization::typeName()
                              << QString::fromStdString(qorb::typeName<common::CompatibilityFunction>())
                              << qMetaTypeId<common::CompatibilityFunction>();
    QTest::newRow("mode") << modeKey << core::CompatibilityModeSerialization::typeName()
                          << QString::fromStdString(qorb::typeName<common::CompatibilityMode>())
                          << qMetaTypeId<common::CompatibilityMode>();
    QTest::newRow("code") << codeKey << core::IncompatibilityCodeSerialization::typeName()
                          << QString::fromStdString(qorb::typeName<common::IncompatibilityCode>())
                          << qMetaTypeId<common::IncompatibilityCode>();
}

// The key has no compiler-made prefix, and the meta-type carries the same name.
void CompatibilitySerializationTest::registeredUnderStableNames()
{
    QFETCH(QString, key);
    QFETCH(QString, typeName);
    QFETCH(QString, derived);
    QFETCH(int, metaType);
    QCOMPARE(typeName, key);
    QCOMPARE(derived, key);
    QCOMPARE(QString::fromLatin1(QMetaType::typeName(metaType)), key);
    // The value is kept in four bytes, the size of the int that the tests cast from and to.
    QCOMPARE(QMetaType::sizeOf(metaType), 4);
    const std::string name = key.toStdString();
    // Plain values and variants have separate registries, each with a writer and a reader. A type
    // missing from one of them would fail only in that use, so all four are checked.
    QVERIFY(EnumSerializers::serializers.count(name));
    QVERIFY(EnumSerializers::deserializers.count(name));
    QVERIFY(EnumSerializers::qserializers.count(name));
    QVERIFY(EnumSerializers::qdeserializers.count(name));
}

void CompatibilitySerializationTest::writesTexts_data()
{
    // Rows take the values at both ends of a range and just outside it. A value without a text is
    // written as an empty text.
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("first function") << functionKey << 0 << "DoorProfile";
    QTest::newRow("bistable keeps its wire spelling") << functionKey << 10 << "Bistabil";
    QTest::newRow("last function") << functionKey << 11 << "Bagcheck";
    // The last function is 11, so 12 is the first value with no text.
    QTest::newRow("past the functions") << functionKey << 12 << "";
    QTest::newRow("warning mode") << modeKey << 1 << "Warning";
    QTest::newRow("exclusion mode") << modeKey << 2 << "Exclusion";
    QTest::newRow("past the modes") << modeKey << 3 << "";
    // This text ends in "card" with a small c, while the next value's ends in "Card". The spelling
    // must be kept for each value and not made uniform.
    QTest::newRow("lower-case card") << codeKey << 2 << "ExMulticardFirstcard";
    QTest::newRow("capital card") << codeKey << 3 << "WABPFirstCard";
    QTest::newRow("last code") << codeKey << 14 << "ExPatrolBistable";
    QTest::newRow("past the codes") << codeKey << 15 << "";
    // Tests the lower bound, which the rows past the end do not reach.
    QTest::newRow("negative code") << codeKey << -1 << "";
}

void CompatibilitySerializationTest::writesTexts()
{
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(writeValue(key, value), text);
}

void CompatibilitySerializationTest::readsOnlyExactTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // Equals the starting value that readsOnlyExactTexts passes to readValue, and the two must
    // change together. No matching row expects 1, so a 1 always means that the reader left its
    // target alone.
    const int untouched = 1;
    QTest::newRow("bistable by its wire spelling") << functionKey << "Bistabil" << 10;
    // Only "Bistabil" is known. The usual spelling is not accepted as an alternative, and the
    // target keeps its 1.
    QTest::newRow("corrected spelling matches nothing") << functionKey << "Bistable" << untouched;
    QTest::newRow("first function") << functionKey << "DoorProfile" << 0;
    QTest::newRow("mode") << modeKey << "Enabled" << 0;
    QTest::newRow("mode in lower case") << modeKey << "enabled" << untouched;
    QTest::newRow("code") << codeKey << "WABPFirstCard" << 3;
    // Differs from the known "ExMulticardFirstcard" by a single capital, which is enough for no
    // match.
    QTest::newRow("code with another capital") << codeKey << "ExMulticardFirstCard" << untouched;
    // The empty text written for values out of range does not read back as any value, so such
    // values do not survive a round trip.
    QTest::newRow("empty text") << codeKey << "" << untouched;
}

void CompatibilitySerializationTest::readsOnlyExactTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(readValue(key, text, 1), expected);
}

void CompatibilitySerializationTest::variantsAreWrittenByTheirValue_data()
{
    // A variant may hold the enumeration, something convertible to it, or neither. In the last
    // case it is written as the text of value 0.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("variant");
    QTest::addColumn<QString>("text");
    QTest::newRow("typed function") << functionKey << QVariant::fromValue(common::CompatibilityFunction::Patrol)
                                    << "Patrol";
    // The plain integer 2 is taken as the mode with that value, as in the exclusion row of
    // writesTexts.
    QTest::newRow("integer converts") << modeKey << QVariant(2) << "Exclusion";
    // A date cannot become an enumeration value, so the text for 0 is expected, a different one
    // for each type.
    QTest::newRow("unrelated function") << functionKey << QVariant(QDate(2024, 1, 1)) << "DoorProfile";
    QTest::newRow("unrelated mode") << modeKey << QVariant(QDate(2024, 1, 1)) << "Enabled";
    QTest::newRow("unrelated code") << codeKey << QVariant(QDate(2024, 1, 1)) << "WInterlockKeptOpen";
    QTest::newRow("empty variant") << codeKey << QVariant() << "WInterlockKeptOpen";
}

void CompatibilitySerializationTest::variantsAreWrittenByTheirValue()
{
    QFETCH(QString, key);
    QFETCH(QVariant, variant);
    QFETCH(QString, text);
    QCOMPARE(writeVariant(key, variant), text);
}

void CompatibilitySerializationTest::variantReaderStoresTheTypedValue()
{
    // Starts from an empty variant, so both type and value must come from the reader.
    const QVariant code = readVariant(codeKey, QStringLiteral("ExDisturbBistable"), QVariant());
    QCOMPARE(code.userType(), qMetaTypeId<common::IncompatibilityCode>());
    QCOMPARE(code.value<common::IncompatibilityCode>(), common::IncompatibilityCode::ExDisturbBistable);
    // Starts from an integer variant. The result must have the enumeration's own type and not stay
    // an int that merely holds the new number.
    const QVariant function = readVariant(functionKey, QStringLiteral("Bagcheck"), QVariant(7));
    QCOMPARE(function.userType(), qMetaTypeId<common::CompatibilityFunction>());
    QCOMPARE(function.value<common::CompatibilityFunction>(), common::CompatibilityFunction::Bagcheck);
    // Nothing to match: the variant holds the enumeration's value 0, whatever it held.
    const QVariant unknown = readVariant(modeKey, QStringLiteral("Excluded"), QVariant(42));
    // Differs from readValue, where an unknown text leaves the target as it was: here the old 42
    // is replaced by a typed 0.
    QCOMPARE(unknown.userType(), qMetaTypeId<common::CompatibilityMode>());
    QCOMPARE(int(unknown.value<common::CompatibilityMode>()), 0);
}

// The client program registers the same types again when it loads.
void CompatibilitySerializationTest::registeringAgainKeepsOneWorkingEntry()
{
    // Reads all four sizes anew at each call, so one comparison covers every registry.
    const auto sizes = [] {
        return QList<size_t>{EnumSerializers::serializers.size(), EnumSerializers::deserializers.size(),
                             EnumSerializers::qserializers.size(), EnumSerializers::qdeserializers.size()};
    };
    const QList<size_t> before = sizes();
    // Uses the same name and texts as the existing entry, so the call must not add a second one.
    qorb::serialization::EnumTextSerializer<common::CompatibilityFunction>::registerAs(
        core::CompatibilityFunctionSerialization::typeName(), core::CompatibilityFunctionSerialization::texts());
    qorb::serialization::EnumTextSerializer<common::IncompatibilityCode>::registerAs(
        core::IncompatibilityCodeSerialization::typeName(), core::IncompatibilityCodeSerialization::texts());
    QCOMPARE(sizes(), before);
    // Equal sizes would not show a broken entry, so one type is written and the other read. The
    // read starts from 0, so 11 can only come from the text.
    QCOMPARE(writeValue(functionKey, 10), QStringLiteral("Bistabil"));
    QCOMPARE(readValue(codeKey, QStringLiteral("ExCountParking"), 0), 11);
}

// The tests need no window or GUI, so an application object without them is enough.
QTEST_GUILESS_MAIN(CompatibilitySerializationTest)
#include "tst_CompatibilitySerialization.moc"
