/*
 * Measures how long the registry's JSON functions take to write and read a fixed set of worktime
 * records, against a baseline that does the same with rapidjson alone. The baseline expands the
 * shared member lists into tables of write and read functions; its put and get overloads call each
 * other through those tables for nested records and maps. Times count only if both documents are
 * equal byte for byte and both sides read back records equal to the originals. The baseline's key
 * order, text forms and line layout therefore have to follow the library's exactly. The result is
 * the ratio of the summed times, or -1 when a check fails.
 */
#include "WorktimeJsonComparison.h"

#include "BenchTiming.h"
#include "WorktimeRecordMembers.h"

#include "qorb/serialization/DTOSerializers.h"
#include "qorb/serialization/JsonArchives.h" // before rapidjson: it makes rapidjson's asserts throw
#include "sarvik/common/dto/AggregatedWorktimeBase.h"
#include "sarvik/db/ShiftDetectionMethods.h"
#include "sarvik/db/WorktimeProblemSeverities.h"
#include "sarvik/db/WorktimeProblems.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace worktimebench {

namespace {

using qorb::serialization::DTOSerializers;
using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;
using sarvik::common::BalanceStatus;
using sarvik::common::BreaktimeData;
using sarvik::common::DailyLastEvent;
using sarvik::common::WorktimeMeta;
using Record = sarvik::common::AggregatedWorktimeBase;
using Records = std::vector<Record>;

constexpr int kRecords = 10000;
// The key looked up in both registry maps; at() throws std::out_of_range if the type is not
// registered under exactly this name.
const char kTypeName[] = "sarvik::common::AggregatedWorktimeBase";

// Calculated days: most figures set, a few entries per map, the balance
// figures on two days of three.
Records makeRecords()
{
    using namespace sarvik::db;
    // Each value depends on the index alone, so repeated runs measure the same document.
    Records records(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        Record& r = records[std::size_t(i)];
        r.userName_ = QStringLiteral("User Number %1").arg(i);
        // 2024 has 366 days, so the offsets 0 to 365 run from 1 January to 31 December, and record
        // 366 starts again at 1 January.
        r.date_ = QDate(2024, 1, 1).addDays(i % 366);
        // Record 1234 arrives at 07:34:34.234. The milliseconds make the check fail if a text form
        // drops them.
        r.arrival_ = QDateTime(r.date_, QTime(7, i % 60, i % 60, i % 1000));
        // Eight hours plus up to 1799 seconds, so at most 8:29:59 after arrival.
        r.leave_ = r.arrival_.addSecs(8 * 3600 + i % 1800);
        r.firstActivity_ = r.arrival_;
        r.lastActivity_ = r.leave_;
        r.attendance_ = 480 + i % 30;
        r.arrivalLeaveDifference_ = 480 + i % 30;
        r.profileId_ = 1 + i % 5;
        r.shiftId_ = 10 + i % 3;
        // Casts 0 to 6 into the enum; each of these values has to survive the trip through its
        // text for the read-back check to pass.
        r.shiftDetection_ = ShiftDetectionMethods(i % 7);
        // Rotates through the same three ids as shiftId_: record 0 gets 10 for the day itself, 11
        // for the last day and 12 for the next.
        r.lastDayShiftId_ = 10 + (i + 1) % 3;
        r.nextDayShiftId_ = 10 + (i + 2) % 3;
        r.profileName_ = QStringLiteral("Office profile %1").arg(r.profileId_);
        r.shiftName_ = QStringLiteral("Day shift %1").arg(r.shiftId_);
        r.shiftCode_ = QStringLiteral("D%1").arg(r.shiftId_);
        r.normalTime_ = QStringLiteral("08:00");
        r.worktime_ = 450 + i % 45;
        r.overtime_ = i % 45;
        r.breaktime_ = 30;
        r.fixBreaktime_ = 20;
        r.paidBreaktime_ = 10;
        r.lateArrival_ = i % 7;
        r.unaccountedActivities_ = i % 3;
        r.overtimeStart_ = r.leave_.addSecs(-3600);
        r.overtimeByType_ = {{1, i % 45}, {2, 15}};
        r.allowanceByType_ = {{3, 30}};
        // The braces fill the members by position, so a change in their order changes the meaning
        // of these numbers.
        r.breaktimeByType_ = {{1, BreaktimeData{1, 20, false, 0, i % 5, 20}},
                              {2, BreaktimeData{2, 10, true, 10, 0, 10}}};
        r.activityByType_ = {{100, 420 + i % 60}, {101, 30}};
        r.isRestDay_ = i % 7 == 6;
        r.dayTypeId_ = 1 + i % 2;
        // Every fifth text has quotation marks, which JSON must escape, and a letter that takes
        // two bytes in UTF-8. The others are null strings; they may come back as empty ones, which
        // QString compares as equal.
        r.warnings_ = i % 5 == 0 ? QStringLiteral("Late arrival \"%1\" ü").arg(i) : QString();
        // Records whose index divides by 3 keep these members as constructed, so both kinds of
        // record are in the document.
        if (i % 3 != 0) {
            // Runs from -50 to 49, which brings negative numbers into the document.
            r.balance_ = i % 100 - 50;
            r.allocatedTime_ = 9600;
            r.performedTime_ = 9000 + i % 600;
            r.remainingTime_ = 600 - i % 600;
            r.totalWorktimeInInterval_ = 9000;
            r.balanceDeltaInInterval_ = i % 20;
        }
        r.balanceDelta_ = i % 20 - 10;
        r.expectedWork_ = 480;
        r.highestSeverityProblem_ = WorktimeProblemSeverities(i % 4);
        // Odd records combine two bits, so the text form has to express a combination and not just
        // single values.
        r.problems_ = i % 2 ? WorktimeProblems(256 | 512) : WorktimeProblems::NoProblems;
        r.icon_ = QStringLiteral("day_ok");
        r.periodicControlIntervalStart_ = QDate(2024, 1, 1);
        r.periodicControlIntervalEnd_ = QDate(2024, 12, 31);
        if (i % 4 != 0)
            r.dailyLastEvent_ = DailyLastEvent{7, QStringLiteral("Leave"), r.leave_, QStringLiteral("Main gate")};
        r.meta_ = WorktimeMeta{true, QString(), QStringLiteral("Finished")};
        r.activityCountByType_ = {{100, 4}, {101, 2}};
        // Cycles through 0 to 3, the four positions of kBalanceStatusTexts. The decltype spares
        // naming the member's type.
        r.balanceStatus_ = decltype(r.balanceStatus_)(i % 4);
        r.userId_ = 1000 + i;
        r.brenoaWorktimeByCostCenters_ = {{5, 450}};
        r.zentopWorktimeByProjectIds_ = {{77, 300}, {78, 150}};
    }
    return records;
}

// ---- text forms ------------------------------------------------------------

// The values' text forms as the records' JSON writes them: dates "yyyy-MM-dd",
// date-times ISO 8601 with their offset and milliseconds, the balance status
// by name.
QByteArray dateText(const QDate& date)
{
    // An invalid date becomes empty text, which dateFromText turns back into an invalid date.
    return date.isValid() ? date.toString(Qt::ISODate).toLatin1() : QByteArray();
}

QDate dateFromText(const QString& text)
{
    return QDate::fromString(text, Qt::ISODate);
}

QByteArray dateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    // Qt writes no offset for a local time, so the value is first restated at its own fixed
    // offset, which keeps the instant. At one hour ahead of UTC, record 5 gives
    // "2024-01-06T07:05:05.005+01:00".
    const QDateTime named = value.timeSpec() == Qt::LocalTime ? value.toOffsetFromUtc(value.offsetFromUtc()) : value;
    return named.toString(Qt::ISODateWithMs).toLatin1();
}

