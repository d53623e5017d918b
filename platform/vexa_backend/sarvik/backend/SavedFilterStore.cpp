/*
 * Reads, saves and deletes saved filters on behalf of one operator, with ownership taken from the
 * relation between filter and administrator. Reading hands out clones of what ownedBy finds.
 * Saving and removing open a transaction, take a lock named after the operator, and only then load
 * the operator's filters to check the request against them. The changes are gathered in a DataSet,
 * persisted in one call and then committed, so a failed check leaves before anything is written.
 */
#include "sarvik/backend/SavedFilterStore.h"

#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/backend/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminRelation.h"

#include <QSet>

#include <algorithm>

namespace sarvik::backend {

using common::AccessDeniedException;
using common::APIException;
using common::EntityQueryMethod;
using db::SavedFilter;

namespace {

// One lock name per operator, such as saved-filters:12 for id 12, so that saves of different
// operators do not wait for each other.
QString lockOf(int adminId)
{
    return QStringLiteral("saved-filters:%1").arg(adminId);
}

} // namespace

SavedFilterStore::SavedFilterStore(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

QList<std::shared_ptr<SavedFilter>> SavedFilterStore::ownedBy(int adminId) const
{
    QList<std::shared_ptr<SavedFilter>> filters;
    for (const auto& pair : _store->getRelationsOf(db::HandleType::SavedFilterAdminRelation_SavedFiltersHandle,
                                                   {adminId}, common::RelationQueryMethod::Current,
                                                   EntityQueryMethod::Current)
                                .value(adminId)) {
        // A relation may come without its filter entity; such a pair is skipped, which keeps the
        // sort below from dereferencing null.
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
    // Taken before the filters are read: two saves by the same operator could otherwise both pass
    // the name check and store the same name twice.
    _store->keepLockedInTransaction(lockOf(adminId));
    const auto own = ownedBy(adminId);
    // Either sign is enough to treat the filter as new: not marked persistent, or an id of zero or
    // below.
    const bool isNew = !filter.isPersistent() || filter.getId() <= 0;
    for (const auto& other : own) {
        // The id test lets a filter keep its own name: saving filter 7 unchanged does not clash
        // with stored filter 7. Names are compared exactly, so "Doors" and "doors" may exist side
        // by side.
        if (other->getId() != filter.getId() && other->getFilterType() == filter.getFilterType()
            && other->getName() == filter.getName())
            throw APIException(APIException::NotUnique,
                               QStringLiteral("Another saved filter is named \"%1\".").arg(filter.getName()));
    }
    auto set = std::make_shared<common::DataSet>();
    std::shared_ptr<SavedFilter> stored;
    if (isNew) {
        stored = std::static_pointer_cast<SavedFilter>(_store->create(db::EntityType::SavedFilter));
        stored->importFieldsFrom(filter, true);
        // The relation uses the id that create gave the entity, which persisting may replace; both
        // go into one set so that filter and owner are stored together.
        set->addEntities({stored}, common::DataSet::createdTag + SavedFilter::typeName);
        set->addRelations(
            {common::RelationWithKeys(std::make_shared<db::SavedFilterAdminRelation>(), stored->getId(), adminId)},
            common::DataSet::createdTag);
    } else {
        const auto found
            = std::find_if(own.begin(), own.end(), [&](const auto& f) { return f->getId() == filter.getId(); });
        if (found == own.end()) {
            // This lookup only chooses the error, telling a filter that belongs to someone else
            // from one that is gone.
            if (_store->getById(db::EntityType::SavedFilter, filter.getId(), EntityQueryMethod::Current))
                throw AccessDeniedException(AccessDeniedException::AccessDenied);
            throw APIException(APIException::ResourceNotAvailable,
                               QStringLiteral("The saved filter no longer exists."));
        }
        stored = *found;
        stored->importFieldsFrom(filter, true);
        set->addEntities({stored}, common::DataSet::updatedTag + SavedFilter::typeName);
    }
    // The id from before persisting is the key into the returned map. If create gave -1 and the
    // map holds -1 to 41, the result is 41; without an entry the entity's current id is returned.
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
    // The whole list is checked before anything is persisted. If the operator owns 3 and 5,
    // removing 3 and 9 deletes 3 when 9 no longer exists, but deletes nothing when 9 is another
    // operator's.
    for (const auto& entity : _store->getManyById(db::EntityType::SavedFilter, ids, EntityQueryMethod::Current)) {
        if (!own.contains(entity->getId()))
            throw AccessDeniedException(AccessDeniedException::AccessDenied);
        gone << entity;
    }
    // All the ids were gone already, so there is nothing to persist or commit.
    if (gone.isEmpty())
        return;
    auto set = std::make_shared<common::DataSet>();
    set->addEntities(gone, common::DataSet::deletedTag + SavedFilter::typeName);
    _store->persistDataSet(set);
    transaction.commit();
}

} // namespace sarvik::backend
