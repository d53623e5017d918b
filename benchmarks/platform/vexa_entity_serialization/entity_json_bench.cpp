// A data set of users with their departments and cards, the relations
// included, written to JSON and read back through the entity serialization,
// against the same document written and read directly with rapidjson; then
// the same for a list of aggregated worktime records through the registry of
// data transfer records. The rounds alternate between the two sides so that
// both see the same machine.
#include "BenchTiming.h"
#include "WorktimeJsonComparison.h"

#include "qorb/serialization/JsonArchives.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/EntitySerialization.h"
#include "sarvik/db/EnumRegistry.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/User.h"

#include <cereal/archives/json.hpp> // before rapidjson: it makes rapidjson's asserts throw
#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/prettywriter.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>

using namespace sarvik::db;
using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;
using sarvik::common::RelationWithKeys;

namespace {

// main checks the data set against these figures: users and cards give 2 * 10,000 entities,
// departments 100 more, and the two kinds of relation 2 * 10,000 relations.
constexpr int kUsers = 10000;
constexpr int kDepartments = 100;
constexpr int kRounds = 5;

// Entities of one type under the key they get in the document. The baseline relies on a group
// being uniform: its reader derives the type of all the entries from the name, and its writer
// announces the type on the first entry only.
struct Group
{
    QByteArray name;
    QList<std::shared_ptr<Entity>> entities;
};

// The same arrangement for relations, each carried with the ids of the two entities it joins,
// since those are written beside the relation and not among its fields.
struct RelationGroup
{
    QByteArray name;
    QList<RelationWithKeys> relations;
};

// The order of the groups is the order in the document, so both writers must walk these lists
// front to back to produce equal bytes.
struct DataSet
{
    QList<Group> entities;
    QList<RelationGroup> relations;
};

// What a reader got back; both readers must agree with each other and with the data set.
struct Summary
{
    int entities = 0;
    int relations = 0;
    int values = 0; // non-null field values, relations' included
    // Wide because it sums ids: the users alone, 1 to 10,000, contribute 50,005,000.
    qint64 keys = 0; // sum of entity ids and relation keys