QDateTime dateTimeFromText(const QString& text)
{
    const QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Text with an offset parses to a value bound to that offset; this restates the same instant
    // in local time, as makeRecords builds it. An invalid value passes through unchanged.
    return value.isValid() ? value.toLocalTime() : value;
}

// Indexed by the enumerator's number, so the order has to be that of BalanceStatus. The two
// functions below repeat the length 4 and have to change together with the array.
constexpr const char* kBalanceStatusTexts[] = {"Pending", "Successful", "VerificationFailed", "Error"};

const char* balanceStatusText(int value)
{
    return value >= 0 && value < 4 ? kBalanceStatusTexts[value] : "";
}

int balanceStatusFromText(const char* text)
{
    for (int i = 0; i < 4; ++i) {
        if (std::strcmp(kBalanceStatusTexts[i], text) == 0)
            return i;
    }
    // Text that matches no name gives 0, the position of "Pending".
    return 0;
}

// The value to write, none for an empty optional.
template <class T>
const T* held(const T& value)
{
    // A plain member is present in any case, so this pointer is never null. The pair of overloads
    // lets the member macro treat plain and optional members alike.
    return &value;
}
template <class T>
const T* held(const std::optional<T>& value)
{
    // Points into the caller's optional, so it is valid only while that record lives and the
    // optional keeps its value.
    return value ? &*value : nullptr;
}

