#pragma once

#include "sarvik/common/DefaultEntitySignalServiceAuthorizator.h"

#include <optional>

namespace sarvik::common {
class AuthorizationRule;
}

namespace sarvik::backend {

// The entity signal service's rules with the backend's rule for the content
// listeners, which serve the changed records themselves: besides full access
// to the operators page, the caller must be one who reads records of the
// type elsewhere, on a page that shows them (a relation: the types at both
// its ends). Derived types are read as their base; a type no page shows is
// refused. The records are sanitised as every served record.
class ContentListenerAuthorizator : public common::DefaultEntitySignalServiceAuthorizator
{
public:
    using DefaultEntitySignalServiceAuthorizator::DefaultEntitySignalServiceAuthorizator;

    bool listenEntitiesWithEntities(
        const common::CallerContext& caller,
        std::shared_ptr<common::Callback<QPair<common::EntityChange, QList<std::shared_ptr<db::Entity>>>>> callback,
        db::EntityType entityType, common::Predicate predicate, common::EntityChange change) override;
    bool listenRelationWithRelations(
        const common::CallerContext& caller,
        std::shared_ptr<common::Callback<QPair<common::RelationChange, QList<common::RelationWithKeys>>>> callback,
        db::RelationType relationType, common::Predicate predicate, common::RelationChange change) override;

    // Who reads records of the type; nothing when no page shows them.
    static std::optional<common::AuthorizationRule> readRule(db::EntityType type);

private:
    bool mayListen(const common::CallerContext& caller, const QList<db::EntityType>& types) const;
};

} // namespace sarvik::backend