    bool operator==(const Summary& other) const
    {
        return entities == other.entities && relations == other.relations && values == other.values
            && keys == other.keys;
    }
    bool operator!=(const Summary& other) const { return !(*this == other); }
};

// A stored 0 or false is a value and counts; just null fields are left out. writeFields skips by
// the same isNull test, so the count before writing can be compared with the count after reading.
int countValues(const EntityFieldStore& store)
{
    int count = 0;
    for (int i = 0; i < store.fieldCount(); ++i)
        count += store.fieldValueAt(i).isNull() ? 0 : 1;
    return count;
}

// Reduces a data set to totals that do not depend on the order of groups or entries. It runs on
// the original once and on each set read back, which is how main detects entries, values or keys
// that went missing.
Summary summarize(const DataSet& set)
{
    Summary summary;
    for (const auto& group : set.entities) {
        for (const auto& entity : group.entities) {
            ++summary.entities;
            summary.values += countValues(*entity);
            summary.keys += entity->getId();
        }
    }
    for (const auto& group : set.relations) {
        for (const auto& relation : group.relations) {
            ++summary.relations;
            summary.values += countValues(*relation.relation);
            summary.keys += relation.firstId + relation.secondId;
        }
    }
    return summary;
}

// Builds the data from the loop index alone, so every run gets the same set. For i = 7 the user is
// a guest valid from 2020-01-08, holds card number 9000000007 and belongs to department 1 + 7 %
// 100 = 8. For i = 100 the remainder is 0 and the department is 1, so department ids stay within 1
// to 100 and each gets 100 users.
DataSet makeDataSet()
{
    Group users{"User", {}}, departments{"Department", {}}, cards{"Card", {}};
    RelationGroup memberships{"DepartmentUserRelation", {}}, holders{"CardUserRelation", {}};
    const QDateTime from(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC);
    for (int i = 1; i <= kDepartments; ++i) {
        auto d = std::make_shared<Department>(true, nullptr, i);
        d->setName(QStringLiteral("Department %1").arg(i));
        d->setPayrollCode(QStringLiteral("PC-%1").arg(i));
        d->clearDirty();
        departments.entities << d;
    }
    for (int i = 1; i <= kUsers; ++i) {
        auto u = std::make_shared<User>(true, nullptr, i);
        u->setDisplayName(QStringLiteral("User Number %1").arg(i));
        u->setFirstName(QStringLiteral("First%1").arg(i));
        u->setLastName(QStringLiteral("Last%1").arg(i));
        u->setEmail(QStringLiteral("user%1@example.org").arg(i));
        u->setUserId(100000 + i);
        u->setIsGuest(i % 7 == 0);
        u->setValidFrom(from.addDays(i % 365));
        u->setBirthDay(QDate(1970, 1, 1).addDays(i));
        users.entities << u;
        auto c = std::make_shared<Card>(true, nullptr, i);
        // The sum exceeds 32 bits, so it is done in unsigned 64-bit arithmetic before it becomes
        // text.
        c->setNumber(QString::number(9000000000ull + quint64(i)));
        c->setValidFrom(from.addSecs(i));
        cards.entities << c;
        u->clearDirty();
        c->clearDirty();

        auto membership = std::make_shared<DepartmentUserRelation>();
        membership->setHistoricValidFrom(from.addDays(i % 365));
        membership->setValidFrom(from.date().addDays(i % 365));
        membership->clearDirty();
        memberships.relations << RelationWithKeys(membership, i, 1 + i % kDepartments);
        auto holder = std::make_shared<CardUserRelation>();
        holder->setHistoricValidFrom(from.addSecs(i));
        holder->clearDirty();
        holders.relations << RelationWithKeys(holder, i, i);
    }
    return {{users, departments, cards}, {memberships, holders}};
}

// ---- ours ------------------------------------------------------------------

std::string writeOurs(const DataSet& set)
{
    // The nodes opened below have to be closed in reverse order, and the string is taken once the
    // last is finished. setNextName comes before the startNode it names; entries of an array get
    // no name.
    JsonOutputArchive ar(JsonOutputArchive::Options::NoIndent());
    {
        ar.setNextName("entities");
        ar.startNode();
        for (const auto& group : set.entities) {
            ar.setNextName(group.name.constData());
            ar.startNode();
            ar.makeArray();
            for (const auto& entity : group.entities)
                ar(entity);
            ar.finishNode();
        }
        ar.finishNode();
        ar.setNextName("relations");
        ar.startNode();
        for (const auto& group : set.relations) {
            ar.setNextName(group.name.constData());
            ar.startNode();
            ar.makeArray();
            for (const auto& relation : group.relations) {
                ar.startNode();
                // The names and their order must match what writeBaseline emits by hand: first,
                // second, relation. The pointer goes through cereal's polymorphic handling, which
                // adds the frame that PointerFrames imitates.
                ar(cereal::make_nvp("first", relation.firstId), cereal::make_nvp("second", relation.secondId),
                   cereal::make_nvp("relation", relation.relation));
                ar.finishNode();
            }
            ar.finishNode();
        }
        ar.finishNode();
    }
    return ar.takeString();
}

// Mirrors writeOurs node by node. The group names are not known in advance: the loops ask for the
// current member's name until there is none left, and rely on finishNode moving on to the next
// member.
DataSet readOurs(const std::string& json)
{
    JsonInputArchive ar(json);
    DataSet set;
    ar.setNextName("entities");
    ar.startNode();
    while (const char* name = ar.getNodeName()) {
        // The name is copied into the group before startNode descends, because afterwards the
        // archive stands inside the array.
        Group group{name, {}};
        ar.startNode();
        cereal::size_type size = 0;
        ar.loadSize(size);
        for (cereal::size_type i = 0; i < size; ++i) {
            std::shared_ptr<Entity> entity;
            // The concrete class comes from the type recorded in the pointer's frame, not from the
            // group name as in readBaseline.
            ar(entity);
            group.entities << entity;
        }
        ar.finishNode();
        set.entities << group;
    }
    ar.finishNode();
    ar.setNextName("relations");
    ar.startNode();
    while (const char* name = ar.getNodeName()) {
        RelationGroup group{name, {}};
        ar.startNode();
        cereal::size_type size = 0;
        ar.loadSize(size);
        for (cereal::size_type i = 0; i < size; ++i) {
            RelationWithKeys relation;
            ar.startNode();
            ar(cereal::make_nvp("first", relation.firstId), cereal::make_nvp("second", relation.secondId),
               cereal::make_nvp("relation", relation.relation));
            ar.finishNode();
            group.relations << relation;
        }
        ar.finishNode();
        set.relations << group;
    }
    ar.finishNode();
    return set;
}

// ---- baseline: the same document with rapidjson alone -----------------------

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Three parallel lists: position i in each refers to the same field. Keys are held as UTF-8 so
// they need no conversion per entity, and enums holds null for a field that is not an enum.
struct TypeInfo
{
    QList<qorb::db::FieldDescriptor> fields;
    QList<QByteArray> keys;
    QList<const EnumRegistry::Entry*> enums;
};

// Entity types are positive, relation types stored negated.
const TypeInfo& typeInfo(int key)
{
    // Descriptors are looked up once per type and then reused for the whole run. The returned
    // reference points into this hash, and inserting another type may invalidate it, so callers
    // finish with one type before asking for the next.
    static QHash<int, TypeInfo> cache;
    auto it = cache.find(key);
    if (it == cache.end()) {
        const auto model = ModelDescriptors::getLatestModelDescriptor();
        TypeInfo info;
        info.fields = key > 0 ? model->entityByTypeId(key)->getFields() : model->relationByTypeId(-key)->getFields();
        for (const auto& f : info.fields) {
            info.keys << f.getJsonKey().toUtf8();
            // "enum:" is five characters long, so mid(5) leaves the bare enum name for the
            // registry.
            info.enums << (f.getType().startsWith(QLatin1String("enum:")) ? EnumRegistry::find(f.getType().mid(5))
                                                                          : nullptr);
        }
        it = cache.insert(key, info);
    }
    return *it;
}

const TypeInfo& typeInfo(EntityType type)
{
    return typeInfo(int(type));
}

const TypeInfo& typeInfo(RelationType type)
{
    // Negating keeps the two id ranges apart in one cache: entity type 3 is stored under 3,
    // relation type 3 under -3.
    return typeInfo(-int(type));
}

void writeText(Writer& w, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // The length is passed explicitly, so text containing a null character is not cut short.
    w.String(utf8.constData(), rapidjson::SizeType(utf8.size()));
}

// The enum entry is tested first because such a field's type begins with "enum:" and would match
// no branch below, ending up as the variant's plain text. Types not listed take that last branch.
void writeValue(Writer& w, const QString& type, const EnumRegistry::Entry* e, const QVariant& v)
{
    if (e)
        writeText(w, e->toText(v.toInt()));
    else if (type == QLatin1String("bool"))
        w.Bool(v.toBool());
    else if (type == QLatin1String("int"))
        w.Int(v.toInt());
    else if (type == QLatin1String("qint64"))
        w.Int64(v.toLongLong());
    else if (type == QLatin1String("quint64"))
        w.Uint64(v.toULongLong());
    else if (type == QLatin1String("double"))
        w.Double(v.toDouble());
    else if (type == QLatin1String("QDateTime"))
        writeText(w, v.toDateTime().toString(Qt::ISODateWithMs));
    else if (type == QLatin1String("QDate"))
        writeText(w, v.toDate().toString(Qt::ISODate));
    else if (type == QLatin1String("QTime"))
        writeText(w, v.toTime().toString(Qt::ISODateWithMs));
    else if (type == QLatin1String("QByteArray"))
        writeText(w, QString::fromLatin1(v.toByteArray().toBase64()));
    else
        writeText(w, v.toString());
}

void writeFields(Writer& w, const EntityFieldStore& store, const TypeInfo& info)
{
    for (int i = 0; i < info.fields.size(); ++i) {
        // The position in the descriptor list and the index in the store are separate numbers;
        // getIndex translates one into the other. The members appear in descriptor order.
        const QVariant& v = store.fieldValueAt(info.fields.at(i).getIndex());
        if (v.isNull())
            continue;
        w.Key(info.keys.at(i).constData());
        writeValue(w, info.fields.at(i).getType(), info.enums.at(i), v);
    }
}

// cereal's frame around a polymorphic pointer; the first of a type names it.
class PointerFrames
{
public:
    void start(Writer& w, const QString& typeName, bool firstOfType)
    {
        w.StartObject();
        w.Key("polymorphic_id");
        // The high bit marks a type's first appearance. The first user gets 0x80000001 =
        // 2147483649 plus the name, later users just 1, and the first department 0x80000002.
        // Non-first entries reuse the current counter, so this works as long as the entries of one
        // type follow each other without another type in between.
        w.Uint(firstOfType ? (0x80000000u | ++_types) : _types);
        if (firstOfType) {
            w.Key("polymorphic_name");
            writeText(w, typeName);
        }
        w.Key("ptr_wrapper");
        w.StartObject();
        w.Key("id");
        // Each pointer is written as new, with the high bit set and the next number, which holds
        // because no object occurs twice in the data set. Numbering runs on from entities to
        // relations: after 20,100 entities the first relation is pointer 20,101.
        w.Uint(0x80000000u | ++_pointers);
        w.Key("data");
        w.StartObject();
    }

