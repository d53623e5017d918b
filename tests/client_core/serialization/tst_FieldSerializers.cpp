// The field-by-field JSON of the data transfer records: keys and order on
// writing; any order, unknown and absent members, optionals, collections and
// malformed values on reading.
#include "JsonTestSupport.h"

#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/LoginProvider.h"
#include "sarvik/common/dto/XlsxExportTheme.h"

#include <QtTest>

#include <functional>
#include <optional>

using namespace jsontest;
namespace common = sarvik::common;

namespace {

// A record with one member of each kind the records use.
struct Probe
{
    // The JSON key is the member name without its trailing underscore, so count_ becomes "count".
    // The other members follow the same rule.
    int count_ = 0;
    quint16 sequence_ = 0;
    // An empty optional writes no key, and a read empties it first, so its old value never
    // survives a document that does not mention it. Plain members keep their value in that case.
    std::optional<int> invalidCode_;
    std::optional<bool> deleteData_;
    QDateTime when_;
    QByteArray data_;
    common::XlsxExportTheme theme_;
    std::optional<common::LoginProvider> provider_;
    QList<common::LoginProvider> providers_;
    // Keys are written as text but in the numeric order of the map: 2, 7, 10, and not 10, 2, 7 as
    // text sorting would give.
    QMap<int, int> byType_;
    QMap<QDate, int> days_;
    QSet<QString> tags_;
    QMap<QString, QVariant> metaData_;
    QMap<sarvik::db::EntityType, QSet<int>> deletedEntities_;
    // This name has no underscore and becomes the key unchanged, which covers the other naming
    // style.
    int lastModified = 0;

    // Only declared here. SARVIK_JSON_RECORD further down supplies the bodies once the field list
    // it needs exists.
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const Probe& o) const
    {
        // std::tie compares all members by reference without copying them. A new member has to be
        // added on both sides here and in probeFields, or the reading tests will not notice its
        // value.
        return std::tie(count_, sequence_, invalidCode_, deleteData_, when_, data_, theme_, provider_, providers_,
                        byType_, days_, tags_, metaData_, deletedEntities_, lastModified)
            == std::tie(o.count_, o.sequence_, o.invalidCode_, o.deleteData_, o.when_, o.data_, o.theme_, o.provider_,
                        o.providers_, o.byType_, o.days_, o.tags_, o.metaData_, o.deletedEntities_, o.lastModified);
    }
};

// Members that are all optional: nothing to write when they are empty.
struct OnlyOptionals
{
    // With no plain member beside them, these two show what a record looks like when nothing at
    // all is written.
    std::optional<int> first_;
    std::optional<bool> second_;

    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);
};

using namespace sarvik::client::core::serialization;

// The record type is a template parameter, so one list can serve a const record when saving and a
// changeable one when loading. The order of the entries is the order of the keys in the written
// text.
template <class Record>
auto probeFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, count_), SARVIK_JSON_FIELD(r, sequence_), SARVIK_JSON_FIELD(r, invalidCode_),
                     SARVIK_JSON_FIELD(r, deleteData_), SARVIK_JSON_FIELD(r, when_), SARVIK_JSON_FIELD(r, data_),
                     SARVIK_JSON_FIELD(r, theme_), SARVIK_JSON_FIELD(r, provider_), SARVIK_JSON_FIELD(r, providers_),
                     SARVIK_JSON_FIELD(r, byType_), SARVIK_JSON_FIELD(r, days_), SARVIK_JSON_FIELD(r, tags_),
                     SARVIK_JSON_FIELD(r, metaData_), SARVIK_JSON_FIELD(r, deletedEntities_),
                     SARVIK_JSON_FIELD(r, lastModified));
}

template <class Record>
auto onlyOptionalsFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, first_), SARVIK_JSON_FIELD(r, second_));
}

} // namespace

// This must come after the field lists it names and before the first use of the records in an
// archive.
SARVIK_JSON_RECORD(Probe, probeFields)
SARVIK_JSON_RECORD(OnlyOptionals, onlyOptionalsFields)

