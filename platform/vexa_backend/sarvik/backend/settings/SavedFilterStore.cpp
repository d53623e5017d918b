/*
 * Reads and changes saved filters on behalf of one operator, with StoreEntityService as the
 * storage behind it. The three changing methods follow one pattern: open a transaction, take the
 * operator's lock, load the operator's current filters, check the request against them, persist a
 * DataSet and commit. The checks hold only because the load happens under the lock. Whereas save
 * and remove build their own DataSet, applyChanges receives one from a client, so it also checks
 * the owner links and completes them before persisting. A failed check throws before anything is
 * persisted.
 */
#include "sarvik/backend/settings/SavedFilterStore.h"
#include "sarvik/backend/records/DataSetScope.h"

#include "sarvik/backend/records/OwnedRecordGuard.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminRelation.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace sarvik::backend {

using common::AccessDeniedException;
using common::APIException;
using common::EntityQueryMethod;
using db::SavedFilter;

namespace {

// One lock name per operator, such as "saved-filters:7", shared by save, remove and applyChanges.
// Without it, two simultaneous saves could both find a name free.
QString lockOf(int adminId)
{
    return QStringLiteral("saved-filters:%1").arg(adminId);
}

// Both conditions are needed: an entity that fails either one counts as new, and its id is only
// temporary. In save, isNew is the same test negated.
bool isStored(const db::Entity& entity)
{
    return entity.isPersistent() && entity.getId() > 0;
}

template <typename Item>
bool isTagged(const QMap<QString, QSet<Item>>& tagged, const QString& prefix, const Item& item)
{
    for (auto it = tagged.begin(); it != tagged.end(); ++it) {
        // Matching by prefix finds tags with a type name appended as well as the bare tag, and
        // this class writes both forms.
        if (it.key().startsWith(prefix) && it.value().contains(item))
            return true;
    }
    return false;
}

// Only the filters and their owner links are the caller's to change here.
void requireOnlyFilters(const common::DataSet& changes)
{
    requireOnlyKinds(changes, {db::EntityType::SavedFilter}, {db::RelationType::SavedFilterAdminRelation},
                     QStringLiteral("Only saved filters can be saved here."));
}

void requireUniqueNames(const QHash<int, std::shared_ptr<SavedFilter>>& filters)
{
    QSet<QPair<int, QString>> seen;
    for (const auto& filter : filters) {
        // The type is part of the key, so "Doors" may exist once for each filter type. Names are
        // compared exactly, including case and surrounding spaces.
        const QPair<int, QString> key(int(filter->getFilterType()), filter->getName());
        if (seen.contains(key))
            throw APIException(APIException::NotUnique,
                               QStringLiteral("Another saved filter is named \"%1\".").arg(filter->getName()));
        seen << key;
    }
}

} // namespace

