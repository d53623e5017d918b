/*
 * Helpers that tell deletions and creations apart in a client's change set, carry its links into
 * the set to be written, and translate ids after persisting. A refused rule leaves through one
 * exception type, so a caller's open transaction is not committed.
 */
#include "sarvik/backend/settings/private/OperatorChangeSet.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Entity.h"

namespace sarvik::backend {

using common::DataSet;

namespace {

bool isTagged(const DataSet& changes, const QString& tag, const std::shared_ptr<db::Entity>& entity)
{
    const auto& tagged = changes.getTaggedEntities();
    for (auto it = tagged.begin(); it != tagged.end(); ++it) {
        // Tags carry the type name after the prefix, so only the beginning is compared.
        if (it.key().startsWith(tag) && it.value().contains(entity))
            return true;
    }
    return false;
}

} // namespace

bool isDeletion(const DataSet& changes, const std::shared_ptr<db::Entity>& entity)
{
    return isTagged(changes, DataSet::deletedTag, entity);
}

bool isCreation(const db::Entity& entity)
{
    return !entity.isPersistent() || entity.getId() <= 0;
}

void copyRelations(const DataSet& from, DataSet& to)
{
    const auto& tagged = from.getTaggedRelations();
    QSet<common::RelationWithKeys> seen;
    for (auto it = tagged.begin(); it != tagged.end(); ++it) {
        // A link without its record is no change of this set.
        for (const auto& relation : it.value()) {
            if (relation.relation)
                to.addRelations({relation}, it.key());
        }
        // Links without a record are remembered too; otherwise the loop below would add them as
        // created.
        seen += it.value();
    }
    for (const auto& relations : from.getRelations()) {
        for (const auto& relation : relations) {
            if (!seen.contains(relation))
                to.addRelations({relation}, DataSet::createdTag);
        }
    }
}

int persistedId(const QMap<db::EntityType, QMap<int, int>>& ids, db::EntityType type, int id)
{
    // An id the store did not map stays as it is: with -1 mapped to 57, -1 gives 57 and 12 gives
    // 12.
    return ids.value(type).value(id, id);
}

void refuseChange(const QString& reason)
{
    throw common::APIException(common::APIException::InvalidOperation, reason);
}

void requireChange(bool holds, const QString& reason)
{
    if (!holds)
        refuseChange(reason);
}

} // namespace sarvik::backend
