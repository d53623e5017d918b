#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/EntityQueryMethod.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/RelationQueryMethod.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/RelationType.h"

#include <QDateTime>
#include <QString>

namespace qorb::db {
class RelationDescriptor;
}

namespace sarvik::client {

// One end of a relation type as seen from the entity that owns it, resolved
// through the latest model descriptor: which relation type it is, which
// entity types sit on either end and in which order the store keeps them.
struct PORVANE_CLIENT_CORE_EXPORT RelationHandle
{
    db::HandleType handle{};
    QString handleName;
    const qorb::db::RelationDescriptor* descriptor = nullptr;
    db::RelationType relationType{};
    db::EntityType ownerType{};
    db::EntityType relatedType{};
    // The relation's own first and second entity types (storage order).
    db::EntityType firstType{};
    db::EntityType secondType{};
    // The handle names the relation's leading side.
    bool ownerLeads = false;
    // The owner is the first stored entity (always so when both ends share a type).
    bool ownerStoredFirst = false;
    bool relationHistoric = false;
    bool relatedHistoric = false;

    // Throws std::invalid_argument for a handle the model does not know.
    static const RelationHandle& resolve(db::HandleType handle);

    // The predicate narrowed to the validity that the query methods and the
    // window ask for (the window only when both of its ends are valid).
    common::Predicate restrict(common::Predicate predicate, common::RelationQueryMethod relationMethod,
                               common::EntityQueryMethod entityMethod, const QDateTime& windowStart,
                               const QDateTime& windowEnd) const;
};

} // namespace sarvik::client
