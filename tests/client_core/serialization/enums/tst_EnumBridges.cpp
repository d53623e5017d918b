// The service enumerations travel as one JSON string each through the
// enumeration registry: simple ones by their text, flag sets by names joined
// by "|", alone and inside variants.
#include "serialization/enums/EnumBridges.h"
#include "serialization/enums/EnumTextTable.h"

#include "qorb/serialization/EnumSerializers.h"
#include "qorb/serialization/JsonArchives.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cstring>
#include <sstream>

using qorb::serialization::EnumSerializers;
using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;
using sarvik::client::core::EnumBridges;
using sarvik::client::core::EnumTextTable;

namespace {

// The writing helpers put one enumeration under this name and look it up again in the parsed JSON,
// and the reading helpers build an object with this one member. The name is therefore spelled out
// again in writtenText and reading, and the three places must agree. Each test compares what went
// through a registered function this way with the text or number expected for one enumeration.
const EnumSerializers::NodeName member = std::string("value");

// A live object of the registered type, made by its metatype.
QVariant typed(const QString& typeName, int number)
{
    // QMetaType::type gives 0 for a name that is not registered, and the result is then an invalid
    // variant. Otherwise the QVariant constructor copies the enumeration's bytes from number,
    // which fits because everyEnumeration checks that each type is as large as an int.
    const int id = QMetaType::type(typeName.toLatin1());
    return id ? QVariant(id, &number) : QVariant();
}

int numberOf(const QVariant& variant)
{
    int number = 0;
    // The bytes are copied as they are, with no variant conversion, so the number is what the
    // object really holds. The variant must hold an int-sized type.
    std::memcpy(&number, variant.constData(), sizeof number);
    return number;
}

template <typename Write>
QJsonObject written(Write write)
{
    std::ostringstream out;
    {
        // The inner scope destroys the archive before out is read, so that anything it writes at
        // its end is part of the parsed text.
        JsonOutputArchive ar(out, JsonOutputArchive::Options::NoIndent());
        write(ar);
    }
    // Text that does not parse gives an empty object, so a broken document shows up as a missing
    // member in the comparison.
    return QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
}

// What the writer put under "value"; "<not a string>" for anything else.
template <typename Write>
QString writtenText(Write write)
{
    // An empty text is a valid result for many values, so a missing member or a JSON number needs
    // a different answer: a 2 written as a number gives "<not a string>", not "".
    return written(write).value(QStringLiteral("value")).toString(QStringLiteral("<not a string>"));
}

// Goes through the typed writer, which gets only the address of the enumeration. The map's at()
// throws for a name that is not registered.
QString writeNumber(const QString& typeName, int number)
{
    const QVariant object = typed(typeName, number);
    return writtenText([&](JsonOutputArchive& ar) {
        EnumSerializers::serializers.at(typeName.toStdString())(ar, object.constData(), member);
    });
}

// Goes through the variant writer, which gets the variant itself, so the variant may hold another
// type or nothing.
QString writeVariant(const QString& typeName, const QVariant& variant)
{
    return writtenText(
        [&](JsonOutputArchive& ar) { EnumSerializers::qserializers.at(typeName.toStdString())(ar, variant, member); });
}

// Runs read on an archive over {"value": <json>}; the failure's text, or "".
template <typename Read>
QString reading(const QString& json, Read read)
{
    // The JSON goes in unquoted, so a caller can pass a number, null or an object. A text must go
    // through quoted first: Late becomes {"value": "Late"}.
    std::istringstream in(QStringLiteral("{\"value\": %1}").arg(json).toStdString());
    try {
        // The archive is made inside the try, so a failure while it takes in the document is
        // reported like one from read.
        JsonInputArchive ar(in);
        read(ar);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

QString quoted(const QString& text)
{
    // The text is wrapped in an array so that QJsonDocument escapes it. The compact form ["Late"]
    // then loses its first and last character, which leaves "Late" with its quotes.
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// The number read into an object that held `start`.
int readNumber(const QString& typeName, const QString& text, int start)
{
    // The reader works on the object in place. A reader that leaves its target alone therefore
    // gives start back, which is how the tests see that a text was not accepted.
    QVariant object = typed(typeName, start);
    const QString failure = reading(quoted(text), [&](JsonInputArchive& ar) {
        EnumSerializers::deserializers.at(typeName.toStdString())(ar, object.data(), member);
    });
    // QVERIFY2 returns without a value when it fails, which a function returning int cannot do, so
    // it stands in a lambda. The failure is recorded, but this function goes on and still returns
    // the number.
    [&] { QVERIFY2(failure.isEmpty(), qPrintable(failure)); }();
    return numberOf(object);
}

// The variant is taken by value and handed to the reader by reference, so the caller's own variant
// must stay as it was and only the returned one shows the change.
QVariant readVariant(const QString& typeName, const QString& text, QVariant variant)
{
    const QString failure = reading(quoted(text), [&](JsonInputArchive& ar) {
        EnumSerializers::qdeserializers.at(typeName.toStdString())(ar, variant, member);
    });
    [&] { QVERIFY2(failure.isEmpty(), qPrintable(failure)); }();
    return variant;
}

QString key(const char* name)
{
    return QStringLiteral("sarvik::common::") + QLatin1String(name);
}

} // namespace

// Qt Test runs a slot once for each row that its _data partner adds, and QFETCH takes the columns
// by the names and types given there. A column renamed or retyped in one place must change in the
// other.
class EnumBridgesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyEnumeration_data();
    void everyEnumeration();
    void writesTheTexts_data();
    void writesTheTexts();
    void readsTheTexts_data();
    void readsTheTexts();
    void variantsAreWrittenByTheirValue_data();
    void variantsAreWrittenByTheirValue();
    void variantReaderAlwaysStoresTheEnumeration();
    void numbersAreRefused_data();
    void numbersAreRefused();
    void memberNames();
    void registeringAgainKeepsOneWorkingEntry();
};

void EnumBridgesTest::everyEnumeration_data()
{
    QTest::addColumn<QString>("typeName");
    for (const std::string& name : EnumBridges::typeNames())
        QTest::newRow(name.c_str()) << QString::fromStdString(name);
    // Pins the number of enumerations, so one dropped from the list is noticed even though the
    // rows above come from that same list. Adding an enumeration means raising it.
    QCOMPARE(int(EnumBridges::typeNames().size()), 43);
}

// Registered in all four maps under its metatype name, and every value of its
// table comes back through each pair of functions.
void EnumBridgesTest::everyEnumeration()
{
    QFETCH(QString, typeName);
    const std::string name = typeName.toStdString();
    // Checked before the helpers are used, because their at() calls would throw for a missing
    // entry instead of failing with a clear message.
    QVERIFY(EnumSerializers::serializers.count(name) && EnumSerializers::deserializers.count(name)
            && EnumSerializers::qserializers.count(name) && EnumSerializers::qdeserializers.count(name));
    const int id = QMetaType::type(typeName.toLatin1());
    QVERIFY(id != QMetaType::UnknownType);
    // typed and numberOf copy exactly one int, so an enumeration of another size would be copied
    // wrongly.
    QCOMPARE(QMetaType::sizeOf(id), int(sizeof(int)));

    const EnumTextTable* table = EnumBridges::texts(name);
    QVERIFY(table);
    const bool simple = table->kind() == EnumTextTable::Kind::Simple;
    for (const EnumTextTable::Entry& entry : *table) {
        const QString text = writeNumber(typeName, entry.value);
        QVERIFY(!text.isEmpty());
        // Only a simple enumeration writes exactly the entry's own text. A flag set can add other
        // names that its bits cover, as EntityChange 3 gives
        // "Persisted|Updated|PersistedOrUpdated", so there only the way back is compared.
        if (simple)
            QCOMPARE(text, QString::fromUtf8(entry.text.data(), int(entry.text.size())));
        QCOMPARE(writeVariant(typeName, typed(typeName, entry.value)), text);
        // Starting from 0x4000 shows a reader that stores nothing, and also a flag reader that
        // adds bits to the old value instead of replacing it.
        QCOMPARE(readNumber(typeName, text, 0x4000), entry.value);
        // The variant starts as a string, so the reader must change its type as well as its value.
        const QVariant variant = readVariant(typeName, text, QVariant(QStringLiteral("held before")));
        QCOMPARE(variant.userType(), id);
        QCOMPARE(numberOf(variant), entry.value);
    }
    // A text that names nothing: a simple target keeps its value, a flag set
    // reads no bit; a variant holds the enumeration's 0 either way.
    QCOMPARE(readNumber(typeName, QStringLiteral("NoSuchText"), 0x4000), simple ? 0x4000 : 0);
    // The 42 held before must not survive as the number. Unlike a simple typed target, which keeps
    // its value, the variant is rebuilt from 0.
    const QVariant unknown = readVariant(typeName, QStringLiteral("NoSuchText"), QVariant(42));
    QCOMPARE(unknown.userType(), id);
    QCOMPARE(numberOf(unknown), 0);
}

// A simple value needs an entry with exactly its number, and without one the text is empty. A flag
// set lists, in table order, every name whose bits are all set in the value, so combination names
// appear next to the single ones.
void EnumBridgesTest::writesTheTexts_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("sparse code") << key("FingerprintResult") << 176 << "FakeDetected";
    QTest::newRow("code without text") << key("FingerprintResult") << 100 << "";
    QTest::newRow("no result yet") << key("FingerprintResult") << 0 << "";
    QTest::newRow("lock value 0 has no text") << key("ResourceLockType") << 0 << "";
    QTest::newRow("tutorial skips 2") << key("TutorialStep") << 3 << "DoorsAndMaps";
    QTest::newRow("tutorial 2 has no text") << key("TutorialStep") << 2 << "";
    QTest::newRow("report column 9") << key("ReportColumnTypes") << 9 << "Worktime";
    QTest::newRow("report column 40") << key("ReportColumnTypes") << 40 << "TimeSpentOutside";
    QTest::newRow("report column 52") << key("ReportColumnTypes") << 52 << "BrenoaLineWorktime";
    QTest::newRow("report column 63") << key("ReportColumnTypes") << 63 << "Delegacy";
    QTest::newRow("report column 72") << key("ReportColumnTypes") << 72 << "CalendarNotes";
    // This spelling is the text the table holds, so it is what gets written. readsTheTexts checks
    // that the spelling with the k is not read in its place.
    QTest::newRow("stored spelling without k") << key("ReportColumnTypes") << 75 << "AuthorizedBreatimeByCode";
    QTest::newRow("report column 80") << key("ReportColumnTypes") << 80 << "PerformedDays";
    QTest::newRow("last report column") << key("ReportColumnTypes") << 88 << "ZentopProjectTime";
    QTest::newRow("past the report columns") << key("ReportColumnTypes") << 89 << "";
    // A simple enumeration looks the number up whole. If -1 were taken as bits it would match
    // names, but here it gives no text.
    QTest::newRow("negative") << key("ReportColumnTypes") << -1 << "";
    QTest::newRow("report type") << key("ReportTypes") << 24 << "KolvaneEvent";
    QTest::newRow("import error") << key("ImportExportErrorCodes") << 103 << "CreatorFoundNonexistantEntity";
    QTest::newRow("import error gap") << key("ImportExportErrorCodes") << 109 << "";
    QTest::newRow("entity change none") << key("EntityChange") << 0 << "";
    QTest::newRow("entity change one bit") << key("EntityChange") << 1 << "Persisted";
    // 3 is 1 for Persisted plus 2 for Updated, and it also covers both bits of PersistedOrUpdated,
    // so three names are written.
    QTest::newRow("entity change named pair") << key("EntityChange") << 3 << "Persisted|Updated|PersistedOrUpdated";
    QTest::newRow("entity change all") << key("EntityChange") << 31
                                       << "Persisted|Updated|Removing|Removed|PersistedOrUpdated|AnyCompleted|Any|"
                                          "HistoricChanged";
    QTest::newRow("relation change any") << key("RelationChange") << 3 << "Linked|Unlinked|Any";
    // No name covers bit 8, so it is dropped without a failure and does not come back when the
    // text is read.
    QTest::newRow("relation change bit outside") << key("RelationChange") << 8 << "";
    QTest::newRow("worktime data none") << key("WorktimeDataFormat") << 0 << "None";
    // None has the value 0, whose bits are contained in every number, so it leads each text of
    // this set. The two bits of 5 add the other two names.
    QTest::newRow("worktime data two bits") << key("WorktimeDataFormat") << 5 << "None|Intervals|Detailed";
    QTest::newRow("worktime data all") << key("WorktimeDataFormat") << 63
                                       << "None|Intervals|Aggregated|Detailed|Balance|Common|ShiftOnly";
    QTest::newRow("admin level none") << key("AdminAccessLevel") << 0 << "None";
    QTest::newRow("admin level one") << key("AdminAccessLevel") << 1 << "None|CalendarPage";
    // 5 is 1 for CalendarPage plus 4 for BasicReportsPage, with None in front as for every value
    // of this set.
    QTest::newRow("admin level two") << key("AdminAccessLevel") << 5 << "None|CalendarPage|BasicReportsPage";
    QTest::newRow("shift export shift and rest day") << key("WorkShiftExportIncludes") << 5 << "Shift|Restday";
    // This set has no name for 0, so nothing set gives an empty text where the sets above give
    // "None".
    QTest::newRow("shift export nothing") << key("WorkShiftExportIncludes") << 0 << "";
    // A simple enumeration again: 3 is not split into 1 and 2, and having no entry of its own it
    // gives no text.
    QTest::newRow("shift format past the names") << key("WorkShiftFormat") << 3 << "";
    QTest::newRow("no relative balance period") << key("RelativeBalancePeriodIntervals") << 0 << "";
    // The unknown bit 4 is dropped and only the name for 0 remains, so this reads back as 0.
    QTest::newRow("kulcs bit outside") << key("KulcsIncludedFiles") << 4 << "None";
}

void EnumBridgesTest::writesTheTexts()
{
    QFETCH(QString, typeName);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(writeNumber(typeName, value), text);
}

void EnumBridgesTest::readsTheTexts_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // Must equal the start value that readsTheTexts passes to readNumber. No row expects 7 as a
    // value that was read, so 7 can only mean the target was left alone.
    const int untouched = 7;
    QTest::newRow("sparse code") << key("FingerprintResult") << "FakeDetected" << 176;
    // Simple texts match only as a whole and exactly: other case, a trailing space or a longer
    // word such as LateArrival finds nothing.
    QTest::newRow("other case") << key("FingerprintResult") << "fakedetected" << untouched;
    QTest::newRow("trailing space") << key("FingerprintResult") << "FakeDetected " << untouched;
    QTest::newRow("longer text") << key("PatrolCheckpointState") << "LateArrival" << untouched;
    QTest::newRow("read lock") << key("ResourceLockType") << "Read" << 1;
    QTest::newRow("write lock") << key("ResourceLockType") << "Write" << 2;
    QTest::newRow("tutorial skips 2") << key("TutorialStep") << "DoorsAndMaps" << 3;
    // Kolvane is also the beginning of KolvaneEvent, which is 24, so a search by prefix could pick
    // the wrong entry.
    QTest::newRow("shorter report type") << key("ReportTypes") << "Kolvane" << 16;
    // The same text stands for 11, 3 and 5 in three enumerations, so each lookup must stay within
    // its own table.
    QTest::newRow("attendance column category") << key("ReportColumnCategories") << "Attendance" << 11;
    QTest::newRow("attendance report level") << key("ReportLevel") << "Attendance" << 3;
    QTest::newRow("attendance column type") << key("ReportColumnTypes") << "Attendance" << 5;
    QTest::newRow("corrected spelling") << key("ReportColumnTypes") << "AuthorizedBreaktimeByCode" << untouched;
    QTest::newRow("empty simple") << key("RelativeIntervals") << "" << untouched;
    QTest::newRow("first interval") << key("RelativeIntervals") << "Absolute" << 0;
    // An empty text names no flag and so clears the target to 0, while the same text leaves a
    // simple target at 7.
    QTest::newRow("empty flag set") << key("EntityChange") << "" << 0;
    QTest::newRow("combination name") << key("EntityChange") << "Any" << 15;
    QTest::newRow("two names") << key("EntityChange") << "Removed|HistoricChanged" << 24;
    // The unknown piece is skipped and the rest still counts: 1 for Persisted plus 8 for Removed
    // is 9.
    QTest::newRow("unknown piece between") << key("EntityChange") << "Persisted|Nothing|Removed" << 9;
    // The bars leave empty pieces at both ends, which add nothing. The result is 2 and not 7, so
    // the bits held before are cleared.
    QTest::newRow("leading and trailing bar") << key("EntityChange") << "|Updated|" << 2;
    QTest::newRow("shift export in any order") << key("WorkShiftExportIncludes") << "Restday|Shift" << 5;
    QTest::newRow("shift export part of a name") << key("WorkShiftExportIncludes") << "Extra" << 0;
    QTest::newRow("shift format other case") << key("WorkShiftFormat") << "shiftcode" << untouched;
    QTest::newRow("shift format name") << key("WorkShiftFormat") << "NormalTimeLine" << 2;
    // Values can be negative, so the number must stay signed on its way through the table.
    QTest::newRow("previous balance period") << key("RelativeBalancePeriodIntervals") << "PreviousPeriod" << -2;
    QTest::newRow("relative balance period other name")
        << key("RelativeBalancePeriodIntervals") << "LastPeriod" << untouched;
    // Pieces are not trimmed. " Removed" with its space names nothing, and only Persisted's 1 is
    // left.
    QTest::newRow("piece with a space") << key("EntityChange") << "Persisted| Removed" << 1;
    QTest::newRow("none alone") << key("WorktimeDataFormat") << "None" << 0;
    QTest::newRow("none left out") << key("WorktimeDataFormat") << "Common|ShiftOnly" << 48;
    QTest::newRow("name without none") << key("AdminAccessLevel") << "CalendarPage" << 1;
    // None adds 0 and Nothing is unknown, so only the 4 of BasicReportsPage remains, wherever None
    // stands in the text.
    QTest::newRow("none anywhere") << key("AdminAccessLevel") << "BasicReportsPage|None|Nothing" << 4;
    QTest::newRow("none empty") << key("AdminAccessLevel") << "" << 0;
}