// "userName_" travels as "userName".
QByteArray keyOf(const char* memberName)
{
    const QByteArray name(memberName);
    // Removes one underscore at most; a name without a trailing one is returned unchanged.
    return name.endsWith('_') ? name.left(name.size() - 1) : name;
}

// ---- ours: the registry's functions on the JSON archives -------------------

std::string writeOurs(const Records& records)
{
    // Looked up once per document, so the cost of the map search does not grow with the number of
    // records.
    const auto& write = DTOSerializers::serializers.at(kTypeName);
    // The line layout has to match SetIndent(' ', 0) in writeBaseline, because the documents are
    // compared byte by byte.
    JsonOutputArchive ar(JsonOutputArchive::Options::NoIndent());
    ar.setNextName("records");
    ar.startNode();
    // Turns the node just started into an array, so it has to come before the first element. The
    // records are then written with an empty name, as array elements have none.
    ar.makeArray();
    for (const Record& record : records)
        write(ar, &record, {});
    ar.finishNode();
    return ar.takeString();
}

Records readOurs(const std::string& json)
{
    const auto& read = DTOSerializers::deserializers.at(kTypeName);
    // Set up inside the timed call, just as readBaseline parses its document within its own.
    JsonInputArchive ar(json);
    ar.setNextName("records");
    ar.startNode();
    cereal::size_type size = 0;
    ar.loadSize(size);
    // The element count is known before the first element is read, so the vector is sized once and
    // each record is filled in place.
    Records records(size);
    for (Record& record : records)
        read(ar, &record, {});
    ar.finishNode();
    return records;
}

// ---- baseline: the same document with rapidjson alone -----------------------

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;
using Value = rapidjson::Value;

// Declared without a body: a record type that has no specialisation from the macro below fails to
// compile instead of being written wrongly.
template <class R>
struct Baseline;

// Passes the length along, so rapidjson need not search for the end of the text.
void put(Writer& w, const QByteArray& text)
{
    w.String(text.constData(), rapidjson::SizeType(text.size()));
}
void put(Writer& w, int value)
{
    w.Int(value);
}
void put(Writer& w, bool value)
{
    w.Bool(value);
}
void put(Writer& w, const QString& value)
{
    put(w, value.toUtf8());
}
void put(Writer& w, const QDate& value)
{
    put(w, dateText(value));
}
void put(Writer& w, const QDateTime& value)
{
    put(w, dateTimeText(value));
}
void put(Writer& w, BalanceStatus value)
{
    w.String(balanceStatusText(int(value)));
}
// Serves the enums that have a toString in sarvik::db. BalanceStatus is taken by the plain
// overload above, which wins over a template.
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void put(Writer& w, E value)
{
    put(w, sarvik::db::toString(value).toUtf8());
}
template <class R, std::enable_if_t<!std::is_enum_v<R>, int> = 0>
void put(Writer& w, const R& record)
{
    w.StartObject();
    Baseline<R>::write(w, record);
    w.EndObject();
}
// Has to stay below the other put overloads: for a value type such as int, the call inside finds
// only functions declared before this template. QMap iterates by ascending number, so 100 comes
// before 101 in the document.
template <class V>
void put(Writer& w, const QMap<int, V>& map)
{
    w.StartObject();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // The longest int, -2147483648, takes 11 characters and a terminating zero, so 16 bytes
        // are enough.
        char key[16];
        const int length = std::snprintf(key, sizeof key, "%d", it.key());
        w.Key(key, rapidjson::SizeType(length));
        put(w, it.value());
    }
    w.EndObject();
}