namespace {

// The two support flags stay at their default false, so a row that turns one on stands out.
common::LoginProvider provider(const QString& key, const QString& data = {})
{
    common::LoginProvider p;
    p.key_ = key;
    p.data_ = data;
    return p;
}

// What the reading rows start from.
Probe filled()
{
    // Every optional holds a value here, so a reader that forgets to empty one is caught. Three
    // providers leave room for a shorter and a longer array, and the one map entry shows whether a
    // map is replaced or merged.
    Probe p;
    p.count_ = 1;
    p.sequence_ = 2;
    p.invalidCode_ = 4;
    p.deleteData_ = false;
    p.provider_ = provider(QStringLiteral("p"));
    p.providers_ = {provider(QStringLiteral("a"), QStringLiteral("x")), provider(QStringLiteral("b")),
                    provider(QStringLiteral("c"))};
    p.byType_ = {{1, 1}};
    return p;
}

// filled() as every read leaves it: the optionals emptied first.
Probe filledAfterRead()
{
    // Only the optionals are reset. The list, the map and the numbers stay as they were, because a
    // member absent from the document is not touched.
    Probe p = filled();
    p.invalidCode_.reset();
    p.deleteData_.reset();
    p.provider_.reset();
    return p;
}

using Change = std::function<void(Probe&)>;

} // namespace

// Qt Test stores column values in a QVariant, which needs the type declared to the meta-type
// system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Change)

class FieldSerializersTest : public QObject
{
    Q_OBJECT

private slots:
    void writesKeysInListOrder();
    void writesNothingForEmptyOptionals();
    void reads_data();
    void reads();
    void refusesMalformedMembers_data();
    void refusesMalformedMembers();
};

void FieldSerializersTest::writesKeysInListOrder()
{
    // invalidCode_ and provider_ stay empty and so are missing from the expected text, while empty
    // collections appear as [] or {}.
    Probe p;
    p.count_ = 3;
    p.sequence_ = 7;
    p.deleteData_ = true;
    p.theme_ = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    p.providers_ = {provider(QStringLiteral("k"))};
    // Map entries here and in deletedEntities_ are given out of order on purpose. Each set holds
    // one element, since the order within a QSet is not defined.
    p.byType_ = {{10, 1}, {2, 2}, {7, 3}};
    p.days_ = {{QDate(2024, 3, 1), 5}};
    p.deletedEntities_ = {{sarvik::db::EntityType::AccessZone, {4}}, {sarvik::db::EntityType::AccessGroup, {3}}};
    p.lastModified = 9;
    QCOMPARE(q(valueJson(p)),
             QStringLiteral(
                 R"({"value": {"count": 3,"sequence": 7,"deleteData": true,"when": "","data": "<NULL>",)"
                 R"("theme": {"productName": "a","backgroundColor": "b","publisher": "c"},)"
                 R"("providers": [{"key": "k","supportsAdmins": false,"supportsUsers": false,"data": ""}],)"
                 R"("byType": {"2": 2,"7": 3,"10": 1},"days": {"2024-03-01": 5},"tags": [],)"
                 R"("metaData": {},"deletedEntities": {"AccessGroup": [3],"AccessZone": [4]},"lastModified": 9}})"));
}

void FieldSerializersTest::writesNothingForEmptyOptionals()
{
    OnlyOptionals empty;
    QCOMPARE(q(valueJson(empty)), QStringLiteral(R"({"value": {}})"));
    OnlyOptionals set;
    // Zero and false are real values, so both keys must appear: what counts is whether the
    // optional is set, not what it contains.
    set.first_ = 0;
    set.second_ = false;
    QCOMPARE(q(valueJson(set)), QStringLiteral(R"({"value": {"first": 0,"second": false}})"));

    // Reading starts from a record with both values set, so only active clearing can leave them
    // empty.
    OnlyOptionals read = set;
    readValueJson(R"({"value": {}})", read);
    QVERIFY(!read.first_ && !read.second_);
    readValueJson(R"({"value": {"first": 0}})", read);
    QCOMPARE(read.first_, std::optional<int>(0));
}

