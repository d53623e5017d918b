// A data set of users with departments and cards written to JSON and read
// back through the entity serialization, against the same document written
// and read directly with rapidjson.
#include "sarvik/db/Card.h"
#include "sarvik/db/Department.h"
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
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <sstream>

using namespace sarvik::db;

namespace {

constexpr int kUsers = 10000;
constexpr int kDepartments = 100;

struct Group
{
    const char* name;
    QList<std::shared_ptr<Entity>> entities;
};

QList<Group> makeDataSet()
{
    Group users{"User", {}}, departments{"Department", {}}, cards{"Card", {}};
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
        c->setNumber(QString::number(9000000000ull + quint64(i)));
        c->setValidFrom(from.addSecs(i));
        cards.entities << c;
        u->clearDirty();
        c->clearDirty();
    }
    return {users, departments, cards};
}

// ---- ours ------------------------------------------------------------------

std::string writeOurs(const QList<Group>& groups)
{
    std::ostringstream out;
    {
        cereal::JSONOutputArchive ar(out, cereal::JSONOutputArchive::Options::NoIndent());
        ar.setNextName("entities");
        ar.startNode();
        for (const auto& group : groups) {
            ar.setNextName(group.name);
            ar.startNode();
            ar.makeArray();
            for (const auto& entity : group.entities)
                ar(entity);
            ar.finishNode();
        }
        ar.finishNode();
    }
    return out.str();
}

int readOurs(const std::string& json)
{
    std::istringstream in(json);
    cereal::JSONInputArchive ar(in);
    ar.setNextName("entities");
    ar.startNode();
    int count = 0;
    while (ar.getNodeName()) {
        ar.startNode();
        cereal::size_type size = 0;
        ar.loadSize(size);
        for (cereal::size_type i = 0; i < size; ++i) {
            std::shared_ptr<Entity> entity;
            ar(entity);
            count += entity ? 1 : 0;
        }
        ar.finishNode();
    }
    ar.finishNode();
    return count;
}

// ---- baseline: the same document with rapidjson alone -----------------------

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

struct TypeInfo
{
    QList<qorb::db::FieldDescriptor> fields;
    QList<QByteArray> keys;
    QList<const EnumRegistry::Entry*> enums;
};

const TypeInfo& typeInfo(EntityType type)
{
    static QHash<int, TypeInfo> cache;
    auto it = cache.find(int(type));
    if (it == cache.end()) {
        TypeInfo info;
        info.fields = ModelDescriptors::getLatestModelDescriptor()->entityByTypeId(int(type))->getFields();
        for (const auto& f : info.fields) {
            info.keys << f.getJsonKey().toUtf8();
            info.enums << (f.getType().startsWith(QLatin1String("enum:")) ? EnumRegistry::find(f.getType().mid(5)) : nullptr);
        }
        it = cache.insert(int(type), info);
    }
    return *it;
}

void writeText(Writer& w, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    w.String(utf8.constData(), rapidjson::SizeType(utf8.size()));
}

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

std::string writeBaseline(const QList<Group>& groups)
{
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.SetIndent(' ', 0);
    unsigned typeNumber = 0, pointerNumber = 0;
    w.StartObject();
    w.Key("entities");
    w.StartObject();
    for (const auto& group : groups) {
        w.Key(group.name);
        w.StartArray();
        bool first = true;
        for (const auto& entity : group.entities) {
            w.StartObject();
            w.Key("polymorphic_id");
            w.Uint(first ? (0x80000000u | ++typeNumber) : typeNumber);
            if (first)
                writeText(w, (w.Key("polymorphic_name"), entity->getTypeName()));
            first = false;
            w.Key("ptr_wrapper");
            w.StartObject();
            w.Key("id");
            w.Uint(0x80000000u | ++pointerNumber);
            w.Key("data");
            w.StartObject();
            w.Key("id");
            w.Int(entity->getId());
            w.Key("persistent");
            w.Bool(entity->isPersistent());
            const TypeInfo& info = typeInfo(entity->getType());
            for (int i = 0; i < info.fields.size(); ++i) {
                const QVariant& v = entity->fieldValueAt(info.fields.at(i).getIndex());
                if (v.isNull())
                    continue;
                w.Key(info.keys.at(i).constData());
                writeValue(w, info.fields.at(i).getType(), info.enums.at(i), v);
            }
            w.EndObject();
            w.EndObject();
            w.EndObject();
        }
        w.EndArray();
    }
    w.EndObject();
    w.EndObject();
    return buffer.GetString();
}

QVariant readValue(const rapidjson::Value& v, const QString& type, const EnumRegistry::Entry* e)
{
    if (v.IsBool())
        return v.GetBool();
    if (v.IsInt())
        return type == QLatin1String("int") ? QVariant(v.GetInt()) : QVariant(qint64(v.GetInt64()));
    if (v.IsNumber())
        return v.GetDouble();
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

int readBaseline(const std::string& json)
{
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    int count = 0;
    for (const auto& group : doc["entities"].GetObject()) {
        const EntityType type = stringToEntityType(QString::fromUtf8(group.name.GetString()));
        const TypeInfo& info = typeInfo(type);
        for (const auto& frame : group.value.GetArray()) {
            const auto& data = frame["ptr_wrapper"]["data"];
            auto entity = createEntity(type, false, nullptr, 0);
            for (const auto& member : data.GetObject()) {
                const char* key = member.name.GetString();
                if (std::strcmp(key, "id") == 0) {
                    entity->setId(member.value.GetInt());
                    continue;
                }
                if (std::strcmp(key, "persistent") == 0) {
                    entity->setPersistent(member.value.GetBool());
                    continue;
                }
                for (int i = 0; i < info.keys.size(); ++i) {
                    if (std::strcmp(info.keys.at(i).constData(), key) == 0) {
                        entity->loadFieldValue(info.fields.at(i).getIndex(),
                                               readValue(member.value, info.fields.at(i).getType(), info.enums.at(i)));
                        break;
                    }
                }
            }
            ++count;
        }
    }
    return count;
}

template <typename F>
qint64 bestOf(int runs, F&& f)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        best = std::min(best, timer.nsecsElapsed());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto groups = makeDataSet();
    const int expected = kUsers * 2 + kDepartments;

    std::string ours, baseline;
    int oursRead = 0, baselineRead = 0;
    const qint64 oursWrite = bestOf(3, [&] { ours = writeOurs(groups); });
    const qint64 oursLoad = bestOf(3, [&] { oursRead = readOurs(ours); });
    const qint64 baseWrite = bestOf(3, [&] { baseline = writeBaseline(groups); });
    const qint64 baseLoad = bestOf(3, [&] { baselineRead = readBaseline(baseline); });
    if (oursRead != expected || baselineRead != expected) {
        std::fprintf(stderr, "read %d and %d entities, expected %d\n", oursRead, baselineRead, expected);
        return 1;
    }
    std::printf("entities %d, document %zu bytes (baseline %zu bytes)\n", expected, ours.size(), baseline.size());
    std::printf("ours:     write %.1f ms, read %.1f ms\n", oursWrite / 1e6, oursLoad / 1e6);
    std::printf("baseline: write %.1f ms, read %.1f ms\n", baseWrite / 1e6, baseLoad / 1e6);
    std::printf("ratio entity_json %.2f\n", double(oursWrite + oursLoad) / double(baseWrite + baseLoad));
    return 0;
}
