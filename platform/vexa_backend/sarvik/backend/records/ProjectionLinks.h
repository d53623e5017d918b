#pragma once

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/Entity.h"
#include "sarvik/db/HistoricRelation.h"

#include <QHash>

#include <memory>
#include <optional>

namespace sarvik::backend {

// The current entities linked to many owners through one handle, read in one
// go for the projection lists, by owner id.
struct ProjectionLink
{
    std::shared_ptr<db::Entity> entity;
    std::shared_ptr<db::Relation> relation; // null for a relation without a record

    // When the link began, for a historic relation; otherwise empty.
    std::optional<QDateTime> since() const
    {
        const auto historic = std::dynamic_pointer_cast<db::HistoricRelation>(relation);
        if (!historic || !historic->getHistoricValidFrom().isValid())
            return std::nullopt;
        return historic->getHistoricValidFrom();
    }
};

inline QHash<int, QList<ProjectionLink>> linkedTo(StoreEntityService& store, db::HandleType handle,
                                                  const QList<int>& ownerIds)
{
    QHash<int, QList<ProjectionLink>> links;
    if (ownerIds.isEmpty())
        return links;
    const auto found = store.getRelationsOf(handle, ownerIds, common::RelationQueryMethod::Current,
                                            common::EntityQueryMethod::Current);
    for (auto it = found.begin(); it != found.end(); ++it) {
        for (const auto& pair : it.value()) {
            if (pair.first)
                links[it.key()] << ProjectionLink{pair.first, pair.second};
        }
    }
    return links;
}

// A copy of a stored card as the viewer may see it: without its numbers
// unless the viewer may see card numbers.
template <typename T>
std::shared_ptr<T> servedCopy(const std::shared_ptr<db::Entity>& stored,
                              const std::shared_ptr<db::Administrator>& viewer)
{
    auto copy = std::static_pointer_cast<T>(stored->clone());
    APIDataSanitizer::sanitizeEntity(*copy, viewer);
    return copy;
}

// The entity of an owner's single-valued link, typed; null when none.
template <typename T>
std::shared_ptr<T> linkedOne(const QHash<int, QList<ProjectionLink>>& links, int ownerId)
{
    const auto found = links.value(ownerId);
    return found.isEmpty() ? nullptr : std::static_pointer_cast<T>(found.first().entity);
}

} // namespace sarvik::backend