void EnumBridgesTest::readsTheTexts()
{
    QFETCH(QString, typeName);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(readNumber(typeName, text, 7), expected);
}

// The variant writer works from a number: the enumeration's own value or an int is used directly,
// and a variant that gives no number counts as 0. What is written for 0 then depends on the
// enumeration: NotYet, an empty text or None.
void EnumBridgesTest::variantsAreWrittenByTheirValue_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QVariant>("variant");
    QTest::addColumn<QString>("text");
    const QString patrol = key("PatrolCheckpointState");
    QTest::newRow("own value") << patrol << typed(patrol, 2) << "Late";
    QTest::newRow("integer converts") << patrol << QVariant(3) << "Missed";
    // A QDate does not convert to int, so this writes the text of 0 instead of failing.
    QTest::newRow("unrelated type") << patrol << QVariant(QDate(2024, 1, 1)) << "NotYet";
    QTest::newRow("null") << patrol << QVariant() << "NotYet";
    QTest::newRow("null lock") << key("ResourceLockType") << QVariant() << "";
    QTest::newRow("null flag set") << key("WorktimeDataFormat") << QVariant() << "None";
    // Only the number crosses over: 2 from ReportTypes is written with the text that ReportLevel
    // has for 2.
    QTest::newRow("other enumeration") << key("ReportLevel") << typed(key("ReportTypes"), 2) << "Accepted";
}

