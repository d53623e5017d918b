#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModel.h"

#include "sarvik/common/EntityQueryMethod.h"
#include "sarvik/common/RelationQueryMethod.h"
#include "sarvik/db/EntityType.h"

#include <QList>

#include <functional>
#include <memory>

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::db {
class Entity;
}

namespace sarvik::client::core {
class CheckableEntityModel;
}

namespace sarvik::client {

// The links that make the selectors of a filter panel narrow each other.
class PORVANE_CLIENT_CORE_EXPORT CodependentFilters
{
public:
    using EntityList = QList<std::shared_ptr<db::Entity>>;
    // The entities one relation getter reaches from an entity; nothing for an
    // entity of another type than the getter's.
    using RelationStep = std::function<EntityList(const std::shared_ptr<db::Entity>&)>;

    // How a codependent link gets from a checked source entity to the target
    // entities. Without `second` the first step reaches the target type
    // itself (middle is then the target type).
    struct CodependentPath
    {
        db::EntityType source;
        db::EntityType middle;
        db::EntityType target;
        RelationStep first;
        RelationStep second;
        // A target's ancestors, nearest first: added to every target reached,
        // so that a tree keeps the path to it visible.
        RelationStep ancestors;
    };

    CodependentFilters() = delete;

    // Codependent filters: checking entities (or aux row 0, "not in ...") in
    // one selector narrows the others of its group to the related entities.
    // The door group is re-filtered by its owner (as the selector's browser
    // does when it opens); the other groups follow each check at once.
    static void setupDoorReaderZoneCodepFilters(std::shared_ptr<common::IEntityService> service,
                                                core::CheckableEntityModel* doors, core::CheckableEntityModel* zones,
                                                core::CheckableEntityModel* readers);
    static void setupUserGroupDepartmentCodepFilters(std::shared_ptr<common::IEntityService> service,
                                                     core::CheckableEntityModel* users,
                                                     core::CheckableEntityModel* departments,
                                                     core::CheckableEntityModel* accessGroups);
    static void setupVisitorVisitorTypeCodepFilters(std::shared_ptr<common::IEntityService> service,
                                                    core::CheckableEntityModel* visitors,
                                                    core::CheckableEntityModel* visitorTypes);

    // One link: a filter owned by the source, installed on the target. The
    // target's aux row 0 selects the targets reached from the source
    // entities that the first step leads nowhere.
    static void addCodependentFilter(std::shared_ptr<common::IEntityService> service,
                                     core::CheckableEntityModel* source, core::CheckableEntityModel* target,
                                     const CodependentPath& path, core::EntityModel::FilterUpdate update);

    // Steps from the entity library's relation getters, for example
    // listStep(&db::Door::getAllZones<0>) or singleStep(&db::Reader::getDoor<0>).
    template <typename S, typename E>
    static RelationStep listStep(QList<std::shared_ptr<E>> (S::*getter)(common::RelationQueryMethod,
                                                                        common::EntityQueryMethod) const)
    {
        return [getter](const std::shared_ptr<db::Entity>& entity) {
            EntityList related;
            if (const auto typed = std::dynamic_pointer_cast<S>(entity)) {
                for (const auto& each :
                     (typed.get()->*getter)(common::RelationQueryMethod::Current, common::EntityQueryMethod::Current))
                    related << each;
            }
            return related;
        };
    }
    template <typename S, typename E>
    static RelationStep singleStep(std::shared_ptr<E> (S::*getter)(common::EntityQueryMethod) const)
    {
        return [getter](const std::shared_ptr<db::Entity>& entity) {
            const auto typed = std::dynamic_pointer_cast<S>(entity);
            const auto related = typed ? (typed.get()->*getter)(common::EntityQueryMethod::Current) : nullptr;
            return related ? EntityList{related} : EntityList{};
        };
    }
};

} // namespace sarvik::client
