/*
 * Turns a nested worktime record into JSON and back through the archives, and enters the two
 * functions in a registry of its own. The member lists are expanded several times: for the struct
 * members, for equality and for a table of save and load functions per record. A registry call
 * goes to writeValue or readValue, which for a record opens a node and hands over to Members and
 * FieldTable; these call writeValue or readValue again for each member, so maps and inner records
 * recurse the same way. The registry is filled during static initialisation.
 */
#pragma once

// STAND-IN for sarvik::common::AggregatedWorktimeBase and its registration in
// the registry of data transfer records, until the real record is registered.
// Same members, same JSON and the same registry function signatures; its JSON
// is written by hand here rather than by the records' field machinery. Once the
// real record is registered, WorktimeJsonComparison.cpp includes
// "AggregatedWorktimeRecord.h" instead of this file (one line) and this file
// goes.
#include "WorktimeJsonForms.h"
#include "WorktimeRecordMembers.h"

#include "qorb/Optional.h"
#include "qorb/serialization/JsonArchives.h"
#include "sarvik/db/EntitySerialization.h"
#include "sarvik/db/ShiftDetectionMethods.h"
#include "sarvik/db/WorktimeProblemSeverities.h"
#include "sarvik/db/WorktimeProblems.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace worktimebench::standin {

using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;

// Cast to int and back around balanceStatusText and balanceStatusFromText, so the enumerators'
// positions have to agree with the numbers those functions use.
enum class BalanceStatus { Pending, Successful, VerificationFailed, Error };

// The empty braces value-initialise each member, so numbers start at 0, bools at false and
// optionals empty.
#define PORVANE_STANDIN_DECLARE(type, name) type name{};
// Starts with && so that the expansions chain onto the leading true of operator==: members a and b
// give true && a == other.a && b == other.b. A member added to a list joins the comparison by
// itself.
#define PORVANE_STANDIN_EQUAL(type, name) &&name == other.name

struct BreaktimeData
{
    PORVANE_BREAKTIME_DATA_MEMBERS(PORVANE_STANDIN_DECLARE)
    bool operator==(const BreaktimeData& other) const
    {
        return true PORVANE_BREAKTIME_DATA_MEMBERS(PORVANE_STANDIN_EQUAL);
    }
};

struct DailyLastEvent
{
    PORVANE_DAILY_LAST_EVENT_MEMBERS(PORVANE_STANDIN_DECLARE)
    bool operator==(const DailyLastEvent& other) const
    {
        return true PORVANE_DAILY_LAST_EVENT_MEMBERS(PORVANE_STANDIN_EQUAL);
    }
};

struct WorktimeMeta
{
    PORVANE_WORKTIME_META_MEMBERS(PORVANE_STANDIN_DECLARE)
    bool operator==(const WorktimeMeta& other) const { return true PORVANE_WORKTIME_META_MEMBERS(PORVANE_STANDIN_EQUAL); }
};

using IntMap = QMap<int, int>;
using BreakMap = QMap<int, BreaktimeData>;
using OptInt = std::optional<int>;
using OptEvent = std::optional<DailyLastEvent>;

// A list entry passes its type as one macro argument, so a type with a comma in it, such as
// QMap<int, int>, has to go by an alias like IntMap.
struct AggregatedWorktimeBase
{
    PORVANE_AGGREGATED_WORKTIME_MEMBERS(PORVANE_STANDIN_DECLARE)
    bool operator==(const AggregatedWorktimeBase& other) const
    {
        return true PORVANE_AGGREGATED_WORKTIME_MEMBERS(PORVANE_STANDIN_EQUAL);
    }
};

#undef PORVANE_STANDIN_DECLARE
#undef PORVANE_STANDIN_EQUAL

// The registry's shape: functions by type name, the member name optional.
struct DTOSerializers
{
    using NodeName = qorb::optional<std::string>;
    using Serializer = std::function<void(JsonOutputArchive&, const void*, NodeName)>;
    using Deserializer = std::function<void(JsonInputArchive&, void*, NodeName)>;
    // Inline statics, so all translation units that include this header share one pair of maps.
    static inline std::unordered_map<std::string, Serializer> serializers;
    static inline std::unordered_map<std::string, Deserializer> deserializers;
};

// ---- the forms of the records' JSON, by hand ---------------------------------

template <class Record>
struct Members;

