// Entity-model enumerations held in variants become their texts and back
// through the two converter tables, chosen by the enumeration's identifier.
#include "serialization/enums/EnumVariantConverters.h"

#include "sarvik/db/ACUAcuType.h"
#include "sarvik/db/EnumRegistry.h"
#include "sarvik/db/ReaderKind.h"

#include <QtTest>

#include <cstring>
#include <functional>
#include <thread>

using sarvik::client::core::enumVariantFromString;
using sarvik::client::core::enumVariantToString;
using sarvik::client::core::hasEnumVariantConverters;
namespace db = sarvik::db;

namespace {

// The tests take numbers and texts from db::EnumRegistry, send them through the two converters and
// compare the results with the same registry entry. What a converter refuses it reports by
// exception, so failureOf turns that into a text to compare, with "" when nothing was thrown. The
// identifier picks the converter, and identifiers without one are tested separately.
template <typename F>
QString failureOf(F f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// Copies the int into an object of the entry's own metatype, so the variant holds the enumeration
// itself and not a plain int.
QVariant typed(const db::EnumRegistry::Entry& entry, int number)
{
    return QVariant(entry.metaTypeId(), &number);
}

int numberOf(const QVariant& variant)
{
    int number = 0;
    std::memcpy(&number, variant.constData(), sizeof number);
    return number;
}

// Decides what a null variant must give, since it is read as 0. Flag enumerations always have a
// text for 0, others only when their values list it.
bool namesZero(const db::EnumRegistry::Entry& entry)
{
    return entry.flags
        || std::any_of(entry.values.begin(), entry.values.end(), [](const auto& v) { return v.first == 0; });
}

// These names have identifiers but no converters. The list serves both as the exception in
// everyEntityEnumeration and as rows for identifiersWithoutConverters, so a name moved in or out
// changes both tests.
const QStringList& carriedAsValues()
{
    static const QStringList names{QStringLiteral("Categories"), QStringLiteral("Product_Reqstatus"),
                                   QStringLiteral("Product_Status"), QStringLiteral("TimeWithUnit_Unit"),
                                   QStringLiteral("TimeWithUnit_v0_Measure")};
    return names;
}

} // namespace

// Qt Test runs the slots in the order they are declared. With another test in front, the tables
// would already have been used and the thread test would no longer cover their first use.
class EnumVariantConvertersTest : public QObject
{
    Q_OBJECT

private slots:
    // First: it makes the tables' first calls.
    void firstCallsFromSeveralThreads();
    void everyEntityEnumeration_data();
    void everyEntityEnumeration();
    void identifiersWithoutConverters_data();
    void identifiersWithoutConverters();
    void readerKindExamples();
    void textReplacesWhateverTheVariantHeld();
};

void EnumVariantConvertersTest::everyEntityEnumeration_data()
{
    QTest::addColumn<QString>("name");
    int covered = 0;
    for (const auto& entry : db::EnumRegistry::entries()) {
        QTest::newRow(qPrintable(entry.name)) << entry.name;
        covered += hasEnumVariantConverters(db::EnumType(entry.enumType));
    }
    // Counts the registry entries that have converters, so the number must change when an
    // enumeration gains or loses them.
    QCOMPARE(covered, 148);
}

// Each value comes back; a null variant gives the text of 0 where the
// enumeration names 0; texts and numbers it does not name are refused.
void EnumVariantConvertersTest::everyEntityEnumeration()
{
    QFETCH(QString, name);
    const auto* entry = db::EnumRegistry::find(name);
    QVERIFY(entry);
    const auto type = db::stringToEnumType(name);
    // The name lookup and the registry must agree on the identifier, or the checks below would
    // compare one enumeration's converter with another's values.
    QCOMPARE(int(type), entry->enumType);
    if (carriedAsValues().contains(name)) {
        // Carried by the data transfer registry as values of their own.
        QVERIFY(!hasEnumVariantConverters(type));
        return;
    }
    QVERIFY(hasEnumVariantConverters(type));
    for (const auto& value : entry->values) {
        QCOMPARE(enumVariantToString(type, typed(*entry, value.first)), value.second);
        // A plain int with the same number must give the same text as the typed variant.
        QCOMPARE(enumVariantToString(type, QVariant(value.first)), value.second);
        QVariant variant;
        enumVariantFromString(type, variant, value.second);
        QCOMPARE(variant.userType(), entry->metaTypeId());
        QCOMPARE(numberOf(variant), value.first);
    }

    // Called for every enumeration, but the failure text is compared only where 0 is not named.
    // Elsewhere it stays empty and the text of 0 is compared instead.
    const QString nullText = failureOf([&] { enumVariantToString(type, QVariant()); });
    if (namesZero(*entry))
        QCOMPARE(enumVariantToString(type, QVariant()), entry->toText(0));
    else
        QCOMPARE(nullText, QStringLiteral("0 is no value of ") + name);
    // 1 << 30 is 1073741824, a number that must be refused for flag enumerations as well, not
    // written with the unknown bit left out.
    QCOMPARE(failureOf([&] { enumVariantToString(type, QVariant(1 << 30)); }),
             QStringLiteral("1073741824 is no value of ") + name);
    // The text must be checked before the variant is touched, so a refused text leaves the old
    // string in place.
    QVariant kept(QStringLiteral("kept"));
    QCOMPARE(failureOf([&] { enumVariantFromString(type, kept, QStringLiteral("NoSuchValue")); }),
             QStringLiteral("\"NoSuchValue\" is no value of ") + name);
    QCOMPARE(kept, QVariant(QStringLiteral("kept")));
}

void EnumVariantConvertersTest::identifiersWithoutConverters_data()
{
    QTest::addColumn<int>("identifier");
    for (const QString& name : carriedAsValues())
        QTest::newRow(qPrintable(name)) << int(db::stringToEnumType(name));
    // The three numbers have no converter for different reasons: 12 lies between used identifiers,
    // 185 after them and -1 before them.
    QTest::newRow("gap") << 12;
    QTest::newRow("past the last") << 185;
    QTest::newRow("negative") << -1;
}

// Both fail as an empty function does, and change nothing for later calls.
void EnumVariantConvertersTest::identifiersWithoutConverters()
{
    QFETCH(int, identifier);
    const auto type = db::EnumType(identifier);
    QVERIFY(!hasEnumVariantConverters(type));
    // The exact exception type is checked, so a lookup that failed with another one, such as
    // std::out_of_range, would not pass.
    QVERIFY_EXCEPTION_THROWN(enumVariantToString(type, QVariant(1)), std::bad_function_call);
    QVariant variant(7);
    QVERIFY_EXCEPTION_THROWN(enumVariantFromString(type, variant, QStringLiteral("Food")), std::bad_function_call);
    QCOMPARE(variant, QVariant(7));
    // A known identifier still works after the two failed calls.
    QCOMPARE(enumVariantToString(db::EnumType(33), QVariant::fromValue(db::ReaderKind(1))),
             db::toString(db::ReaderKind(1)));
}

void EnumVariantConvertersTest::readerKindExamples()
{
    // The tests use the identifier as a number, and the next line ties it to its name, so a
    // renumbering fails there first.
    const auto readerKind = db::EnumType(33);
    QVERIFY(db::stringToEnumType(QStringLiteral("ReaderKind")) == readerKind);
    const auto kind = db::ReaderKind(2);
    const QString text = enumVariantToString(readerKind, QVariant::fromValue(kind));
    QCOMPARE(text, db::toString(kind));
    QVariant back;
    enumVariantFromString(readerKind, back, text);
    QCOMPARE(back.userType(), qMetaTypeId<db::ReaderKind>());
    QVERIFY(back.value<db::ReaderKind>() == kind);
    QCOMPARE(enumVariantToString(readerKind, QVariant()), db::toString(db::ReaderKind(0)));
    // A date does not convert to a number and is treated like a null variant, as 0, and not
    // refused.
    QCOMPARE(enumVariantToString(readerKind, QVariant(QDate(2024, 1, 1))), db::toString(db::ReaderKind(0)));
}

void EnumVariantConvertersTest::textReplacesWhateverTheVariantHeld()
{
    const auto acuType = db::EnumType(62);
    QVERIFY(db::stringToEnumType(QStringLiteral("ACUAcuType")) == acuType);
    // Takes the value from the enumeration's own list, which must not be empty because last()
    // needs an element.
    const db::ACUAcuType value = db::getAllACUAcuTypeValues().last();
    QVariant variant(QStringLiteral("a string"));
    enumVariantFromString(acuType, variant, db::toString(value));
    QCOMPARE(variant.userType(), qMetaTypeId<db::ACUAcuType>());
    QVERIFY(variant.value<db::ACUAcuType>() == value);
}

void EnumVariantConvertersTest::firstCallsFromSeveralThreads()
{
    const auto readerKind = db::EnumType(33);
    const QString expected = db::toString(db::ReaderKind(1));
    // Both vectors get their full size before the threads start, and each thread writes only its
    // own element, so no lock is needed. The -1 shows a thread that stored nothing.
    std::vector<QString> texts(8);
    std::vector<int> read(8, -1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < texts.size(); ++i) {
        // i is captured by value because the loop goes on changing it. The rest is captured by
        // reference and must outlive the threads.
        threads.emplace_back([&, i] {
            texts[i] = enumVariantToString(readerKind, QVariant(1));
            QVariant variant;
            enumVariantFromString(readerKind, variant, expected);
            read[i] = numberOf(variant);
        });
    }
    // All threads are joined before the first comparison. A QCOMPARE that fails returns at once,
    // and destroying a thread that is still joinable would end the program.
    for (auto& t : threads)
        t.join();
    for (size_t i = 0; i < texts.size(); ++i) {
        QCOMPARE(texts[i], expected);
        QCOMPARE(read[i], 1);
    }
}

QTEST_GUILESS_MAIN(EnumVariantConvertersTest)
#include "tst_EnumVariantConverters.moc"