void EnumBridgesTest::variantsAreWrittenByTheirValue()
{
    QFETCH(QString, typeName);
    QFETCH(QVariant, variant);
    QFETCH(QString, text);
    QCOMPARE(writeVariant(typeName, variant), text);
}

void EnumBridgesTest::variantReaderAlwaysStoresTheEnumeration()
{
    const QString reportTypes = key("ReportTypes");
    // The variant already holds the very text being read, as a plain string, and must still end up
    // holding the enumeration.
    const QVariant known = readVariant(reportTypes, QStringLiteral("DayOff"), QVariant(QStringLiteral("DayOff")));
    QCOMPARE(QByteArray(known.typeName()), reportTypes.toLatin1());
    QCOMPARE(numberOf(known), 18);
    // A shared variant is not changed through its copy.
    const QVariant shared = typed(reportTypes, 5);
    QVariant copy = shared;
    // copy and shared may use the same data until one of them changes, so the reader must replace
    // the value in its own variant and not write through to that data.
    copy = readVariant(reportTypes, QStringLiteral("Kulcs"), copy);
    QCOMPARE(numberOf(copy), 14);
    QCOMPARE(numberOf(shared), 5);
}

// Only JSON strings are accepted. The 3 for a flag set would be a valid combination of bits, and
// it is refused all the same.
void EnumBridgesTest::numbersAreRefused_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("json");
    QTest::newRow("number as simple") << key("PatrolCheckpointState") << "2";
    QTest::newRow("number as flag set") << key("EntityChange") << "3";
    QTest::newRow("null") << key("ReportTypes") << "null";
    QTest::newRow("object") << key("ReportTypes") << "{}";
}

