#include "serialization/DataSetJson.h"

#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/Relation.h"

#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>

#include <QUuid>

#include <cstring>
#include <map>

namespace sarvik::common {

using client::core::serialization::JsonKey;
using client::core::serialization::JsonValueSupport;
using client::core::serialization::readValue;
using client::core::serialization::writeValue;
using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;

namespace {

// The entity model's readers take whatever object a pointer number names for an entity or a
// relation. So that they never take a data set, the archive holds no object under a data
// set's number; the data sets read are kept here, by archive and number, for the pointers of
// the same archive that name them again. An archive is read on one thread.
using DataSetKey = std::pair<const void*, std::uint32_t>;
thread_local std::map<DataSetKey, std::weak_ptr<DataSet>> dataSetsRead;

void rememberDataSet(const JsonInputArchive& ar, std::uint32_t id, const std::shared_ptr<DataSet>& dataSet)
{
    if (dataSetsRead.size() > 256) {
        for (auto it = dataSetsRead.begin(); it != dataSetsRead.end();)
            it = it->second.expired() ? dataSetsRead.erase(it) : std::next(it);
    }
    dataSetsRead[{&ar, id}] = dataSet;
}

std::shared_ptr<DataSet> dataSetAt(JsonInputArchive& ar, std::uint32_t id)
{
    if (id == 0)
        return nullptr;
    // Throws for a number the archive has not seen; an entity or a relation is no data set.
    std::shared_ptr<DataSet> dataSet;
    if (!ar.getSharedPointer(id)) {
        const auto it = dataSetsRead.find({&ar, id});
        if (it != dataSetsRead.end())
            dataSet = it->second.lock();
    }
    if (!dataSet)
        throw cereal::Exception("Error while trying to deserialize a smart pointer. Id " + std::to_string(id)
                                + " is not a data set");
    return dataSet;
}

// An object of one array per type, the types in ascending order.
template <typename Map>
void saveGroups(JsonOutputArchive& ar, const char* name, const Map& groups)
{
    ar.setNextName(name);
    ar.startNode();
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        const std::string type = JsonKey<typename Map::key_type>::toName(ar, it.key());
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
QMap<Key, QSet<Element>> loadGroups(JsonInputArchive& ar)
{
    QMap<Key, QSet<Element>> groups;
    ar.startNode();
    while (const char* name = ar.getNodeName()) {
        QSet<Element>& group = groups[JsonKey<Key>::fromName(ar, name)];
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

void savePayload(JsonOutputArchive& ar, const DataSet& dataSet)
{
    ar.setNextName("token");
    writeValue(ar, dataSet.getToken());
    saveGroups(ar, "entities", dataSet.getEntities());
    saveGroups(ar, "relations", dataSet.getRelations());
}

void loadPayload(JsonInputArchive& ar, DataSet& dataSet)
{
    while (const char* name = ar.getNodeName()) {
        if (std::strcmp(name, "token") == 0) {
            QUuid token;
            readValue(ar, token);
            dataSet.setToken(token);
        } else if (std::strcmp(name, "entities") == 0) {
            dataSet.addEntities(loadGroups<db::EntityType, std::shared_ptr<db::Entity>>(ar));
        } else if (std::strcmp(name, "relations") == 0) {
            dataSet.addRelations(loadGroups<db::RelationType, RelationWithKeys>(ar));
        } else {
            JsonValueSupport::skipValue(ar);
        }
    }
}

} // namespace

void save(JsonOutputArchive& ar, const std::shared_ptr<DataSet>& dataSet)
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

void load(JsonInputArchive& ar, std::shared_ptr<DataSet>& dataSet)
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
        auto fresh = std::make_shared<DataSet>();
        ar.registerSharedPointer(id, nullptr);
        rememberDataSet(ar, id & ~cereal::detail::msb_32bit, fresh);
        ar.setNextName("data");
        ar.startNode();
        loadPayload(ar, *fresh);
        ar.finishNode();
        dataSet = std::move(fresh);
    } else {
        dataSet = dataSetAt(ar, id);
    }
    ar.finishNode();
}

void save(JsonOutputArchive& ar, const RelationWithKeys& change)
{
    ar(cereal::make_nvp("rel", change.relation));
    ar(cereal::make_nvp("fId", change.firstId));
    ar(cereal::make_nvp("sId", change.secondId));
    if (const RelationWithKeys* old = change.getOldRelation())
        ar(cereal::make_nvp("oldRel", *old));
}

void load(JsonInputArchive& ar, RelationWithKeys& change)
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
            JsonValueSupport::skipValue(ar);
        }
    }
}

} // namespace sarvik::common