SavedFilterStore::SavedFilterStore(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

QList<std::shared_ptr<SavedFilter>> SavedFilterStore::ownedBy(int adminId) const
{
    QList<std::shared_ptr<SavedFilter>> filters;
    for (const auto& pair : _store
                                ->getRelationsOf(db::HandleType::SavedFilterAdminRelation_SavedFiltersHandle, {adminId},
                                                 common::RelationQueryMethod::Current, EntityQueryMethod::Current)
                                .value(adminId)) {
        // An entry without an entity is skipped, so callers can use the pointers unchecked.
        if (pair.first)
            filters << std::static_pointer_cast<SavedFilter>(pair.first);
    }
    std::sort(filters.begin(), filters.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    return filters;
}

QList<std::shared_ptr<SavedFilter>> SavedFilterStore::read(int adminId,
                                                           std::optional<db::SavedFilterFilterType> type) const
{
    QList<std::shared_ptr<SavedFilter>> clones;
    for (const auto& filter : ownedBy(adminId)) {
        if (!type || filter->getFilterType() == *type)
            clones << filter->cloneConcrete();
    }
    return clones;
}

int SavedFilterStore::save(int adminId, const SavedFilter& filter)
{
    if (filter.getName().trimmed().isEmpty())
        throw APIException(APIException::InvalidData, QStringLiteral("A saved filter needs a name."));
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(lockOf(adminId));
    const auto own = ownedBy(adminId);
    const bool isNew = !filter.isPersistent() || filter.getId() <= 0;
    for (const auto& other : own) {
        // Comparing ids lets a stored filter be saved again under its own name.
        if (other->getId() != filter.getId() && other->getFilterType() == filter.getFilterType()
            && other->getName() == filter.getName())
            throw APIException(APIException::NotUnique,
                               QStringLiteral("Another saved filter is named \"%1\".").arg(filter.getName()));
    }
    auto set = std::make_shared<common::DataSet>();
    std::shared_ptr<SavedFilter> stored;
    if (isNew) {
        stored = std::static_pointer_cast<SavedFilter>(_store->create(db::EntityType::SavedFilter));
        // The fields are copied into an entity made by the store, so the caller's object is
        // neither stored nor changed.
        stored->importFieldsFrom(filter, true);
        set->addEntities({stored}, common::DataSet::createdTag + SavedFilter::typeName);
        // The link refers to the filter by the id it has before persisting, as the final one is
        // not known yet.
        set->addRelations(
            {common::RelationWithKeys(std::make_shared<db::SavedFilterAdminRelation>(), stored->getId(), adminId)},
            common::DataSet::createdTag);
    } else {
        const auto found =
            std::find_if(own.begin(), own.end(), [&](const auto& f) { return f->getId() == filter.getId(); });
        if (found == own.end()) {
            // The filter is not among the operator's own, so this lookup tells the two reasons
            // apart: it exists and belongs to someone else, or it is gone.
            if (_store->getById(db::EntityType::SavedFilter, filter.getId(), EntityQueryMethod::Current))
                throw AccessDeniedException(AccessDeniedException::AccessDenied);
            throw APIException(APIException::ResourceNotAvailable,
                               QStringLiteral("The saved filter no longer exists."));
        }
        stored = *found;
        stored->importFieldsFrom(filter, true);
        set->addEntities({stored}, common::DataSet::updatedTag + SavedFilter::typeName);
    }
    // Persisting may replace a new filter's id, so the old one is kept as the key into the
    // returned map. If the temporary id is -3 and the store assigns 42, the map leads from -3 to
    // 42. A filter that is not in the map keeps the id it has.
    const int before = stored->getId();
    const auto ids = _store->persistDataSet(set);
    transaction.commit();
    return ids.value(db::EntityType::SavedFilter).value(before, stored->getId());
}

void SavedFilterStore::remove(int adminId, const QList<int>& ids)
{
    if (ids.isEmpty())
        return;
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(lockOf(adminId));
    QSet<int> own;
    for (const auto& filter : ownedBy(adminId))
        own << filter->getId();
    common::DataSet::EntitySet gone;
    // Ids without a stored filter yield no entity here. With ids 4 and 9, where 9 is already gone,
    // only 4 is checked and deleted.
    for (const auto& entity : _store->getManyById(db::EntityType::SavedFilter, ids, EntityQueryMethod::Current)) {
        // Thrown while the set is still being gathered, so one foreign filter stops the deletion
        // of the operator's own ones too.
        if (!own.contains(entity->getId()))
            throw AccessDeniedException(AccessDeniedException::AccessDenied);
        gone << entity;
    }
    if (gone.isEmpty())
        return;
    auto set = std::make_shared<common::DataSet>();
    set->addEntities(gone, common::DataSet::deletedTag + SavedFilter::typeName);
    _store->persistDataSet(set);
    transaction.commit();
}

void SavedFilterStore::applyChanges(int adminId, const std::shared_ptr<common::DataSet>& changes)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    Transaction transaction(_store->transactions());
    // Taken before the guard and before the filters are loaded, so that what they see still holds
    // when the changes are persisted.
    _store->keepLockedInTransaction(lockOf(adminId));
    // Another operator's records are refused as such, whatever their kind.
    OwnedRecordGuard(_store).requireOwn(adminId, *changes);
    requireOnlyFilters(*changes);
    // The operator's filters as they will be, by id (new ones by their temporary ids).
    QHash<int, std::shared_ptr<SavedFilter>> after;
    for (const auto& filter : ownedBy(adminId))
        after.insert(filter->getId(), filter);
    // Copied before the loop, which adds new filters to "after" and takes deleted ones out;
    // ownership has to be judged by what was stored.
    const QSet<int> own(after.keyBegin(), after.keyEnd());
    QSet<int> created;
    QSet<int> deleted;
    for (const auto& entity : changes->getEntities().value(db::EntityType::SavedFilter)) {
        const auto filter = std::static_pointer_cast<SavedFilter>(entity);
        const bool removing = isTagged(changes->getTaggedEntities(), common::DataSet::deletedTag, entity);
        if (isStored(*filter) && !own.contains(filter->getId())) {
            if (_store->getById(db::EntityType::SavedFilter, filter->getId(), EntityQueryMethod::Current))
                throw AccessDeniedException(AccessDeniedException::AccessDenied);
            // Deleting a filter that is already gone is let through, as in remove, while updating
            // one is an error.
            if (!removing)
                throw APIException(APIException::ResourceNotAvailable,
                                   QStringLiteral("The saved filter no longer exists."));
        }
        if (removing) {
            // Taking it out frees its name, so one set may delete "Doors" and create another
            // "Doors" of the same type.
            after.remove(filter->getId());
            // A filter that was created and deleted without ever being stored is left out, so
            // linkToOwner accepts no link for it.
            if (isStored(*filter))
                deleted << filter->getId();
            continue;
        }
        if (filter->getName().trimmed().isEmpty())
            throw APIException(APIException::InvalidData, QStringLiteral("A saved filter needs a name."));
        if (!isStored(*filter))
            created << filter->getId();
        // The changed version replaces the stored one under the same id, so a rename counts with
        // its new name.
        after.insert(filter->getId(), filter);
    }
    // Checked on the final state only. Two filters can therefore swap names in one set, which a
    // check inside the loop would refuse halfway.
    requireUniqueNames(after);
    // Has to run before persisting, because it still removes and adds links in the set.
    linkToOwner(adminId, created, deleted, *changes);
    _store->persistDataSet(changes);
    transaction.commit();
}

// The created ids are taken by value because they serve as a work list: each link found strikes
// its filter off, and whatever remains gets a link at the end.
void SavedFilterStore::linkToOwner(int adminId, QSet<int> created, const QSet<int>& deleted, common::DataSet& changes)
{
    const auto& tagged = changes.getTaggedRelations();
    common::DataSet::RelationSet takenAlong;
    for (const auto& link : changes.getRelations().value(db::RelationType::SavedFilterAdminRelation)) {
        const bool removed = isTagged(tagged, common::DataSet::deletedTag, link);
        const bool moved = isTagged(tagged, common::DataSet::updatedTag, link);
        // A deleted filter takes its own link along; otherwise a stored
        // filter's owner never changes, nor does a new one get another owner.
        if (removed && !moved && link.secondId == adminId && deleted.contains(link.firstId)) {
            // Collected now and removed after the loop, so the relations are not changed while
            // they are being walked.
            takenAlong << link;
            continue;
        }
        // What is left must be a new link from a created filter to this operator. For operator 7
        // and created filter -1, the link (-1, 7) passes, while (-1, 8) and a link of stored
        // filter 5 are refused.
        if (removed || moved || link.secondId != adminId || !created.contains(link.firstId))
            throw AccessDeniedException(AccessDeniedException::AccessDenied);
        // Once struck off, a second link for the same filter would be refused above.
        created.remove(link.firstId);
    }
    changes.removeRelations(takenAlong);
    common::DataSet::RelationSet links;
    // These filters came without an owner link; without one, ownedBy would not find them.
    for (const int filterId : created)
        links << common::RelationWithKeys(std::make_shared<db::SavedFilterAdminRelation>(), filterId, adminId);
    changes.addRelations(links, common::DataSet::createdTag + db::SavedFilterAdminRelation::typeName);
}

} // namespace sarvik::backend