// In the scalar writers writeName comes first, because the name set by setNextName has to stand
// before its value.
inline void writeValue(JsonOutputArchive& ar, int value)
{
    ar.writeName();
    ar.saveValue(value);
}
inline void writeValue(JsonOutputArchive& ar, bool value)
{
    ar.writeName();
    ar.saveValue(value);
}
inline void writeText(JsonOutputArchive& ar, const QByteArray& text)
{
    ar.writeName();
    ar.saveValue(text.toStdString());
}
inline void writeValue(JsonOutputArchive& ar, const QString& value)
{
    writeText(ar, value.toUtf8());
}
inline void writeValue(JsonOutputArchive& ar, const QDate& value)
{
    writeText(ar, dateText(value));
}
inline void writeValue(JsonOutputArchive& ar, const QDateTime& value)
{
    writeText(ar, dateTimeText(value));
}
// A plain function, which overload resolution prefers to the enum template below; without it a
// BalanceStatus would go to save_minimal.
inline void writeValue(JsonOutputArchive& ar, BalanceStatus value)
{
    writeText(ar, balanceStatusText(int(value)));
}
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void writeValue(JsonOutputArchive& ar, E value)
{
    ar.writeName();
    ar.saveValue(save_minimal(std::as_const(ar), value));
}
template <class Record, std::enable_if_t<!std::is_enum_v<Record>, int> = 0>
void writeValue(JsonOutputArchive& ar, const Record& record)
{
    ar.startNode();
    Members<Record>::save(ar, record);
    ar.finishNode();
}
// More specialised than the record template, so a QMap is handled here. Key 7 is written under the
// name "7"; QMap iterates in ascending key order, which puts 2 before 10.
template <class V>
void writeValue(JsonOutputArchive& ar, const QMap<int, V>& map)
{
    ar.startNode();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Kept in a local until the value is written, since setNextName receives only a pointer to
        // its characters.
        const std::string name = std::to_string(it.key());
        ar.setNextName(name.c_str());
        writeValue(ar, it.value());
    }
    ar.finishNode();
}

inline std::string readText(JsonInputArchive& ar)
{
    std::string text;
    ar.loadValue(text);
    return text;
}
inline void readValue(JsonInputArchive& ar, int& value)
{
    ar.loadValue(value);
}
inline void readValue(JsonInputArchive& ar, bool& value)
{
    ar.loadValue(value);
}
inline void readValue(JsonInputArchive& ar, QString& value)
{
    value = QString::fromStdString(readText(ar));
}
inline void readValue(JsonInputArchive& ar, QDate& value)
{
    value = dateFromText(QString::fromStdString(readText(ar)));
}
inline void readValue(JsonInputArchive& ar, QDateTime& value)
{
    value = dateTimeFromText(QString::fromStdString(readText(ar)));
}
inline void readValue(JsonInputArchive& ar, BalanceStatus& value)
{
    value = BalanceStatus(balanceStatusFromText(readText(ar).c_str()));
}
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void readValue(JsonInputArchive& ar, E& value)
{
    load_minimal(std::as_const(ar), value, readText(ar));
}
template <class Record, std::enable_if_t<!std::is_enum_v<Record>, int> = 0>
void readValue(JsonInputArchive& ar, Record& record)
{
    ar.startNode();
    Members<Record>::load(ar, record);
    ar.finishNode();
}
template <class V>
void readValue(JsonInputArchive& ar, QMap<int, V>& map)
{
    ar.startNode();
    // Old entries go first, so the map ends up with just what the document holds. atoi turns the
    // name "7" back into 7, and for a repeated name insert keeps the last value.
    map.clear();
    while (const char* name = ar.getNodeName()) {
        V value{};
        readValue(ar, value);
        map.insert(std::atoi(name), value);
    }
    ar.finishNode();
}
// Reached for a member that is present in the document, so the result holds a value. It stands
// after the other overloads because the call inside, for a type such as int, finds only those
// declared before this template.
template <class T>
void readValue(JsonInputArchive& ar, std::optional<T>& value)
{
    T fresh{};
    readValue(ar, fresh);
    value = fresh;
}

template <class T>
void prepare(T&)
{
}
template <class T>
void prepare(std::optional<T>& value)
{
    value.reset();
}

// One row of a record's table. The functions are plain pointers, which the macro below can fill
// with lambdas because they capture nothing.
template <class Record>
struct Field
{
    QByteArray key;
    void (*save)(JsonOutputArchive&, const Record&);
    void (*load)(JsonInputArchive&, Record&);
    void (*prepare)(Record&);
};

