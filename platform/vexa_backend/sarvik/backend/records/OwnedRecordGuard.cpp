/*
 * Checks a data set against the records one operator owns and throws at the first violation,
 * changing nothing. requireOwn first collects the operator's stored ids and the set's temporary
 * ids for each owned kind. It then passes them to requireOwnRecords, which judges the entities,
 * and to requireOwnLinks, which judges both ends of the links. The store is asked again only to
 * tell whether a record that is not the operator's still exists.
 */
#include "sarvik/backend/records/OwnedRecordGuard.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Relation.h"

#include <algorithm>
#include <iterator>

namespace sarvik::backend {

using common::AccessDeniedException;
using db::EntityType;
using db::HandleType;
using db::RelationType;

namespace {

// Ties a kind of record to the relation that names its owner. The checks rely on the Administrator
// standing on the second side of ownerLink.
struct OwnedKind
{
    EntityType type;
    RelationType ownerLink; // from the record to its Administrator
    HandleType records; // from the Administrator to its records
};

// All checks take their kinds from this table; a kind without a row here is not guarded.
const OwnedKind ownedKinds[] = {
    {EntityType::SavedFilter, RelationType::SavedFilterAdminRelation,
     HandleType::SavedFilterAdminRelation_SavedFiltersHandle},
    {EntityType::AdminPreferences, RelationType::AdminPreferencesAdminRelation,
     HandleType::AdminPreferencesAdminRelation_AdminPreferencesHandle},
    {EntityType::ViewPreference, RelationType::ViewPreferenceAdminRelation,
     HandleType::ViewPreferenceAdminRelation_ViewPreferencesHandle},
    {EntityType::DashboardSettings, RelationType::DashboardSettingsAdminRelation,
     HandleType::DashboardSettingsAdminRelation_DashboardSettingsHandle},
};

// Points into the table, or is null for a kind that has no owner.
const OwnedKind* ownedKind(EntityType type)
{
    const auto found = std::find_if(std::begin(ownedKinds), std::end(ownedKinds),
                                    [type](const OwnedKind& kind) { return kind.type == type; });
    return found == std::end(ownedKinds) ? nullptr : found;
}

bool isOwnerLink(RelationType type)
{
    return std::any_of(std::begin(ownedKinds), std::end(ownedKinds),
                       [type](const OwnedKind& kind) { return kind.ownerLink == type; });
}

[[noreturn]] void deny()
{
    throw AccessDeniedException(AccessDeniedException::AccessDenied);
}

} // namespace

OwnedRecordGuard::OwnedRecordGuard(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

void OwnedRecordGuard::requireOwn(int adminId, const common::DataSet& changes) const
{
    Ids own;
    Ids inserted;
    for (const OwnedKind& kind : ownedKinds) {
        for (const auto& pair : _store
                                    ->getRelationsOf(kind.records, {adminId}, common::RelationQueryMethod::Current,
                                                     common::EntityQueryMethod::Current)
                                    .value(adminId)) {
            if (pair.first)
                own[kind.type] << pair.first->getId();
        }
        // Ids of 0 or below are temporary. They are collected so that a new record may be linked:
        // a new filter with id -1 and its owner link (-1, 5) pass for operator 5 because -1 is
        // found here.
        for (const auto& entity : changes.filterDeleted(kind.type)) {
            if (entity->getId() <= 0)
                inserted[kind.type] << entity->getId();
        }
    }
    requireOwnRecords(own, changes);
    requireOwnLinks(adminId, own, inserted, changes);
}

// Suppose the caller owns 4 and 9. Record 12 marked as stored is denied if it exists and passes if
// it is gone; record 12 marked as new is denied without a lookup. Record 4 marked as new is
// InvalidData, and marked as stored it passes.
void OwnedRecordGuard::requireOwnRecords(const Ids& own, const common::DataSet& changes) const
{
    for (const OwnedKind& kind : ownedKinds) {
        for (const auto& entity : changes.getEntities().value(kind.type)) {
            const int id = entity->getId();
            if (id <= 0)
                continue;
            if (!own.value(kind.type).contains(id)) {
                // A stored record that is gone is the caller's own rules' to answer.
                if (!entity->isPersistent() || exists(kind.type, id))
                    deny();
            } else if (!entity->isPersistent()) {
                // The store would insert a copy and link the stored record once more.
                throw common::APIException(common::APIException::InvalidData,
                                           QStringLiteral("A new record cannot carry the id of a stored one."));
            }
        }
    }
}

void OwnedRecordGuard::requireOwnLinks(int adminId, const Ids& own, const Ids& inserted,
                                       const common::DataSet& changes) const
{
    // Unlinking a record that is gone harms nobody; a link to it would hand
    // its id to whatever record gets it next.
    const auto requireSide = [&](EntityType type, int id, bool unlinking) {
        // The sign of the id decides which set must hold it, so a temporary id never matches a
        // stored record. Ends of kinds that have no owner pass whatever their id.
        const bool mine = id > 0 ? own.value(type).contains(id) : inserted.value(type).contains(id);
        if (ownedKind(type) && !mine && (!unlinking || (id > 0 && exists(type, id))))
            deny();
    };
    const auto requireLink = [&](const common::RelationWithKeys& link, bool unlinking) {
        if (!link.relation)
            return;
        requireSide(link.relation->getFirstType(), link.firstId, unlinking);
        requireSide(link.relation->getSecondType(), link.secondId, unlinking);
        // This holds for unlinking too: operator 5 cannot remove an owner link that ends at
        // operator 8, even if the record at its first side is gone.
        if (isOwnerLink(link.relation->getType()) && link.secondId != adminId)
            deny();
    };
    const auto& tagged = changes.getTaggedRelations();
    const auto taggedAs = [&](const QString& prefix, const common::RelationWithKeys& link) {
        for (auto it = tagged.begin(); it != tagged.end(); ++it) {
            if (it.key().startsWith(prefix) && it.value().contains(link))
                return true;
        }
        return false;
    };
    for (const auto& links : changes.getRelations()) {
        for (const auto& link : links) {
            // The milder unlinking rule applies only to a link that is purely deleted. One that is
            // also tagged as updated will still exist afterwards, so it is judged as a link being
            // made.
            requireLink(link,
                        taggedAs(common::DataSet::deletedTag, link) && !taggedAs(common::DataSet::updatedTag, link));
            // An update also takes away the link as it was before. Checking that one too keeps a
            // caller from moving another operator's link onto a record of their own.
            if (const auto* old = link.getOldRelation())
                requireLink(*old, true);
        }
    }
}

// Queries with Current, as the collection of the caller's own ids does, so both judge by the same
// state of the store.
bool OwnedRecordGuard::exists(EntityType type, int id) const
{
    return _store->getById(type, id, common::EntityQueryMethod::Current) != nullptr;
}

} // namespace sarvik::backend
