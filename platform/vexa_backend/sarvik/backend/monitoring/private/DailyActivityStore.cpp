/*
 * Gathers departments, users and the operator's saved report settings into one data set, and
 * passes changed settings on only after checking their type. Reading and saving both go through
 * SavedFilterStore, and one filter type constant decides what counts as a report setting. Nothing
 * is cached here, so each read queries the store again.
 */
#include "sarvik/backend/monitoring/private/DailyActivityStore.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/settings/SavedFilterStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminRelation.h"

namespace sarvik::backend {

using db::SavedFilterFilterType;

namespace {

constexpr auto ReportType = SavedFilterFilterType::DailyActivityExport;

// A removal is recognised by the start of its tag, so longer tags that begin with the deleted tag
// count too. An entity under no such tag is treated as added or changed.
bool isRemoved(const common::DataSet& changes, const std::shared_ptr<db::Entity>& entity)
{
    const auto& tagged = changes.getTaggedEntities();
    for (auto it = tagged.begin(); it != tagged.end(); ++it) {
        if (it.key().startsWith(common::DataSet::deletedTag) && it.value().contains(entity))
            return true;
    }
    return false;
}

} // namespace

DailyActivityStore::DailyActivityStore(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

std::shared_ptr<common::DataSet> DailyActivityStore::read(const db::Administrator& admin) const
{
    const BulkDataReader::Selection selection{{db::EntityType::Department, db::EntityType::User},
                                              {db::RelationType::DepartmentUserRelation},
                                              common::EntityQueryMethod::Current};
    auto data = BulkDataReader::read(*_store, selection);
    // The operator comes in as a const reference, so the set gets a clone of its own.
    data->addEntities({admin.cloneConcrete()});
    common::DataSet::EntitySet filters;
    common::DataSet::RelationSet owners;
    for (const auto& filter : SavedFilterStore(_store).read(admin.getId(), ReportType)) {
        filters << filter;
        // The first key is the filter, the second its owner.
        owners << common::RelationWithKeys(std::make_shared<db::SavedFilterAdminRelation>(), filter->getId(),
                                           admin.getId());
    }
    data->addEntities(filters);
    data->addRelations(owners);
    return data;
}

void DailyActivityStore::save(const db::Administrator& admin, const std::shared_ptr<common::DataSet>& changes)
{
    // A null set has nothing to check and is passed on to applyChanges as it is.
    if (changes) {
        for (const auto& entity : changes->getEntities().value(db::EntityType::SavedFilter)) {
            const auto given = std::static_pointer_cast<db::SavedFilter>(entity);
            // Only an id above 0 can belong to a stored filter. For a new one stored stays null,
            // and the given type alone decides.
            const auto stored = given->getId() > 0 ? std::static_pointer_cast<db::SavedFilter>(_store->getById(
                                    db::EntityType::SavedFilter, given->getId(), common::EntityQueryMethod::Current))
                                                   : nullptr;
            // Both types are checked because either could lead to a foreign filter: a stored
            // filter of another type is refused even if the given copy claims the report type. For
            // a removal the given type does not matter, only the stored one.
            if ((stored && stored->getFilterType() != ReportType)
                || (!isRemoved(*changes, entity) && given->getFilterType() != ReportType))
                throw common::APIException(common::APIException::InvalidData,
                                           QStringLiteral("Only daily activity report settings can be saved here."));
        }
    }
    // Reached only when every filter passed, so one wrong filter stops the set before any of it is
    // applied.
    SavedFilterStore(_store).applyChanges(admin.getId(), changes);
}

} // namespace sarvik::backend