template <class Record>
struct FieldTable
{
    static void save(JsonOutputArchive& ar, const Record& record, const std::vector<Field<Record>>& fields)
    {
        for (const auto& field : fields)
            field.save(ar, record);
    }
    static void load(JsonInputArchive& ar, Record& record, const std::vector<Field<Record>>& fields)
    {
        // Empties the optionals first, as empty ones are left out of the document: loading into a
        // used record would otherwise keep their old values. Plain members absent from the
        // document keep what they had.
        for (const auto& field : fields)
            field.prepare(record);
        // Where the search starts: one past the last match. With members a, b, c and b left out,
        // the hint is 1 after a, c matches at the second try and the hint becomes 3, which the
        // modulo wraps to 0.
        std::size_t hint = 0;
        while (const char* name = ar.getNodeName()) {
            std::size_t index = fields.size();
            for (std::size_t n = 0; n < fields.size(); ++n) {
                if (std::strcmp(fields[(hint + n) % fields.size()].key.constData(), name) == 0) {
                    index = (hint + n) % fields.size();
                    break;
                }
            }
            // No row matched after a full turn. Throwing ends the load with the members read so
            // far already changed in the record.
            if (index == fields.size())
                throw cereal::Exception(std::string("unknown member ") + name);
            fields[index].load(ar, record);
            hint = index + 1;
        }
    }
};

// Makes one table row. A null from held means that neither name nor value is written. The key
// inside the lambda is static, so it is built once and needs no capture. The trailing comma lets a
// whole list expand into the table's braces, and Record has to be an alias in the place of
// expansion.
#define PORVANE_STANDIN_FIELD(type, name)                                                                              \
    {keyOf(#name),                                                                                                     \
     [](JsonOutputArchive& ar, const Record& r) {                                                                      \
         if (const auto* value = held(r.name)) {                                                                       \
             static const QByteArray key = keyOf(#name);                                                               \
             ar.setNextName(key.constData());                                                                          \
             writeValue(ar, *value);                                                                                   \
         }                                                                                                             \
     },                                                                                                                \
     [](JsonInputArchive& ar, Record& r) { readValue(ar, r.name); }, [](Record& r) { prepare(r.name); }},

// The table is a function-local static: built on first use and shared by later saves and loads of
// that record type.
#define PORVANE_STANDIN_MEMBERS(RecordType, LIST)                                                                      \
    template <>                                                                                                        \
    struct Members<RecordType>                                                                                         \
    {                                                                                                                  \
        using Record = RecordType;                                                                                     \
        static const std::vector<Field<Record>>& fields()                                                              \
        {                                                                                                              \
            static const std::vector<Field<Record>> table{LIST(PORVANE_STANDIN_FIELD)};                               \
            return table;                                                                                              \
        }                                                                                                              \
        static void save(JsonOutputArchive& ar, const Record& r) { FieldTable<Record>::save(ar, r, fields()); }      \
        static void load(JsonInputArchive& ar, Record& r) { FieldTable<Record>::load(ar, r, fields()); }             \
    };

// Inner record types come before AggregatedWorktimeBase, because a specialisation has to be
// declared before the first use that would instantiate it.
PORVANE_STANDIN_MEMBERS(BreaktimeData, PORVANE_BREAKTIME_DATA_MEMBERS)
PORVANE_STANDIN_MEMBERS(DailyLastEvent, PORVANE_DAILY_LAST_EVENT_MEMBERS)
PORVANE_STANDIN_MEMBERS(WorktimeMeta, PORVANE_WORKTIME_META_MEMBERS)
PORVANE_STANDIN_MEMBERS(AggregatedWorktimeBase, PORVANE_AGGREGATED_WORKTIME_MEMBERS)

#undef PORVANE_STANDIN_FIELD
#undef PORVANE_STANDIN_MEMBERS

// As the registration does: the record's own object, named or the next value.
inline const bool kRegistered = [] {
    // Initialising kRegistered runs this registration. The two maps are defined above it, so they
    // exist before it fills them.
    const std::string name = "sarvik::common::AggregatedWorktimeBase";
    DTOSerializers::serializers[name] = [](JsonOutputArchive& ar, const void* value, DTOSerializers::NodeName member) {
        // With a name the record becomes that member of the open object; without one it is simply
        // the next value, as for an array element.
        if (member)
            ar.setNextName(member->c_str());
        // The pointer arrives without its type, so a caller has to pass the address of an
        // AggregatedWorktimeBase.
        writeValue(ar, *static_cast<const AggregatedWorktimeBase*>(value));
    };
    DTOSerializers::deserializers[name] = [](JsonInputArchive& ar, void* value, DTOSerializers::NodeName member) {
        if (member)
            ar.setNextName(member->c_str());
        readValue(ar, *static_cast<AggregatedWorktimeBase*>(value));
    };
    return true;
}();

} // namespace worktimebench::standin

namespace worktimebench {
namespace dto = standin;
using Registry = standin::DTOSerializers;
} // namespace worktimebench