QString text(const Value& v)
{
    return QString::fromUtf8(v.GetString(), int(v.GetStringLength()));
}
void get(const Value& v, int& value)
{
    value = v.GetInt();
}
void get(const Value& v, bool& value)
{
    value = v.GetBool();
}
void get(const Value& v, QString& value)
{
    value = text(v);
}
void get(const Value& v, QDate& value)
{
    value = dateFromText(text(v));
}
void get(const Value& v, QDateTime& value)
{
    value = dateTimeFromText(text(v));
}
void get(const Value& v, BalanceStatus& value)
{
    value = BalanceStatus(balanceStatusFromText(v.GetString()));
}
// The parsing functions carry the type in their names, so each enum needs an overload of its own,
// whereas writing can share one template over toString.
void get(const Value& v, sarvik::db::ShiftDetectionMethods& value)
{
    value = sarvik::db::stringToShiftDetectionMethods(text(v));
}
void get(const Value& v, sarvik::db::WorktimeProblemSeverities& value)
{
    value = sarvik::db::stringToWorktimeProblemSeverities(text(v));
}
void get(const Value& v, sarvik::db::WorktimeProblems& value)
{
    value = sarvik::db::stringToWorktimeProblems(text(v));
}
// Leaves enums out, so an enum without its own get is a compile error here rather than a search
// for a Baseline specialisation.
template <class R, std::enable_if_t<!std::is_enum_v<R>, int> = 0>
void get(const Value& v, R& record)
{
    Baseline<R>::read(v, record);
}
template <class V>
void get(const Value& v, QMap<int, V>& map)
{
    // What the map held before is dropped. Names go back to numbers through atoi, and a repeated
    // name leaves its last value.
    map.clear();
    for (const auto& member : v.GetObject()) {
        V value{};
        get(member.value, value);
        map.insert(std::atoi(member.name.GetString()), value);
    }
}
// Called only when the key is in the document, so the optional ends up holding a value. A missing
// key leaves the member as it was, which for readBaseline is the state of a newly constructed
// record.
template <class T>
void get(const Value& v, std::optional<T>& value)
{
    T fresh{};
    get(v, fresh);
    value = fresh;
}

// One member: its key, how it is written and read.
template <class R>
struct Member
{
    QByteArray key;
    void (*write)(Writer&, const R&);
    void (*read)(const Value&, R&);
};

// Members come in the written order, so a read looks at the next one first.
template <class R>
struct Members
{
    static void write(Writer& w, const R& record, const std::vector<Member<R>>& members)
    {
        for (const auto& member : members)
            member.write(w, record);
    }
    static void read(const Value& object, R& record, const std::vector<Member<R>>& members)
    {
        // The member to try first, one past the last match. If b of a, b, c was left out, next is
        // 1 after a, the key c matches at the second try, and next becomes 3, which the modulo
        // takes back to 0.
        std::size_t next = 0;
        for (const auto& field : object.GetObject()) {
            const char* name = field.name.GetString();
            // Tries each member once at most. A key that matches none is skipped, and next stays
            // where it was.
            for (std::size_t n = 0; n < members.size(); ++n) {
                const std::size_t i = (next + n) % members.size();
                if (std::strcmp(members[i].key.constData(), name) == 0) {
                    members[i].read(field.value, record);
                    next = i + 1;
                    break;
                }
            }
        }
    }
};

// Makes one table entry per member. An empty optional writes neither key nor value, so its key is
// missing from the object. The static key is built on the first write of that member, and R has to
// be the alias set by the surrounding specialisation.
#define PORVANE_BASELINE_MEMBER(type, name)                                                                            \
    {keyOf(#name),                                                                                                     \
     [](Writer& w, const R& r) {                                                                                       \
         if (const auto* value = held(r.name)) {                                                                       \
             static const QByteArray key = keyOf(#name);                                                               \
             w.Key(key.constData(), rapidjson::SizeType(key.size()));                                                  \
             put(w, *value);                                                                                           \
         }                                                                                                             \
     },                                                                                                                \
     [](const Value& v, R& r) { get(v, r.name); }},

// The table is built on first use and then shared, so it is not rebuilt per record. Its order is
// that of the member list, and this is the order of the keys in the document.
#define PORVANE_BASELINE_RECORD(RecordType, LIST)                                                                      \
    template <>                                                                                                        \
    struct Baseline<RecordType>                                                                                        \
    {                                                                                                                  \
        using R = RecordType;                                                                                          \
        static const std::vector<Member<R>>& members()                                                                 \
        {                                                                                                              \
            static const std::vector<Member<R>> table{LIST(PORVANE_BASELINE_MEMBER)};                                  \
            return table;                                                                                              \
        }                                                                                                              \
        static void write(Writer& w, const R& r) { Members<R>::write(w, r, members()); }                               \
        static void read(const Value& v, R& r) { Members<R>::read(v, r, members()); }                                  \
    };

// The inner types come before Record, since its functions use their specialisations and those have
// to be declared before that use.
PORVANE_BASELINE_RECORD(BreaktimeData, PORVANE_BREAKTIME_DATA_MEMBERS)
PORVANE_BASELINE_RECORD(DailyLastEvent, PORVANE_DAILY_LAST_EVENT_MEMBERS)
PORVANE_BASELINE_RECORD(WorktimeMeta, PORVANE_WORKTIME_META_MEMBERS)
PORVANE_BASELINE_RECORD(Record, PORVANE_AGGREGATED_WORKTIME_MEMBERS)

#undef PORVANE_BASELINE_MEMBER
#undef PORVANE_BASELINE_RECORD

std::string writeBaseline(const Records& records)
{
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    // With a width of 0 the pretty writer still breaks lines and puts a space after each colon,
    // but writes no leading spaces.
    w.SetIndent(' ', 0);
    w.StartObject();
    w.Key("records");
    w.StartArray();
    for (const Record& record : records)
        put(w, record);
    w.EndArray();
    w.EndObject();
    // Copies the text out, because the buffer ends with this function.
    return std::string(buffer.GetString(), buffer.GetSize());
}

Records readBaseline(const std::string& json)
{
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    // Refers into doc, which has to live until the loop is done. The strings are converted to
    // QString on the way, so the returned records do not depend on it.
    const Value& list = doc["records"];
    Records records(list.Size());
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i)
        get(list[i], records[i]);
    return records;
}

} // namespace