void FieldSerializersTest::reads_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<Change>("change");

    // Each row gives the document and the change it should make to filledAfterRead(), so a row
    // states only its own effect and not the whole record.
    const auto row = [](const char* name, const char* document, Change change) {
        QTest::newRow(name) << QString::fromUtf8(document) << change;
    };
    row("an empty object keeps every member", "{}", [](Probe&) {});
    row("members in any order", R"({"lastModified": 5, "count": 6})", [](Probe& p) {
        p.count_ = 6;
        p.lastModified = 5;
    });
    // The skipped value is nested and followed by a second unknown member. The reader must step
    // over all of it to find sequence at the right place.
    row("an unknown member is skipped, the next one read",
        R"({"count": 6, "other": {"x": [1, {"y": null}]}, "more": 1.5, "sequence": 9})", [](Probe& p) {
            p.count_ = 6;
            p.sequence_ = 9;
        });
    row("keys are exact", R"({"count_": 6, "Count": 7, "lastmodified": 8})", [](Probe&) {});
    row("a key twice: the later value stays", R"({"count": 6, "count": 8})", [](Probe& p) { p.count_ = 8; });
    // The provider starts afresh: its key is empty afterwards, not the "p" from filled(). The 0
    // must count as a value and not as empty.
    row("an optional present is set, a record one freshly", R"({"invalidCode": 0, "provider": {"data": "d"}})",
        [](Probe& p) {
            p.invalidCode_ = 0;
            p.provider_ = provider(QString(), QStringLiteral("d"));
        });
    // The first provider keeps key "a" and data "x" and gains the flag, the second is unchanged by
    // the empty object, and the third is removed.
    row("a shorter array shrinks the list, elements read in place", R"({"providers": [{"supportsUsers": true}, {}]})",
        [](Probe& p) {
            p.providers_.removeLast();
            p.providers_[0].supportsUsers_ = true;
        });
    row("a longer array grows the list with fresh elements", R"({"providers": [{}, {}, {}, {"key": "d"}]})",
        [](Probe& p) { p.providers_ << provider(QStringLiteral("d")); });
    row("an array where the record is reads no member", "[1, 2]", [](Probe&) {});
    // The old entry 1 disappears. Key 5 occurs twice and ends with the later value 2, and a
    // negative key is read as a number too.
    row("a map is replaced; a key named twice holds one entry", R"({"byType": {"5": 1, "3": 0, "5": 2, "-4": 1}})",
        [](Probe& p) {
            p.byType_ = {{3, 0}, {5, 2}, {-4, 1}};
        });
    row("a map given as an array is read as empty", R"({"byType": [1, 2]})", [](Probe& p) { p.byType_.clear(); });
    row("a set drops repeats", R"({"tags": ["a", "b", "a"]})", [](Probe& p) {
        p.tags_ = {QStringLiteral("a"), QStringLiteral("b")};
    });
    row("the largest unsigned 16-bit value", R"({"sequence": 65535})", [](Probe& p) { p.sequence_ = 65535; });
    row("entity-type keys, each set without repeats", R"({"deletedEntities": {"AccessZone": [5, 5, 3]}})",
        [](Probe& p) {
            p.deletedEntities_ = {{sarvik::db::EntityType::AccessZone, {3, 5}}};
        });
    // Text that is no date becomes a null QDate key and the read goes on, while a bad key in an
    // integer map makes it fail.
    row("a date key that is no date", R"({"days": {"abc": 1}})", [](Probe& p) { p.days_ = {{QDate(), 1}}; });
    // A typed null comes back as a QVariant that still knows it is a string, not as an invalid
    // one.
    row("a variant map", R"({"metaData": {"b": {"type": "int", "value": 2}, "a": {"type": "QString", "null": true}}})",
        [](Probe& p) {
            p.metaData_ = {{QStringLiteral("a"), QVariant(QVariant::String)}, {QStringLiteral("b"), 2}};
        });
}

