/*
 * Helpers that limit a data set to what one screen loads or saves. For a save, requireOnlyKinds
 * throws before anything is altered, and startNewMemberships replaces new membership links in the
 * set with redated copies. For a load, addCurrentLinks gathers links through currentLinks and
 * returns the far ids, which can be handed to addCurrentEntities to bring in the entities
 * themselves. The functions keep no state of their own; everything passes through the store and
 * the data set they are given.
 */
#include "sarvik/backend/records/DataSetScope.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/ModelDescriptors.h"

namespace sarvik::backend {

// An empty set filed under a kind that is not listed passes, because only kinds that hold records
// count. The first offending kind ends the check.
void requireOnlyKinds(const common::DataSet& changes, const QList<db::EntityType>& entities,
                      const QList<db::RelationType>& relations, const QString& refusal)
{
    const auto refuse = [&refusal] { throw common::APIException(common::APIException::InvalidData, refusal); };
    const auto& givenEntities = changes.getEntities();
    for (auto it = givenEntities.begin(); it != givenEntities.end(); ++it) {
        if (!entities.contains(it.key()) && !it.value().isEmpty())
            refuse();
    }
    const auto& givenRelations = changes.getRelations();
    for (auto it = givenRelations.begin(); it != givenRelations.end(); ++it) {
        if (!relations.contains(it.key()) && !it.value().isEmpty())
            refuse();
    }
}

// Turns the store's answer, grouped by owner id, into links with a fixed first and second side.
// For owner 7 and far entity 12, a positive handle gives (7, 12) and a negative one (12, 7).
// Without owners the result is empty and the store is not asked.
QSet<common::RelationWithKeys> currentLinks(StoreEntityService& store, db::HandleType handle,
                                            const QList<int>& ownerIds)
{
    QSet<common::RelationWithKeys> links;
    if (ownerIds.isEmpty())
        return links;
    // A handle is positive when its owner stands on the relation's first side.
    const bool ownerFirst = int(handle) > 0;
    const auto* relation = db::ModelDescriptors::getLatestModelDescriptor()->relationByHandle(int(handle));
    const auto found =
        store.getRelationsOf(handle, ownerIds, common::RelationQueryMethod::Current, common::EntityQueryMethod::All);
    for (auto it = found.begin(); it != found.end(); ++it) {
        for (const auto& pair : it.value()) {
            if (!pair.first)
                continue;
            const int other = pair.first->getId();
            // A relation without a record of its own arrives as null. An empty relation of the
            // handle's type takes its place, so that the link still tells its type.
            const auto record =
                pair.second ? pair.second : db::createRelation(db::RelationType(relation ? relation->getTypeId() : 0));
            links << common::RelationWithKeys(record, ownerFirst ? it.key() : other, ownerFirst ? other : it.key());
        }
    }
    return links;
}

// The returned ids are in no particular order and may repeat: owners 3 and 4 both linked to 9 give
// 9 twice. Far entities were queried with All, so an id may belong to one that addCurrentEntities,
// which queries with Current, does not find.
QList<int> addCurrentLinks(StoreEntityService& store, common::DataSet& data, db::HandleType handle,
                           const QList<int>& owners)
{
    const auto links = currentLinks(store, handle, owners);
    const bool ownerFirst = int(handle) > 0;
    QList<int> far;
    for (const auto& link : links)
        far << (ownerFirst ? link.secondId : link.firstId);
    if (!links.isEmpty())
        data.addRelations(links);
    return far;
}

void addCurrentEntities(StoreEntityService& store, common::DataSet& data, db::EntityType type, const QList<int>& ids)
{
    if (ids.isEmpty())
        return;
    const auto found = StoreEntityService::cloned(store.getManyById(type, ids, common::EntityQueryMethod::Current));
    data.addEntities(common::DataSet::EntitySet(found.begin(), found.end()));
}

void startNewMemberships(StoreEntityService& store, common::DataSet& changes)
{
    const auto& tagged = changes.getTaggedRelations();
    const auto isKept = [&tagged](const common::RelationWithKeys& link) {
        for (auto it = tagged.begin(); it != tagged.end(); ++it) {
            // A link under a deleted or updated tag is already stored and keeps its start day.
            // Every other link, tagged as created or not tagged at all, counts as new.
            const bool storedOne =
                it.key().startsWith(common::DataSet::deletedTag) || it.key().startsWith(common::DataSet::updatedTag);
            if (storedOne && it.value().contains(link))
                return true;
        }
        return false;
    };
    common::DataSet::RelationSet created;
    for (const auto& link : changes.getRelations().value(db::RelationType::DepartmentUserRelation)) {
        if (!isKept(link))
            created << link;
    }
    if (created.isEmpty())
        return;
    // The day is taken in the backend's time zone: 23:30 UTC is already the next day at UTC+2.
    const QDate today = store.now().toLocalTime().date();
    common::DataSet::RelationSet started;
    for (const auto& link : std::as_const(created)) {
        // The date goes into a clone, so the relation object the original link holds stays as it
        // was.
        auto relation = std::static_pointer_cast<db::DepartmentUserRelation>(link.relation->clone());
        relation->setValidFrom(today);
        started << common::RelationWithKeys(relation, link.firstId, link.secondId);
    }
    // The originals must leave the set before the redated copies enter, or a membership could be
    // created with the client's day as well.
    changes.removeRelations(created);
    changes.addRelations(started, common::DataSet::createdTag);
}

} // namespace sarvik::backend
