#include "serialization/DataSetJson.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/Relation.h"

#include <cereal/archives/json.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>

#include <QUuid>

#include <cstring>
#include <mutex>
#include <unordered_set>

namespace sarvik::common {

namespace {

// A pointer number in a document may name any object read before it; only the data
// sets made here may be taken as a data set.
struct ReadDataSets
{
    std::mutex mutex;
    std::unordered_set<const void*> alive;
};

ReadDataSets& readDataSets()
{
    // Never destroyed: a data set may outlive the other statics.
    static auto* sets = new ReadDataSets;
    return *sets;
}

std::shared_ptr<DataSet> makeReadDataSet()
{
    auto dataSet = std::make_unique<DataSet>();
    ReadDataSets& sets = readDataSets();
    {
        std::lock_guard<std::mutex> lock(sets.mutex);
        sets.alive.insert(dataSet.get());
    }
    return std::shared_ptr<DataSet>(dataSet.release(), [](DataSet* p) {
        ReadDataSets& s = readDataSets();
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            s.alive.erase(p);
        }
        delete p;
    });
}

std::shared_ptr<DataSet> readDataSetAt(cereal::JSONInputArchive& ar, std::uint32_t id)
{
    const std::shared_ptr<void> object = ar.getSharedPointer(id);
    if (!object)
        return nullptr;
    ReadDataSets& sets = readDataSets();
    std::lock_guard<std::mutex> lock(sets.mutex);
    if (!sets.alive.count(object.get()))
        throw cereal::Exception("Error while trying to deserialize a smart pointer. Id " + std::to_string(id) +
                                " is not a data set");
    return std::static_pointer_cast<DataSet>(object);
}

// Moves past the member at the reading position, whatever its kind. cereal reads only
// typed values, and a read of the wrong kind fails before it moves.
void skipMember(cereal::JSONInputArchive& ar)
{
    const auto attempt = [&](auto read) {
        try {
            read();
            return true;
        } catch (const cereal::RapidJSONException&) {
            return false;
        }
    };
    std::string text;
    double number = 0;
    bool flag = false;
    std::nullptr_t null;
    if (attempt([&] { ar.loadValue(text); }) || attempt([&] { ar.loadValue(number); }) ||
        attempt([&] { ar.loadValue(flag); }) || attempt([&] { ar.loadValue(null); }))
        return;
    ar.startNode();
    ar.finishNode();
}

// An object of one array per type, the types in ascending order.
template <typename Map>
void saveGroups(cereal::JSONOutputArchive& ar, const char* name, const Map& groups)
{
    ar.setNextName(name);
    ar.startNode();
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        const std::string type = db::toString(it.key()).toStdString();
        ar.setNextName(type.c_str());
        ar.startNode();
        ar.makeArray();
        for (const auto& element : it.value())
            ar(element);
        ar.finishNode();
    }
    ar.finishNode();
}

// A type named twice adds to the same set: nothing read is dropped.
template <typename Key, typename Element>
QMap<Key, QSet<Element>> loadGroups(cereal::JSONInputArchive& ar, Key (*keyOf)(const QString&))
{
    QMap<Key, QSet<Element>> groups;
    ar.startNode();
    while (const char* name = ar.getNodeName()) {
        QSet<Element>& group = groups[keyOf(QString::fromUtf8(name))];
        ar.startNode();
        cereal::size_type size = 0;
        ar.loadSize(size);
        for (cereal::size_type i = 0; i < size; ++i) {
            Element element{};
            ar(element);
            group.insert(element);
        }
        ar.finishNode();
    }
    ar.finishNode();
    return groups;
}

void savePayload(cereal::JSONOutputArchive& ar, const DataSet& dataSet)
{
    ar(cereal::make_nvp("token", dataSet.getToken().toString().toStdString()));
    saveGroups(ar, "entities", dataSet.getEntities());
    saveGroups(ar, "relations", dataSet.getRelations());
}