double compareWorktimeJson(int rounds)
{
    const Records records = makeRecords();
    // Starts at the largest value, so the first measurement can replace it.
    qint64 oursWrite = std::numeric_limits<qint64>::max(), oursRead = oursWrite;
    qint64 baselineWrite = oursWrite, baselineRead = oursWrite;
    std::string oursJson, baselineJson;
    Records oursBack, baselineBack;
    // Each read takes the document written just before it, so the writes have to come first. With
    // no rounds the document stays empty and the function returns -1.
    for (int round = 0; round < rounds; ++round) {
        // The assignment is inside the timed lambda, so from the second round on it also releases
        // the previous result, on both sides alike.
        bench::keepBest(oursWrite, [&] { oursJson = writeOurs(records); });
        bench::keepBest(oursRead, [&] { oursBack = readOurs(oursJson); });
        bench::keepBest(baselineWrite, [&] { baselineJson = writeBaseline(records); });
        bench::keepBest(baselineRead, [&] { baselineBack = readBaseline(baselineJson); });
    }
    // Both sides must have done the same, non-empty work.
    if (records.size() != std::size_t(kRecords) || oursJson.empty()) {
        std::fprintf(stderr, "worktime: %zu records gave a document of %zu bytes\n", records.size(), oursJson.size());
        return -1;
    }
    if (oursJson != baselineJson) {
        // Finds the first byte that differs. If one document is the beginning of the other, this
        // is the shorter length, for which substr gives an empty text and does not throw.
        std::size_t at = 0;
        while (at < oursJson.size() && at < baselineJson.size() && oursJson[at] == baselineJson[at])
            ++at;
        std::fprintf(stderr,
                     "worktime: the documents differ (%zu and %zu bytes) from byte %zu: ...%s... and ...%s...\n",
                     oursJson.size(), baselineJson.size(), at, oursJson.substr(at, 60).c_str(),
                     baselineJson.substr(at, 60).c_str());
        return -1;
    }
    // Equal documents alone would not show that reading works, so both results are compared with
    // the records they came from.
    if (oursBack != records || baselineBack != records) {
        std::fprintf(stderr, "worktime: read back %zu and %zu records, %s and %s the written ones\n", oursBack.size(),
                     baselineBack.size(), oursBack == records ? "equal to" : "unlike",
                     baselineBack == records ? "equal to" : "unlike");
        return -1;
    }
    std::printf("worktime records %d, document %zu bytes (both sides)\n", kRecords, oursJson.size());
    // Dividing by 1e6 takes the measured values as nanoseconds and prints milliseconds.
    std::printf("ours:     write %.1f ms, read %.1f ms\n", oursWrite / 1e6, oursRead / 1e6);
    std::printf("baseline: write %.1f ms, read %.1f ms\n", baselineWrite / 1e6, baselineRead / 1e6);
    // Below 1 the registry's functions were faster: 30 and 40 ms against 40 and 60 ms give 70 /
    // 100 = 0.7. Times are not negative, so the result cannot be mistaken for the -1 of a failed
    // check.
    return double(oursWrite + oursRead) / double(baselineWrite + baselineRead);
}

} // namespace worktimebench