    // Closes data, ptr_wrapper and the outer object that start left open, so each start needs
    // exactly one end after the fields.
    static void end(Writer& w)
    {
        w.EndObject();
        w.EndObject();
        w.EndObject();
    }

private:
    unsigned _types = 0;
    unsigned _pointers = 0;
};

std::string writeBaseline(const DataSet& set)
{
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    // Even with no indent, PrettyWriter breaks lines and puts a space after each colon. A plain
    // Writer would leave both out, and main compares the documents byte for byte.
    w.SetIndent(' ', 0);
    // One instance serves the whole document, because the type and pointer counters must not
    // restart between groups.
    PointerFrames frames;
    w.StartObject();
    w.Key("entities");
    w.StartObject();
    for (const auto& group : set.entities) {
        w.Key(group.name.constData());
        w.StartArray();
        bool first = true;
        for (const auto& entity : group.entities) {
            frames.start(w, entity->getTypeName(), first);
            first = false;
            w.Key("id");
            w.Int(entity->getId());
            w.Key("persistent");
            w.Bool(entity->isPersistent());
            writeFields(w, *entity, typeInfo(entity->getType()));
            PointerFrames::end(w);
        }
        w.EndArray();
    }
    w.EndObject();
    w.Key("relations");
    w.StartObject();
    for (const auto& group : set.relations) {
        w.Key(group.name.constData());
        w.StartArray();
        bool first = true;
        for (const auto& relation : group.relations) {
            w.StartObject();
            w.Key("first");
            w.Int(relation.firstId);
            w.Key("second");
            w.Int(relation.secondId);
            w.Key("relation");
            frames.start(w, relation.relation->getTypeName(), first);
            first = false;
            // Relations carry no id or persistent member in their data, unlike entities; their
            // keys already stand outside the frame as first and second.
            writeFields(w, *relation.relation, typeInfo(relation.relation->getType()));
            PointerFrames::end(w);
            w.EndObject();
        }
        w.EndArray();
    }
    w.EndObject();
    w.EndObject();
    return buffer.GetString();
}

// Chooses by the JSON kind first and looks at the declared type where the kind leaves a choice.
// Null never arrives here from writeBaseline, as null fields are not written.
QVariant readValue(const rapidjson::Value& v, const QString& type, const EnumRegistry::Entry* e)
{
    if (v.IsBool())
        return v.GetBool();
    // The declared type decides the width: 42 becomes an int variant for an "int" field and a
    // 64-bit one for a "qint64" field.
    if (v.IsInt())
        return type == QLatin1String("int") ? QVariant(v.GetInt()) : QVariant(qint64(v.GetInt64()));
    if (v.IsNumber())
        return v.GetDouble();
    // What is left is text. An enum is resolved through its registry entry, dates and times are
    // parsed with the formats writeValue used, and other text is returned unchanged.
    const QString text = QString::fromUtf8(v.GetString(), int(v.GetStringLength()));
    if (e)
        return e->fromText(text);
    if (type == QLatin1String("QDateTime"))
        return QDateTime::fromString(text, Qt::ISODateWithMs);
    if (type == QLatin1String("QDate"))
        return QDate::fromString(text, Qt::ISODate);
    if (type == QLatin1String("QTime"))
        return QTime::fromString(text, Qt::ISODateWithMs);
    return text;
}

// A field of the type, by its key; false for another member.
bool readField(EntityFieldStore& store, const TypeInfo& info, const char* key, const rapidjson::Value& value)
{
    for (int i = 0; i < info.keys.size(); ++i) {
        if (std::strcmp(info.keys.at(i).constData(), key) == 0) {
            store.loadFieldValue(info.fields.at(i).getIndex(),
                                 readValue(value, info.fields.at(i).getType(), info.enums.at(i)));
            return true;
        }
    }
    return false;
}

DataSet readBaseline(const std::string& json)
{
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    DataSet set;
    for (const auto& member : doc["entities"].GetObject()) {
        Group group{member.name.GetString(), {}};
        // The group's key selects the type for all its entries, so the ids and names in the
        // pointer frames are passed over.
        const EntityType type = stringToEntityType(QString::fromUtf8(member.name.GetString()));
        const TypeInfo& info = typeInfo(type);
        for (const auto& frame : member.value.GetArray()) {
            // Created with id 0 and not persistent; the loop below replaces both when it meets the
            // members "id" and "persistent", which are not looked up among the type's fields.
            auto entity = createEntity(type, false, nullptr, 0);
            for (const auto& field : frame["ptr_wrapper"]["data"].GetObject()) {
                const char* key = field.name.GetString();
                if (std::strcmp(key, "id") == 0)
                    entity->setId(field.value.GetInt());
                else if (std::strcmp(key, "persistent") == 0)
                    entity->setPersistent(field.value.GetBool());
                else
                    readField(*entity, info, key, field.value);
            }
            group.entities << entity;
        }
        set.entities << group;
    }
    for (const auto& member : doc["relations"].GetObject()) {
        RelationGroup group{member.name.GetString(), {}};
        const RelationType type = stringToRelationType(QString::fromUtf8(member.name.GetString()));
        const TypeInfo& info = typeInfo(type);
        for (const auto& entry : member.value.GetArray()) {
            auto relation = createRelation(type);
            for (const auto& field : entry["relation"]["ptr_wrapper"]["data"].GetObject())
                readField(*relation, info, field.name.GetString(), field.value);
            // The relation is filled before it is paired with its keys, which come from the
            // enclosing entry and not from the frame.
            group.relations << RelationWithKeys(relation, entry["first"].GetInt(), entry["second"].GetInt());
        }
        set.relations << group;
    }
    return set;
}

// The best of each step over alternating rounds.
struct Times
{
    // Starting at the largest value lets the first round's time replace it.
    qint64 write = std::numeric_limits<qint64>::max();
    qint64 read = std::numeric_limits<qint64>::max();
};

} // namespace

