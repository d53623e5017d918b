#pragma once

#include "porvane_client_core_export.h"

#include "serialization/JsonValue.h"

#include "qorb/serialization/JsonArchives.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"

#include <memory>

namespace sarvik::common {

// cereal finds these through the argument types. A data set pointer travels in cereal's
// polymorphic pointer frame around the data set's payload (token, entities by type,
// relation changes by type); a relation change is one object of its own. Readers take the
// members in any order and skip members they do not know. Include this wherever a record
// holds a data set or relation changes.
PORVANE_CLIENT_CORE_EXPORT void save(qorb::serialization::JsonOutputArchive& ar,
                                     const std::shared_ptr<DataSet>& dataSet);
PORVANE_CLIENT_CORE_EXPORT void load(qorb::serialization::JsonInputArchive& ar, std::shared_ptr<DataSet>& dataSet);
PORVANE_CLIENT_CORE_EXPORT void save(qorb::serialization::JsonOutputArchive& ar, const RelationWithKeys& change);
PORVANE_CLIENT_CORE_EXPORT void load(qorb::serialization::JsonInputArchive& ar, RelationWithKeys& change);

} // namespace sarvik::common

namespace sarvik::client::core::serialization {

// Entity and relation types name map members by the entity model's texts; a text the model
// does not know gives whatever its text-to-value function returns.
template <>
struct JsonKey<db::EntityType>
{
    static std::string toName(const JsonOutputArchive&, db::EntityType key) { return db::toString(key).toStdString(); }
    static db::EntityType fromName(const JsonInputArchive&, const char* name)
    {
        return db::stringToEntityType(QString::fromUtf8(name));
    }
};

template <>
struct JsonKey<db::RelationType>
{
    static std::string toName(const JsonOutputArchive&, db::RelationType key)
    {
        return db::toString(key).toStdString();
    }
    static db::RelationType fromName(const JsonInputArchive&, const char* name)
    {
        return db::stringToRelationType(QString::fromUtf8(name));
    }
};

// A relation change as a list element or a map value of a record.
template <>
struct JsonValue<common::RelationWithKeys>
{
    static void write(JsonOutputArchive& ar, const common::RelationWithKeys& change) { ar(change); }
    static void read(JsonInputArchive& ar, common::RelationWithKeys& change) { ar(change); }
};

} // namespace sarvik::client::core::serialization