void loadPayload(cereal::JSONInputArchive& ar, DataSet& dataSet)
{
    while (const char* name = ar.getNodeName()) {
        if (std::strcmp(name, "token") == 0) {
            std::string token;
            ar.loadValue(token);
            dataSet.setToken(QUuid(QString::fromStdString(token)));
        } else if (std::strcmp(name, "entities") == 0) {
            dataSet.addEntities(loadGroups<db::EntityType, std::shared_ptr<db::Entity>>(ar, &db::stringToEntityType));
        } else if (std::strcmp(name, "relations") == 0) {
            dataSet.addRelations(loadGroups<db::RelationType, RelationWithKeys>(ar, &db::stringToRelationType));
        } else {
            skipMember(ar);
        }
    }
}

} // namespace

void save(cereal::JSONOutputArchive& ar, const std::shared_ptr<DataSet>& dataSet)
{
    if (!dataSet) {
        ar(cereal::make_nvp("polymorphic_id", std::uint32_t(0)));
        return;
    }
    // The pointer's own class: no type name travels.
    ar(cereal::make_nvp("polymorphic_id", std::uint32_t(cereal::detail::msb2_32bit)));
    ar.setNextName("ptr_wrapper");
    ar.startNode();
    const std::uint32_t id = ar.registerSharedPointer(dataSet);
    ar(cereal::make_nvp("id", id));
    if (id & cereal::detail::msb_32bit) {
        ar.setNextName("data");
        ar.startNode();
        savePayload(ar, *dataSet);
        ar.finishNode();
    }
    ar.finishNode();
}

void load(cereal::JSONInputArchive& ar, std::shared_ptr<DataSet>& dataSet)
{
    std::uint32_t typeId = 0;
    ar(cereal::make_nvp("polymorphic_id", typeId));
    if (typeId == 0) {
        dataSet.reset();
        return;
    }
    if (!(typeId & cereal::detail::msb2_32bit)) {
        // A named class: no class derived from a data set travels.
        std::string name;
        if (typeId & cereal::detail::msb_32bit) {
            ar(cereal::make_nvp("polymorphic_name", name));
            ar.registerPolymorphicName(typeId, name);
        } else {
            name = ar.getPolymorphicName(typeId);
        }
        throw cereal::Exception("Trying to load an unregistered polymorphic type (" + name + ").");
    }
    ar.setNextName("ptr_wrapper");
    ar.startNode();
    std::uint32_t id = 0;
    ar(cereal::make_nvp("id", id));
    if (id & cereal::detail::msb_32bit) {
        std::shared_ptr<DataSet> fresh = makeReadDataSet();
        ar.registerSharedPointer(id, fresh);
        ar.setNextName("data");
        ar.startNode();
        loadPayload(ar, *fresh);
        ar.finishNode();
        dataSet = std::move(fresh);
    } else {
        dataSet = readDataSetAt(ar, id);
    }
    ar.finishNode();
}

void save(cereal::JSONOutputArchive& ar, const RelationWithKeys& change)
{
    ar(cereal::make_nvp("rel", change.relation));
    ar(cereal::make_nvp("fId", change.firstId));
    ar(cereal::make_nvp("sId", change.secondId));
    if (const RelationWithKeys* old = change.getOldRelation())
        ar(cereal::make_nvp("oldRel", *old));
}

void load(cereal::JSONInputArchive& ar, RelationWithKeys& change)
{
    while (const char* name = ar.getNodeName()) {
        if (std::strcmp(name, "rel") == 0) {
            ar(change.relation);
        } else if (std::strcmp(name, "fId") == 0) {
            ar.loadValue(change.firstId);
        } else if (std::strcmp(name, "sId") == 0) {
            ar.loadValue(change.secondId);
        } else if (std::strcmp(name, "oldRel") == 0) {
            RelationWithKeys old;
            ar(old);
            change.setOldRelation(old);
        } else {
            skipMember(ar);
        }
    }
}

} // namespace sarvik::common