int main(int argc, char** argv)
{
    // Without TZ the C library reads the zone file again on every local-time
    // conversion; both sides convert the same date-times, so read it once.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    const DataSet set = makeDataSet();
    const Summary expected = summarize(set);

    Times ours, baseline;
    std::string oursJson, baselineJson;
    Summary oursRead, baselineRead;
    for (int round = 0; round < kRounds; ++round) {
        // Within a round each write comes before its read, since the read parses the string just
        // written.
        bench::keepBest(ours.write, [&] { oursJson = writeOurs(set); });
        // The timed step includes summarizing and releasing the data set read back, and the
        // baseline's read at the end of the round includes the same.
        bench::keepBest(ours.read, [&] { oursRead = summarize(readOurs(oursJson)); });
        bench::keepBest(baseline.write, [&] { baselineJson = writeBaseline(set); });
        bench::keepBest(baseline.read, [&] { baselineRead = summarize(readBaseline(baselineJson)); });
    }
    // Both sides must have done the same, non-empty work.
    if (expected.entities != kUsers * 2 + kDepartments || expected.relations != kUsers * 2) {
        std::fprintf(stderr, "the data set holds %d entities and %d relations\n", expected.entities,
                     expected.relations);
        return 1;
    }
    // Compares the strings left by the last round. Equal bytes mean that both readers parsed the
    // same input as well.
    if (oursJson != baselineJson) {
        std::fprintf(stderr, "the documents differ (%zu and %zu bytes)\n", oursJson.size(), baselineJson.size());
        return 1;
    }
    // The comparison also covers the key sums, which the message does not print, so the printed
    // figures can be equal although the check failed.
    if (oursRead != expected || baselineRead != expected) {
        std::fprintf(stderr, "read back %d/%d/%d and %d/%d/%d entities/relations/values, expected %d/%d/%d\n",
                     oursRead.entities, oursRead.relations, oursRead.values, baselineRead.entities,
                     baselineRead.relations, baselineRead.values, expected.entities, expected.relations,
                     expected.values);
        return 1;
    }
    std::printf("entities %d, relations %d, field values %d, document %zu bytes (both sides)\n", expected.entities,
                expected.relations, expected.values, oursJson.size());
    std::printf("ours:     write %.1f ms, read %.1f ms\n", ours.write / 1e6, ours.read / 1e6);
    std::printf("baseline: write %.1f ms, read %.1f ms\n", baseline.write / 1e6, baseline.read / 1e6);
    // Best write plus best read on each side, which may come from different rounds. With 30 + 50
    // ms against 40 + 40 ms the ratio is 1.00; below 1 our side is faster.
    const double entityRatio = double(ours.write + ours.read) / double(baseline.write + baseline.read);

    const double worktimeRatio = worktimebench::compareWorktimeJson(kRounds);
    // A negative result means the second comparison failed and has already said why. Leaving here
    // keeps both ratio lines from being printed, so they appear only when both comparisons
    // succeeded.
    if (worktimeRatio < 0)
        return 1;
    std::printf("ratio entity_json %.2f\n", entityRatio);
    std::printf("ratio dto_json %.2f\n", worktimeRatio);
    return 0;
}