void FieldSerializersTest::reads()
{
    QFETCH(QString, document);
    QFETCH(Change, change);
    // read and expected both derive from filled(), so any difference between them comes from the
    // document alone.
    Probe read = filled();
    readValueJson(QString(QStringLiteral("{\"value\": ") + document + QLatin1Char('}')).toStdString(), read);
    Probe expected = filledAfterRead();
    change(expected);
    // The JSON texts are compared first because a mismatch there prints both records, while the
    // equality check below only says that they differ.
    QCOMPARE(q(valueJson(read)), q(valueJson(expected)));
    QVERIFY(read == expected);
}

void FieldSerializersTest::refusesMalformedMembers_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("error");
    QTest::addColumn<Change>("change");

    // The default change does nothing, for rows in which no member is successfully altered before
    // the failure.
    const auto row = [](
                         const char* name, const char* document, const char* error, Change change = [](Probe&) {}) {
        QTest::newRow(name) << QString::fromUtf8(document) << QString::fromUtf8(error) << change;
    };
    // lastModified is the last field in the list but stands first in the document. Expecting 4
    // shows that members are read in document order: in list order, count would fail first and
    // leave lastModified at 0.
    row("an integer given as text", R"({"lastModified": 4, "count": "5"})", "kIntFlag",
        [](Probe& p) { p.lastModified = 4; });
    row("an integer with a fraction", R"({"count": 1.5})", "kIntFlag");
    // 3000000000 exceeds the signed limit of 2147483647, although it would fit an unsigned 32-bit
    // number.
    row("an integer beyond 32 bits", R"({"count": 3000000000})", "kIntFlag");
    // 70000 is a valid unsigned 32-bit number, so the refusal comes from the member's own range
    // check. Cut to 16 bits it would become 4464.
    row("a 16-bit value beyond its range", R"({"lastModified": 4, "sequence": 70000})",
        "out of range for an unsigned 16-bit member", [](Probe& p) { p.lastModified = 4; });
    row("a negative unsigned value", R"({"sequence": -1})", "kUintFlag");
    row("a flag given as a number", R"({"deleteData": 1})", "IsBool");
    row("a map key that is no number", R"({"byType": {"5": 1, "abc": 2}})", "not a number: abc");
    // The number must fill the whole key, so a trailing blank is refused and not trimmed.
    row("a map key with trailing text", R"({"byType": {"5 ": 1}})", "not a number: 5 ");
    row("an entity type the entity model does not know", R"({"deletedEntities": {"Nothing": [1]}})", "Nothing");
    // Text in place of a record fails, while an array there is accepted and reads nothing, as a
    // row in reads_data shows.
    row("a record given as text", R"({"theme": "x"})", "IsObject");
    row("a list given as an object", R"({"providers": {"a": 1}})", "IsArray");
    row("an envelope of an unsupported type", R"({"metaData": {"a": {"type": "float", "value": 1}}})",
        "Tried to deserialize QVariant with not supported type: float");
}

void FieldSerializersTest::refusesMalformedMembers()
{
    QFETCH(QString, document);
    QFETCH(QString, error);
    QFETCH(Change, change);
    Probe read = filled();
    try {
        readValueJson(QString(QStringLiteral("{\"value\": ") + document + QLatin1Char('}')).toStdString(), read);
        // QFAIL records the failure and returns, so the checks after the handler run only when the
        // read has thrown.
        QFAIL("the read succeeded");
    } catch (const std::exception& e) {
        // The expected text may stand anywhere in the message, so rows name only its telling part,
        // such as a flag name or the bad key.
        QVERIFY2(QString::fromUtf8(e.what()).contains(error), e.what());
    }
    // What was read before the failure stays.
    Probe expected = filledAfterRead();
    change(expected);
    // lastModified shows that earlier members keep what was read, and sequence_ must still be 2 in
    // the rows that offer it a bad number. The failing collections are not compared.
    QCOMPARE(read.lastModified, expected.lastModified);
    QCOMPARE(read.sequence_, expected.sequence_);
}

QTEST_GUILESS_MAIN(FieldSerializersTest)

#include "tst_FieldSerializers.moc"