// The target and the variant keep what they held.
void EnumBridgesTest::numbersAreRefused()
{
    QFETCH(QString, typeName);
    QFETCH(QString, json);
    const std::string name = typeName.toStdString();
    QVariant object = typed(typeName, 1);
    // The message comes from the archive's check for a string. It has to fail before the target is
    // written, which is why the old 1 is checked afterwards.
    QCOMPARE(reading(json,
                     [&](JsonInputArchive& ar) { EnumSerializers::deserializers.at(name)(ar, object.data(), member); }),
             QStringLiteral("rapidjson internal assertion failure: IsString()"));
    QCOMPARE(numberOf(object), 1);
    QVariant variant(42);
    QCOMPARE(
        reading(json, [&](JsonInputArchive& ar) { EnumSerializers::qdeserializers.at(name)(ar, variant, member); }),
        QStringLiteral("rapidjson internal assertion failure: IsString()"));
    QCOMPARE(variant, QVariant(42));
}

void EnumBridgesTest::memberNames()
{
    const std::string name = key("CardState").toStdString();
    const QVariant lost = typed(key("CardState"), 3);
    const auto& write = EnumSerializers::serializers.at(name);
    const QJsonObject unnamed = written([&](JsonOutputArchive& ar) {
        // Without a name the archive numbers the members itself, value0 and then value1. An empty
        // string is a name of its own and gives the key "".
        write(ar, lost.constData(), qorb::nullopt);
        write(ar, lost.constData(), qorb::nullopt);
        write(ar, lost.constData(), std::string());
    });
    QCOMPARE(unnamed, (QJsonObject{{"value0", "Lost"}, {"value1", "Lost"}, {"", "Lost"}}));

    // Without a name the next member is read; a name is looked up wherever it
    // stands; a missing one fails by name.
    std::istringstream in(R"({"first": "Known", "state": "Active"})");
    JsonInputArchive ar(in);
    QVariant object = typed(key("CardState"), 0);
    const auto& read = EnumSerializers::deserializers.at(name);
    // Each read expects a number other than the one before it (0, then 4, 1 and 4), so a read that
    // stored nothing would be seen. The last named read goes back to a member already read.
    read(ar, object.data(), qorb::nullopt);
    QCOMPARE(numberOf(object), 4);
    read(ar, object.data(), std::string("state"));
    QCOMPARE(numberOf(object), 1);
    read(ar, object.data(), std::string("first"));
    QCOMPARE(numberOf(object), 4);
    QString failure;
    try {
        read(ar, object.data(), std::string("missing"));
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    QCOMPARE(failure, QStringLiteral("JSON Parsing failed - provided NVP (missing) not found"));
}

// The client program registers the same names again when it loads.
void EnumBridgesTest::registeringAgainKeepsOneWorkingEntry()
{
    // The four sizes are compared as one list, so an entry added to or lost from a single map is
    // enough to fail.
    const auto sizes = [] {
        return QList<size_t>{EnumSerializers::serializers.size(), EnumSerializers::deserializers.size(),
                             EnumSerializers::qserializers.size(), EnumSerializers::qdeserializers.size()};
    };
    const QList<size_t> before = sizes();
    for (const std::string& name : EnumBridges::typeNames())
        QVERIFY(EnumBridges::registerBridges(name));
    // An unknown name is answered with false, and with a null table from texts, not with an
    // exception. The size comparison below shows that it leaves no entry behind either.
    QVERIFY(!EnumBridges::registerBridges("sarvik::common::NoSuchEnumeration"));
    QVERIFY(!EnumBridges::texts("sarvik::common::NoSuchEnumeration"));
    QCOMPARE(sizes(), before);
    // Equal sizes alone would not show a broken replacement, so one entry is used after the second
    // registration.
    QCOMPARE(writeNumber(key("EventSeverity"), 4), QStringLiteral("Grant"));
}

// Makes a main with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(EnumBridgesTest)
#include "tst_EnumBridges.moc"
